// Arrays: declared arrays of one and two dimensions, variant arrays.
var
  a: array[1..5] of Integer;
  m: array[0..2, 0..2] of Integer;
  names: array[3] of String;
  v: Variant;
  i, j, sum: Integer;
begin
  for i := 1 to 5 do
    a[i] := i * i;
  sum := 0;
  for i := 1 to 5 do
    sum := sum + a[i];
  ShowMessage(sum);
  for i := 0 to 2 do
    for j := 0 to 2 do
      m[i, j] := i * 10 + j;
  ShowMessage(m[2, 1]);
  names[0] := 'zero';
  names[2] := 'two';
  ShowMessage(names[0] + names[2]);
  v := VarArrayCreate([0, 4], varVariant);
  ShowMessage(Length(v));
  v[3] := 'three';
  ShowMessage(v[3]);
  SetLength(v, 2);
  ShowMessage(Length(v));
  v := [1, 'b', 3.5];
  ShowMessage(v[1]);
  ShowMessage(Length(v));
end.
