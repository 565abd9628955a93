var
  s: String;
begin
  ShowMessage(s.Length);
end.
