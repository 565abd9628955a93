var
  p: TPlainItem;
begin
  ShowMessage(p[0]);
end.
