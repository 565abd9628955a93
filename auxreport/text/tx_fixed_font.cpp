#include "auxreport/text/tx_fixed_font.h"

#include <array>

#include "auxreport/text/tx_report.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

void TprFixedFont::SetName(const std::string& value)
{
    if (value == name_)
        return;
    name_ = value;
    DoChange();
}

void TprFixedFont::SetSize(int value)
{
    if (value == size_)
        return;
    size_ = value;
    DoChange();
}

void TprFixedFont::Assign(const TprFixedFont& source)
{
    name_ = source.name_;
    size_ = source.size_;
    DoChange();
}

void TprFixedFont::SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix)
{
    ini.WriteString(section, prefix + "Name", name_);
    ini.WriteInteger(section, prefix + "Size", size_);
}

void TprFixedFont::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix)
{
    SetName(ini.ReadString(section, prefix + "Name", name_));
    SetSize(ini.ReadInteger(section, prefix + "Size", size_));
}

QFont prTxCreateCellFont(int pixelsPerInch, const TprFixedFont& font)
{
    plat::TFont f;
    f.SetName(font.Name());
    f.SetHeight(-plat::MulDiv(font.Size(), pixelsPerInch, 72));
    f.SetCharset(OEM_CHARSET);
    return f.ToQFont();
}

QFont prTxCreateOEMFont(const std::string& faceName, int pointSize)
{
    TprFixedFont font;
    font.SetName(faceName);
    font.SetSize(pointSize);
    return prTxCreateCellFont(plat::kScreenPixelsPerInch, font);
}

namespace {

using TCharTable = std::array<QChar, 256>;

TCharTable MakeCharTable(plat::CodePage cp)
{
    TCharTable table;
    for (int code = 0; code < 256; ++code) {
        const char32_t ch = code < 32 ? char32_t(code) : plat::CodePageChar(static_cast<unsigned char>(code), cp);
        table[static_cast<size_t>(code)] = ch < 0x10000 ? QChar(static_cast<char16_t>(ch)) : QChar(u'?');
    }
    return table;
}

const TCharTable& CharTable(int charset)
{
    static const TCharTable oem = MakeCharTable(plat::CodePage::Oem);
    static const TCharTable ansi = MakeCharTable(plat::CodePage::Ansi);
    return charset == OEM_CHARSET ? oem : ansi;
}

} // namespace

QChar prTxScreenChar(unsigned char code, int charset)
{
    return CharTable(charset)[code];
}

QString prTxScreenText(std::string_view bytes, int charset)
{
    const TCharTable& table = CharTable(charset);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = table[static_cast<unsigned char>(b)];
    return text;
}

std::string prTxScreenBytes(const QString& text, int charset)
{
    const plat::CodePage cp = charset == OEM_CHARSET ? plat::CodePage::Oem : plat::CodePage::Ansi;
    return plat::FromUtf8(text.toStdString(), cp);
}

std::string prTxOemToUtf8(const TprTxReport* report, std::string_view oem)
{
    const std::string win = report ? report->OemToWin(oem) : std::string(oem);
    return plat::ToUtf8(win, plat::CodePage::Ansi);
}

std::string prTxUtf8ToOem(const TprTxReport* report, std::string_view utf8)
{
    const std::string win = plat::FromUtf8(std::string(utf8), plat::CodePage::Ansi);
    return report ? report->WinToOem(win) : win;
}

std::vector<std::string> prTxEditedOemLinesToUtf8(const TprTxReport* report, const std::vector<std::string>& oem,
                                                  const std::vector<std::string>& loadedOem,
                                                  const std::vector<std::string>& loadedUtf8)
{
    std::vector<std::string> lines;
    lines.reserve(oem.size());
    for (size_t i = 0; i < oem.size(); ++i) {
        if (i < loadedOem.size() && i < loadedUtf8.size() && oem[i] == loadedOem[i])
            lines.push_back(loadedUtf8[i]);
        else
            lines.push_back(prTxOemToUtf8(report, oem[i]));
    }
    return lines;
}

int prTxReportCharset(const TprTxReport* report)
{
    return report ? report->OEMCharset() : OEM_CHARSET;
}

} // namespace auxreport
