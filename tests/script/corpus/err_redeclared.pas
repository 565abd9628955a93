var
  x: Integer;
  x: String;
begin
end.
