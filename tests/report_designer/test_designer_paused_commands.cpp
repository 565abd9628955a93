// The designer while a debug run pauses at a breakpoint in a band's OnBeforePrint (Code tab, F5 on
// the line, F9), opened as the register opens it (DesignReport, modal) with the real preview. The
// run has changed the template by then (the page's margin, the band's height, the text object's
// text and place). The author types into the Code tab and tries a command: New Report (its tool
// bar button, and the command reached anyway), Open (Ctrl+O, and the command reached anyway with a
// file), a recent file (its menu entry, and the command reached anyway), Save (Ctrl+S), Save and
// then more typing. Then the run ends: F9 to its end, Ctrl+F2, Ctrl+P, or the designer closed by
// its close button with "Tak" to the save question. Nothing replaces the report while the run
// has it (the commands are disabled, and refused when reached anyway); the program goes on; the
// author's typing stays in the Code tab with its undo history and is the template's script; the
// file saved holds the author's template (never what the run changed) with the typing; and the
// designer tells a change the file lacks. The same again under Xvfb with openbox.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/report_editor.h"
#include "report/designer/workspace/scroll_box.h"
#include "report_designer/designer_window_fixture.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"
#include "support/open_previews.h"
#include "support/screens.h"
#include "support/x_close.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designertest;

