Dim s As String
s = "abc"
ShowMessage(s[2])
ShowMessage(s[4])
