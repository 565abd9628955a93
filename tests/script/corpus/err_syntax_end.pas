begin
  if True then
    ShowMessage(1)
end
