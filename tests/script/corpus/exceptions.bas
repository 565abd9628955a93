' Try..Catch and Try..Finally with exceptions raised by the program and by the library.
Dim log As String

Sub Fails
  Try
    log = log & "a"
    RaiseException("inner")
    log = log & "never"
  Finally
    log = log & "f"
  End Try
End Sub

Try
  RaiseException("x")
Catch
  ShowMessage(ExceptionClassName & " " & ExceptionMessage)
End Try
log = ""
Try
  Fails
Catch
  log = log & "e:" & ExceptionMessage
End Try
ShowMessage(log)
Try
  StrToInt("zz")
Catch
  ShowMessage(ExceptionClassName & " " & ExceptionMessage)
End Try
Try
  ShowMessage(1 \ 0)
Catch
  ShowMessage(ExceptionClassName & " " & ExceptionMessage)
End Try
Try
  EncodeDate(2023, 2, 30)
Catch
  ShowMessage(ExceptionClassName & " " & ExceptionMessage)
End Try
Try
  Try
    RaiseException("nested")
  Finally
    ShowMessage("finally first")
  End Try
Catch
  ShowMessage("then except: " & ExceptionMessage)
End Try
ShowMessage("after")
RaiseException("uncaught")
ShowMessage("never")
