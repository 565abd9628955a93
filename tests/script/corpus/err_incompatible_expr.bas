Dim s As String
s = "a" + 1
