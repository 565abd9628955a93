#include "report/designer/wizards/wizard_samples.h"

#include <QFileInfo>
#include <vector>

#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "report/core/model/styles.h"
#include "report/core/resources/message_boxes.h"

namespace report {

const char* const kWizardStyleSheet = R"xml(<?xml version="1.0" encoding="utf-8"?>
<stylesheet>
<style Name="DovaVavudo">
<item Name="Title" Color="8421504" Font.Color="16777215" Font.Height="-16" Font.Style="1"/>
<item Name="Header" Color="536870911" Font.Color="128" Font.Style="1"/>
<item Name="Group header" Color="16053492" Font.Color="128" Font.Style="1"/>
<item Name="Data" Color="536870911"/>
<item Name="Group footer" Color="536870911" Font.Style="1"/>
<item Name="Header line" Color="536870911" Frame.Typ="8" Frame.Width="2"/>
</style>
<style Name="Standard">
<item Name="Title" Color="536870911" Font.Height="-16" Font.Style="1"/>
<item Name="Header" Color="536870911" Font.Style="1"/>
<item Name="Group header" Color="536870911" Frame.Typ="8"/>
<item Name="Data" Color="536870911"/>
<item Name="Group footer" Color="536870911" Frame.Typ="4"/>
<item Name="Header line" Color="536870911" Frame.Typ="8" Frame.Width="2"/>
</style>
<style Name="Soft gray">
<item Name="Title" Color="14211288" Font.Height="-16" Font.Style="1"/>
<item Name="Header" Color="15790320" Font.Style="1"/>
<item Name="Group header" Color="15790320" Font.Style="1"/>
<item Name="Data" Color="536870911" Font.Style="0"/>
<item Name="Group footer" Color="536870911" Frame.Typ="4"/>
<item Name="Header line" Color="536870911" Frame.Width="2"/>
</style>
<style Name="Corporate">
<item Name="Title" Color="0" Font.Color="16777215" Font.Height="-16" Font.Style="1"/>
<item Name="Header" Color="0" Font.Color="16777215" Font.Style="1"/>
<item Name="Group header" Color="52479" Font.Style="1"/>
<item Name="Data" Color="536870911"/>
<item Name="Group footer" Color="536870911" Font.Style="1"/>
<item Name="Header line" Color="536870911" Frame.Width="2"/>
</style>
</stylesheet>
)xml";

namespace {

// One text object of a preview.
struct TWizardSampleMemo {
    double Left, Top, Width, Height;
    const char* Text;
    const char* Style;
    bool Centred = false;
    bool Middle = false;
};

// A number as templates write it: a comma before the decimals, no trailing zeros.
std::string WizardSampleNumber(double value)
{
    std::string text = plat::DotFixed(value, 5);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string WizardSampleReport(const std::vector<TWizardSampleMemo>& memos)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"1.0.0\">\n"
                      "<TfrxReportPage Name=\"Page1\">\n";
    int n = 0;
    for (const TWizardSampleMemo& m : memos) {
        xml += "<TfrxMemoView Name=\"Memo" + std::to_string(++n) + "\" Left=\"" + WizardSampleNumber(m.Left) +
               "\" Top=\"" + WizardSampleNumber(m.Top) + "\" Width=\"" + WizardSampleNumber(m.Width) + "\" Height=\"" +
               WizardSampleNumber(m.Height) + "\"";
        if (m.Centred)
            xml += " HAlign=\"haCenter\"";
        if (m.Middle)
            xml += " VAlign=\"vaCenter\"";
        xml += std::string(" Style=\"") + m.Style + "\" Text=\"" + m.Text + "\"/>\n";
    }
    return xml + "</TfrxReportPage>\n</TfrxReport>\n";
}

const char* const kSampleCompanies[] = {"Zenon Nowak Sp. z o.o.", "Hurtownia Lipa", "Biuro Rachunkowe Iks",
                                        "Fabryka Mebli Dąb", "Sklep Kropka", "Drukarnia Druk-Pol"};
const char* const kSampleAddresses[] = {"ul. Polna 3, Opole", "ul. Leśna 12, Kraków", "pl. Wolności 1, Łódź",
                                        "ul. Długa 44, Gdańsk", "ul. Krótka 5, Poznań", "al. Róż 8, Lublin"};

} // namespace

void frxLoadWizardStyleSheet(TfrxStyleSheet& sheet, const std::string& fileName)
{
    sheet.Clear();
    if (QFileInfo::exists(QString::fromStdString(fileName))) {
        std::string error;
        try {
            sheet.LoadFromFile(fileName);
            if (sheet.Count() == 0)
                error = "Invalid file format";
        } catch (const plat::Exception& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (error.empty())
            return;
        frxShowErrorMessage(fileName + "\r\n" + error);
    }
    plat::TStringStream builtIn(kWizardStyleSheet);
    sheet.LoadFromStream(builtIn);
}

std::string frxWizardStylePreview()
{
    std::vector<TWizardSampleMemo> memos = {
        {0, 0, 439.65337, 26, "Customers", "Title", true, true},
        {0, 36, 253, 20, "", "Header line"},
        {0, 36, 126.96846, 20, "Company", "Header"},
        {137.74799, 36, 126.2047, 20, "Address", "Header"},
        {0, 60.47248, 264.5671, 26.45671, "Opole", "Group header", false, true},
    };
    for (int row = 0; row < 3; ++row) {
        const double top = 92 + row * 20;
        memos.push_back({0, top, 126.96846, 20, kSampleCompanies[row], "Data"});
        memos.push_back({137.74799, top, 126.2047, 20, kSampleAddresses[row], "Data"});
    }
    memos.push_back({0, 157.98423, 264.47248, 18, "Count: 3", "Group footer"});
    return WizardSampleReport(memos);
}

std::string frxWizardTabularPreview()
{
    std::vector<TWizardSampleMemo> memos = {
        {0, 0, 338.1107, 22.67718, "Report", "Title", true, true},
        {0, 26.45671, 151.1812, 22.67718, "Company", "Header"},
        {151.1812, 26.45671, 139.84261, 22.67718, "Address", "Header"},
    };
    for (int row = 0; row < 6; ++row) {
        const double top = 49.13389 + row * 18.89765;
        memos.push_back({0, top, 151.1812, 18.89765, kSampleCompanies[row], "Data"});
        memos.push_back({151.1812, top, 139.84261, 18.89765, kSampleAddresses[row], "Data"});
    }
    return WizardSampleReport(memos);
}

std::string frxWizardColumnarPreview()
{
    std::vector<TWizardSampleMemo> memos = {{0, 0, 338.1107, 22.67718, "Report", "Title", true, true}};
    const char* const labels[] = {"Company", "Address", "Phone", "FAX"};
    const char* const phones[] = {"77 400 10 10", "12 300 20 20"};
    const char* const faxes[] = {"77 400 10 11", "12 300 20 21"};
    for (int record = 0; record < 2; ++record) {
        const double first = record == 0 ? 26.45671 : 120.94496;
        const char* const values[] = {kSampleCompanies[record], kSampleAddresses[record], phones[record], faxes[record]};
        for (int row = 0; row < 4; ++row) {
            const double top = first + row * 18.89765;
            memos.push_back({0, top, 64, 18.89765, labels[row], "Header"});
            memos.push_back({82.89765, top, row < 2 ? 225.0 : 114.0, 18.89765, values[row], "Data"});
        }
    }
    return WizardSampleReport(memos);
}

} // namespace report
