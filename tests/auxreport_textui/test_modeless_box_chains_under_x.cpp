// Chains of boxes raised from the modeless windows of the designers and the text preview, under a
// real X server with a Polish keyboard, driven only through the X server (XTest, x_input.h) as a
// clerk drives them: Replace all in "Find in template" of the text and of the auxiliary designer,
// which asks before each match ("Prompt on replace" is checked unless the author unchecked it), and
// the boxes of the text preview's find and of the auxiliary designer's text tool bar floated apart,
// each told as a chain of boxes from the one handler (a message hook that shows every message two
// or three times over, each a box of its own). Each box is answered with Enter once it has the
// keyboard, at once or at a clerk's pace. After the last, the keys are back in the window that
// raised the first, and BackSpace, BackSpace, Delete and Polish letters typed next go there: the
// designer under it keeps every object of its template, also in the file Ctrl+S saves it to.
// Under openbox on a small and a large screen, and under a bare X server, where the keyboard stays
// wherever the program puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/gui/message_box_hook.h"
#include "platform/gui/modal_window.h"
#include "support/banded_template.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"
#include "x_keys_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// The word the chains replace with itself: found in as many memos as the chain has questions.
const char kChainWord[] = "Srodki.";

// Whether the shown window has the keys: under a window manager as XHasTheKeys says; under a bare
// X server the X server hands it the keyboard and the program knows it as its active window.
bool ChainHasTheKeys(const QWidget& window)
{
    if (!WindowManagerOfThisRun().empty())
        return XHasTheKeys(window);
    return XKeyboardWindow() == XId(window) && QApplication::activeWindow() == &window;
}

bool ChainWaitForTheKeys(QWidget& window)
{
    return WaitUntilPlaced(window) && QTest::qWaitFor([&] { return ChainHasTheKeys(window); }, 10000);
}

// Gives the window the keys by a click at the point, as a clerk does where no window manager gives
// a window shown the keyboard; true once it has them.
bool ChainClickForTheKeys(QWidget& window, QPoint global)
{
    if (!WaitUntilPlaced(window))
        return false;
    XClickAt(global);
    return QTest::qWaitFor([&] { return ChainHasTheKeys(window); }, 10000);
}

// The screen's size, for windows that must fit on the small one too.
QSize ChainScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1280, 1024);
}

// A window placed in the screen's upper left part, as large as fits.
void ChainPlace(plat::TForm& form, QSize wanted)
{
    const QSize screen = ChainScreen();
    form.SetBounds(20, 20, std::min(wanted.width(), screen.width() - 60),
                   std::min(wanted.height(), screen.height() - 80));
    SettledBounds(form);
}

// Answers each box (and modal window) that comes with Enter through the X server, once it has the
// keyboard and `paceMs` later.
class TChainAnswers : public QObject {
public:
    explicit TChainAnswers(int paceMs) : paceMs_(paceMs)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(5);
    }
    int answered = 0;
    std::string lastText;

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_ || XKeyboardWindow() != XId(*modal))
            return;
        if (seenFor_ != modal) {
            seenFor_ = modal;
            seen_.start();
        }
        if (seen_.elapsed() < paceMs_)
            return;
        last_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            lastText = box->text().toStdString();
        XPressKey("Return");
        ++answered;
    }

    const int paceMs_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QPointer<QWidget> seenFor_;
    QElapsedTimer seen_;
};

// Every message of the libraries told as a chain of `count` boxes from the handler that tells it,
// each shown by the platform as a message box is.
class TChainedMessages {
public:
    explicit TChainedMessages(int count)
    {
        plat::SetMessageBoxHook([count](const std::string& text, const std::string& caption, int) {
            for (int i = 1; i <= count; ++i) {
                QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                                QString::fromStdString(text) + QString(" (%1/%2)").arg(i).arg(count), QMessageBox::Ok);
                plat::ExecBox(box);
            }
            return 1;
        });
    }
    ~TChainedMessages() { plat::SetMessageBoxHook(nullptr); }
    TChainedMessages(const TChainedMessages&) = delete;
    TChainedMessages& operator=(const TChainedMessages&) = delete;
};

