#include "report/export/txt/printer_types.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"

namespace report {

namespace {

struct TCommandRow {
    const char* Name;
    std::string On;
    std::string Off;
};

std::string Bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

} // namespace

TfrxPrinterTypes::TfrxPrinterTypes()
{
    AddPrinterType("NONE");
    const int epson = AddPrinterType("EPSON ESC/P2 Matrix/Stylus)");
    const TCommandRow epsonRows[] = {
        {"Reset", Bytes({0x1B, 0x40}), ""},
        {"Normal", Bytes({0x1B, 0x78, 0x00}), ""},
        {"Pica", Bytes({0x1B, 0x78, 0x01, 0x1B, 0x6B, 0x00}), ""},
        {"Elite", Bytes({0x1B, 0x78, 0x01, 0x1B, 0x6B, 0x01}), ""},
        {"Condensed", Bytes({0x0F}), Bytes({0x12})},
        {"Bold", Bytes({0x1B, 0x47}), Bytes({0x1B, 0x48})},
        {"Italic", Bytes({0x1B, 0x34}), Bytes({0x1B, 0x35})},
        {"Wide", Bytes({0x1B, 0x57, 0x01}), Bytes({0x1B, 0x57, 0x00})},
        {"12cpi", Bytes({0x1B, 0x4D}), Bytes({0x1B, 0x50})},
        {"Linefeed 1/8\"", Bytes({0x1B, 0x30}), ""},
        {"Linefeed 7/72\"", Bytes({0x1B, 0x31}), ""},
        {"Linefeed 1/6\"", Bytes({0x1B, 0x32}), ""},
    };
    for (const TCommandRow& row : epsonRows)
        AddPrinterCommand(epson, row.Name, row.On, row.Off);
    const int hp = AddPrinterType("HP PCL (LaserJet/DeskJet)");
    const TCommandRow hpRows[] = {
        {"Reset", "\x1B" "E", ""},
        {"Landscape orientation", "\x1B&l1O", "\x1B&l0O"},
        {"Italic", "\x1B(s1S", "\x1B(s0S"},
        {"Bold", "\x1B(s3B", "\x1B(s0B"},
        {"Draft EconoMode", "\x1B(s1Q", "\x1B(s2Q"},
        {"Condenced", "\x1B(s12H\x1B&l8D", "\x1B(s10H"},
    };
    for (const TCommandRow& row : hpRows)
        AddPrinterCommand(hp, row.Name, row.On, row.Off);
    const int canon = AddPrinterType("CANON/IBM (Matrix)");
    const TCommandRow canonRows[] = {
        {"Reset", Bytes({0x1B, 0x40}), ""},
        {"Normal", Bytes({0x1B, 0x78, 0x00}), ""},
        {"Pica", "\x1B" "0I", ""},
        {"Elite", "\x1B" "8I", ""},
        {"Condensed", Bytes({0x0F}), Bytes({0x12})},
        {"Bold", Bytes({0x1B, 0x47}), Bytes({0x1B, 0x48})},
        {"Italic", Bytes({0x1B, 0x34}), Bytes({0x1B, 0x35})},
        {"12cpi", Bytes({0x1B, 0x4D}), Bytes({0x1B, 0x50})},
    };
    for (const TCommandRow& row : canonRows)
        AddPrinterCommand(canon, row.Name, row.On, row.Off);
}

int TfrxPrinterTypes::AddPrinterType(const std::string& name)
{
    types_.push_back({name, {}});
    return Count() - 1;
}

void TfrxPrinterTypes::AddPrinterCommand(int type, const std::string& name, const std::string& on,
                                         const std::string& off)
{
    Type(type).Commands.push_back({name, on, off, false});
}

void TfrxPrinterTypes::Select(int index)
{
    if (index >= 0 && index < Count())
        selected_ = index;
}

std::string TfrxPrinterTypes::BuildInitString() const
{
    std::string init;
    for (const TfrxPrinterCommand& command : Type(selected_).Commands)
        init += command.Enabled ? command.On : command.Off;
    return init;
}

void TfrxPrinterTypes::LoadPrinterInit(const std::string& fileName)
{
    plat::TStringList lines;
    lines.LoadFromFile(fileName);
    const std::string first = lines.Count() > 0 ? lines[0] : std::string();
    int type = -1;
    try {
        type = std::stoi(first);
    } catch (const std::exception&) {
        throw plat::EConvertError("'" + first + "' is not a valid integer value");
    }
    if (type < 0 || type >= Count() || std::to_string(type) != first)
        throw plat::EConvertError("\"" + fileName + "\" names no known printer type ('" + first + "')");
    selected_ = type;
    std::vector<TfrxPrinterCommand>& commands = Type(type).Commands;
    for (size_t i = 0; i < commands.size() && static_cast<int>(i) + 1 < lines.Count(); ++i)
        commands[i].Enabled = lines[static_cast<int>(i) + 1].find("True") != std::string::npos;
}

void TfrxPrinterTypes::SavePrinterInit(const std::string& fileName) const
{
    std::string text = std::to_string(selected_) + "\r\n";
    for (const TfrxPrinterCommand& command : Type(selected_).Commands)
        text += command.Enabled ? "True\r\n" : "False\r\n";
    plat::SaveFileAtomically(fileName, text);
}

} // namespace report
