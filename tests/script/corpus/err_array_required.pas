var
  i: Integer;
begin
  ShowMessage(i[1]);
end.
