-- Calls: a total kept by a function that takes it and gives it back (Lua has no parameters by
-- reference), fed by functions with value parameters; three calls per pass, three million passes.
local function add(a, b) return a + b end
local function scaled(v) return add(v, v) % 7 end
local function accumulate(acc, v) return acc + v end
local total = 0
for i = 1, 3000000 do
  total = accumulate(total, scaled(i))
end
print(total)
