String s;
{
  ShowMessage(s.Length);
}
