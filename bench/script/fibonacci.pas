function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;
var r, f: Integer;
begin
  // Fibonacci(27) thirty times: one run alone is too short to time well.
  for r := 1 to 30 do
    f := Fib(27);
  ShowMessage(f);
end.
