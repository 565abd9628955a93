#define LibName "lib2"
String Shout(String s)
{
  return Uppercase(s) + "!";
}
{
  ShowMessage("lib2 starts");
}
