// Calls: a counter kept by procedures that take it by reference, fed by functions with value
// parameters; three calls per pass, three million passes.
var
  total, i: Integer;

function Add(a, b: Integer): Integer;
begin
  Result := a + b;
end;

function Scaled(v: Integer): Integer;
begin
  Result := Add(v, v) mod 7;
end;

procedure Accumulate(var acc: Integer; v: Integer);
begin
  acc := acc + v;
end;

begin
  total := 0;
  for i := 1 to 3000000 do
    Accumulate(total, Scaled(i));
  ShowMessage(total);
end.
