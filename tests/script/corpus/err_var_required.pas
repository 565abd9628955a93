var
  t: TTestItem;
begin
  ShowMessage(@t.Caption);
end.
