// The template summaries end to end on the demo register: the document print (mode 7) after a
// receipt and the two summaries (modes 3 and 13) with restrictions open the preview with their
// pages; printed on the virtual printer they give PDFs that qpdf accepts and whose text holds the
// document number or the restrictions, "Razem", the sums and the page numbers; the prepared
// report saves and loads back; a broken template shows one error box. A receipt typed into its
// window prints its time, its 12-digit amount on one line and its users in their columns; a
// document not in the register says so. The templates themselves load and save back unchanged.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QImage>
#include <QMdiSubWindow>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/core/session.h"
#include "app/start/window_factories.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/windows/summaries/summary_reports.h"
#include "app/widgets/vusk_improved_controls.h"
#include "summary_support.h"
#include "platform/printing/printers.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/streams.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/printing/printers.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/core/model/objects/memo_view.h"
#include "report/export/txt/txt_export.h"
#include "support/focus_keys.h"
#include "support/pg_cluster.h"
#include "support/screens.h"
#include "support/stub_designer.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace dicttest;

namespace {

// Output of a tool run on a file (its standard output); the exit code goes to `code`.
std::string Tool(const std::string& program, const QStringList& args, int& code)
{
    std::vector<std::string> list;
    for (const QString& a : args)
        list.push_back(a.toStdString());
    const testsupport::ToolResult run = testsupport::RunTool(program, list);
    code = run.exitCode;
    return run.out;
}

// A word of a PDF page with its left edge and its top (points).
struct TWord {
    std::string text;
    double x = 0;
    double y = 0;
};

std::vector<TWord> Words(const std::string& bbox)
{
    std::vector<TWord> words;
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    const auto number = [](const std::string& text) {
        double value = 0;
        plat::TryDotTextToFloat(text, value);
        return value;
    };
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[3].str(), number((*it)[1].str()), number((*it)[2].str())});
    return words;
}

// The first word with that text (a word with an empty text when there is none).
TWord WordOf(const std::vector<TWord>& words, const std::string& text)
{
    for (const TWord& w : words)
        if (w.text == text)
            return w;
    return {};
}

// Keeps a copy to look at (support/screens.h).
void KeepPicture(const QImage& image, const std::string& name)
{
    testsupport::SaveShot(image, QString::fromStdString(name));
}

// The first page of a PDF as an image (pdftoppm at 100 dpi).
QImage PdfPage(const std::string& pdf, const std::string& folder)
{
    int code = 0;
    const std::string stem = folder + "/page";
    Tool("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                      QString::fromStdString(stem)},
         code);
    return QImage(QString::fromStdString(stem + ".png"));
}

