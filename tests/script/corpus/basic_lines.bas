' BasicScript's own forms: statements joined by ":", continued lines, comments, ElseIf chains,
' With blocks and Set.
Dim remaining = 5 : Dim total = 0
rem a comment line
/\ a block comment
   over two lines /\
total = total + _
  remaining
ShowMessage(total) : ShowMessage("two on one line")
If total = 1 Then
  ShowMessage("one")
ElseIf total = 5 Then
  ShowMessage("five")
Else
  ShowMessage("other")
End If
If total > 100 Then ShowMessage("big") : ShowMessage("still big")
ShowMessage(IntToStr(7 \ 2) & "|" & IntToStr(7 Mod 2))
ShowMessage(True Xor False)
Dim list = TStringList.Create
With list
  Add("x")
  Add("y")
End With
Set total = list.Count
ShowMessage(total)
list.Free
