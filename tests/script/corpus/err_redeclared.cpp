int x;
String x;
{
}
