TTestItem t;
{
  ShowMessage(&t.Caption);
}