namespace {

// The designer has the keyboard and its code editor the focus before the author types: on a busy
// machine the window manager gives the window back some time after the run paused.
bool GiveTheEditorTheKeys(TfrxDesignerForm& w)
{
    testsupport::ActivateAsAUser(w);
    w.CodeEditor()->setFocus();
    return testsupport::WaitForFocusIn(*w.CodeEditor());
}

// The band's handler changes the template, then reaches the breakpoint's line.
const char* const kPausedScript = "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\r\n"
                                  "begin\r\n"
                                  "  Page1.LeftMargin := 40;\r\n"
                                  "  MasterData1.Height := 90;\r\n"
                                  "  Memo1.Text := 'Tekst przebiegu';\r\n"
                                  "  Memo1.Left := 300;\r\n"
                                  "end;\r\n"
                                  "\r\n"
                                  "begin\r\n"
                                  "end.";
constexpr int kPausedBreakLine = 6;
const char* const kAuthorsText = "Tekst autora";
// What the author types at the top of the script while the run pauses (and more, in one row).
const QString kTyped = QString::fromUtf8("{ dopisane: źródło }");
const QString kTypedMore = QString::fromUtf8("{ jeszcze }");

enum class TPausedCommand { Typing, NewReport, Open, RecentFile, Save, SaveThenTyping };
enum class TRunEnd { F9, CtrlF2, CtrlP, ClosedWithYes };

const char* PausedCommandName(TPausedCommand c)
{
    switch (c) {
    case TPausedCommand::Typing: return "typing";
    case TPausedCommand::NewReport: return "New Report";
    case TPausedCommand::Open: return "Open";
    case TPausedCommand::RecentFile: return "a recent file";
    case TPausedCommand::Save: return "Ctrl+S";
    case TPausedCommand::SaveThenTyping: return "Ctrl+S, then typing";
    }
    return "";
}

const char* RunEndName(TRunEnd e)
{
    switch (e) {
    case TRunEnd::F9: return "F9";
    case TRunEnd::CtrlF2: return "Ctrl+F2";
    case TRunEnd::CtrlP: return "Ctrl+P";
    case TRunEnd::ClosedWithYes: return "the designer closed, Tak";
    }
    return "";
}

// The author's template: Page1 (left margin 10 mm) > MasterData1 (one row, 30 high) > Memo1.
void SavePausedTemplate(const std::string& file)
{
    TfrxReport report;
    TfrxMemoView* memo = AddListPage(report);
    memo->SetText(u"Tekst autora");
    auto* page = qobject_cast<TfrxReportPage*>(report.FindObject("Page1"));
    page->SetLeftMargin(10);
    auto* band = qobject_cast<TfrxMasterData*>(report.FindObject("MasterData1"));
    band->SetRowCount(1);
    band->SetOnBeforePrint("MasterData1OnBeforePrint");
    report.SetScriptLanguage("PascalScript");
    report.ScriptText()->Lines().SetText(kPausedScript);
    report.SaveToFile(file);
}

// What of the report tells whether it is the author's template or the run's.
struct TPausedLook {
    double leftMargin = 0, bandHeight = 0, memoLeft = 0;
    std::u16string text;
    std::string script;
};

TPausedLook LookAt(TfrxReport& report)
{
    TPausedLook look;
    if (auto* page = qobject_cast<TfrxReportPage*>(report.FindObject("Page1")))
        look.leftMargin = page->LeftMargin();
    if (auto* band = qobject_cast<TfrxBand*>(report.FindObject("MasterData1")))
        look.bandHeight = band->Height();
    if (auto* memo = qobject_cast<TfrxMemoView*>(report.FindObject("Memo1"))) {
        look.memoLeft = memo->Left();
        look.text = MemoText(memo);
    }
    look.script = report.ScriptText()->Lines().Text();
    return look;
}

// The author's template with the breakpoint's band written to `author` and opened in the
// designer's report, its preview shown in a window of its own; what the file holds, looked at.
TPausedLook OpenAuthorsTemplate(TDesignerWindowFixture& f, const std::string& author)
{
    SavePausedTemplate(author);
    TPausedLook authors;
    {
        TfrxReport file;
        file.LoadFromFile(author);
        authors = LookAt(file);
    }
    f.Report().LoadFromFile(author);
    f.Report().PreviewOptions()->SetMaximized(false);
    f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    return authors;
}

// The author's template with the typing given: as the file was, the script with the typed lines
// at its top.
void ExpectAuthors(const TPausedLook& look, const TPausedLook& authors, const std::string& typed, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_DOUBLE_EQ(look.leftMargin, authors.leftMargin) << "the run's margin";
    EXPECT_DOUBLE_EQ(look.bandHeight, authors.bandHeight) << "the run's band height";
    EXPECT_DOUBLE_EQ(look.memoLeft, authors.memoLeft) << "the run's place of the text object";
    EXPECT_TRUE(look.text == std::u16string(u"Tekst autora")) << "the run's text";
    plat::TStringList expected;
    expected.SetText(typed + authors.script);
    EXPECT_EQ(look.script, expected.Text()) << "the script is not the author's with the typing";
}

// A debug run in the designer: the Code tab, F5 on the line, F9. Once the run's preview shows its
// pages, OnPreview is given it (a click on its text object); once the run pauses at the line and
// the designer has the keyboard, WhilePaused is given the designer (which ends the pause its own
// way); once the run went on and its pages are made, its preview is closed by Escape. A run that
// never pauses is terminated after 20 seconds.
class TPausedDebugRun {
public:
    TPausedDebugRun(TfrxReport& report, int line) : report_(report), line_(line) {}
    // True once it has done its part (a click needs the pages laid out).
    std::function<bool(TfrxPreviewForm&)> OnPreview;
    std::function<void(TfrxDesignerForm&)> WhilePaused;
    bool Paused() const { return paused_; }

