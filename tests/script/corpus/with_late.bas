' Members of a variant resolved when the program runs, and With over a variant.
Dim v
v = TTestItem.Create(nil)
v.Caption = "late"
ShowMessage(v.Caption)
With v
  Count = 7
  ShowMessage(Count)
End With
v.Free
