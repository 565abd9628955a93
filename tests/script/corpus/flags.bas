' Break, Continue and Exit through Try..Finally and procedure calls.
Dim i, count As Integer
Dim log As String

Sub StrayBreak
  log = log & "p"
  Break
  log = log & "never"
End Sub

Sub ExitInFinally
  Try
    log = log & "a"
    Exit
    log = log & "never"
  Finally
    log = log & "b"
    log = log & "c"
  End Try
  log = log & "never"
End Sub

Function Twice(n As Integer) As Integer
  Result = n * 2
  If n > 0 Then Exit
  Result = -1
End Function

log = ""
For i = 1 To 3
  Try
    If i = 2 Then Break
    log = log & IntToStr(i)
  Finally
    log = log & "f"
    log = log & "F"
  End Try
Next
ShowMessage(log)
log = ""
For i = 1 To 3
  Try
    If i = 2 Then Continue
    log = log & IntToStr(i)
  Finally
    log = log & "f"
    log = log & "F"
  End Try
Next
ShowMessage(log)
log = ""
StrayBreak
StrayBreak
For i = 1 To 2
  StrayBreak
Next
ShowMessage(log)
log = ""
ExitInFinally
ShowMessage(log)
ShowMessage(Twice(4))
ShowMessage(Twice(0))
count = 0
i = 0
Do
  i = i + 1
  If i Mod 2 = 0 Then Continue
  count = count + 1
Loop Until i >= 6
ShowMessage(count)
