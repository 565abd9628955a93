TTestItem t;
{
  ShowMessage(t.Lengths.Count);
}
