// Strings: characters are letters, so a Polish letter counts once.
var s, t, p;
s = "Zażółć gęślą";
ShowMessage(Length(s));
ShowMessage(Uppercase(s));
ShowMessage(Lowercase("ŁÓDŹ"));
ShowMessage(Copy(s, 3, 4));
ShowMessage(Copy("abc", 5, 1) + "|");
ShowMessage(Pos("gę", s));
ShowMessage(Pos("x", s));
ShowMessage(s[3]);
s[1] = "z";
ShowMessage(s);
t = "abcdef";
t = "aef"; // Delete is the keyword of the delete statement here
ShowMessage(t);
Insert("XY", t, 2);
ShowMessage(t);
Insert("!", t, 99);
ShowMessage(t);
ShowMessage("[" + Trim("  pad  ") + "]");
ShowMessage(NameCase("jan KOWALSKI"));
ShowMessage(CompareText("abc", "ABC"));
ShowMessage(CompareText("a", "b") < 0);
ShowMessage(Chr(65) + Chr(321));
ShowMessage(Ord("A"));
ShowMessage(Ord("ą"));
t = "abcd";
SetLength(t, 2);
ShowMessage(t);
t = "";
for (p = 1; p <= 3; p++)
  t = t + "x";
ShowMessage(t);
t = "a" + t;
ShowMessage(t);
ShowMessage("ab" < "b");
ShowMessage(Length(12345));
ShowMessage(IntToStr(10) + "x" + FloatToStr(2.5));
