#language Cobol
{
}
