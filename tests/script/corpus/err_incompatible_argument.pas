begin
  ShowMessage(Copy('abc', 'x', 1));
end.
