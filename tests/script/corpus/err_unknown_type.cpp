TNoSuchType x;
{
}
