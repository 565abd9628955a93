Dim x As Integer
Dim x As String
