Dim s As String
For s = 1 To 2
  ShowMessage(s)
Next
