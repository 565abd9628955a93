begin
  ShowMessage(Copy('abc', 1));
end.