    // Returns once the run is over.
    void Run(TfrxDesignerForm& w)
    {
        QPointer<TfrxDesignerForm> window(&w);
        QTabBar* tabs = w.PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        w.CodeEditor()->SetCaretPos(1, line_);
        w.CodeEditor()->setFocus();
        testsupport::KeyToFocus(w, Qt::Key_F5);
        QElapsedTimer clock;
        clock.start();
        int settle = 0;
        bool busy = false, previewGiven = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (busy || !window)
                return;
            busy = true;
            const auto done = qScopeGuard([&] { busy = false; });
            // The run's preview: a handler that shows the report again refreshes that window, which
            // the report then no longer names its preview form.
            if (!preview_)
                preview_ = dynamic_cast<TfrxPreviewForm*>(report_.PreviewForm());
            TfrxPreviewForm* preview = preview_.data();
            const bool previewIdle = preview && preview->isVisible() && !report_.Preparing() &&
                                     !report_.PreparationTimer().isActive() && !window->CodeTab()->Paused();
            if (paused_) {
                // The run went on: its preview, once its pages are made, is closed by Escape.
                if (previewIdle && report_.Script().Run.Depth == 0) {
                    QApplication::setActiveWindow(preview);
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && preview->isAncestorOf(focus) ? focus : preview, Qt::Key_Escape);
                }
                return;
            }
            if (clock.elapsed() > 20000) {
                // The run never paused: ended here, and the case fails.
                window->CodeTab()->StopScript();
                return;
            }
            if (OnPreview && !previewGiven && previewIdle) {
                previewGiven = OnPreview(*preview);
                return;
            }
            if (!window->CodeTab()->Paused() || (QApplication::activeWindow() != window && ++settle < 100))
                return;
            paused_ = true;
            if (WhilePaused)
                WhilePaused(*window);
        });
        poll.start(10);
        testsupport::KeyToFocus(w, Qt::Key_F9); // returns once the run is over
        poll.stop();
    }

private:
    TfrxReport& report_;
    int line_;
    bool paused_ = false;
    QPointer<TfrxPreviewForm> preview_;
};

struct TPausedCase {
    TPausedCommand command;
    TRunEnd end;
    std::string What() const { return std::string(PausedCommandName(command)) + ", run ended by " + RunEndName(end); }
};

// One case: the designer opened from the register over the author's file, the run paused, the
// case's command, the run's end; what came of it.
class TPausedRun {
public:
    explicit TPausedRun(const TPausedCase& c) : c_(c), previewClass_(frxPreviewFormClass())
    {
        frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
        author_ = f.Temp.file("autor.zu3");
        other_ = f.Temp.file("inny.zu3");
        f.WriteTemplate("inny.zu3", u"Inny szablon");
        authors_ = OpenAuthorsTemplate(f, author_);
    }
    ~TPausedRun() { frxPreviewFormClass() = previewClass_; }

    void Run()
    {
        const bool closes = c_.end == TRunEnd::ClosedWithYes;
        // "Tak" to the save question of the close, "Nie" to the one of the designer closed after
        // the other cases.
        f.Answers = {closes ? IDYES : IDNO};
        bool paused = false, ended = false;
        f.DesignModally([&](TfrxDesignerForm& w) {
            w.SetRecentFiles({other_, author_});
            TPausedDebugRun run(f.Report(), kPausedBreakLine);
            run.WhilePaused = [this](TfrxDesignerForm& window) { WhilePaused(window); };
            QPointer<TfrxDesignerForm> window(&w);
            // The inspector as the author leaves it for the run.
            const std::string inspected = InspectedName(w);
            const QImage inspector = InspectorsObjectBox(w);
            run.Run(w);
            paused = run.Paused();
            ended = !window || !window->CodeTab()->Running();
            if (closes) {
                // The designer shown modally goes once its close was answered.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !window || window->ModalResult() != 0; }, 20000))
                    << "the designer did not close; boxes: " << BoxTexts();
                return;
            }
            ASSERT_TRUE(window);
            // The inspector shows again what it showed before the run.
            EXPECT_EQ(InspectedName(w), inspected) << "the inspector lost its objects";
            const QImage inspectorAfter = InspectorsObjectBox(w);
            EXPECT_TRUE(inspectorAfter == inspector) << "the inspector's object box shows otherwise than before the run";
            testsupport::SaveShot(w.Inspector()->grab().toImage(), Shot("inspector_after_the_run"));
            AfterTheRun(w);
        });
        EXPECT_TRUE(paused) << "the run did not pause at the breakpoint";
        EXPECT_TRUE(ended) << "the run did not end";
        // The file holds the author's template with the typing.
        TfrxReport saved;
        ASSERT_TRUE(saved.LoadFromFile(author_));
        ExpectAuthors(LookAt(saved), authors_, ExpectedTyping(), "the saved file");
        const bool asked = std::any_of(f.Boxes.begin(), f.Boxes.end(),
                                       [](const TShownBox& box) { return box.Text.find("autor.zu3") != std::string::npos; });
        // Closing asked to save exactly when something was not yet saved.
        if (closes) {
            EXPECT_EQ(asked, c_.command != TPausedCommand::Save);
        }
    }

private:
    // The lines typed, as the script's text writes them.
    std::string ExpectedTyping() const
    {
        plat::TStringList lines;
        if (c_.command == TPausedCommand::SaveThenTyping)
            lines.Add(kTypedMore.toStdString());
        lines.Add(kTyped.toStdString());
        return lines.Text();
    }

