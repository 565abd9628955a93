#include "report_designer/designer_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "platform/gui/file_dialog.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/dmp_objects.h"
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
    plat::SetFileDialogHook([this](const QFileDialog&) {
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

std::string TDesignerWindowFixture::WriteTemplate(const std::string& name, const std::u16string& text)
{
    TfrxReport source;
    auto* page = new TfrxReportPage(&source);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* band = new TfrxMasterData(page);
    band->SetName("MasterData1");
    band->SetBounds(0, 40, 718, 30);
    auto* memo = new TfrxMemoView(band);
    memo->SetName("Memo1");
    memo->SetBounds(10, 4, 200, 20);
    memo->SetText(text);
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
