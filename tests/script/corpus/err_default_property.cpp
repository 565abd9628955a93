TPlainItem p;
{
  ShowMessage(p[0]);
}
