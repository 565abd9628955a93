#include "support/hostile_files.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

void AppendU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string UpperHex(const std::string& bytes)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

} // namespace

std::string HostileFile(const std::string& name)
{
    const char* source = std::getenv("VUSKAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/tests/report_core/data/damaged/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string PictureTemplateText(const std::string& graphicClass, const std::string& file)
{
    // The picture's extra property "Data": its name, the binary value's kind (10), its size, then
    // the stored picture (the class name as a short string, then the file).
    const std::string stored = static_cast<char>(graphicClass.size()) + graphicClass + file;
    std::string data = "\x04"
                       "Data\x0A";
    AppendU32(data, static_cast<uint32_t>(stored.size()));
    data += stored;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<TfrxReport Version=\"1.0.0\" ScriptLanguage=\"PascalScript\"><TfrxReportPage Name=\"Page1\">"
           "<TfrxReportTitle Name=\"ReportTitle1\" Height=\"200\" Width=\"718\"><TfrxPictureView Name=\"Picture1\" Left=\"20\" Top=\"20\" Width=\"200\" Height=\"100\" Picture.PropData=\"" +
           UpperHex(data) +
           "\"/><TfrxMemoView Name=\"AfterPicture\" Left=\"20\" Top=\"140\" Width=\"300\" Height=\"40\" "
           "Text=\"po obrazku\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>\n";
}

} // namespace testsupport
