var
  s: String;
begin
  s := 'abc';
  s[0] := 'x';
end.
