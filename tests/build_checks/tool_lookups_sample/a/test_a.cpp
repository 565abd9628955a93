// A sample of the lookup check's test: one fault of each kind, and what is right.
TEST(A, Tools)
{
    VUSKAN_NEEDS_TOOLS("xmllint", "pdftotext");
    testsupport::RunTool("xmllint", {"--noout", file});
    testsupport::RunTool("qpdf", {"--check", file});
    testsupport::RunToolIn(environment, "/usr/bin/python3", {"-c", script});
    process.start("soffice", list);
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    const QString python = testsupport::FindTool("/usr/bin/python3");
}
