var
  a: array[0..999999] of Integer;
  i, sum: Integer;
begin
  // A million elements filled, then summed.
  for i := 0 to 999999 do
    a[i] := i mod 7;
  sum := 0;
  for i := 0 to 999999 do
    sum := sum + a[i];
  ShowMessage(sum);
end.
