Dim t As TTestItem
ShowMessage(AddressOf t.Caption)
