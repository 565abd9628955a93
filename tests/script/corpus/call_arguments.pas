// Arguments of calls: every argument is read before any parameter is written, also when a
// recursive call passes its own parameters crosswise; texts handed to parameters stay whole; a
// by-reference parameter writes back to a variable, an array element and down a recursion.
var
  total, i: Integer;
  cells: array[1..3] of Integer;

function Ordered(a, b: Integer): String;
begin
  if a > b then
    Result := Ordered(b, a)
  else
    Result := IntToStr(a) + '<=' + IntToStr(b);
end;

function Joined(a, b: String): String;
begin
  if Length(a) < Length(b) then
    Result := Joined(b, a) + '/' + a + b
  else
    Result := a + '+' + b;
end;

function Mixed(n: Integer; s: String): String;
begin
  if n > 0 then
    Result := Mixed(n - 1, s + IntToStr(n)) + s
  else
    Result := '(' + s + ')';
end;

procedure Bump(var acc: Integer; v: Integer);
begin
  acc := acc + v;
end;

procedure BumpDown(var acc: Integer; n: Integer);
begin
  Bump(acc, n);
  if n > 1 then
    BumpDown(acc, n - 1);
  Bump(acc, n * 100);
end;

begin
  ShowMessage(Ordered(7, 3));
  ShowMessage(Ordered(2, 9));
  ShowMessage(Joined('ab', 'wxyz'));
  ShowMessage(Joined('a' + 'b', 'c' + 'de'));
  ShowMessage(Mixed(3, 'x'));
  total := 0;
  for i := 1 to 4 do
    Bump(total, StrToInt(Copy(Ordered(i, 2), 1, 1)));
  ShowMessage(total);
  total := 0;
  BumpDown(total, 3);
  ShowMessage(total);
  cells[2] := 40;
  Bump(cells[2], 2);
  ShowMessage(cells[2]);
end.