// The objects of a template: its bands and what they hold.
int ChainObjectCount(const TprCustomReport& report)
{
    int count = 0;
    for (int p = 0; p < report.GetPagesCount(); ++p) {
        const TprBands& bands = report.GetPage(p)->Bands();
        for (int b = 0; b < bands.Count(); ++b)
            count += 1 + bands.GetItem(b)->Objects().Count();
    }
    return count;
}

// What a chain leaves to check: the window the keys must come back to, its control that has them,
// and the designer or preview under it.
struct TChainScene {
    QPointer<QWidget> raiser;
    QPointer<QWidget> control;
    QPointer<QWidget> under;
    std::function<bool()> intact; // the window under it keeps its objects and its selection
    std::function<void()> raise;  // raises the chain through the X server
    int boxes = 0;
};

// Raises the chain, answers it, checks where the keys are, and types as the clerk did.
void RunTheChain(TChainScene& s, int paceMs, const QString& shot)
{
    ASSERT_TRUE(s.raiser && s.control && s.under);
    TChainAnswers answers(paceMs);
    s.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered >= s.boxes && !QApplication::activeModalWidget(); },
                                30000))
        << answers.answered << " of " << s.boxes << " boxes answered";
    EXPECT_EQ(answers.answered, s.boxes) << answers.lastText;
    XMovePointer(QPoint(2, ChainScreen().height() - 4));
    ASSERT_TRUE(s.raiser && s.under);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.raiser && ChainHasTheKeys(*s.raiser); }, 10000))
        << "the keys did not come back to the window that raised the first box; " << XWhereTheKeysAre();
    const SteadyCursor steady;
    const QImage under = WindowShot(*s.under);
    XPressKey("BackSpace");
    XPressKey("BackSpace");
    XPressKey("Delete");
    EXPECT_TRUE(XType("źą")) << "a letter with no key on the keyboard";
    ASSERT_TRUE(s.raiser && s.under);
    (void)XSettle(*s.raiser);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.control && s.control->hasFocus(); }, 10000))
        << "the keys are not in " << s.control->objectName().toStdString() << "; " << XWhereTheKeysAre();
    EXPECT_TRUE(SaveShot(SteadyScreen(), shot + "_typed.png"));
    EXPECT_TRUE(s.under->isVisible()) << "the window under it closed";
    EXPECT_TRUE(s.intact()) << "the window under it lost objects";
    EXPECT_EQ(WindowShot(*s.under), under) << "the keys changed the window under it";
}

// The designer placed with the keys, and the memo clicked: true when it is the one selected.
bool ChainSelect(plat::TForm& designer, TprCustomDesignerPanel& panel, TprDesignComponent* memo)
{
    ChainPlace(designer, {900, 640});
    const QPoint middle = plat::ToQRect(panel.GetComponentRect(memo)).center();
    if (!ChainClickForTheKeys(designer, panel.DesignerBox()->viewport()->mapToGlobal(middle))) {
        ADD_FAILURE() << "the designer does not get the keys; " << XWhereTheKeysAre();
        return false;
    }
    if (!QTest::qWaitFor([&] { return panel.GetSelectedCount() == 1 && panel.IsSelected(memo); }, 10000)) {
        ADD_FAILURE() << "the memo is not selected";
        return false;
    }
    return true;
}

// The template saved by Ctrl+S, the designer given the keys by a click on its status bar; the
// objects of the saved file counted in a report of its own.
void SaveByCtrlSAndCount(plat::TForm& designer, TprCustomDesignerPanel& panel, const std::string& file, int objects,
                         TprCustomReport& reader)
{
    auto* status = designer.findChild<QWidget*>("SB");
    ASSERT_NE(status, nullptr);
    XClickAt(status->mapToGlobal(QPoint(status->width() - 12, status->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ChainHasTheKeys(designer); }, 10000)) << XWhereTheKeysAre();
    const QDateTime before = QFileInfo(QString::fromStdString(file)).lastModified();
    XPressKey("s", true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QFileInfo saved(QString::fromStdString(file));
            return saved.exists() && saved.lastModified() != before && !panel.GetReport()->TemplateModified();
        },
        10000))
        << "Ctrl+S saved nothing: " << (QFileInfo::exists(QString::fromStdString(file)) ? "the file is there, " : "")
        << (panel.GetReport()->TemplateModified() ? "the template changed, " : "")
        << (QApplication::activeModalWidget() ? "a modal window is up, " : "") << XWhereTheKeysAre();
    reader.LoadTemplateFromFile(file);
    EXPECT_EQ(ChainObjectCount(reader), objects) << "the saved template lost objects";
}

