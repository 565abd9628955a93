// Break, continue and return through try/finally and function calls.
var i, count, log;

function StrayBreak()
{
  log = log + "p";
  break;
  log = log + "never";
}

function ExitInFinally()
{
  try
  {
    log = log + "a";
    return;
    log = log + "never";
  }
  finally
  {
    log = log + "b";
    log = log + "c";
  }
  log = log + "never";
}

function Twice(n)
{
  if (n > 0) return n * 2;
  return -1;
}

log = "";
for (i = 1; i <= 3; i++)
{
  try
  {
    if (i == 2) break;
    log = log + IntToStr(i);
  }
  finally
  {
    log = log + "f";
    log = log + "F";
  }
}
ShowMessage(log);
log = "";
for (i = 1; i <= 3; i++)
{
  try
  {
    if (i == 2) continue;
    log = log + IntToStr(i);
  }
  finally
  {
    log = log + "f";
    log = log + "F";
  }
}
ShowMessage(log);
log = "";
StrayBreak();
StrayBreak;
for (i = 1; i <= 2; i++)
  StrayBreak();
ShowMessage(log);
log = "";
ExitInFinally();
ShowMessage(log);
ShowMessage(Twice(4));
ShowMessage(Twice(0));
count = 0;
i = 0;
do
{
  i++;
  if (i % 2 == 0) continue;
  count++;
} while (i < 6);
ShowMessage(count);
