// Functions: recursion, a counter that keeps its value, reference parameters, nested
// functions and calls before the declaration.
var a, b, s, calls = 0;

function Factorial(n)
{
  if (n <= 1)
    return 1;
  return n * Factorial(n - 1);
}

function Fib(n)
{
  var left, right;
  if (n < 2) return n;
  left = Fib(n - 1);
  right = Fib(n - 2);
  return left + right;
}

function Counter()
{
  calls++;
  return calls;
}

function Swap(&x, &y)
{
  var t = x;
  x = y;
  y = t;
}

function Greet(name, greeting)
{
  if (greeting == "") greeting = "Hello";
  return greeting + ", " + name;
}

function Outer(n)
{
  function Inner(k) { return k + 100; }
  return Inner(n) * 2;
}

function UseLater(n) { return Later(n) + 1; }

function Later(n) { return n * 3; }

function NoResultInt() { return 0; }

function NoResultStr() { return ""; }

function AppendTo(&text, part)
{
  text = text + part;
}

ShowMessage(Factorial(5));
ShowMessage(Fib(15));
Counter;
Counter();
ShowMessage(Counter());
a = 1;
b = 2;
Swap(a, b);
ShowMessage(IntToStr(a) + IntToStr(b));
ShowMessage(Greet("Ola", ""));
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