// "Find in template" of the designer, opened by Ctrl+F over the selected memo; its text to find
// and its replacement typed, and Replace all clicked to raise the chain.
TprTemplateFindForm* ChainOpenReplace(TprCustomDesignerPanel& panel, TChainScene& s)
{
    XPressKey("f", true);
    TprTemplateFindForm* find = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            find = panel.FindFormVisible() ? panel.FindForm() : nullptr;
            return find != nullptr;
        },
        10000);
    if (!find || !ChainWaitForTheKeys(*find)) {
        ADD_FAILURE() << "Ctrl+F gives no find window with the keys; " << XWhereTheKeysAre();
        return nullptr;
    }
    XPressKey("a", true);
    XType(kChainWord);
    auto* replace = find->findChild<QComboBox*>("EDReplaceText");
    XClickAt(MiddleOf(*replace));
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == replace; }, 10000)) {
        ADD_FAILURE() << "the replacement does not get the keys";
        return nullptr;
    }
    XType(kChainWord);
    QPushButton* replaceAll = find->findChild<QPushButton*>("bReplaceAll");
    s.raiser = find;
    s.control = find->findChild<QWidget*>("Grid");
    s.raise = [replaceAll] { XClickAt(MiddleOf(*replaceAll)); };
    return find;
}

// The text designer's template with the chain's word in `count` memos (one added beside the
// fixture's where needed).
void PutTheWordIntoTextMemos(TprTxReport& report, int count)
{
    const char* names[] = {"Naglowek", "Nazwa", "Miasto"};
    for (int i = 0; i < count; ++i) {
        TprTxMemoObj* memo = nullptr;
        if (i < 3) {
            memo = qobject_cast<TprTxMemoObj*>(report.FindComponent(names[i]));
        } else {
            memo = new TprTxMemoObj(&report);
            memo->SetName("Dopisek" + std::to_string(i));
            memo->SetBand(qobject_cast<TprBand*>(report.FindComponent("Title")));
            memo->DRec()->SetRect(1, 4 + (i - 3), 20, 5 + (i - 3));
        }
        ASSERT_NE(memo, nullptr);
        memo->DefaultMemoVersion()->Memo.SetText(std::string(kChainWord) + " trwałe " + std::to_string(i + 1));
    }
    report.SetTemplateModified(false);
}

void TextDesignerChain(int boxes, int paceMs)
{
    TxDesignerHost host;
    BuildPolishTemplate(host.Report);
    PutTheWordIntoTextMemos(host.Report, boxes);
    const std::string file = host.Dir.file("wzorzec.txr");
    host.Design();
    ASSERT_TRUE(host.Form);
    host.Form->SetFileName(file);
    const int objects = ChainObjectCount(host.Report);
    auto* memo = qobject_cast<TprDesignComponent*>(host.Report.FindComponent("Nazwa"));
    ASSERT_TRUE(ChainSelect(*host.Form, *host.Panel(), memo));
    TChainScene s;
    s.under = host.Form.data();
    s.boxes = boxes;
    s.intact = [&] {
        return ChainObjectCount(host.Report) == objects && host.Panel()->GetSelectedCount() == 1 &&
               host.Panel()->IsSelected(memo);
    };
    ASSERT_NE(ChainOpenReplace(*host.Panel(), s), nullptr);
    RunTheChain(s, paceMs, QString("text_designer_%1_boxes").arg(boxes));
    TprTxReport reader;
    SaveByCtrlSAndCount(*host.Form, *host.Panel(), file, objects, reader);
}

