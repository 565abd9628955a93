// The template summaries end to end on the demo register: the document print (mode 7) after a
// receipt and the two summaries (modes 3 and 13) with restrictions open the preview with their
// pages; printed on the virtual printer they give PDFs that qpdf accepts and whose text holds the
// document number or the restrictions, "Razem", the sums and the page numbers; the prepared
// report saves and loads back; a broken template shows one error box. The templates themselves
// load and save back unchanged.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "app/core/session.h"
#include "app/windows/main/window_factories.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/windows/summaries/summary_reports.h"
#include "app/widgets/vusk_improved_controls.h"
#include "summary_support.h"
#include "platform/printing/printers.h"
#include "platform/rtl/streams.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/printing/printers.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "support/pg_cluster.h"
#include "support/stub_designer.h"
#include "support/temp_dir.h"

using namespace dicttest;

namespace {

// Output of a tool run on a file (its standard output); the exit code goes to `code`.
std::string Tool(const std::string& program, const QStringList& args, int& code)
{
    QProcess process;
    process.start(QString::fromStdString(program), args);
    process.waitForFinished(60000);
    code = process.exitCode();
    return process.readAllStandardOutput().toStdString();
}

// What the preview window met: the pages, the PDF printed and the prepared report saved.
struct TShown {
    int pages = 0;
    std::string pdfText;
    bool pdfValid = false;
    int reloadedPages = 0;
};

// The preview window of these tests: when the pages are built it prints them on the virtual
// printer, saves and reloads the prepared report, and closes.
class TPrintingPreviewForm : public report::TfrxCustomPreviewForm {
public:
    TPrintingPreviewForm(std::vector<TShown>& shown, const std::string& folder) : shown_(shown), folder_(folder)
    {
        control_ = new TControl(*this);
        control_->setParent(this);
    }
    report::TfrxCustomPreview* PreviewControl() override { return control_; }

private:
    class TControl : public report::TfrxCustomPreview {
    public:
        explicit TControl(TPrintingPreviewForm& form) : form_(form) {}
        void InitFromReport() override {}
        void LockUpdates() override {}
        void UnlockUpdates() override {}
        void RebuildReport() override {}
        void BeginProgress(QObject*, int, int) override {}
        void StepProgress(QObject*, int, int) override {}
        void EndProgress(QObject*, int type, int) override
        {
            if (type == 0)
                QTimer::singleShot(0, &form_, [this] { form_.Finish(); });
        }

    private:
        TPrintingPreviewForm& form_;
    };

    void Finish()
    {
        TShown result;
        report::TfrxReport* report = control_->Report();
        report::TfrxCustomPreviewPages* pages = report->PreviewPages();
        result.pages = pages->GetCount();
        if (result.pages > 0) {
            report->PrintOptions()->SetShowDialog(false);
            report->PrintOptions()->SetPrinter("Vuskan PDF");
            pages->Print();
            const QStringList pdfs = QDir(QString::fromStdString(folder_)).entryList({"*.pdf"}, QDir::Files, QDir::Time);
            if (!pdfs.isEmpty()) {
                const std::string file = folder_ + "/" + pdfs.first().toStdString();
                int code = 0;
                Tool("qpdf", {"--check", QString::fromStdString(file)}, code);
                result.pdfValid = code == 0;
                result.pdfText = Tool("pdftotext", {"-layout", QString::fromStdString(file), "-"}, code);
                QFile::remove(QString::fromStdString(file));
            }
            const std::string saved = folder_ + "/report.zp3";
            pages->SaveToFile(saved);
            report::TfrxReport other;
            other.PreviewPages()->LoadFromFile(saved);
            result.reloadedPages = other.PreviewPages()->GetCount();
        }
        shown_.push_back(result);
        Close();
    }

    std::vector<TShown>& shown_;
    std::string folder_;
    TControl* control_;
};

class SummaryTemplates : public SummaryWindowTest {
protected:
    void SetUp() override
    {
        SummaryWindowTest::SetUp();
        report::frxPreviewFormClass() = [this] { return new TPrintingPreviewForm(shown_, printed_.path()); };
    }

    std::vector<TShown> shown_;
};

TEST_F(SummaryTemplates, DocumentAndSummariesPrintFromTheDemoRegister)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    ReceiveScanner();
    Sql("SELECT * FROM qx_PrzychodZapisz(1, '0202', 'NIS-01', 'Niszczarka', 'szt', 450.5, "
         "'2025-03-14', 'P9/2025', '2025-03-14', NULL, 1, 450.5, 'SEK')",
         "ZESTAWIENIA");

    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    Run(w);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(shown_[0].pages, 1);
    EXPECT_TRUE(shown_[0].pdfValid);
    for (const char* text : {"P9/2025", "Skaner dokumentów", "uwagi: na biurko", "Razem", "1 850,50", "str. 1 / 1"})
        EXPECT_NE(shown_[0].pdfText.find(text), std::string::npos) << text << "\n" << shown_[0].pdfText;
    EXPECT_EQ(shown_[0].reloadedPages, 1);