    // The name of the object the inspector shows; empty when it shows none.
    static std::string InspectedName(TfrxDesignerForm& w)
    {
        const int row = w.Inspector()->RowIndexOf("Name");
        return row < 0 ? std::string() : w.Inspector()->RowValue(row);
    }

    // The inspector's box naming the object it shows, as it looks.
    static QImage InspectorsObjectBox(TfrxDesignerForm& w)
    {
        auto* box = w.Inspector()->findChild<QComboBox*>("ObjectsCB");
        return box ? box->grab().toImage() : QImage();
    }

    static std::string LinesOf(const QString& text)
    {
        plat::TStringList lines;
        lines.Add(text.toStdString());
        return lines.Text();
    }

    // Types the line at the top of the script, key by key to the focused editor (the Polish
    // letters with the text a Polish keyboard gives them), and Enter.
    static void TypeAtTop(TfrxDesignerForm& w, const QString& line)
    {
        ASSERT_TRUE(GiveTheEditorTheKeys(w));
        testsupport::KeyToFocus(w, Qt::Key_Home, Qt::ControlModifier);
        for (const QChar c : line) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
        }
        testsupport::KeyToFocus(w, Qt::Key_Return);
    }

    void WhilePaused(TfrxDesignerForm& w)
    {
        TfrxReport& report = f.Report();
        const TPausedLook run = LookAt(report);
        EXPECT_DOUBLE_EQ(run.leftMargin, 40) << "the run did not change the template before its pause";
        testsupport::SaveShot(w.grab().toImage(), Shot("paused"));
        // While the run has the report, nothing offers to replace it.
        EXPECT_FALSE(w.Action("NewReportCmd")->isEnabled());
        EXPECT_FALSE(w.Action("NewItemCmd")->isEnabled());
        EXPECT_FALSE(w.Action("OpenCmd")->isEnabled());
        EXPECT_FALSE(w.Action("NewPageCmd")->isEnabled());
        for (QAction* recent : w.findChildren<QAction*>("RecentFile"))
            EXPECT_FALSE(recent->isEnabled()) << recent->text().toStdString();
        TfrxComponent* memo = report.FindObject("Memo1");
        TypeAtTop(w, kTyped);
        EXPECT_TRUE(w.Action("SaveCmd")->isEnabled());
        switch (c_.command) {
        case TPausedCommand::Typing: break;
        case TPausedCommand::NewReport: {
            auto* bar = w.findChild<QToolBar*>("StandardTB");
            ASSERT_NE(bar, nullptr);
            QWidget* button = bar->widgetForAction(w.Action("NewReportCmd"));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            w.NewReport(); // reached anyway
            w.ReplaceReport([] { return true; });
            break;
        }
        case TPausedCommand::Open: {
            const int dialogs = f.FileDialogs;
            f.Files = {other_, other_};
            testsupport::KeyToFocus(w, Qt::Key_O, Qt::ControlModifier);
            w.LoadReportFile({}, true); // reached anyway
            EXPECT_EQ(f.FileDialogs, dialogs) << "an open dialog was shown";
            f.Files.clear();
            break;
        }
        case TPausedCommand::RecentFile: {
            const QList<QAction*> recent = w.findChildren<QAction*>("RecentFile");
            ASSERT_FALSE(recent.isEmpty());
            for (QAction* entry : recent)
                entry->trigger();
            w.LoadReportFile(other_, true); // reached anyway
            break;
        }
        case TPausedCommand::Save:
        case TPausedCommand::SaveThenTyping: {
            testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(w.Modified());
            TfrxReport saved;
            ASSERT_TRUE(saved.LoadFromFile(author_));
            ExpectAuthors(LookAt(saved), authors_, LinesOf(kTyped), "the file saved while the run paused");
            EXPECT_NE(w.windowTitle().toStdString().find("autor.zu3"), std::string::npos);
            if (c_.command == TPausedCommand::SaveThenTyping)
                TypeAtTop(w, kTypedMore);
            break;
        }
        }
        // The run's report is there as the run left it.
        EXPECT_EQ(report.FindObject("Memo1"), memo) << "the report was replaced under the run";
        EXPECT_DOUBLE_EQ(LookAt(report).leftMargin, 40);
        EXPECT_TRUE(w.isVisible());
        testsupport::SaveShot(w.grab().toImage(), Shot("after_the_command"));
        switch (c_.end) {
        case TRunEnd::F9: testsupport::KeyToFocus(w, Qt::Key_F9); break;
        case TRunEnd::CtrlF2: testsupport::KeyToFocus(w, Qt::Key_F2, Qt::ControlModifier); break;
        case TRunEnd::CtrlP: testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); break;
        case TRunEnd::ClosedWithYes:
            if (!testsupport::XCloseByWindowManager(w))
                w.windowHandle()->close();
            break;
        }
    }

    // The name of a shot of the case.
    QString Shot(const char* what) const
    {
        return QString("%1_%2_%3.png").arg(static_cast<int>(c_.command)).arg(static_cast<int>(c_.end)).arg(what);
    }

    std::string BoxTexts() const
    {
        std::string texts;
        for (const TShownBox& box : f.Boxes)
            texts += "[" + box.Text + "]";
        return texts;
    }

    void AfterTheRun(TfrxDesignerForm& w)
    {
        testsupport::ActivateAsAUser(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(!f.Report().PreviewForm() || !f.Report().PreviewForm()->isVisible());
        // The report is the author's template with the typing; the typing is still in the editor,
        // with its undo history.
        ExpectAuthors(LookAt(f.Report()), authors_, ExpectedTyping(), "the report after the run");
        EXPECT_GT(w.CodeEditor()->UndoCount(), 0) << "the typing's undo history is gone";
        // Something not yet saved is told as a change.
        EXPECT_EQ(w.Modified(), c_.command != TPausedCommand::Save);
        testsupport::SaveShot(testsupport::WindowShot(w), Shot("after_the_run"));
        testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w.Modified());
        // The designer goes on: Ctrl+Z on the Code tab takes back the last typed character.
        const std::string before = w.CodeEditor()->Text();
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(w.CodeEditor()->Text(), before) << "Ctrl+Z did nothing";
    }

    TPausedCase c_;
    TfrxPreviewFormClass previewClass_;
    TDesignerWindowFixture f;
    std::string author_, other_;
    TPausedLook authors_;
};

} // namespace

