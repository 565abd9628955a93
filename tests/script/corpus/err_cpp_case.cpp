// C++Script is case-sensitive: "If" is not the keyword if.
{
  If (1 == 1) ShowMessage("x");
}
