Function F As Integer
End Function
Function F As Integer
End Function
