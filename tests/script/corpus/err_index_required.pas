var
  t: TTestItem;
begin
  ShowMessage(t.Lengths.Count);
end.
