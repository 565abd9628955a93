Dim i As Integer
ShowMessage(i[1])
