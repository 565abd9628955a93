#include "units/lib2.cpp"
int Twice(int n)
{
  return n * 2;
}
{
  ShowMessage("lib1 starts");
}
