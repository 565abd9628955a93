' Every statement form of the language.
Dim i, j, n As Integer
Dim x As Extended
Dim s As String
Dim b As Boolean = True
n = 10
n += 5
n -= 3
n *= 2
ShowMessage(n)
x = 10
x /= 4
ShowMessage(x)
If n > 20 Then ShowMessage("big")
If n <= 20 Then ShowMessage("small")
If n < 20 Then
  ShowMessage("no")
Else
  ShowMessage("else block")
End If
If Not b Then ShowMessage("never")
Select Case n
  Case 1, 2: ShowMessage("one or two")
  Case 20..30: ShowMessage("twenties")
  Case Else: ShowMessage("other")
End Select
Select Case "b"
  Case "a": ShowMessage("a")
  Case "b":
    ShowMessage("b")
End Select
Select Case 7
  Case 1: ShowMessage("one")
  Case Else: ShowMessage("case else")
End Select
i = 0
While i < 3
  i = i + 1
Wend
ShowMessage(i)
Do
  i = i - 1
Loop Until i = 0
ShowMessage(i)
Do
  ShowMessage("repeat runs once")
Loop While False
s = ""
For i = 1 To 5
  s = s & IntToStr(i)
Next
ShowMessage(s & " " & IntToStr(i))
s = ""
For i = 3 To 1 Step -1
  s = s & IntToStr(i)
Next
ShowMessage(s)
i = 42
For j = 1 To 0
  ShowMessage("never")
Next
ShowMessage(i)
For i = 3 To 3 Step -1
  ShowMessage("once")
Next
s = ""
For i = 1 To 3
  For j = 1 To 3
    If j = 2 Then Continue
    If i = 3 Then Break
    s = s + IntToStr(i) + IntToStr(j) + " "
  Next
Next
ShowMessage(s)
ShowMessage("nested" & _
  " blocks")
ShowMessage("before exit") : Exit
ShowMessage("after exit")
