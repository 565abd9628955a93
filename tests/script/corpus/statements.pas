// Every statement form of the language.
var
  i, j, n: Integer;
  x: Extended;
  s: String;
  b: Boolean = True;
begin
  n := 10;
  n := n + 5;
  n := n - 3;
  n := n * 2;
  ShowMessage(n);
  x := 10;
  x := x / 4;
  ShowMessage(x);
  if n > 20 then ShowMessage('big') else ShowMessage('small');
  if n < 20 then ShowMessage('no') else
  begin
    ShowMessage('else block');
  end;
  if not b then ShowMessage('never');
  case n of
    1, 2: ShowMessage('one or two');
    20..30: ShowMessage('twenties');
  else
    ShowMessage('other');
  end;
  case 'b' of
    'a': ShowMessage('a');
    'b': ShowMessage('b');
  end;
  case 7 of
    1: ShowMessage('one');
  else
    ShowMessage('case else');
  end;
  i := 0;
  while i < 3 do
    i := i + 1;
  ShowMessage(i);
  repeat
    i := i - 1;
  until i = 0;
  ShowMessage(i);
  repeat
    ShowMessage('repeat runs once');
  until True;
  s := '';
  for i := 1 to 5 do
    s := s + IntToStr(i);
  ShowMessage(s + ' ' + IntToStr(i));
  s := '';
  for i := 3 downto 1 do
    s := s + IntToStr(i);
  ShowMessage(s);
  i := 42;
  for i := 1 to 0 do
    ShowMessage('never');
  ShowMessage(i);
  for i := 3 downto 3 do
    ShowMessage('once');
  s := '';
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then continue;
      if i = 3 then break;
      s := s + IntToStr(i) + IntToStr(j) + ' ';
    end;
  ShowMessage(s);
  begin
    begin
      ShowMessage('nested blocks');
    end;
  end;
  ;;
  ShowMessage('before exit');
  exit;
  ShowMessage('after exit');
end.
