#language @Broken
{
}
