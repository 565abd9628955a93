// Host classes: construction, published and handler properties, methods, the default and an
// indexed property, is, type casts and freeing. C++Script has no with statement.
TTestItem item;
Variant other;
TPlainItem plain;
int i;
{
  item = TTestItem.Create(nil);
  item.Caption = "first";
  item.Count = 3;
  item.Enabled = true;
  ShowMessage(item.Caption + " " + IntToStr(item.Count));
  ShowMessage(item.Enabled);
  item.Enabled = false;
  ShowMessage(item.Enabled);
  item.Add("alpha");
  i = item.Add("beta");
  ShowMessage(i);
  ShowMessage(item[1]);
  item[0] = "ALPHA";
  ShowMessage(item.Items[0]);
  ShowMessage(item.Lengths[1]);
  ShowMessage(item.ItemCount);
  item.Caption = "changed in with";
  item.Add("gamma");
  ShowMessage(item.Caption + " " + IntToStr(item.ItemCount));
  ShowMessage(item is TTestItem);
  ShowMessage(item is TComponent);
  plain = new TPlainItem(nil);
  ShowMessage(plain is TTestItem);
  other = item;
  ShowMessage(TTestItem(other).Caption);
  ShowMessage(other.Caption);
  item.Name = "Named";
  ShowMessage(item.Name);
  try { ShowMessage(item[5]); } except { ShowMessage(ExceptionClassName + ": " + ExceptionMessage); }
  plain.Free;
  item.Free();
  try { item.Caption = "after free"; } except { ShowMessage(ExceptionClassName + ": " + ExceptionMessage); }
  other = 12345;
  try { ShowMessage(TTestItem(other).Caption); } except { ShowMessage(ExceptionClassName); }
}
