// A sample of the lookup check's test: another folder's lookup is not this folder's.
TEST(B, Text)
{
    testsupport::RunTool("pdftotext", {file, "-"});
}