TEST(DesignerPausedCommands, WhileARunPausesNothingReplacesTheReportAndTheAuthorsTemplateAndTypingAreSaved)
{
    for (TPausedCommand command : {TPausedCommand::Typing, TPausedCommand::NewReport, TPausedCommand::Open,
                                   TPausedCommand::RecentFile, TPausedCommand::Save, TPausedCommand::SaveThenTyping})
        for (TRunEnd end : {TRunEnd::F9, TRunEnd::CtrlF2, TRunEnd::CtrlP, TRunEnd::ClosedWithYes}) {
            const TPausedCase c{command, end};
            SCOPED_TRACE(c.What());
            TPausedRun run(c);
            run.Run();
            if (HasFatalFailure())
                return;
        }
}

TEST(DesignerPausedCommandsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerPausedCommands.*", 4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

namespace {

// What of the report a command that replaces it, frees its objects or changes its template would
// change.
struct TPausedReportState {
    TfrxComponent* memo;
    int pages;
    std::string fileName, language;
    bool operator==(const TPausedReportState&) const = default;
};

TPausedReportState StateOf(TfrxReport& report)
{
    return {report.FindObject("Memo1"), report.GetPageCount(), report.FileName(), report.ScriptLanguage()};
}

struct TRefusedCommand {
    const char* what;
    std::function<void(TfrxDesignerForm& w, const std::string& other)> run;
};

} // namespace

// Every command that would replace the report, free its objects or change its template, reached
// while the run pauses by its action (disabled) and by the command itself: nothing happens, no
// dialog opens, no question is asked. Save As then writes the author's template to the file
// chosen, which the designer goes on with after the run.
TEST(DesignerPausedCommands, EveryCommandThatWouldChangeTheReportIsRefusedWhileARunPauses)
{
    const std::vector<TRefusedCommand> commands = {
        {"New Report", [](TfrxDesignerForm& w, const std::string&) { w.Action("NewReportCmd")->trigger(); w.NewReport(); }},
        {"New...", [](TfrxDesignerForm& w, const std::string&) { w.Action("NewItemCmd")->trigger(); }},
        {"a template or wizard replacing the report", [](TfrxDesignerForm& w, const std::string&) {
             w.ReplaceReport([&w] {
                 w.Report()->Clear();
                 return true;
             });
         }},
        {"Open", [](TfrxDesignerForm& w, const std::string&) { w.Action("OpenCmd")->trigger(); w.LoadReportFile({}, true); }},
        {"a recent file", [](TfrxDesignerForm& w, const std::string& other) { w.LoadReportFile(other, true); }},
        {"New Page", [](TfrxDesignerForm& w, const std::string&) { w.Action("NewPageCmd")->trigger(); w.NewPage(); }},
        {"New Dialog", [](TfrxDesignerForm& w, const std::string&) { w.Action("NewDialogCmd")->trigger(); w.NewDialog(); }},
        {"Delete Page", [](TfrxDesignerForm& w, const std::string&) { w.DeletePage(); }},
        {"Page Settings", [](TfrxDesignerForm& w, const std::string&) { w.PageSettings(); }},
        {"Data", [](TfrxDesignerForm& w, const std::string&) { w.Action("ReportDataCmd")->trigger(); w.EditReportData(); }},
        {"Variables", [](TfrxDesignerForm& w, const std::string&) { w.Action("VariablesCmd")->trigger(); w.EditVariables(); }},
        {"Styles", [](TfrxDesignerForm& w, const std::string&) { w.Action("ReportStylesCmd")->trigger(); w.EditStyles(); }},
        {"Report Options", [](TfrxDesignerForm& w, const std::string&) { frxReportOptionsCommand(w); }},
        {"the script's language", [](TfrxDesignerForm& w, const std::string&) {
             QComboBox* box = w.CodeTab()->LangCB();
             EXPECT_FALSE(box->isEnabled());
             box->setCurrentIndex(box->findText("C++Script"));
             w.CodeTab()->ChangeLanguage();
         }},
    };
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    const std::string author = f.Temp.file("autor.zu3"), other = f.WriteTemplate("inny.zu3", u"Inny szablon");
    const std::string savedAs = f.Temp.file("kopia.zu3");
    const TPausedLook authors = OpenAuthorsTemplate(f, author);
    // Any dialog a command opened would be counted and closed.
    int dialogs = 0;
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !qobject_cast<TfrxDesignerForm*>(modal) && modal->isVisible()) {
            ++dialogs;
            modal->close();
        }
    });
    modals.start(20);
    bool paused = false;
    f.DesignModally([&](TfrxDesignerForm& w) {
        TPausedDebugRun run(f.Report(), kPausedBreakLine);
        run.WhilePaused = [&](TfrxDesignerForm& window) {
            const TPausedReportState before = StateOf(f.Report());
            for (const TRefusedCommand& command : commands) {
                SCOPED_TRACE(command.what);
                const size_t boxes = f.Boxes.size();
                const int files = f.FileDialogs;
                f.Files = {other};
                command.run(window, other);
                f.Files.clear();
                EXPECT_TRUE(StateOf(f.Report()) == before) << "the report changed under the run";
                EXPECT_EQ(f.Boxes.size(), boxes) << "a question was asked";
                EXPECT_EQ(f.FileDialogs, files) << "a file dialog opened";
                EXPECT_EQ(dialogs, 0) << "a dialog opened";
                EXPECT_TRUE(window.CodeTab()->Paused());
            }
            // Save As writes the author's template where the author says.
            f.Files = {savedAs};
            window.Action("SaveAsCmd")->trigger();
            EXPECT_EQ(f.Report().FileName(), before.fileName) << "the run's report was given the file";
            EXPECT_NE(window.windowTitle().toStdString().find("kopia.zu3"), std::string::npos);
            testsupport::KeyToFocus(window, Qt::Key_F9);
        };
        run.Run(w);
        paused = run.Paused();
        EXPECT_EQ(f.Report().FileName(), savedAs);
        EXPECT_NE(w.windowTitle().toStdString().find("kopia.zu3"), std::string::npos);
        ExpectAuthors(LookAt(f.Report()), authors, "", "the report after the run");
        EXPECT_FALSE(w.Modified());
    });
    modals.stop();
    EXPECT_TRUE(paused);
    TfrxReport saved;
    ASSERT_TRUE(saved.LoadFromFile(savedAs));
    ExpectAuthors(LookAt(saved), authors, "", "the file saved as");
    frxPreviewFormClass() = previewClass;
}

