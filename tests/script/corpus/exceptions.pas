// try..except and try..finally with exceptions raised by the program and by the library.
var
  log: String;

procedure Fails;
begin
  try
    log := log + 'a';
    RaiseException('inner');
    log := log + 'never';
  finally
    log := log + 'f';
  end;
end;

begin
  try
    RaiseException('x');
  except
    ShowMessage(ExceptionClassName + ' ' + ExceptionMessage);
  end;
  log := '';
  try
    Fails;
  except
    log := log + 'e:' + ExceptionMessage;
  end;
  ShowMessage(log);
  try
    StrToInt('zz');
  except
    ShowMessage(ExceptionClassName + ' ' + ExceptionMessage);
  end;
  try
    ShowMessage(1 div 0);
  except
    ShowMessage(ExceptionClassName + ' ' + ExceptionMessage);
  end;
  try
    EncodeDate(2023, 2, 30);
  except
    ShowMessage(ExceptionClassName + ' ' + ExceptionMessage);
  end;
  try
    try
      RaiseException('nested');
    finally
      ShowMessage('finally first');
    end;
  except
    ShowMessage('then except: ' + ExceptionMessage);
  end;
  ShowMessage('after');
  RaiseException('uncaught');
  ShowMessage('never');
end.
