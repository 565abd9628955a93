int i;
{
  i = 2.5;
}
