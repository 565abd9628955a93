Dim i As Integer
i = 2.5
