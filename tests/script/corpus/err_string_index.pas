var
  s: String;
begin
  s := 'abc';
  ShowMessage(s[2]);
  ShowMessage(s[4]);
end.
