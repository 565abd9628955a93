Dim i As Integer
i = 3000000000
