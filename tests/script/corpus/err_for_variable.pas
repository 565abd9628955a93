var
  s: String;
begin
  for s := 1 to 2 do
    ShowMessage(s);
end.
