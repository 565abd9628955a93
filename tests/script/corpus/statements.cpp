// Every statement form of the language.
int i, j, n;
float x;
String s;
bool b = true;
{
  n = 10;
  n += 5;
  n -= 3;
  n *= 2;
  ShowMessage(n);
  x = 10;
  x /= 4;
  ShowMessage(x);
  if (n > 20) ShowMessage("big"); else ShowMessage("small");
  if (n < 20) ShowMessage("no"); else
  {
    ShowMessage("else block");
  }
  if (!b) ShowMessage("never");
  switch (n)
  {
    case 1, 2: ShowMessage("one or two");
    case 20..30: ShowMessage("twenties");
    default: ShowMessage("other");
  }
  switch ("b")
  {
    case "a": ShowMessage("a");
    case "b": { ShowMessage("b"); }
  }
  switch (7)
  {
    case 1: ShowMessage("one");
    default: ShowMessage("case else");
  }
  i = 0;
  while (i < 3)
    i++;
  ShowMessage(i);
  do
    i--;
  while (i != 0);
  ShowMessage(i);
  do
  {
    ShowMessage("repeat runs once");
  } while (false);
  s = "";
  for (i = 1; i <= 5; i++)
    s = s + IntToStr(i);
  // the loop leaves i one past the last value
  ShowMessage(s + " " + IntToStr(i - 1));
  s = "";
  for (i = 3; i >= 1; i--)
    s += IntToStr(i);
  ShowMessage(s);
  i = 42;
  for (int k = 1; k <= 0; k++)
    ShowMessage("never");
  ShowMessage(i);
  for (i = 3; i >= 3; i--)
    ShowMessage("once");
  s = "";
  for (i = 1; i <= 3; i++)
    for (j = 1; j <= 3; j++)
    {
      if (j == 2) continue;
      if (i == 3) break;
      s = s + IntToStr(i) + IntToStr(j) + " ";
    }
  ShowMessage(s);
  {
    {
      ShowMessage("nested blocks");
    }
  }
  ;;
  ShowMessage("before exit");
  exit;
  ShowMessage("after exit");
}
