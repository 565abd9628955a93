#include "textui_fixture.h"
#include "support/build_folders.h"

#include "auxreport/text/tx_options.h"
#include "auxreport/textui/tx_preview_form.h"
#include "platform/rtl/strings.h"

namespace testsupport {

using namespace auxreport;

void InitTextUiTests()
{
    static const bool done = [] {
        prInitTextReportWindows();
        prTxLoadReportOptions(testsupport::SourceFolder() + "/config/TxRO.ini");
        return true;
    }();
    (void)done;
}

std::string OemText(const TprTxReport& report, const std::string& utf8)
{
    return report.WinToOem(plat::FromUtf8(utf8, plat::CodePage::Ansi));
}

void SetPreparedLines(TprTxReport& report, const std::vector<std::string>& lines)
{
    report.Device().Lines() = lines;
    report.NotifyPreparedReportChanged(nullptr);
}

void FillPolishReport(TprTxReport& report)
{
    const std::string ff = prTxReportOptions().FormFeedEscape();
    auto framed = [&](const std::string& text) {
        std::string line = OemText(report, text);
        line.resize(30, ' ');
        return "\xBA" + line + "\xBA";
    };
    const std::string top = "\xC9" + std::string(30, '\xCD') + "\xBB";
    const std::string bottom = "\xC8" + std::string(30, '\xCD') + "\xBC";
    std::vector<std::string> lines;
    const char* items[3][3] = {{"Biurko dębowe", "Krzesło obrotowe", "Szafa żółta"},
                               {"Lampa ścienna", "Półka na książki", "Gaśnica proszkowa"},
                               {"Tablica korkowa", "Zegar ścienny", "Kosz na śmieci"}};
    for (int page = 0; page < 3; ++page) {
        lines.push_back(top);
        lines.push_back(framed(" Zestawienie wyposażenia " + std::to_string(page + 1)));
        lines.push_back(bottom);
        for (int i = 0; i < 3; ++i)
            lines.push_back(OemText(report, " " + std::to_string(page * 3 + i + 1) + ". " + items[page][i]));
        lines.push_back(OemText(report, " Gdańsk, Łódź: zażółć gęślą jaźń"));
        lines.push_back(OemText(report, " Razem: aaa") + (page < 2 ? ff : std::string()));
    }
    SetPreparedLines(report, lines);
}

} // namespace testsupport
