var
  x: TNoSuchType;
begin
end.
