var
  s: String;
begin
  s := 'a' + 1;
end.