// What the preview window met: the pages, the PDF printed and the prepared report saved.
struct TShown {
    int pages = 0;
    std::string pdfText;
    std::string pdfWords;  // every word with its box (pdftotext -bbox)
    std::string pdfCopy;   // a copy of the PDF, kept until the test ends
    std::string dotMatrix; // the pages through the dot-matrix text export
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
                result.pdfWords = Tool("pdftotext", {"-bbox", QString::fromStdString(file), "-"}, code);
                result.pdfCopy = file + ".kept";
                QFile::remove(QString::fromStdString(result.pdfCopy));
                QFile::rename(QString::fromStdString(file), QString::fromStdString(result.pdfCopy));
            }
            report::TfrxTXTExport matrix(nullptr);
            matrix.SetShowDialog(false);
            matrix.SetFileName(folder_ + "/report.prn");
            if (pages->Export(matrix)) {
                std::ifstream in(folder_ + "/report.prn", std::ios::binary);
                result.dotMatrix.assign(std::istreambuf_iterator<char>(in), {});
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
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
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

// A receipt of many items, each with its remarks on a line of their own under it: the remarks
// stay on the item's page, however the items fall on the pages (the child band is kept with its
// item).
TEST_F(SummaryTemplates, ADocumentOfManyItemsKeepsEachItemsRemarksOnItsPage)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    // An item without remarks takes one line: the pairs after it fall across the page ends. The
    // items are saved one statement after another, in one session of psql.
    std::string items = "SELECT * FROM qx_PrzychodZapisz(1, '0202', 'PRZ-0', 'Przedmiot bez uwag', 'szt', 10, "
                        "'2025-03-14', 'P9/2025', '2025-03-14', NULL, 1, 10, 'SEK');\n";
    constexpr int kItems = 70;
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        items += "SELECT * FROM qx_PrzychodZapisz(1, '0202', 'PRZ-" + n + "', 'Przedmiot " + n +
                 "', 'szt', 10, '2025-03-14', 'P9/2025', '2025-03-14', 'uwagi " + n + "', 1, 10, 'SEK');\n";
    }
    Sql(items, "ZESTAWIENIA");
    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    Run(w);
    ASSERT_EQ(shown_.size(), 1u);
    ASSERT_GE(shown_[0].pages, 3);
    ASSERT_FALSE(shown_[0].pdfCopy.empty());
    std::vector<std::string> pages;
    for (int page = 1; page <= shown_[0].pages; ++page) {
        int code = 0;
        pages.push_back(Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                           QString::fromStdString(shown_[0].pdfCopy), "-"},
                             code));
    }
    const auto pageOf = [&](const std::string& text) {
        for (size_t p = 0; p < pages.size(); ++p)
            if (std::regex_search(pages[p], std::regex(text + "\\b")))
                return int(p) + 1;
        return 0;
    };
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        const int item = pageOf("Przedmiot " + n), remarks = pageOf("uwagi: uwagi " + n);
        EXPECT_NE(item, 0) << n;
        EXPECT_EQ(remarks, item) << "item " << n << " is on page " << item << ", its remarks on page " << remarks;
    }
}

