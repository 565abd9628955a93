// try/except and try/finally with exceptions raised by the program and by the library.
var log;

function Fails()
{
  try
  {
    log = log + "a";
    RaiseException("inner");
    log = log + "never";
  }
  finally
  {
    log = log + "f";
  }
}

try
{
  RaiseException("x");
}
except
{
  ShowMessage(ExceptionClassName + " " + ExceptionMessage);
}
log = "";
try
{
  Fails();
}
except
{
  log = log + "e:" + ExceptionMessage;
}
ShowMessage(log);
try { StrToInt("zz"); } except { ShowMessage(ExceptionClassName + " " + ExceptionMessage); }
try { ShowMessage(1 div 0); } except ShowMessage(ExceptionClassName + " " + ExceptionMessage);
try { EncodeDate(2023, 2, 30); } except { ShowMessage(ExceptionClassName + " " + ExceptionMessage); }
try
  try RaiseException("nested"); finally ShowMessage("finally first");
except
  ShowMessage("then except: " + ExceptionMessage);
ShowMessage("after");
RaiseException("uncaught");
ShowMessage("never");
