#include "report_designer/designer_window_fixture.h"

#include <QApplication>
#include <QDir>

#include "platform/gui/file_dialog.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

using namespace report;

namespace designertest {

TDesignerWindowFixture::TDesignerWindowFixture()
{
    frxStartUpDesigner();
    report_ = std::make_unique<TfrxReport>();
    report_->SetIniFile(Temp.file("designer.ini"));
    frxSetMessageBoxHook([this](const std::string& text, const std::string&, int flags) {
        Boxes.push_back({text, flags});
        if (Answers.empty())
            return static_cast<int>(IDCANCEL);
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
    plat::SetFileDialogHook([this](const plat::TFileDialogRequest&) {
        ++FileDialogs;
        plat::TFileChoice choice;
        if (!Files.empty()) {
            choice.fileName = QString::fromStdString(Files.front());
            choice.chosen = !choice.fileName.isEmpty();
            Files.pop_front();
        }
        return choice;
    });
    TfrxDesignerForm::PreviewRunner() = [this](TfrxReport& report) {
        ++PreviewRuns;
        if (OnPreview)
            OnPreview(report);
    };
}

TDesignerWindowFixture::~TDesignerWindowFixture()
{
    window_.reset();
    report_.reset();
    frxSetMessageBoxHook({});
    plat::SetFileDialogHook({});
    TfrxDesignerForm::PreviewRunner() = [](TfrxReport& report) { report.ShowReport(); };
    TfrxDesignerForm::SearchDialogHook() = {};
}

TfrxDesignerForm& TDesignerWindowFixture::Open(bool previewDesigner)
{
    Make(previewDesigner);
    ShowWindow();
    return *window_;
}

TfrxDesignerForm& TDesignerWindowFixture::Make(bool previewDesigner)
{
    window_ = std::make_unique<TfrxDesignerForm>(report_.get(), previewDesigner);
    window_->resize(1000, 720);
    return *window_;
}

void TDesignerWindowFixture::ShowWindow()
{
    window_->Show();
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
}

void TDesignerWindowFixture::CloseWindow()
{
    if (window_)
        window_->Close();
    QApplication::processEvents();
}

TfrxMemoView* AddListPage(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* band = new TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 40, 718, 30);
    auto* memo = new TfrxMemoView(band);
    memo->SetName("Memo1");
    memo->SetBounds(10, 4, 200, 20);
    return memo;
}

std::string TDesignerWindowFixture::WriteTemplate(const std::string& name, const std::u16string& text)
{
    TfrxReport source;
    AddListPage(source)->SetText(text);
    const std::string file = Temp.file(name);
    source.SaveToFile(file);
    return file;
}

std::string TDesignerWindowFixture::WriteManyObjectsTemplate(const std::string& name, int objects)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 20, 718, 40);
    auto* header = new TfrxPageHeader(page);
    header->SetName("PageHeader1");
    header->SetBounds(0, 80, 718, 60);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 160, 718, 600);
    auto* footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 780, 718, 40);
    TfrxBand* const bands[] = {title, header, master, footer};
    int made = 4;
    for (int i = 0; made < objects; ++i, ++made) {
        // Most objects fill the master band in rows of ten; every twentieth is a line, and a few
        // sit in the other bands.
        TfrxBand* band = i % 25 == 0 ? bands[(i / 25) % 4] : master;
        const int row = band == master ? i / 10 : 0;
        const double left = (i % 10) * 71, top = band == master ? (row % 27) * 22 : 4;
        if (i % 20 == 19) {
            auto* line = new TfrxLineView(band);
            line->SetName("Line" + std::to_string(i + 1));
            line->SetBounds(left, top + 10, 60, 0);
            continue;
        }
        auto* memo = new TfrxMemoView(band);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds(left, top, 66, 20);
        const std::string text = "[Pole" + std::to_string(i + 1) + "]";
        memo->SetText(std::u16string(text.begin(), text.end()));
    }
    const std::string file = Temp.file(name);
    source.SaveToFile(file);
    return file;
}

TfrxDMPMemoView* TDesignerWindowFixture::MakeDotMatrixReport()
{
    report_->SetDotMatrixReport(true);
    auto* page = new TfrxDMPPage(report_.get());
    page->SetName("Page1");
    auto* band = new TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 34, 700, 34);
    auto* memo = new TfrxDMPMemoView(band);
    memo->SetName("DMPMemo1");
    memo->SetBounds(19.2, 0, 96, 17);
    return memo;
}

QImage TDesignerWindowFixture::Shot() { return testsupport::WindowShot(*window_); }

TfrxComponent* FindNamed(TfrxComponent* root, const std::string& name)
{
    for (TfrxComponent* c : root->GetAllObjects())
        if (c->Name() == name)
            return c;
    return nullptr;
}

std::u16string MemoText(const report::TfrxCustomMemoView* memo)
{
    std::u16string text = memo->Text();
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.pop_back();
    return text;
}

std::string ObjectPlaces(report::TfrxReport& report)
{
    std::string places;
    for (report::TfrxComponent* c : report.GetAllObjects())
        places += c->Name() + " in " + (c->Parent() ? c->Parent()->Name() : "") + " at " + std::to_string(c->Left()) +
                  "," + std::to_string(c->Top()) + "\n";
    return places;
}

} // namespace designertest
