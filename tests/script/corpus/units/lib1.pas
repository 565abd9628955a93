uses 'units/lib2.pas';
function Twice(n: Integer): Integer;
begin
  Result := n * 2;
end;
begin
  ShowMessage('lib1 starts');
end.
