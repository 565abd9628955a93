Dim LibName = "lib2"
Function Shout(s As String) As String
  Return Uppercase(s) & "!"
End Function
ShowMessage("lib2 starts")
