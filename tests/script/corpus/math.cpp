// Arithmetic, precedence, Boolean logic and the mathematical functions.
int calls;
bool f;

bool Touch()
{
  calls++;
  return true;
}

{
  ShowMessage(1 + 2 * 3);
  ShowMessage((1 + 2) * 3);
  ShowMessage(10 - 4 - 3);
  ShowMessage(2 * 3 div 4);
  ShowMessage(-2 * 3);
  ShowMessage(1 << 4);
  ShowMessage(256 >> 2);
  ShowMessage(5 ^ 3);
  ShowMessage(6 && 3);
  ShowMessage(6 || 3);
  ShowMessage(!0);
  ShowMessage(Round(2.5));
  ShowMessage(Round(-2.5));
  ShowMessage(Round(3.5));
  ShowMessage(Trunc(-2.7));
  ShowMessage(Int(2.7));
  ShowMessage(Frac(-2.25));
  ShowMessage(Sqrt(16));
  ShowMessage(Abs(-3));
  ShowMessage(Round(Sin(Pi / 2) * 1000));
  ShowMessage(Round(Exp(Ln(10)) * 1000));
  ShowMessage(Round(ArcTan(1) * 4 * 1000000));
  calls = 0;
  f = false;
  if (f && Touch()) ShowMessage("never");
  if (!f || Touch()) ShowMessage("short circuit");
  ShowMessage(calls);
  ShowMessage(!(1 == 2));
  ShowMessage((1 < 2) == true);
  ShowMessage(2147483647 + 1);
  ShowMessage(1 / 4);
}
