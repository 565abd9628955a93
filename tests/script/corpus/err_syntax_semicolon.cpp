int x
{
}
