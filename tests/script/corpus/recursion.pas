// Recursive calls keep each call's own locals, parameters and Result, of every kind (texts,
// numbers, Booleans, a Variant holding a text or an array); a by-reference parameter passed down
// the recursion collects every level's change; an error deep in the recursion leaves the outer
// calls' locals as they were.
function Walk(n: Integer; s: String): String;
var t: String;
    k: Integer;
begin
  t := s + IntToStr(n);
  k := n * 10;
  if n > 0 then
    Result := Walk(n - 1, t) + '|' + t + ':' + IntToStr(k)
  else
    Result := t;
end;

procedure Bump(var x: Integer; n: Integer);
begin
  x := x + 1;
  if n > 0 then
    Bump(x, n - 1);
end;

function Fails(n: Integer): Integer;
var keep, z: Integer;
begin
  keep := n;
  if n = 0 then
    z := 1 div keep;
  try
    Result := Fails(n - 1);
  except
    Result := keep * 100;
  end;
end;

function Mix(n: Integer; v: Variant): String;
var d: Double;
    b: Boolean;
    w, a: Variant;
    i: Integer;
begin
  d := n / 2;
  b := n mod 2 = 0;
  w := v + IntToStr(n);
  a := [n, w];
  i := n * 3;
  if n > 0 then
    Result := Mix(n - 1, w + '.') + '|'
  else
    Result := '';
  Result := Result + w + ' ' + FloatToStr(d) + ' ' + a[1] + ' ' + IntToStr(i);
  if b then
    Result := Result + ' even';
end;

var c: Integer;
begin
  ShowMessage(Walk(3, 'a'));
  c := 0;
  Bump(c, 4);
  ShowMessage(c);
  ShowMessage(Fails(3));
  ShowMessage(Mix(3, 'x'));
end.
