Dim t As TTestItem
ShowMessage(t.Lengths.Count)
