begin
  ShowMessage(IntToStr(1, 2));
end.
