' Sets and the In operator.
Dim i As Integer
Dim s, c As String
ShowMessage(5 In [1, 3..6])
ShowMessage(2 In [1, 3..6])
ShowMessage(6 In [1, 3..6])
ShowMessage(7 In [1, 3..6])
ShowMessage("b" In ["a".."c"])
ShowMessage("x" In ["a", "b"])
s = ""
For i = 1 To 10
  If i In [2, 4, 7..9] Then s = s & IntToStr(i)
Next
ShowMessage(s)
c = "k"
If Not (c In ["a".."e"]) Then ShowMessage("not in a..e")
Select Case 4
  Case 1, 3..5: ShowMessage("label list 1, 3..5 matches 4")
End Select
Select Case 2
  Case 1: ShowMessage("one")
  Case 2:
  Case Else: ShowMessage("an empty label must not run the else part")
End Select
ShowMessage("done")