// A debug run whose preview click loads another template into the report (a drill-down) and
// pauses on the next line: the window held the report's objects (Memo1 selected, the report tree,
// the inspector), which the load freed. While the run pauses the author clicks through the report
// tree and the window repaints; the run goes on and shows the detail; afterwards the designer shows
// the author's template, Memo1 selected again, and Ctrl+S writes the author's file.
TEST(DesignerPausedCommands, ADrillDownPausedInTheDebuggerLeavesTheWindowNoFreedObject)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    const std::string detail = f.WriteTemplate("szczegoly.zu3", u"Szczegół");
    const std::string author = f.Temp.file("autor.zu3");
    {
        TfrxReport report;
        AddListPage(report)->SetText(u"Tekst autora");
        qobject_cast<TfrxMemoView*>(report.FindObject("Memo1"))->SetOnPreviewClick("Memo1OnPreviewClick");
        qobject_cast<TfrxMasterData*>(report.FindObject("MasterData1"))->SetRowCount(1);
        report.ScriptText()->Lines().SetText("var\r\n  K: Integer;\r\n\r\n"
                                             "procedure Memo1OnPreviewClick(Sender: TfrxComponent);\r\nbegin\r\n"
                                             "  Report.LoadFromFile('" + detail + "');\r\n"
                                             "  K := 1;\r\n"
                                             "  Report.ShowReport;\r\nend;\r\n\r\nbegin\r\nend.");
        report.SaveToFile(author);
    }
    constexpr int kAfterTheLoad = 7;
    const QByteArray detailBytes = [&] {
        QFile in(QString::fromStdString(detail));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    f.Report().LoadFromFile(author);
    f.Report().PreviewOptions()->SetMaximized(false);
    f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    f.Answers = {IDNO};
    bool paused = false;
    f.DesignModally([&](TfrxDesignerForm& w) {
        auto* tree = w.findChild<TfrxReportTreeForm*>();
        ASSERT_NE(tree, nullptr);
        auto clickNode = [&](const char* name) {
            const QList<QTreeWidgetItem*> nodes = tree->Tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            if (nodes.size() != 1)
                return;
            tree->Tree->scrollToItem(nodes.front());
            QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, {}, tree->Tree->visualItemRect(nodes.front()).center());
        };
        clickNode("Memo1");
        TPausedDebugRun run(f.Report(), kAfterTheLoad);
        run.OnPreview = [](TfrxPreviewForm& preview) {
            const QPoint at = testsupport::ClickableMemoPoint(preview);
            if (at.x() < 0)
                return false;
            QPointer<QWidget> viewport = preview.Preview()->Workspace()->viewport();
            QTimer::singleShot(0, [viewport, at] {
                if (viewport)
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            });
            return true;
        };
        run.WhilePaused = [&](TfrxDesignerForm& window) {
            EXPECT_EQ(MemoText(qobject_cast<TfrxMemoView*>(f.Report().FindObject("Memo1"))), u"Szczegół")
                << "the detail is not loaded at the pause";
            for (const char* name : {"Memo1", "MasterData1", "Page1", "Report"})
                clickNode(name);
            window.resize(window.size() + QSize(40, 30));
            const QImage shot = testsupport::WindowShot(window);
            testsupport::SaveShot(shot, "paused_after_the_load.png");
            EXPECT_GT(testsupport::DistinctColours(shot), 3);
            testsupport::KeyToFocus(window, Qt::Key_F9);
        };
        run.Run(w);
        paused = run.Paused();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(f.Report().FileName(), author);
        EXPECT_EQ(MemoText(qobject_cast<TfrxMemoView*>(f.Report().FindObject("Memo1"))), u"Tekst autora");
        testsupport::SaveShot(testsupport::WindowShot(w), "after_the_run.png");
        // The author moves Memo1 (selected again) on its page and saves.
        QTabBar* tabs = w.PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        clickNode("Memo1");
        ASSERT_EQ(w.SelectedObjects().size(), 1u);
        testsupport::ActivateAsAUser(w);
        w.ScrollBox()->setFocus();
        testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
        testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w.Modified());
    });
    EXPECT_TRUE(paused);
    QFile in(QString::fromStdString(detail));
    in.open(QIODevice::ReadOnly);
    EXPECT_TRUE(in.readAll() == detailBytes) << "the detail template was written over";
    TfrxReport saved;
    ASSERT_TRUE(saved.LoadFromFile(author));
    EXPECT_EQ(MemoText(qobject_cast<TfrxMemoView*>(saved.FindObject("Memo1"))), u"Tekst autora");
    EXPECT_GT(qobject_cast<TfrxMemoView*>(saved.FindObject("Memo1"))->Left(), 10) << "the author's move is not saved";
    frxPreviewFormClass() = previewClass;
}

