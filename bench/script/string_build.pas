var i: Integer;
    s: String;
begin
  s := '';
  for i := 1 to 1000000 do
    s := s + 'ab';
  ShowMessage(Length(s));
end.