// The auxiliary designer on its template, as the report's design call makes it, its settings in
// a folder of its own.
struct TChainBandedDesigner {
    TChainBandedDesigner()
    {
        prSetIniFileName(dir.file("pr.ini"));
        report.SetScreenPixelsPerInch(96, 96);
        BuildBandedTemplate(report);
    }
    void Design()
    {
        report.DesignReport(false);
        form.reset(qobject_cast<TprDesignerForm*>(report.DesignerForm()));
    }
    ~TChainBandedDesigner()
    {
        form.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prSetIniFileName({});
    }
    TempDir dir;
    TprReport report;
    std::unique_ptr<TprDesignerForm> form;
};

// The chain's word in `count` memos of the auxiliary template (more added below the fixture's).
void PutTheWordIntoBandedMemos(TprReport& report, int count)
{
    TprBand* summary = report.GetPage(0)->Bands().GetItem(1);
    for (int i = 0; i < count; ++i) {
        TprMemoObj* memo = nullptr;
        if (i < summary->Objects().Count()) {
            memo = qobject_cast<TprMemoObj*>(summary->Objects().GetItem(i));
        } else {
            memo = new TprMemoObj(&report);
            memo->SetName(prMakeUniqueComponentName(memo));
            memo->SetBand(summary);
            memo->DRec()->SetRect(300 + 60 * i, 10, 350 + 60 * i, 34);
        }
        ASSERT_NE(memo, nullptr);
        memo->DefaultMemoVersion()->Memo.Lines = {std::string(kChainWord) + " " + std::to_string(i + 1)};
    }
    report.SetTemplateModified(false);
}

void BandedDesignerChain(int boxes, int paceMs)
{
    TChainBandedDesigner d;
    PutTheWordIntoBandedMemos(d.report, boxes);
    d.Design();
    ASSERT_TRUE(d.form);
    const std::string file = d.dir.file("wzorzec.prt");
    d.form->SetFileName(file);
    TprDesignerPanel* panel = d.form->DesignerPanel();
    const int objects = ChainObjectCount(d.report);
    TprDesignComponent* memo = d.report.GetPage(0)->Bands().GetItem(1)->Objects().GetItem(0);
    ASSERT_TRUE(ChainSelect(*d.form, *panel, memo));
    TChainScene s;
    s.under = d.form.get();
    s.boxes = boxes;
    s.intact = [&] {
        return ChainObjectCount(d.report) == objects && panel->GetSelectedCount() == 1 && panel->IsSelected(memo);
    };
    ASSERT_NE(ChainOpenReplace(*panel, s), nullptr);
    RunTheChain(s, paceMs, QString("banded_designer_%1_boxes").arg(boxes));
    TprReport reader;
    SaveByCtrlSAndCount(*d.form, *panel, file, objects, reader);
}

// The text preview's find: a text not in the report, Enter, and the message told as a chain.
void PreviewFindChain(int boxes, int paceMs)
{
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprTxReport report;
    FillPolishReport(report);
    report.PreviewPreparedReport(false);
    QPointer<TprTxPreviewForm> form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    ChainPlace(*form, {700, 520});
    ASSERT_TRUE(ChainClickForTheKeys(*form, MiddleOf(*form->Preview()->Box()->viewport()))) << XWhereTheKeysAre();
    XPressKey("f", true);
    TprPreviewFindForm* find = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            find = form->Preview()->FindForm();
            return find && find->isVisible();
        },
        10000);
    ASSERT_TRUE(find && ChainWaitForTheKeys(*find)) << XWhereTheKeysAre();
    XPressKey("a", true);
    XType("zzqż");
    auto* edit = find->findChild<QLineEdit*>("EDText");
    TChainScene s;
    s.under = form.data();
    s.raiser = find;
    s.control = edit;
    s.boxes = boxes;
    s.intact = [&] { return form && form->isVisible(); };
    s.raise = [] { XPressKey("Return"); };
    {
        const TChainedMessages chained(boxes);
        RunTheChain(s, paceMs, QString("preview_find_%1_boxes").arg(boxes));
    }
    // "zzqż" less two letters taken back, then the two typed.
    EXPECT_EQ(edit->text().toStdString(), "zzźą");
    if (form)
        form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prSetIniFileName({});
}

