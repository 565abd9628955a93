#include "export_pages.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/rtl/strings.h"
#include "report/core/preview/preview.h"
#include "report/core/widestrings/wide_conversions.h"

namespace exportfixture {

using namespace report;

TTestPages::TTestPages(TfrxReport* report) : TfrxCustomPreviewPages(report) {}

TTestPages::~TTestPages() = default;

TfrxReportPage& TTestPages::AddPage(double widthMM, double heightMM)
{
    auto page = std::make_shared<TfrxReportPage>(nullptr);
    page->SetPaperWidth(widthMM);
    page->SetPaperHeight(heightMM);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

std::shared_ptr<TfrxReportPage> TTestPages::GetPage(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void TTestPages::GetPageSize(int index, int& width, int& height)
{
    width = height = 0;
    if (index >= 0 && index < GetCount()) {
        width = static_cast<int>(Page(index).Width());
        height = static_cast<int>(Page(index).Height());
    }
}

bool TTestPages::Export(TfrxCustomExportFilter& filter) { return frxExportPages(*this, filter); }

TfrxMemoView& AddMemo(TfrxComponent& band, double left, double top, double width, double height,
                      const std::string& utf8Text)
{
    auto* memo = new TfrxMemoView(&band);
    memo->SetBounds(left, top, width, height);
    memo->Memo().SetText(frxUTF8ToWide(utf8Text));
    return *memo;
}

TfrxLineView& AddLine(TfrxComponent& band, double left, double top, double width, double height)
{
    auto* line = new TfrxLineView(&band);
    line->SetBounds(left, top, width, height);
    line->Frame()->SetTyp(TfrxFrameStyles::ftTop);
    return *line;
}

TfrxShapeView& AddShape(TfrxComponent& band, double left, double top, double width, double height)
{
    auto* shape = new TfrxShapeView(&band);
    shape->SetBounds(left, top, width, height);
    return *shape;
}

void BuildSampleReport(TTestPages& pages)
{
    TfrxReportPage& first = pages.AddPage();
    first.SetName("Zestawienie");
    first.SetMirrorMargins(true);
    first.SetRightMargin(25);
    auto& header = AddBand<TfrxPageHeader>(first, 0, 40);
    TfrxMemoView& title = AddMemo(header, 0, 0, 500, 24, "Zestawienie wyposażenia — Łódź");
    title.Font()->SetStyle(plat::fsBold);
    title.Font()->SetSize(12);
    title.HAlign = TfrxCustomMemoView::haCenter;

    auto& table = AddBand<TfrxMasterData>(first, 50, 120);
    TfrxMemoView& across = AddMemo(table, 0, 0, 300, 20, "Pozycje & ilości <szt.>");
    across.Frame()->SetTyp(AllSides());
    across.SetColor(0xC0C0C0);
    const char* names[] = {"Krzesło biurowe", "Stół \"dębowy\"", "Szafa aktowa"};
    const char* amounts[] = {"1 234,50", "12,00", "7 kg"};
    for (int row = 0; row < 3; ++row) {
        const double top = 20 + row * 20;
        AddMemo(table, 0, top, 200, 20, names[row]).Frame()->SetTyp(AllSides());
        TfrxMemoView& amount = AddMemo(table, 200, top, 100, 20, amounts[row]);
        amount.Frame()->SetTyp(AllSides());
        amount.HAlign = TfrxCustomMemoView::haRight;
        amount.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
        amount.DisplayFormat()->FormatStr = "%2.2f";
        amount.DisplayFormat()->DecimalSeparator = ",";
    }
    TfrxMemoView& rotated = AddMemo(table, 320, 0, 30, 80, "Uwagi");
    rotated.SetRotation(90);
    AddLine(table, 0, 100, 350, 0);

    TfrxReportPage& second = pages.AddPage();
    second.SetName("Notatka");
    second.SetMirrorMargins(true);
    second.SetRightMargin(25);
    auto& note = AddBand<TfrxMasterData>(second, 0, 60);
    AddMemo(note, 0, 0, 400, 40, "Strona 2: zażółć gęślą jaźń\r\ndruga linia");
}

std::unique_ptr<TfrxReport> OneMemoPreparedReport()
{
    auto report = std::make_unique<TfrxReport>();
    report->SetShowProgress(false);
    report->PreviewOptions()->SetMaximized(false);
    auto* page = new TfrxReportPage(report.get());
    page->SetParent(report.get());
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* band = new TfrxReportTitle(report.get());
    band->SetParent(page);
    band->SetName("Title");
    band->SetHeight(100);
    auto* memo = new TfrxMemoView(report.get());
    memo->SetParent(band);
    memo->SetName("Memo1");
    memo->SetBounds(0, 0, 400, 20);
    memo->SetText(plat::Utf8ToUtf16("Krzesło biurowe obrotowe"));
    EXPECT_TRUE(report->BuildPreparedReport());
    return report;
}

TfrxFrameTypes AllSides()
{
    return TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace exportfixture
