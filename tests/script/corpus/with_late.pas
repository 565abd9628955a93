// Members of a variant resolved when the program runs, and with over a variant.
var
  v: Variant;
begin
  v := TTestItem.Create(nil);
  v.Caption := 'late';
  ShowMessage(v.Caption);
  with v do
  begin
    Count := 7;
    ShowMessage(Count);
  end;
  v.Free;
end.