// A clerk types a receipt into its window and saves it; the document print that follows goes to
// the virtual printer. The printed time is a time, a 12-digit amount stays on one line in its
// column, and the users stand under "Od" (the giving one) and "Do" (the receiving one). The demo
// transfer shows a giving user under "Od".
TEST_F(SummaryTemplates, AReceiptTypedIntoItsWindowPrintsItsTimeAmountAndUsers)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftoppm", "pdftotext");
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    app::RegisterDocumentWindows();
    Session().TemplatesFolder = SummaryTemplatesFolder();
    AsEvent([&] { app::OpenTaskWindow(Session(), "TfPrzychod"); });
    auto* receipt = Session().OpenWindow<app::TfPrzychod>("TfPrzychod");
    ASSERT_NE(receipt, nullptr);
    QApplication::processEvents();

    // Each field as the user reaches it: focus given by a click (Tab for the lists, whose click
    // opens their list), then the keys go to whatever widget has the focus.
    auto type = [](QWidget* field, const QString& keys, bool click = true) {
        testsupport::FillField(field, keys, click);
    };
    auto* user = receipt->findChild<app::TVusk_DBLookupComboBox*>("xUz");
    ASSERT_NE(user, nullptr);
    type(user, "SEK", false);
    type(receipt->xIlosc, "1000");
    type(receipt->xGrupa, "0202", false);
    type(receipt->xSymbol, "SRV-01");
    type(receipt->xOpis, "Serwer plikow");
    type(receipt->xJm, "s", false);
    type(receipt->xCena, "999999999,99");
    ASSERT_EQ(plat::VarToStr(user->KeyValue()), "SEK");
    ASSERT_EQ(plat::VarToStr(receipt->xGrupa->KeyValue()), "0202");
    const std::string number = receipt->xDokument->text().toStdString();
    QWidget* frame = app::ChildFrame(receipt);
    const QImage typed = (frame ? frame : static_cast<QWidget*>(receipt))->grab().toImage();
    EXPECT_FALSE(typed.isNull());
    KeepPicture(typed, "fPrzychod-typed.png");

    DialogAnswerer answerer;
    QTest::mouseClick(receipt->ZapiszBtn, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
    EXPECT_EQ(Sql("SELECT Ilosc || '|' || Cena || '|' || Uz_dokad || '|' || COALESCE(Uz_skad, '-') FROM qxDokumenty "
                  "WHERE NumerDokumentu = '" + number + "'",
                  "ZESTAWIENIA"),
              "1000.0000|999999999.9900|SEK|-");

    // The document print opened for the receipt: Enter runs it.
    auto* print = Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->xSymbol->text().toStdString(), number);
    print->btnYES->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(shown_.size(), 1u);
    ASSERT_TRUE(shown_[0].pdfValid);
    const std::string& text = shown_[0].pdfText;
    EXPECT_TRUE(std::regex_search(text, std::regex("o godz: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]"))) << text;
    EXPECT_EQ(text.find("1899"), std::string::npos) << text;
    // The row's value and the total, each whole on one line.
    size_t amounts = 0;
    for (size_t at = text.find("999 999 999 990,00"); at != std::string::npos; at = text.find("999 999 999 990,00", at + 1))
        ++amounts;
    EXPECT_EQ(amounts, 2u) << text;
    EXPECT_NE(text.find("999 999 999,99"), std::string::npos) << "the price on one line\n" << text;

    // "Od" stays empty for a receipt (nobody gave it); the receiving user stands under "Do".
    const std::vector<TWord> words = Words(shown_[0].pdfWords);
    const TWord od = WordOf(words, "Od"), to = WordOf(words, "Do"), receiving = WordOf(words, "SEK");
    ASSERT_FALSE(od.text.empty() || to.text.empty() || receiving.text.empty()) << shown_[0].pdfWords;
    EXPECT_NEAR(receiving.x, to.x, 2.0);
    // The dot-matrix text keeps the whole column heading and the whole operation date.
    const std::string today = plat::FormatDateTime("dd-mm-yyyy", plat::Date());
    EXPECT_NE(shown_[0].dotMatrix.find("Data oper."), std::string::npos) << shown_[0].dotMatrix;
    EXPECT_NE(shown_[0].dotMatrix.find(today), std::string::npos) << shown_[0].dotMatrix;
    // The dot-matrix text holds the largest price and the item's value whole, to the cent.
    EXPECT_NE(shown_[0].dotMatrix.find("999 999 999,99"), std::string::npos) << shown_[0].dotMatrix;
    EXPECT_NE(shown_[0].dotMatrix.find("999 999 999 990,00"), std::string::npos) << shown_[0].dotMatrix;
    const QImage page = PdfPage(shown_[0].pdfCopy, printed_.path());
    ASSERT_FALSE(page.isNull());
    KeepPicture(page, "Dok-receipt.png");

    // The demo transfer Z1/2024 from MAG: the giving user under "Od", the receiving ones under "Do".
    app::TfZestawienia* w = OpenMode(7);
    ASSERT_NE(w, nullptr);
    w->xTyp->setCurrentIndex(2);
    w->xDataOd->SetDate(plat::EncodeDate(2024, 2, 20));
    w->xSymbol->setText("Z1/2024");
    Run(w);
    ASSERT_EQ(shown_.size(), 2u);
    const std::vector<TWord> transfer = Words(shown_[1].pdfWords);
    const TWord from = WordOf(transfer, "MAG"), odHeader = WordOf(transfer, "Od"), doHeader = WordOf(transfer, "Do"),
                toUser = WordOf(transfer, "U01");
    ASSERT_FALSE(from.text.empty() || toUser.text.empty()) << shown_[1].pdfText;
    EXPECT_NEAR(from.x, odHeader.x, 2.0);
    EXPECT_NEAR(toUser.x, doHeader.x, 2.0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SummaryTemplates, ADocumentNotInTheRegisterSaysSoAndTheWindowStays)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    DialogAnswerer answerer;
    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    Run(w);
    EXPECT_TRUE(shown_.empty()) << "no empty form printed";
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text, std::string(app::kDocumentMissing) + "\nPrzychód nr P9/2025 z dnia 14-03-2025");
    ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w);
    EXPECT_EQ(w->xSymbol->text().toStdString(), "P9/2025");

    // The number put right, the same window prints it.
    ReceiveScanner();
    Run(w);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].pages, 1);
    EXPECT_EQ(answerer.shown().size(), 1u);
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
    TNotingDesigner::Opened = 0;
    TNotingDesigner::Objects = 0;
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