// The author's template lies where the report's script may not write (a hidden folder): Ctrl+S
// while the run pauses is the author's save, not the script's, and writes it.
TEST(DesignerPausedCommands, CtrlSWhileARunPausesWritesWhereTheScriptMayNot)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    QDir().mkpath(QString::fromStdString(f.Temp.file(".szablony")));
    const std::string author = f.Temp.file(".szablony/autor.zu3");
    const TPausedLook authors = OpenAuthorsTemplate(f, author);
    f.Answers = {IDNO};
    bool paused = false;
    f.DesignModally([&](TfrxDesignerForm& w) {
        TPausedDebugRun run(f.Report(), kPausedBreakLine);
        run.WhilePaused = [&](TfrxDesignerForm& window) {
            ASSERT_TRUE(GiveTheEditorTheKeys(window));
            testsupport::KeyToFocus(window, Qt::Key_Home, Qt::ControlModifier);
            testsupport::TypeToFocus(window, "{ ukryty }");
            testsupport::KeyToFocus(window, Qt::Key_Return);
            testsupport::KeyToFocus(window, Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(window.Modified());
            testsupport::KeyToFocus(window, Qt::Key_F9);
        };
        run.Run(w);
        paused = run.Paused();
    });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
    TfrxReport saved;
    ASSERT_TRUE(saved.LoadFromFile(author));
    plat::TStringList typed;
    typed.Add("{ ukryty }");
    ExpectAuthors(LookAt(saved), authors, typed.Text(), "the saved file");
    frxPreviewFormClass() = previewClass;
}
