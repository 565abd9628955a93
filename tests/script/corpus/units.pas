uses 'units/lib1.pas', 'units/lib2.pas';
begin
  ShowMessage(Twice(21));
  ShowMessage(Shout('hi'));
  ShowMessage(LibName);
end.