// "Edycja wydruku" of the document print opens its template in the report designer; a change
// there, then closing, asks to save it; saved, the next print shows the change.
TEST_F(SummaryTemplates, EditingTheDocumentTemplateInTheDesignerChangesTheNextPrint)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* w = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(w, nullptr);

    std::vector<std::string> asked;
    report::frxSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        asked.push_back(text);
        return report::IDYES;
    });
    report::TfrxDesignerForm::SearchDialogHook() = [](report::TfrxDesignerForm::TFindState& state, bool) {
        state.Text = "Data oper.";
        state.ReplaceWith = "Data operacji";
        return true;
    };
    // The designer, once shown, is driven from a timer: Replace, then the window closes.
    std::string caption;
    std::string opened;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* designer = qobject_cast<report::TfrxDesignerForm*>(QApplication::activeModalWidget());
        if (!designer || !designer->isVisible())
            return;
        driver.stop();
        caption = designer->windowTitle().toStdString();
        opened = designer->Report()->FileName();
        designer->Action("ReplaceCmd")->trigger();
        designer->Close();
    });
    driver.start();
    AsEvent([&] { w->klEdWydr->click(); });
    driver.stop();
    report::TfrxDesignerForm::SearchDialogHook() = {};
    EXPECT_EQ(caption, "DovaVavudo - Dok.zu3");
    EXPECT_EQ(opened, copy);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Replace this occurence of 'Data oper.'?");
    EXPECT_EQ(asked[1], "Save changes to  Dok.zu3?");
    std::ifstream in(copy, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(saved.find("Data operacji"), std::string::npos);

    report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
        boxes_.push_back(text);
        return report::IDOK;
    });
    Run(w);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_NE(shown_[0].pdfText.find("Data operacji"), std::string::npos) << shown_[0].pdfText;
}

// --- a report author's session through "Edycja wydruku" ---------------------------------------

// A click at a point of a widget, through the event loop.
void AuthorClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QApplication::processEvents();
    QTest::mouseClick(widget, button, {}, at);
    QApplication::processEvents();
}

// The point of the page at its scale in the designer's workspace.
QPoint AuthorPagePoint(report::TfrxDesignerForm& designer, double left, double top)
{
    const double scale = designer.Workspace()->Scale();
    return QPoint(qRound(left * scale), qRound(top * scale));
}

void AuthorClickObject(report::TfrxDesignerForm& designer, const std::string& name)
{
    report::TfrxComponent* object = designer.Report()->FindObject(name);
    ASSERT_TRUE(object) << name;
    AuthorClick(designer.Workspace(), AuthorPagePoint(designer, object->AbsLeft() + 5, object->AbsTop() + 5));
}

void AuthorClickTab(QTabBar* tabs, const QString& text)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == text) {
            AuthorClick(tabs, tabs->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

// Keys go to the active window: a preview that closed leaves the activation to the window
// system, which gives it back to the designer.
void AuthorActivate(QWidget& window)
{
    QApplication::processEvents();
    if (QApplication::activeWindow() != window.window())
        QApplication::setActiveWindow(window.window());
}

void AuthorKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    AuthorActivate(window);
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == window.window() ? target : &window, key, modifiers);
    QApplication::processEvents();
}

void AuthorType(QWidget& window, const QString& text)
{
    AuthorActivate(window);
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target && target->window() == window.window() ? target : &window, QString(c));
    }
    QApplication::processEvents();
}

// Under an X server (the xcb platform): whether the window is stacked above the other one (the
// root's children, the top-most first, as xwininfo lists them). Elsewhere there is no stacking
// to read, and the answer is yes.
bool AuthorStackedAbove(QWidget& top, QWidget& other)
{
    if (QGuiApplication::platformName() != "xcb")
        return true;
    int code = 0;
    const std::string tree = Tool(testsupport::FindTool("xwininfo").toStdString(), {"-root", "-children"}, code);
    auto place = [&tree](QWidget& window) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%llx ", static_cast<unsigned long long>(window.window()->winId()));
        return tree.find(id);
    };
    return code == 0 && place(top) != std::string::npos && place(other) != std::string::npos && place(top) < place(other);
}

