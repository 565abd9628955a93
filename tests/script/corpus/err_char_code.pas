begin
  ShowMessage(#99999999999);
end.
