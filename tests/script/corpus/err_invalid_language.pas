#language @Broken
begin
end.
