Dim i As Integer
With i
  ShowMessage(1)
End With
