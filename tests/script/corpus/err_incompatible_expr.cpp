String s;
{
  s = "a" + 1;
}
