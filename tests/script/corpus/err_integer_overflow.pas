var
  i: Integer;
begin
  i := 3000000000;
end.
