// JScript's for with several initialisers, with, and statements without ";".
var s = ""
for (var i = 0, j = 5; i < j; i++)
{
  s = s + IntToStr(i) + IntToStr(j) + " ";
  j--
}
ShowMessage(s)
for (; false; ) ShowMessage("never");
var list = new TStringList;
with (list)
{
  Add("a"); Add("b")
}
ShowMessage(list.Count)
list.Free()
