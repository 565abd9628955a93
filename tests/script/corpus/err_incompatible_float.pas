var
  i: Integer;
begin
  i := 2.5;
end.
