// Sets and the in operator.
var i, s, c;
ShowMessage(5 in [1, 3..6]);
ShowMessage(2 in [1, 3..6]);
ShowMessage(6 in [1, 3..6]);
ShowMessage(7 in [1, 3..6]);
ShowMessage("b" in ["a".."c"]);
ShowMessage("x" in ["a", "b"]);
s = "";
for (i = 1; i <= 10; i++)
  if (i in [2, 4, 7..9])
    s = s + IntToStr(i);
ShowMessage(s);
c = "k";
if (!(c in ["a".."e"])) ShowMessage("not in a..e");
switch (4)
{
  case 1, 3..5: ShowMessage("label list 1, 3..5 matches 4");
}
switch (2)
{
  case 1: ShowMessage("one");
  case 2: {}
  default: ShowMessage("an empty label must not run the else part");
}
ShowMessage("done");
