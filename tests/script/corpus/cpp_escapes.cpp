// C++Script's own forms: escapes in strings, #define, index groups, address and case.
#define LIMIT 3
int m[3][3];
int i, j;
String Show(String s) { return "[" + s + "]"; }
{
  ShowMessage(Show("a\tb"));
  ShowMessage(Length("x\ny"));
  ShowMessage(Ord(Copy("\n", 1, 1)));
  ShowMessage(Show("\x41\x42"));
  ShowMessage(Show("q\"q"));
  ShowMessage(Show("back\\slash"));
  for (i = 0; i < LIMIT; i++)
    for (j = 0; j < LIMIT; j++)
      m[i][j] = i * 10 + j;
  ShowMessage(IntToStr(m[2][1]) + " " + IntToStr(m[2, 1]));
  ShowMessage((5 % 3) + (1 << 4) + (32 >> 1));
  ShowMessage((true && !false) || false);
  ShowMessage(&Show);
  ShowMessage(0x1F);
}
