const
  Limit = 10;
begin
  Limit := 11;
end.
