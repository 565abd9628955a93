// The usual drill-down: a template whose text object's preview click loads a detail template into
// the report (Report.LoadFromFile, with or without Report.ShowReport), opened in the designer as
// the register opens it (DesignReport, modal). The author moves an object, previews (Ctrl+P, the
// real modal preview), clicks the text object in the preview, closes the preview by Escape or by
// its close button (the window manager's close) and saves with Ctrl+S: the designer's caption
// names the author's template, the author's file gets the change, and the detail template is left
// byte for byte as it was. Whatever else the run changed of the report outside its template (the
// progress switches, engine and preview options, the drill-down state, the file name) is as it
// was before the Preview too. In each script language; the same again under Xvfb with openbox.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "report/core/model/objects/memo_view.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/workspace/scroll_box.h"
#include "report_designer/designer_window_fixture.h"
#include "script/fs_classes.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/open_previews.h"
#include "support/screens.h"
#include "support/second_reports.h"
#include "support/x_close.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designertest;

namespace {

// How the clerk closes the preview once the click's handler is over.
enum class TDrillClose { Escape, CloseButton };

const char* DrillCloseName(TDrillClose c) { return c == TDrillClose::Escape ? "Escape" : "close button"; }

QByteArray DrillFileBytes(const std::string& file)
{
    QFile in(QString::fromStdString(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The preview's text object clicked once the pages are shown and nothing of the report runs;
// again when the click missed (the preview was still laying its pages out); once the handler has
// set "Done" and the report is idle again, the preview is closed the way given. Every action is
// posted, so that the clerk goes on while a handler holds a nested loop.
class TDrillClerk {
public:
    TDrillClerk(TfrxReport& report, TDrillClose close, std::function<bool()> errorShown, QString shot)
        : report_(report), close_(close), errorShown_(std::move(errorShown)), shot_(std::move(shot))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(20);
    }
    bool Clicked() const { return clicks_ > 0; }
    bool Closed() const { return closed_; }
    // The handler ran to its end.
    bool HandlerDone() const { return handlerDone_; }

private:
    static bool Done() { return frxGlobalVariables().IndexOf("Done") >= 0; }
    bool Idle() const
    {
        return !report_.Preparing() && !report_.PreparationTimer().isActive() && report_.Script().Run.Depth == 0;
    }
    void Step()
    {
        if (closed_)
            return;
        if (!form_)
            form_ = dynamic_cast<TfrxPreviewForm*>(report_.PreviewForm());
        TfrxPreviewForm* form = form_.data();
        if (!form || !form->isVisible() || !Idle())
            return;
        // The handler's work is over, or it failed (the error was shown), or it never got anywhere
        // in 20 seconds: the preview goes.
        if (Done() || errorShown_() || (clicks_ > 0 && sinceFirstClick_.elapsed() > 20000)) {
            closed_ = true;
            handlerDone_ = Done();
            testsupport::SaveShot(form->grab().toImage(), shot_);
            if (close_ == TDrillClose::Escape) {
                QApplication::setActiveWindow(form);
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form, Qt::Key_Escape);
            } else if (!testsupport::XCloseByWindowManager(*form)) {
                form->windowHandle()->close(); // as the platform delivers the window manager's close
            }
            return;
        }
        if (clicks_ > 0 && sinceClick_.elapsed() < 2000)
            return;
        const QPoint at = testsupport::ClickableMemoPoint(*form);
        if (at.x() < 0)
            return;
        if (clicks_++ == 0)
            sinceFirstClick_.start();
        sinceClick_.start();
        QPointer<QWidget> viewport = form->Preview()->Workspace()->viewport();
        QTimer::singleShot(0, [viewport, at] {
            if (viewport)
                QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        });
    }

    TfrxReport& report_;
    TDrillClose close_;
    QTimer timer_;
    QPointer<TfrxPreviewForm> form_;
    std::function<bool()> errorShown_;
    QString shot_;
    QElapsedTimer sinceClick_, sinceFirstClick_;
    int clicks_ = 0;
    bool closed_ = false;
    bool handlerDone_ = false;
};

// The author's template: Page1 > MasterData1 (two rows) > Memo1, whose OnPreviewClick runs the
// lines given, then sets "Done".
void SaveDrillTemplate(const std::string& file, const std::string& language, std::vector<std::string> lines)
{
    lines.push_back("frxGlobalVariables[\"Done\"] = 1");
    TfrxReport report;
    testsupport::BuildListReport(report, "Wiersz [Line]", 2, language,
                                 testsupport::ProgramIn(language, "K", {{"Memo1OnPreviewClick", "TfrxComponent", lines}}, {}));
    qobject_cast<TfrxMemoView*>(report.FindObject("Memo1"))->SetOnPreviewClick("Memo1OnPreviewClick");
    report.SaveToFile(file);
}

// Everything of the report outside its template that a run may change, as text.
std::string OutsideTemplate(TfrxReport& r)
{
    TfrxEngineOptions& e = *r.EngineOptions();
    TfrxPreviewOptions& p = *r.PreviewOptions();
    return "FileName=" + r.FileName() + " DrillState=" + r.DrillState().Text() +
           " ShowProgress=" + std::to_string(r.ShowProgress()) + " OldStyleProgress=" + std::to_string(r.OldStyleProgress()) +
           " StoreInDFM=" + std::to_string(r.StoreInDFM()) + " MaxMemSize=" + std::to_string(e.MaxMemSize()) +
           " PrintIfEmpty=" + std::to_string(e.PrintIfEmpty()) + " SilentMode=" + std::to_string(e.NewSilentMode()) +
           " UseFileCache=" + std::to_string(e.UseFileCache()) + " TempDir=" + e.TempDir() +
           " Zoom=" + std::to_string(p.Zoom()) + " AllowEdit=" + std::to_string(p.AllowEdit()) +
           " Maximized=" + std::to_string(p.Maximized()) + " Modal=" + std::to_string(p.Modal()) +
           " MDIChild=" + std::to_string(p.MDIChild()) + " DestroyForms=" + std::to_string(e.DestroyForms()) +
           " Variables=" + std::to_string(r.Variables().Count()) +
           " ScriptGeneration=" + std::to_string(r.ScriptGeneration());
}

struct TDrillCase {
    std::string language;
    bool show;          // the handler shows the detail (Report.ShowReport)
    TDrillClose close;  // how the preview is closed
    std::vector<std::string> more; // what else the handler changes of the report before the load
    std::string What() const
    {
        std::string what = language + (show ? ", LoadFromFile and ShowReport" : ", LoadFromFile") + ", closed by " +
                           DrillCloseName(close);
        for (const std::string& line : more)
            what += ", " + line;
        return what;
    }
};

std::vector<TDrillCase> DrillCases()
{
    std::vector<TDrillCase> cases;
    for (const char* language : testsupport::kScriptLanguages)
        for (bool show : {false, true})
            for (TDrillClose close : {TDrillClose::Escape, TDrillClose::CloseButton})
                cases.push_back({language, show, close, {}});
    // What a template cannot set from its file, but its script can: kept as the program gave it.
    cases.push_back({"PascalScript", true, TDrillClose::Escape,
                     {"Report.ShowProgress = False", "Report.StoreInDFM = False", "Report.EngineOptions.MaxMemSize = 77",
                      "Report.EngineOptions.PrintIfEmpty = False", "Report.EngineOptions.SilentMode = True",
                      "Report.PreviewOptions.Zoom = 2", "Report.PreviewOptions.AllowEdit = False",
                      "Report.PreviewOptions.Maximized = False"}});
    // The old-style progress (with which the detail could not be shown from the handler).
    cases.push_back({"BasicScript", false, TDrillClose::CloseButton, {"Report.OldStyleProgress = True"}});
    return cases;
}

} // namespace

TEST(DesignerDrillDownSave, CtrlSAfterADrillDownPreviewWritesTheAuthorsTemplateAndLeavesTheDetailAsItWas)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    const std::vector<TDrillCase> cases = DrillCases();
    for (size_t index = 0; index < cases.size(); ++index) {
        const TDrillCase& c = cases[index];
        SCOPED_TRACE(c.What());
        TDesignerWindowFixture f;
        const std::string detail = f.Temp.file("szczegoly.zu3");
        testsupport::SaveListTemplate(detail, "Szczegół [Line]", 3, "PascalScript", "begin\nend.");
        const QByteArray detailBytes = DrillFileBytes(detail);
        std::vector<std::string> lines = c.more;
        lines.push_back("Report.LoadFromFile(\"" + detail + "\")");
        if (c.show)
            lines.push_back("Report.ShowReport()");
        const std::string author = f.Temp.file("wydruk.zu3");
        SaveDrillTemplate(author, c.language, lines);
        TfrxReport& report = f.Report();
        ASSERT_TRUE(report.LoadFromFile(author));
        f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
        f.Answers = {IDNO, IDNO};
        bool clicked = false, closed = false;
        std::string outsideBefore, outsideAfter, caption;
        f.DesignModally([&](TfrxDesignerForm& w) {
            // The author picks Memo1 in the report tree and moves it one step right.
            auto* tree = w.findChild<TfrxReportTreeForm*>();
            ASSERT_NE(tree, nullptr);
            const QList<QTreeWidgetItem*> nodes = tree->Tree->findItems("Memo1", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(nodes.size(), 1);
            tree->Tree->scrollToItem(nodes.front());
            QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, {}, tree->Tree->visualItemRect(nodes.front()).center());
            w.ScrollBox()->setFocus();
            testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
            const double left = qobject_cast<TfrxMemoView*>(report.FindObject("Memo1"))->Left();
            outsideBefore = OutsideTemplate(report);
            {
                TDrillClerk clerk(report, c.close, [&f] { return !f.Boxes.empty(); },
                                  QString("preview_after_the_click_%1.png").arg(index));
                testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
                clicked = clerk.Clicked();
                closed = clerk.Closed() && clerk.HandlerDone();
            }
            outsideAfter = OutsideTemplate(report);
            caption = w.windowTitle().toStdString();
            testsupport::SaveShot(testsupport::WindowShot(w), QString("designer_after_preview_%1.png").arg(index));
            testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
            TfrxReport saved;
            ASSERT_TRUE(saved.LoadFromFile(author));
            auto* memo = qobject_cast<TfrxMemoView*>(saved.FindObject("Memo1"));
            ASSERT_NE(memo, nullptr) << "the author's file holds no Memo1";
            EXPECT_DOUBLE_EQ(memo->Left(), left) << "the author's file lacks the author's move";
            EXPECT_EQ(MemoText(memo), u"Wiersz [Line]");
            EXPECT_FALSE(w.Modified());
        });
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
        EXPECT_NE(caption.find("wydruk.zu3"), std::string::npos) << caption;
        EXPECT_EQ(outsideAfter, outsideBefore);
        EXPECT_TRUE(DrillFileBytes(detail) == detailBytes) << "the detail template was written over";
        frxGlobalVariables().Clear();
    }
    frxPreviewFormClass() = previewClass;
}

