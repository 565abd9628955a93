int i;
{
  ShowMessage(i[1]);
}
