Dim a[3] As Integer
a[3] = 1
