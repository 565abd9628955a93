Dim s As String
s = "abc"
s[0] = "x"
