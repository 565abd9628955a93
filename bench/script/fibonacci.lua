local function fib(n)
  if n < 2 then return n else return fib(n - 1) + fib(n - 2) end
end
-- Fibonacci(27) thirty times: one run alone is too short to time well.
local f
for r = 1, 30 do
  f = fib(27)
end
print(f)
