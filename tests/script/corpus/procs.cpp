// Functions: recursion, locals that keep their values, reference and default parameters,
// helpers and calls before the declaration.
int a, b;
String s;

int Factorial(int n)
{
  if (n <= 1)
    return 1;
  return n * Factorial(n - 1);
}

int Fib(int n)
{
  int left, right;
  if (n < 2)
  {
    return n;
  }
  left = Fib(n - 1);
  right = Fib(n - 2);
  return left + right;
}

int Counter()
{
  int calls;
  calls++;
  return calls;
}

void Swap(int &x, int &y)
{
  int t = x;
  x = y;
  y = t;
}

String Greet(String name, String greeting = "Hello")
{
  return greeting + ", " + name;
}

int Inner(int k)
{
  return k + 100;
}

int Outer(int n)
{
  return Inner(n) * 2;
}

int UseLater(int n)
{
  return Later(n) + 1;
}

int Later(int n)
{
  return n * 3;
}

int NoResultInt()
{
}

String NoResultStr()
{
}

void AppendTo(String &text, String part)
{
  text = text + part;
}

{
  ShowMessage(Factorial(5));
  ShowMessage(Fib(15));
  Counter;
  Counter();
  ShowMessage(Counter());
  a = 1;
  b = 2;
  Swap(a, b);
  ShowMessage(IntToStr(a) + IntToStr(b));
  ShowMessage(Greet("Ola"));
  ShowMessage(Greet("Jan", "Witaj"));
  ShowMessage(Outer(1));
  ShowMessage(UseLater(3));
  ShowMessage(NoResultInt());
  ShowMessage("[" + NoResultStr() + "]");
  s = "a";
  AppendTo(s, "b");
  AppendTo(s, "c");
  ShowMessage(s);
  a = 5;
  Inc(a);
  Inc(a, 10);
  Dec(a, 2);
  ShowMessage(a);
}
