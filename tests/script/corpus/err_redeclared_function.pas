function F: Integer; begin end;
function F: Integer; begin end;
begin
end.
