// Members of a variant resolved when the program runs, and with over a variant.
var v;
v = TTestItem.Create(nil);
v.Caption = "late";
ShowMessage(v.Caption);
with (v)
{
  Count = 7;
  ShowMessage(Count);
}
v.Free();
