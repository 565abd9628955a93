Imports "units/lib2.bas"
Function Twice(n As Integer) As Integer
  Return n * 2
End Function
ShowMessage("lib1 starts")