    w = OpenMode(3);
    ASSERT_NE(w, nullptr);
    w->xUz->SetKeyValue(plat::Variant("U01"));
    w->xGrupa->SetKeyValue(plat::Variant("02"));
    w->xTak->setChecked(true);
    Run(w);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_TRUE(shown_[1].pdfValid);
    // (pdftotext's layout puts one blank where the line has two.)
    for (const char* text : {"użytkownik: U01,", "grupa: 02", "Komputer stacjonarny", "Razem", "9 600,00", "str. 1 / 1"})
        EXPECT_NE(shown_[1].pdfText.find(text), std::string::npos) << text << "\n" << shown_[1].pdfText;

    w = OpenMode(13);
    ASSERT_NE(w, nullptr);
    w->xLokalizacja->setText("Magazyn*");
    w->xGrupa->SetKeyValue(plat::Variant("01"));
    w->xTak->setChecked(true);
    Run(w);
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_TRUE(shown_[2].pdfValid);
    for (const char* text : {"lokalizacja: Magazyn*,", "grupa: 01", "Magazyn, regał 3", "Krzesło obrotowe", "Razem",
                             "3 302,50", "str. 1 / 1"})
        EXPECT_NE(shown_[2].pdfText.find(text), std::string::npos) << text << "\n" << shown_[2].pdfText;
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SummaryTemplates, ABrokenTemplateShowsOneErrorBox)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    std::ofstream(printed_.file("StanUz.zu3")) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>"
                                                  "<TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" "
                                                  "DataSetName=\"frxZest\" Height=\"20\"><TfrxMemoView Name=\"M\" "
                                                  "Text=\"[frxZest.&#34;Nic&#34; +]\"/></TfrxMasterData>";
    app::TfZestawienia* w = OpenMode(3);
    ASSERT_NE(w, nullptr);
    w->xWzorzec->setText(QString::fromStdString(printed_.file("StanUz.zu3")));
    Run(w);
    EXPECT_EQ(boxes_.size(), 1u);
}

// A designer that notes the objects of the report it was given.
class TNotingDesigner : public testsupport::TStubDesigner {
public:
    using TStubDesigner::TStubDesigner;
    static inline int Opened = 0;
    static inline size_t Objects = 0;

protected:
    void Started() override
    {
        ++Opened;
        Objects = Report()->GetAllObjects().size();
    }
};

TEST_F(SummaryTemplates, EditingAMissingTemplateOpensAnEmptyReport)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    report::frxDesignerClass() = [](report::TfrxReport* report, bool preview) {
        return std::make_unique<TNotingDesigner>(report, preview);
    };
    app::TfZestawienia* w = OpenMode(3);
    ASSERT_NE(w, nullptr);
    AsEvent([&] { w->klEdWydr->click(); }); // the template of the folder first
    ASSERT_EQ(TNotingDesigner::Opened, 1);
    EXPECT_GT(TNotingDesigner::Objects, 10u);
    w->xWzorzec->setText(QString::fromStdString(printed_.file("Brak.zu3")));
    AsEvent([&] { w->klEdWydr->click(); });
    report::frxDesignerClass() = nullptr;
    EXPECT_EQ(TNotingDesigner::Opened, 2);
    EXPECT_EQ(TNotingDesigner::Objects, 0u) << "nothing of the template edited before";
    EXPECT_TRUE(boxes_.empty());
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr) << "stays open after editing";
}

TEST(SummaryTemplateFiles, LoadAndSaveBackUnchanged)
{
    report::frxStartUp();
    for (const char* name : {"Dok.zu3", "StanUz.zu3", "StanLok.zu3"}) {
        const std::string path = SummaryTemplatesFolder() + name;
        std::ifstream in(path, std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), {});
        report::TfrxReport r;
        ASSERT_TRUE(r.LoadFromFile(path)) << name;
        EXPECT_EQ(r.Errors().Count(), 0) << r.Errors().Text();
        EXPECT_TRUE(r.EngineOptions()->DoublePass()) << name;
        EXPECT_EQ(r.ScriptLanguage(), "PascalScript");
        plat::TStringStream saved;
        r.SaveToStream(saved);
        EXPECT_EQ(saved.DataString(), original) << name;
    }
}

} // namespace
