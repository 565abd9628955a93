#include "units/lib1.cpp", "units/lib2.cpp"
{
  ShowMessage(Twice(21));
  ShowMessage(Shout("hi"));
  ShowMessage(LibName);
}
