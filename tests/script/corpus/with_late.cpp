// Members of a variant resolved when the program runs (C++Script has no with statement).
Variant v;
{
  v = TTestItem.Create(nil);
  v.Caption = "late";
  ShowMessage(v.Caption);
  v.Count = 7;
  ShowMessage(v.Count);
  v.Free();
}