// Double-clicks the value of the named row of the inspector's Events tab.
void AuthorDoubleClickEvent(report::TfrxObjectInspector& inspector, const std::string& row)
{
    auto* tabs = inspector.findChild<QTabBar*>("Tabs");
    AuthorClick(tabs, tabs->tabRect(1).center());
    int index = -1;
    for (int i = 0; i < inspector.RowCount(); ++i)
        if (inspector.RowName(i) == row)
            index = i;
    ASSERT_GE(index, 0) << row;
    AuthorClick(inspector.findChild<QWidget*>("PB"), QPoint(20, index * inspector.RowHeight() + inspector.RowHeight() / 2));
    QWidget* edit = inspector.findChild<QWidget*>("Edit1");
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
    QApplication::processEvents();
}

// Clicks the line and column of the code editor.
void AuthorClickCode(report::TfrxSyntaxMemo& editor, int column, int line)
{
    AuthorClick(editor.viewport(), QPoint(editor.GutterWidth() + (column - 1) * editor.CharWidth() + 1,
                                          (line - 1 - editor.TopLine()) * editor.CharHeight() + editor.CharHeight() / 2));
}

// "Edycja wydruku" of the document print, the way a report author uses it in one session: a
// handler added from the inspector and its body typed, a typing mistake taken back with Ctrl+Z,
// a preview, a breakpoint and a step with the designer in front, Date dragged from the Variables
// page onto the summary, a text object pasted onto a new page without bands, saved; the document
// print then shows every change.
TEST_F(SummaryTemplates, AnAuthorsSessionInTheDesignerShowsInTheNextPrint)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* w = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(w, nullptr);

    const std::string body = "Memo6.Text := 'Zmiana';";
    std::string codeAfterUndo;
    bool pausedInFront = false, stepped = false, datePlaced = false, memoPasted = false, closed = false;
    int pausedLine = 0;
    // The debugger's pauses are answered from a timer of their own: one step, then run on.
    QTimer debug;
    QObject::connect(&debug, &QTimer::timeout, [&] {
        auto* designer = qobject_cast<report::TfrxDesignerForm*>(QApplication::activeWindow());
        if (!designer || !designer->CodeTab()->Paused())
            return;
        if (!stepped) {
            QWidget* preview = designer->Report()->PreviewForm();
            pausedInFront = QApplication::activeWindow() == designer && preview && AuthorStackedAbove(*designer, *preview);
            pausedLine = designer->CodeEditor()->ActiveLine();
            stepped = true;
            AuthorKey(*designer, Qt::Key_F7);
        } else {
            AuthorKey(*designer, Qt::Key_F9);
        }
    });
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* designer = qobject_cast<report::TfrxDesignerForm*>(QApplication::activeModalWidget());
        if (!designer || !designer->isVisible())
            return;
        driver.stop();
        QApplication::setActiveWindow(designer);
        // A handler for the "Data oper." heading, from the inspector's Events tab.
        AuthorClickObject(*designer, "Memo6");
        AuthorDoubleClickEvent(*designer->Inspector(), "OnBeforePrint");
        report::TfrxSyntaxMemo& editor = *designer->CodeEditor();
        const int bodyLine = editor.GetCaretPos().y();
        AuthorType(*designer, QString::fromStdString(body));
        // A typing mistake on the next line, taken back.
        AuthorKey(*designer, Qt::Key_Return);
        AuthorType(*designer, "bledny tekst");
        AuthorKey(*designer, Qt::Key_Z, Qt::ControlModifier);
        codeAfterUndo = editor.Text();
        // Preview from the Code tab.
        AuthorKey(*designer, Qt::Key_P, Qt::ControlModifier);
        // A breakpoint on the body and a run (F9): paused, one step, run on.
        AuthorClickCode(editor, 3, bodyLine);
        AuthorKey(*designer, Qt::Key_F5);
        debug.start(50);
        AuthorKey(*designer, Qt::Key_F9);
        debug.stop();
        editor.ToggleBreakpoint(bodyLine, "");
        // Date from the Variables page onto the summary.
        AuthorClickTab(designer->PageTabs(), "Page1");
        auto* tree = designer->findChild<report::TfrxDataTreeForm*>("frxDataTreeForm");
        AuthorClickTab(tree->PageTabs(), "Variables");
        QTreeWidgetItem* date = nullptr;
        for (QTreeWidgetItemIterator it(tree->VariablesTree); *it; ++it)
            if ((*it)->text(0) == "Date")
                date = *it;
        if (date) {
            AuthorClick(tree->VariablesTree->viewport(), tree->VariablesTree->visualItemRect(date).center());
            std::unique_ptr<QMimeData> data(tree->VariablesTree->model()->mimeData(
                tree->VariablesTree->selectionModel()->selectedIndexes()));
            report::TfrxComponent* summary = designer->Report()->FindObject("ReportSummary1");
            const QPoint at = AuthorPagePoint(*designer, 20, summary->AbsTop() + 22);
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(designer->Workspace(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(designer->Workspace(), &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(designer->Workspace(), &drop);
            QApplication::processEvents();
            for (report::TfrxComponent* c : summary->Objects())
                if (auto* m = qobject_cast<report::TfrxMemoView*>(c))
                    datePlaced = datePlaced || m->Text().find(u"[Date]") != std::u16string::npos;
        }
        // The firm's name copied onto a new page without bands.
        AuthorClickObject(*designer, "Memo1");
        AuthorKey(*designer, Qt::Key_C, Qt::ControlModifier);
        auto* standard = designer->findChild<QToolBar*>("StandardTB");
        AuthorClick(standard->widgetForAction(designer->Action("NewPageCmd")), QPoint(5, 5));
        AuthorKey(*designer, Qt::Key_V, Qt::ControlModifier);
        const QPoint place = AuthorPagePoint(*designer, 40, 40);
        QTest::mouseMove(designer->Workspace(), place);
        AuthorClick(designer->Workspace(), place);
        for (report::TfrxComponent* c : designer->Page()->Objects())
            memoPasted = memoPasted || qobject_cast<report::TfrxMemoView*>(c) != nullptr;
        // Saved, and the window closed.
        AuthorKey(*designer, Qt::Key_S, Qt::ControlModifier);
        designer->Action("ExitCmd")->trigger();
        closed = true;
    });
    driver.start();
    AsEvent([&] { w->klEdWydr->click(); });
    driver.stop();
    ASSERT_TRUE(closed);
    EXPECT_EQ(codeAfterUndo.find("bledny"), std::string::npos) << codeAfterUndo;
    EXPECT_NE(codeAfterUndo.find(body), std::string::npos) << codeAfterUndo;
    EXPECT_TRUE(stepped);
    EXPECT_TRUE(pausedInFront);
    EXPECT_GT(pausedLine, 0);
    EXPECT_TRUE(datePlaced);
    EXPECT_TRUE(memoPasted);
    ASSERT_EQ(shown_.size(), 2u) << "the designer's preview and its debug run";
    EXPECT_NE(shown_[0].pdfText.find("Zmiana"), std::string::npos) << shown_[0].pdfText;

    // The document print of the register shows every change.
    const size_t before = shown_.size();
    Run(w);
    ASSERT_EQ(shown_.size(), before + 1);
    const TShown& printed = shown_.back();
    EXPECT_TRUE(printed.pdfValid);
    EXPECT_EQ(printed.pages, 2);
    EXPECT_NE(printed.pdfText.find("Zmiana"), std::string::npos) << printed.pdfText;
    const std::string today = plat::FormatDateTime("dd-mm-yyyy", plat::Date());
    size_t dates = 0;
    for (size_t at = printed.pdfText.find(today); at != std::string::npos; at = printed.pdfText.find(today, at + 1))
        ++dates;
    EXPECT_GE(dates, 2u) << "the footer's date and the one dragged onto the summary\n" << printed.pdfText;
    const size_t pageBreak = printed.pdfText.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string firstLine = plat::Trim(printed.pdfText.substr(0, printed.pdfText.find('\n')));
    EXPECT_FALSE(firstLine.empty());
    EXPECT_NE(printed.pdfText.find(firstLine, pageBreak), std::string::npos) << "the firm's name on page 2\n" << printed.pdfText;
    EXPECT_EQ(printed.pdfText.find("[frxPar"), std::string::npos) << printed.pdfText;
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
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
