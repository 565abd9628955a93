' Host classes: construction, published and handler properties, methods, the default and an
' indexed property, With, Is, type casts and freeing.
Dim item As TTestItem
Dim other
Dim plain As TPlainItem
Dim i As Integer
item = TTestItem.Create(nil)
item.Caption = "first"
item.Count = 3
item.Enabled = True
ShowMessage(item.Caption & " " & IntToStr(item.Count))
ShowMessage(item.Enabled)
item.Enabled = False
ShowMessage(item.Enabled)
item.Add("alpha")
i = item.Add("beta")
ShowMessage(i)
ShowMessage(item[1])
item[0] = "ALPHA"
ShowMessage(item.Items[0])
ShowMessage(item.Lengths[1])
ShowMessage(item.ItemCount)
With item
  Caption = "changed in with"
  Add("gamma")
End With
ShowMessage(item.Caption & " " & IntToStr(item.ItemCount))
ShowMessage(item Is TTestItem)
ShowMessage(item Is TComponent)
Set plain = New TPlainItem(nil)
ShowMessage(plain Is TTestItem)
other = item
ShowMessage(TTestItem(other).Caption)
ShowMessage(other.Caption)
item.Name = "Named"
ShowMessage(item.Name)
Try
  ShowMessage(item[5])
Catch
  ShowMessage(ExceptionClassName & ": " & ExceptionMessage)
End Try
plain.Free
item.Free()
Try
  item.Caption = "after free"
Catch
  ShowMessage(ExceptionClassName & ": " & ExceptionMessage)
End Try
other = 12345
Try
  ShowMessage(TTestItem(other).Caption)
Catch
  ShowMessage(ExceptionClassName)
End Try
