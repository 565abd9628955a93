#language Cobol
begin
end.
