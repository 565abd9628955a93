#pragma once
// The fixed-pitch font in which character cells are shown, the fonts made from it, and the
// characters a byte of OEM text shows on screen.
#include <QFont>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "auxreport/core/forms/options.h"

namespace auxreport {

class TprTxReport;

// Name and point size of the cell font; a change fires OnChange.
class TprFixedFont : public TprOptions {
public:
    static constexpr const char* kDefaultName = "Courier New";
    static constexpr int kDefaultSize = 14;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    int Size() const { return size_; }
    void SetSize(int value);
    // Copies both and notifies.
    void Assign(const TprFixedFont& source);
    // What a template stores: the name only when not empty and not the default, the size
    // only when not the default.
    bool IsNameStored() const { return !name_.empty() && name_ != kDefaultName; }
    bool IsSizeStored() const { return size_ != kDefaultSize; }

    // Keys prefix + "Name" and prefix + "Size"; reading keeps the current values as defaults.
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) override;
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) override;

private:
    std::string name_ = kDefaultName;
    int size_ = kDefaultSize;
};

// The OEM character set (bytes shown as CP852); any other value shows bytes as CP1250.
inline constexpr int OEM_CHARSET = 255;
inline constexpr int DEFAULT_CHARSET = 1;

// A font of MulDiv(size, screen pixels per inch, 72) pixels in the OEM character set.
QFont prTxCreateOEMFont(const std::string& faceName, int pointSize);
// The same for a resolution in pixels per inch.
QFont prTxCreateCellFont(int pixelsPerInch, const TprFixedFont& font);

// The character a byte shows in a font of the character set, and a whole line of bytes.
QChar prTxScreenChar(unsigned char code, int charset);
QString prTxScreenText(std::string_view bytes, int charset);
// The byte a shown character stands for in the character set ('?' when it has none).
std::string prTxScreenBytes(const QString& text, int charset);
// OEM bytes as UTF-8 text: recoded to Windows bytes with the report's table, then read as
// CP1250 (without a report the bytes are taken as Windows bytes).
std::string prTxOemToUtf8(const TprTxReport* report, std::string_view oem);
// Windows text (UTF-8) as OEM bytes: read as CP1250, then recoded with the report's table.
std::string prTxUtf8ToOem(const TprTxReport* report, std::string_view utf8);
// Lines edited as OEM bytes back in UTF-8: a line still equal to the OEM line it was loaded as
// keeps its loaded text exactly (also characters the OEM code page lacks); others are recoded.
std::vector<std::string> prTxEditedOemLinesToUtf8(const TprTxReport* report, const std::vector<std::string>& oem,
                                                  const std::vector<std::string>& loadedOem,
                                                  const std::vector<std::string>& loadedUtf8);
// The report's character set for its editors and previews (OEM without a report).
int prTxReportCharset(const TprTxReport* report);

} // namespace auxreport
