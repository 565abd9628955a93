// A host that closes the designer it opened while the designer's print dialog (F9) or a question of
// Replace all waits, and frees its report once the designer is gone (in OnDestroyDesigner), as a
// program does that shows a template for a while: the designer stays shown and its report whole
// until the wait is over and the handler that waited is done with them; then the designer closes,
// OnDestroyDesigner comes and the report goes. Both designers, the text one and the auxiliary one,
// and the text preview closed under its find's box (OnDestroyPreview).
// The use after free that closing under the wait gave shows under a build with the address
// sanitizer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/print_dialog.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/designer_window_base.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_page.h"
#include "auxreport/text/tx_print_dialog.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/textui/tx_designer_form.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "support/banded_template.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// The host: the report it made, freed once its window is gone, the window, and what it heard, in
// order.
struct THost {
    std::unique_ptr<TprCustomReport> report;
    QPointer<plat::TForm> window;
    std::vector<std::string> heard;

    // The report's designer shown as the design call shows it; OnDestroyDesigner frees the report.
    void Design()
    {
        report->OnDestroyDesigner = [this](TprCustomReport*) {
            heard.push_back("OnDestroyDesigner");
            report.reset();
        };
        report->DesignReport(false);
        auto* designer = qobject_cast<TprCustomDesignerForm*>(report->DesignerForm());
        ASSERT_TRUE(designer);
        window = designer;
        Place();
        designer->GetDesignerPanel()->DesignerBox()->setFocus();
    }

    // The prepared report's preview shown as the preview call shows it; OnDestroyPreview frees
    // the report.
    void Preview()
    {
        report->OnDestroyPreview = [this](TprCustomReport*) {
            heard.push_back("OnDestroyPreview");
            report.reset();
        };
        report->PreviewPreparedReport(false);
        window = report->PreviewForm();
        ASSERT_TRUE(window);
        Place();
    }

    void Place()
    {
        window->SetBounds(40, 40, 760, 560);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data(), 10000));
    }
};

// The text report's template: a title band with the word to replace in two memos (no band that
// needs a data set, so that the report prints).
std::unique_ptr<TprCustomReport> TextReport()
{
    auto report = std::make_unique<TprTxReport>();
    auto* page = static_cast<TprTxPage*>(report->InsertPage(0));
    page->SetName("Page1");
    page->SetColNum(40);
    page->SetLineNum(20);
    auto* title = new TprTxHTitleBand(report.get());
    title->SetName("Title");
    title->SetPage(page);
    title->Height = 4;
    for (int i = 0; i < 2; ++i) {
        auto* memo = new TprTxMemoObj(report.get());
        memo->SetName("Srodki" + std::to_string(i + 1));
        memo->SetBand(title);
        memo->DRec()->SetRect(1, i, 20, i + 1);
        memo->DefaultMemoVersion()->Memo.SetText("Srodki. trwałe");
    }
    report->SetTemplateModified(false);
    return report;
}

// A prepared text report, for its preview.
std::unique_ptr<TprCustomReport> PreparedTextReport()
{
    auto report = std::make_unique<TprTxReport>();
    FillPolishReport(*report);
    return report;
}

// The auxiliary report's template: the fixture's, with the word in both memos.
std::unique_ptr<TprCustomReport> BandedReport()
{
    auto report = std::make_unique<TprReport>();
    report->SetScreenPixelsPerInch(96, 96);
    BuildBandedTemplate(*report);
    TprBand* summary = report->GetPage(0)->Bands().GetItem(1);
    for (int i = 0; i < summary->Objects().Count(); ++i)
        qobject_cast<TprMemoObj*>(summary->Objects().GetItem(i))->DefaultMemoVersion()->Memo.Lines = {"Srodki."};
    report->SetTemplateModified(false);
    return report;
}

// What waits over the window while the host closes it.
enum class TUnder { PrintDialog, ReplaceQuestions, PreviewFindBox };

