Imports "units/lib1.bas", "units/lib2.bas"
ShowMessage(Twice(21))
ShowMessage(Shout("hi"))
ShowMessage(LibName)
