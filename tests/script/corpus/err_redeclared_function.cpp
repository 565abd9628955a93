int F() { }
int F() { }
{
}
