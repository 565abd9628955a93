// Break, continue and exit through try..finally and procedure calls.
var
  i, count: Integer;
  log: String;

procedure StrayBreak;
begin
  log := log + 'p';
  break;
  log := log + 'never';
end;

procedure ExitInFinally;
begin
  try
    log := log + 'a';
    exit;
    log := log + 'never';
  finally
    log := log + 'b';
    log := log + 'c';
  end;
  log := log + 'never';
end;

function Twice(n: Integer): Integer;
begin
  Result := n * 2;
  if n > 0 then exit;
  Result := -1;
end;

begin
  log := '';
  for i := 1 to 3 do
  begin
    try
      if i = 2 then break;
      log := log + IntToStr(i);
    finally
      log := log + 'f';
      log := log + 'F';
    end;
  end;
  ShowMessage(log);
  log := '';
  for i := 1 to 3 do
  begin
    try
      if i = 2 then continue;
      log := log + IntToStr(i);
    finally
      log := log + 'f';
      log := log + 'F';
    end;
  end;
  ShowMessage(log);
  log := '';
  StrayBreak;
  StrayBreak;
  for i := 1 to 2 do
    StrayBreak;
  ShowMessage(log);
  log := '';
  ExitInFinally;
  ShowMessage(log);
  ShowMessage(Twice(4));
  ShowMessage(Twice(0));
  count := 0;
  i := 0;
  repeat
    i := i + 1;
    if i mod 2 = 0 then continue;
    count := count + 1;
  until i >= 6;
  ShowMessage(count);
end.
