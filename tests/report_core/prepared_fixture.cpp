#include "prepared_fixture.h"

#include "report/core/model/classes.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "report/core/widestrings/wide_conversions.h"

using namespace report;

namespace preparedtest {

Template::Template()
{
    page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetLeftMargin(10);
    page->SetTopMargin(10);
    page->SetRightMargin(10);
    page->SetBottomMargin(10);
    header = new TfrxPageHeader(page);
    header->SetName("PageHeader1");
    header->SetBounds(0, 0, 718, 30);
    title = new TfrxMemoView(header);
    title->SetName("Title");
    title->SetBounds(0, 0, 400, 20);
    title->SetStoredText("Wykaz sprzętu");
    data = new TfrxMasterData(page);
    data->SetName("MasterData1");
    data->SetBounds(0, 40, 718, 20);
    memo = new TfrxMemoView(data);
    memo->SetName("Memo1");
    memo->SetBounds(0, 0, 300, 20);
    footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 1000, 718, 20);
    pageNo = new TfrxMemoView(footer);
    pageNo->SetName("PageNo");
    pageNo->SetBounds(600, 0, 100, 20);
    report.PreviewPages()->SetEngine(&engine);
    engine.SetPreviewPages(report.PreviewPages());
}

Template::~Template()
{
    report.PreviewPages()->SetEngine(nullptr);
}

void Template::BuildPass(int rows, int rowsPerPage, int keepLast)
{
    TfrxPreviewPages& pages = Pages();
    double y = 0;
    int onPage = 0;
    auto finishPage = [&] {
        pageNo->SetStoredText("Strona " + std::to_string(pages.CurPage() + 1));
        footer->SetTop(1000);
        pages.AddObject(footer);
    };
    auto newPage = [&] {
        pages.AddPage(page);
        header->SetTop(0);
        pages.AddObject(header);
        y = 30;
        onPage = 0;
    };
    newPage();
    int groupStart = -1;
    for (int i = 0; i < rows; ++i) {
        const bool kept = i >= rows - keepLast;
        if (kept && groupStart < 0)
            groupStart = pages.GetPageObjectCount();
        if (onPage == rowsPerPage) {
            if (kept && groupStart > 1) {
                // The group so far moves to the next page with the rest of it.
                pages.CutObjects(groupStart);
                finishPage();
                newPage();
                const int moved = i - (rows - keepLast);
                pages.PasteObjects(0, y);
                y += 20 * moved;
                onPage = moved;
                groupStart = 1;
            } else {
                finishPage();
                newPage();
            }
        }
        memo->SetStoredText("Wiersz " + std::to_string(i + 1));
        data->SetTop(y);
        engine.SetCurY(y);
        pages.AddObject(data);
        y += 20;
        ++onPage;
    }
    finishPage();
}

void Template::Run(int rows, int rowsPerPage, bool doublePass)
{
    TfrxPreviewPages& pages = Pages();
    report.EngineOptions()->SetDoublePass(doublePass);
    pages.Clear();
    pages.Initialize();
    engine.SetRunning(true);
    engine.SetFinalPass(!doublePass);
    pages.MarkPassStart();
    pages.AddSourcePage(page);
    BuildPass(rows, rowsPerPage);
    if (doublePass) {
        pages.DiscardFirstPass();
        engine.SetTotalPages(pages.GetCount());
        engine.SetFinalPass(true);
        pages.MarkPassStart();
        BuildPass(rows, rowsPerPage);
    }
    engine.SetRunning(false);
    pages.Finish();
}

void PreparedTest::SetUp()
{
    frxStartUp();
    frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
        messages.push_back(text);
        return IDOK;
    });
}

void PreparedTest::TearDown()
{
    frxSetMessageBoxHook(nullptr);
    frxShutDown();
}

std::string Describe(TfrxComponent& page)
{
    std::string text;
    for (TfrxComponent* object : TfrxObjectList(page.GetAllObjects())) {
        if (!text.empty())
            text += "; ";
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
            text += object->Name() + ": " + memo->StoredText();
        else
            text += frxClassName(object) + "@" + std::to_string(static_cast<int>(object->Top()));
    }
    return text;
}

} // namespace preparedtest
