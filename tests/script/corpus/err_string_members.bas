Dim s As String
ShowMessage(s.Length)
