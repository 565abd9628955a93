const LibName = 'lib2';
function Shout(s: String): String;
begin
  Result := Uppercase(s) + '!';
end;
begin
  ShowMessage('lib2 starts');
end.
