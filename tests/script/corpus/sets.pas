// Sets and the in operator.
var
  i: Integer;
  s: String;
  c: String;
begin
  ShowMessage(5 in [1, 3..6]);
  ShowMessage(2 in [1, 3..6]);
  ShowMessage(6 in [1, 3..6]);
  ShowMessage(7 in [1, 3..6]);
  ShowMessage('b' in ['a'..'c']);
  ShowMessage('x' in ['a', 'b']);
  s := '';
  for i := 1 to 10 do
    if i in [2, 4, 7..9] then
      s := s + IntToStr(i);
  ShowMessage(s);
  c := 'k';
  if not (c in ['a'..'e']) then ShowMessage('not in a..e');
  case 4 of
    1, 3..5: ShowMessage('label list 1, 3..5 matches 4');
  end;
  case 2 of
    1: ShowMessage('one');
    2: ;
  else
    ShowMessage('an empty label must not run the else part');
  end;
  ShowMessage('done');
end.
