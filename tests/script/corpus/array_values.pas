// Elements of every kind in an array, and copies: a copy of an array is a value of its own,
// whatever its elements hold.
var
  a: array[1..3] of Integer;
  v, w, x: Variant;
  i: Integer;
begin
  for i := 1 to 3 do
    a[i] := i;
  v := a;
  v[1] := 100;
  v[2] := 2.5;
  ShowMessage(a[1]);
  ShowMessage(v[1]);
  ShowMessage(v[2]);
  w := v;
  w[2] := True;
  w[3] := 'text';
  ShowMessage(v[2]);
  ShowMessage(w[2]);
  ShowMessage(v[3]);
  ShowMessage(w[3]);
  w[3] := 7;
  w[1] := [1, 'two'];
  ShowMessage(w[3] + v[3]);
  x := w[1];
  ShowMessage(x[1]);
  a[1] := a[2] + a[3];
  ShowMessage(a[1]);
end.