// A clerk's day in the designer: the drill-down previewed and clicked again and again; the detail
// is shown each time (more times than reports may be shown from one another's scripts in a row),
// and the author's template is saved where the caption says.
TEST(DesignerDrillDownSave, TheDrillDownWorksAtEveryPreviewOfTheDesigner)
{
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    TDesignerWindowFixture f;
    const std::string detail = f.Temp.file("szczegoly.zu3");
    testsupport::SaveListTemplate(detail, "Szczegół [Line]", 3, "PascalScript", "begin\nend.");
    const QByteArray detailBytes = DrillFileBytes(detail);
    const std::string author = f.Temp.file("wydruk.zu3");
    SaveDrillTemplate(author, "PascalScript", {"Report.LoadFromFile(\"" + detail + "\")", "Report.ShowReport()"});
    ASSERT_TRUE(f.Report().LoadFromFile(author));
    f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    f.Answers = {IDNO};
    int shown = 0;
    f.DesignModally([&](TfrxDesignerForm& w) {
        for (int i = 0; i < 12; ++i) {
            TDrillClerk clerk(f.Report(), i % 2 ? TDrillClose::Escape : TDrillClose::CloseButton,
                              [&f] { return !f.Boxes.empty(); }, QString("preview_%1.png").arg(i));
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            shown += clerk.HandlerDone();
            frxGlobalVariables().Clear();
        }
    });
    EXPECT_EQ(shown, 12) << f.PreviewRuns << " runs; " << f.Report().Errors().Text();
    EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
    EXPECT_TRUE(DrillFileBytes(detail) == detailBytes);
    frxPreviewFormClass() = previewClass;
}

TEST(DesignerDrillDownSaveWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerDrillDownSave.*", 2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