// The auxiliary designer's text tool bar dragged off by its grip: a size that is no number typed
// into its font size box, and Enter; the refusal told as a chain.
void FloatedToolsChain(int boxes, int paceMs)
{
    TChainBandedDesigner d;
    d.Design();
    ASSERT_TRUE(d.form);
    const std::string file = d.dir.file("wzorzec.prt");
    d.form->SetFileName(file);
    TprDesignerPanel* panel = d.form->DesignerPanel();
    const int objects = ChainObjectCount(d.report);
    TprDesignComponent* memo = d.report.GetPage(0)->Bands().GetItem(1)->Objects().GetItem(0);
    ASSERT_TRUE(ChainSelect(*d.form, *panel, memo));
    QToolBar* bar = d.form->ToolBarByName("tbText");
    ASSERT_NE(bar, nullptr);
    XDrag(bar->mapToGlobal(QPoint(2, bar->height() / 2)), QPoint(100, ChainScreen().height() - 120));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isWindow() && bar->isVisible(); }, 10000)) << "the bar did not float";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar, 10000));
    auto* size = bar->findChild<QComboBox*>("CBFontSize");
    XClickAt(MiddleOf(*size));
    ASSERT_TRUE(ChainWaitForTheKeys(*bar)) << XWhereTheKeysAre();
    XPressKey("a", true);
    XType("zzq");
    TChainScene s;
    s.under = d.form.get();
    s.raiser = bar;
    s.control = size;
    s.boxes = boxes;
    s.intact = [&] {
        return ChainObjectCount(d.report) == objects && panel->GetSelectedCount() == 1 && panel->IsSelected(memo);
    };
    s.raise = [] { XPressKey("Return"); };
    {
        const TChainedMessages chained(boxes);
        RunTheChain(s, paceMs, QString("floated_tools_%1_boxes").arg(boxes));
    }
    TprReport reader;
    SaveByCtrlSAndCount(*d.form, *panel, file, objects, reader);
}

} // namespace

TEST(ModelessBoxChainsUnderX, AChainOfBoxesGivesTheKeysBackToTheWindowThatRaisedTheFirst)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    if (!XInputAvailable())
        GTEST_SKIP() << "needs the X server's XTest";
    InitTextUiTests();
    prInitDesigner();
    const struct {
        const char* what;
        std::function<void(int boxes, int paceMs)> run;
        int boxes;
        int paceMs;
    } rows[] = {
        {"text designer, Replace all, two questions", TextDesignerChain, 2, 0},
        {"text designer, Replace all, three questions", TextDesignerChain, 3, 400},
        {"text designer, Replace all, four questions", TextDesignerChain, 4, 0},
        {"auxiliary designer, Replace all, two questions", BandedDesignerChain, 2, 400},
        {"auxiliary designer, Replace all, three questions", BandedDesignerChain, 3, 0},
        {"text preview, Find, two boxes", PreviewFindChain, 2, 0},
        {"text preview, Find, three boxes", PreviewFindChain, 3, 400},
        {"auxiliary designer, the text tool bar floated, two boxes", FloatedToolsChain, 2, 400},
        {"auxiliary designer, the text tool bar floated, three boxes", FloatedToolsChain, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.run(row.boxes, row.paceMs);
    }
}

// The chains again under an X server of its own with a Polish keyboard, as the options say.
void RerunTheChains(XDisplayOptions options)
{
    options.keyboardLayout = "pl";
    const XvfbRerun run = RerunUnderXvfb("ModelessBoxChainsUnderX.*", 1, 400000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

TEST(ModelessBoxChainsWindowManager, UnderXvfbWithOpenboxOnASmallScreen)
{
    XDisplayOptions options;
    options.screen = QSize(800, 600);
    RerunTheChains(options);
}

TEST(ModelessBoxChainsWindowManager, UnderXvfbWithOpenboxOnALargeScreen)
{
    XDisplayOptions options;
    options.screen = QSize(1400, 1050);
    RerunTheChains(options);
}

TEST(ModelessBoxChainsWindowManager, UnderABareXServer)
{
    XDisplayOptions options;
    options.windowManager = false;
    RerunTheChains(options);
}
