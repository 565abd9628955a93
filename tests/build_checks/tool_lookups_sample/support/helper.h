// A sample of the lookup check's test: a shared helper runs a program no test looks for.
inline int Check(const std::string& file)
{
    return testsupport::RunTool("pngcheck", {file}).exitCode;
}