// Raises the wait the way the author does: F9; Ctrl+F, the texts typed and Replace all; in the
// preview Ctrl+F, a text not in the report and Enter.
void Raise(THost& host, TUnder under)
{
    plat::TForm& window = *host.window;
    if (under == TUnder::PrintDialog) {
        KeyToFocus(window, Qt::Key_F9);
        return;
    }
    KeyToFocus(window, Qt::Key_F, Qt::ControlModifier);
    if (under == TUnder::PreviewFindBox) {
        auto* preview = static_cast<TprTxPreviewForm*>(&window);
        TprPreviewFindForm* find = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                find = preview->Preview()->FindForm();
                return find && find->isVisible();
            },
            10000));
        auto* text = find->findChild<QLineEdit*>("EDText");
        text->setFocus();
        text->selectAll();
        QTest::keyClicks(text, "zzqx");
        QTest::keyClick(text, Qt::Key_Return);
        return;
    }
    TprCustomDesignerPanel* panel = static_cast<TprCustomDesignerForm&>(window).GetDesignerPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->FindFormVisible(); }, 10000));
    TprTemplateFindForm* find = panel->FindForm();
    for (const char* name : {"EDFindText", "EDReplaceText"}) {
        auto* box = find->findChild<QComboBox*>(name);
        box->setFocus();
        QTest::keyClicks(box, "Srodki.");
    }
    QTest::mouseClick(find->findChild<QPushButton*>("bReplaceAll"), Qt::LeftButton);
}

// Answers each wait that comes over the designer: the first time the host's timer closes the
// designer under it; a moment later it is answered (the print dialog cancelled, each question
// answered Yes), and whether the designer and its report were still there is noted.
class THostAnswers : public QObject {
public:
    explicit THostAnswers(THost& host) : host_(host)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(10);
    }
    int waits = 0;
    bool shownWhileClosed = true;

private:
    void Look()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool wanted = qobject_cast<QMessageBox*>(dialog) || qobject_cast<TprPrintDialog*>(dialog) ||
                            qobject_cast<TprTxPrintDialog*>(dialog);
        if (!wanted || !dialog->isVisible() || dialog == answered_)
            return;
        if (seen_ != dialog) {
            seen_ = dialog;
            if (waits++ == 0 && host_.window)
                host_.window->Close();
            return;
        }
        answered_ = dialog;
        shownWhileClosed = shownWhileClosed && host_.window && host_.window->isVisible() && host_.report;
        host_.heard.push_back("answered");
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            // Each replacement is made; the changed template is not saved when the designer
            // closes at last; a text not found is told.
            const bool replace = box->text().startsWith("Replace text");
            const bool told = box->text().contains("not found");
            QAbstractButton* button =
                box->button(told ? QMessageBox::Ok : replace ? QMessageBox::Yes : QMessageBox::No);
            EXPECT_NE(button, nullptr) << "an unexpected box: " << box->text().toStdString();
            (button ? button : box->buttons().value(0))->click();
        } else {
            static_cast<QDialog*>(dialog)->reject();
        }
    }

    THost& host_;
    QTimer timer_;
    QPointer<QWidget> seen_;
    QPointer<QWidget> answered_;
};

struct TClosedCase {
    const char* what;
    std::function<std::unique_ptr<TprCustomReport>()> make;
    TUnder under;
    int waits;          // the boxes and dialogs that come, the close's own question included
    const char* goneBy; // the report's event that tells the window has gone
};

void RunClosedByHost(const TClosedCase& c)
{
    SCOPED_TRACE(c.what);
    THost host;
    host.report = c.make();
    if (c.under == TUnder::PreviewFindBox)
        host.Preview();
    else
        host.Design();
    ASSERT_TRUE(host.window);
    THostAnswers answers(host);
    Raise(host, c.under);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.window && !host.report; }, 10000))
        << "the window or its report stayed once the wait was over";
    EXPECT_TRUE(answers.shownWhileClosed) << "the window or its report went while the wait was over it";
    EXPECT_EQ(answers.waits, c.waits);
    ASSERT_FALSE(host.heard.empty());
    EXPECT_EQ(host.heard.back(), c.goneBy) << "the window's going was told before the wait was over";
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace

TEST(DesignerClosedByHost, UnderItsPrintDialogOrAReplaceQuestionItStaysTillTheWaitIsOver)
{
    InitTextUiTests();
    prInitDesigner();
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    prSetTxPrintDialogHook(nullptr);
    // Replace all: two questions, then the one the close asks about the changed template.
    const TClosedCase cases[] = {
        {"text designer, the print dialog", TextReport, TUnder::PrintDialog, 1, "OnDestroyDesigner"},
        {"text designer, Replace all's questions", TextReport, TUnder::ReplaceQuestions, 3, "OnDestroyDesigner"},
        {"auxiliary designer, the print dialog", BandedReport, TUnder::PrintDialog, 1, "OnDestroyDesigner"},
        {"auxiliary designer, Replace all's questions", BandedReport, TUnder::ReplaceQuestions, 3,
         "OnDestroyDesigner"},
        {"text preview, its find's box", PreparedTextReport, TUnder::PreviewFindBox, 1, "OnDestroyPreview"},
    };
    for (const TClosedCase& c : cases)
        RunClosedByHost(c);
    prSetIniFileName({});
}
