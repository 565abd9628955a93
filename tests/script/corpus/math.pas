// Arithmetic, precedence, Boolean logic and the mathematical functions.
var
  calls: Integer;
  f: Boolean;

function Touch: Boolean;
begin
  calls := calls + 1;
  Result := True;
end;

begin
  ShowMessage(1 + 2 * 3);
  ShowMessage((1 + 2) * 3);
  ShowMessage(10 - 4 - 3);
  ShowMessage(2 * 3 div 4);
  ShowMessage(-2 * 3);
  ShowMessage(1 shl 4);
  ShowMessage(256 shr 2);
  ShowMessage(5 xor 3);
  ShowMessage(6 and 3);
  ShowMessage(6 or 3);
  ShowMessage(not 0);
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
  calls := 0;
  f := False;
  if f and Touch then ShowMessage('never');
  if (not f) or Touch then ShowMessage('short circuit');
  ShowMessage(calls);
  ShowMessage(not (1 = 2));
  ShowMessage((1 < 2) = True);
  ShowMessage(2147483647 + 1);
  ShowMessage(1 / 4);
end.
