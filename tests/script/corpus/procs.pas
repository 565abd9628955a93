// Procedures and functions: recursion, locals that keep their values, var and default
// parameters, nested routines and calls before the declaration.
var
  a, b: Integer;
  s: String;

function Factorial(n: Integer): Integer;
begin
  if n <= 1 then
    Result := 1
  else
    Result := n * Factorial(n - 1);
end;

function Fib(n: Integer): Integer;
var
  left, right: Integer;
begin
  if n < 2 then
  begin
    Result := n;
    exit;
  end;
  left := Fib(n - 1);
  right := Fib(n - 2);
  Result := left + right;
end;

function Counter: Integer;
var
  calls: Integer;
begin
  calls := calls + 1;
  Result := calls;
end;

procedure Swap(var x, y: Integer);
var
  t: Integer;
begin
  t := x;
  x := y;
  y := t;
end;

function Greet(name: String; greeting: String = 'Hello'): String;
begin
  Result := greeting + ', ' + name;
end;

function Outer(n: Integer): Integer;
  function Inner(k: Integer): Integer;
  begin
    Result := k + 100;
  end;
begin
  Result := Inner(n) * 2;
end;

function UseLater(n: Integer): Integer;
begin
  Result := Later(n) + 1;
end;

function Later(n: Integer): Integer;
begin
  Result := n * 3;
end;

function NoResultInt: Integer;
begin
end;

function NoResultStr: String;
begin
end;

procedure AppendTo(var text: String; const part: String);
begin
  text := text + part;
end;

begin
  ShowMessage(Factorial(5));
  ShowMessage(Fib(15));
  Counter;
  Counter;
  ShowMessage(Counter);
  a := 1;
  b := 2;
  Swap(a, b);
  ShowMessage(IntToStr(a) + IntToStr(b));
  ShowMessage(Greet('Ola'));
  ShowMessage(Greet('Jan', 'Witaj'));
  ShowMessage(Outer(1));
  ShowMessage(UseLater(3));
  ShowMessage(NoResultInt);
  ShowMessage('[' + NoResultStr + ']');
  s := 'a';
  AppendTo(s, 'b');
  AppendTo(s, 'c');
  ShowMessage(s);
  a := 5;
  Inc(a);
  Inc(a, 10);
  Dec(a, 2);
  ShowMessage(a);
end.
