#include "tx_report_fixture.h"
#include "support/build_folders.h"

#include <fstream>
#include <iterator>

#include "auxreport/text/tx_startup.h"

namespace testsupport {

using namespace auxreport;

void InitTextReportsForTests()
{
    static const bool done = [] {
        prInitTextReports();
        prTxLoadReportOptions(testsupport::SourceFolder() + "/config/TxRO.ini");
        return true;
    }();
    (void)done;
}

TxReportBuilder::TxReportBuilder(int cols, int lines)
{
    InitTextReportsForTests();
    Report.SetName("Report1");
    Page = static_cast<TprTxPage*>(Report.InsertPage(0));
    Page->SetName("Page1");
    Page->SetColNum(cols);
    Page->SetLineNum(lines);
}

TprTxMemoObj* TxReportBuilder::AddMemo(TprBand* band, const std::string& name, const std::string& text, int left,
                                      int top, int right, int bottom)
{
    auto* memo = new TprTxMemoObj(&Report);
    memo->SetName(name);
    memo->SetBand(band);
    memo->DRec()->SetRect(left, top, right, bottom);
    memo->DefaultMemoVersion()->Memo.SetText(text);
    return memo;
}

TprTxCommandObj* TxReportBuilder::AddCommand(TprBand* band, const std::string& name,
                                            const std::vector<std::string>& commands, int left, int top)
{
    auto* command = new TprTxCommandObj(&Report);
    command->SetName(name);
    command->SetBand(band);
    command->DRec()->SetRect(left, top, left + 1, top + 1);
    auto* v = static_cast<TprTxCommandObjRecVersion*>(command->GetDefaultVersion());
    for (const std::string& c : commands)
        v->AddCommand(prTxReportOptions().FindTxCommand(c));
    return command;
}

TprTxHLineObj* TxReportBuilder::AddHLine(TprBand* band, const std::string& name, int left, int top, int width)
{
    auto* line = new TprTxHLineObj(&Report);
    line->SetName(name);
    line->SetBand(band);
    line->DRec()->SetRect(left, top, left + width, top + 1);
    return line;
}

TprTxVLineObj* TxReportBuilder::AddVLine(TprBand* band, const std::string& name, int left, int top, int height)
{
    auto* line = new TprTxVLineObj(&Report);
    line->SetName(name);
    line->SetBand(band);
    line->DRec()->SetRect(left, top, left + 1, top + height);
    return line;
}

plat::TClientDataSet* TxReportBuilder::AddDataSet(const std::string& name, const std::vector<std::string>& fields,
                                                 const std::vector<std::vector<std::string>>& rows)
{
    auto* data = new plat::TClientDataSet(&Report);
    data->SetName(name);
    for (const std::string& field : fields)
        data->AddField(field, plat::TFieldType::ftString, 60);
    data->CreateDataSet();
    for (const auto& row : rows)
        data->AppendRecord(std::vector<plat::Variant>(row.begin(), row.end()));
    return data;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TxReportBuilder::VisibleLines() const
{
    std::vector<std::string> visible;
    for (const std::string& line : Report.Device().Lines())
        visible.push_back(prTxReportOptions().StripCodes(line));
    return visible;
}

} // namespace testsupport
