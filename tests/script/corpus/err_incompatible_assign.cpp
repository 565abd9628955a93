int i;
{
  i = "text";
}
