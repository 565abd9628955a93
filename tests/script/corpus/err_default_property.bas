Dim p As TPlainItem
ShowMessage(p[0])
