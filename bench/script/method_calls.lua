-- Calls: a counter object whose methods keep the total, fed by methods with value parameters;
-- three calls per pass, a million passes.
local Counter = {}
Counter.__index = Counter
function Counter.new() return setmetatable({ total = 0 }, Counter) end
function Counter:add(a, b) return a + b end
function Counter:scaled(v) return self:add(v, v) % 7 end
function Counter:accumulate(v) self.total = self.total + v end
local c = Counter.new()
for i = 1, 1000000 do
  c:accumulate(c:scaled(i))
end
print(c.total)
