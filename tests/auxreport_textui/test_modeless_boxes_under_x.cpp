// The boxes raised from the modeless windows of the designers and the text preview, under a real
// X server with openbox and a Polish keyboard (see xvfb_rerun.h), driven only through the X
// server (XTest, x_input.h) as a clerk's keyboard and mouse drive them: "Find in template" of the
// banded and of the text designer, the text preview's find dialog, the replace prompt, and the
// banded designer's text tool bar floated apart. Each box is answered with Enter, with Escape and
// with a click on its button; after each the window it was raised from is the active window
// again and the next keys reach its control, while the designer or preview under it keeps its
// objects and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "support/banded_template.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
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

// One modeless window with its box, as the clerk has it in front of the window under it.
struct TModelessBox {
    std::string name;          // names its screenshots
    QPointer<QWidget> under;   // the designer or the preview
    QPointer<QWidget> window;  // the modeless window the box is raised from
    QPointer<QWidget> control; // its control that has the keys once the box is answered
    // Gets the window ready for the answer numbered `n` (its edit given a text of its own).
    std::function<void(int n)> prepare = [](int) {};
    // Whether it is ready (by default: its control has the keys).
    std::function<bool()> ready;
    // Raises the box through the X server; the box's text begins with `text(n)`.
    std::function<void()> raise = [] { XPressKey("Return"); };
    std::function<std::string(int n)> text;
    // The box's button a click answers with.
    QMessageBox::StandardButton clicked = QMessageBox::Ok;
    // Whether the objects of the window under it are all there.
    std::function<bool()> intact;
};

// Counts the key presses the widget gets.
class TKeysHeard : public QObject {
public:
    explicit TKeysHeard(QWidget& widget) : widget_(&widget) { widget.installEventFilter(this); }
    ~TKeysHeard() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::KeyPress;
        return false;
    }

private:
    QPointer<QWidget> widget_;
};

// Ctrl+A and a text typed through the X server into the control that has the keys.
void RetypeEdit(const QString& text)
{
    XPressKey("a", true);
    XType(text);
}

// The edit the control types into, when it has one.
QLineEdit* EditOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo ? combo->lineEdit() : nullptr;
}

// Raises the box, answers it as `how` says (Enter, Escape, a click on its button) through the X
// server once it has the keyboard, and checks that the keys come back to the modeless window and
// reach its control, and that the window under it keeps its objects and its look.
void AnswerOneWay(TModelessBox& m, int n, const char* how)
{
    SCOPED_TRACE(how);
    const QString shot = QString::fromStdString(m.name + "_" + how);
    ASSERT_TRUE(m.window && m.under && m.control);
    m.prepare(n);
    const auto ready = [&] {
        return XHasTheKeys(*m.window) && (m.ready ? m.ready() : QApplication::focusWidget() == m.control);
    };
    ASSERT_TRUE(QTest::qWaitFor(ready, 10000))
        << "the window does not have the keys before the box; " << XWhereTheKeysAre();
    bool answered = false;
    QPointer<QMessageBox> shown;
    AnswerNextModalOf<QMessageBox>([&](QMessageBox& box) {
        shown = &box;
        EXPECT_EQ(box.text().toStdString().substr(0, m.text(n).size()), m.text(n)) << box.text().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return XKeyboardWindow() == XId(box); }, 10000))
            << "the box does not have the keyboard";
        EXPECT_TRUE(SaveShot(SteadyScreen(), shot + "_box.png"));
        const std::string key = how;
        if (key == "enter")
            XPressKey("Return");
        else if (key == "escape")
            XPressKey("Escape");
        else if (QAbstractButton* button = box.button(m.clicked))
            XClickAt(MiddleOf(*button));
        answered = true;
    });
    m.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered && (!shown || !shown->isVisible()); }, 30000))
        << "no box came, or it stayed";
    XMovePointer(kAwayFromWindows);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.window && XHasTheKeys(*m.window); }, 10000))
        << "the keys did not come back to the window the box was raised from; " << XWhereTheKeysAre();
    ASSERT_TRUE(m.under && m.window);
    const SteadyCursor steady;
    const QImage under = WindowShot(*m.under);
    // Keys through the X server: where they land is the X server's choice.
    TKeysHeard heard(*m.control);
    XPressKey("a", true);
    XType("ząb");
    XPressKey("BackSpace");
    XPressKey("Delete");
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.count >= 6; }, 10000))
        << "the control got " << heard.count << " of the 6 keys";
    if (QLineEdit* edit = EditOf(m.control)) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "zą"; }, 10000)) << edit->text().toStdString();
    }
    EXPECT_TRUE(SaveShot(SteadyScreen(), shot + "_typed.png"));
    ASSERT_TRUE(m.under && m.window);
    EXPECT_TRUE(m.under->isVisible()) << "the window under it closed";
    EXPECT_TRUE(m.intact()) << "the window under it lost objects";
    EXPECT_EQ(WindowShot(*m.under), under) << "the keys changed the window under it";
}

// Each of the three answers.
void AnswerEachWay(TModelessBox& m)
{
    int n = 0;
    for (const char* how : {"enter", "escape", "click"})
        AnswerOneWay(m, n++, how);
}

// The text an answer of number `n` searches for: a new one each time, as the font size box
// reports a refused text once.
QString Absent(int n)
{
    return QString("zzq") + QChar('a' + n);
}

// Clicks the component on the designer's page through the X server.
void ClickComponent(TprCustomDesignerPanel& panel, const TprDesignComponent* component)
{
    const QPoint middle = plat::ToQRect(panel.GetComponentRect(component)).center();
    XClickAt(panel.DesignerBox()->viewport()->mapToGlobal(middle));
}

// The designer's memo clicked and Ctrl+F: "Find in template" with the keys in its text to find.
// The designer shown at its place with the keys, and the memo clicked: true when it is selected.
bool ShowAndSelect(plat::TForm& designer, TprCustomDesignerPanel& panel, TprDesignComponent* memo)
{
    designer.SetBounds(60, 60, 900, 640);
    SettledBounds(designer);
    if (!WaitForTheKeys(designer)) {
        ADD_FAILURE() << "the designer does not get the keys";
        return false;
    }
    ClickComponent(panel, memo);
    if (!QTest::qWaitFor([&] { return panel.GetSelectedCount() == 1; }, 10000)) {
        ADD_FAILURE() << "the memo is not selected";
        return false;
    }
    return true;
}

TprTemplateFindForm* OpenFindInTemplate(plat::TForm& designer, TprCustomDesignerPanel& panel, TprDesignComponent* memo)
{
    if (!ShowAndSelect(designer, panel, memo))
        return nullptr;
    XPressKey("f", true);
    TprTemplateFindForm* find = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            find = panel.FindFormVisible() ? panel.FindForm() : nullptr;
            return find != nullptr;
        },
        10000);
    if (!find || !WaitForTheKeys(*find)) {
        ADD_FAILURE() << "Ctrl+F gives no find window with the keys";
        return nullptr;
    }
    return find;
}

// The banded designer on its template, as the report's design call makes it; its settings in a
// folder of its own.
struct TBandedDesigner {
    TBandedDesigner()
    {
        prSetIniFileName(dir.file("pr.ini"));
        report.SetScreenPixelsPerInch(96, 96);
        BuildBandedTemplate(report);
        report.DesignReport(false);
        form.reset(qobject_cast<TprDesignerForm*>(report.DesignerForm()));
        memo = report.GetPage(0)->Bands().GetItem(1)->Objects().GetItem(0);
    }
    ~TBandedDesigner()
    {
        form.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prSetIniFileName({});
    }
    TempDir dir;
    TprReport report;
    std::unique_ptr<TprDesignerForm> form;
    QPointer<TprObj> memo;
};

QWidget* FindTextBox(TprTemplateFindForm& find)
{
    return find.findChild<QComboBox*>("EDFindText");
}

// The banded designer with "Find in template".
void BandedDesignerFind()
{
    TBandedDesigner d;
    ASSERT_TRUE(d.form);
    TprDesignerPanel* panel = d.form->DesignerPanel();
    TprTemplateFindForm* find = OpenFindInTemplate(*d.form, *panel, d.memo);
    ASSERT_NE(find, nullptr);
    TModelessBox m;
    m.name = "banded_find";
    m.under = d.form.get();
    m.window = find;
    m.control = FindTextBox(*find);
    m.prepare = [](int n) { RetypeEdit(Absent(n)); };
    m.text = [](int) { return std::string("String not found in template"); };
    m.intact = [&] { return d.memo && panel->GetSelectedCount() == 1; };
    AnswerEachWay(m);
}

// The text designer with "Find in template", for a text not in the template or for Replace all,
// which asks before each replacement.
void TextDesignerFind(bool replace)
{
    TxDesignerHost host;
    BuildPolishTemplate(host.Report);
    host.Design();
    ASSERT_TRUE(host.Form);
    QPointer<QObject> memo = host.Report.FindComponent("Naglowek");
    TprTemplateFindForm* find =
        OpenFindInTemplate(*host.Form, *host.Panel(), qobject_cast<TprDesignComponent*>(memo.data()));
    ASSERT_NE(find, nullptr);
    TModelessBox m;
    m.name = replace ? "text_replace" : "text_find";
    m.under = host.Form.data();
    m.window = find;
    m.intact = [&] { return memo && host.Panel()->GetSelectedCount() == 1; };
    if (!replace) {
        m.control = FindTextBox(*find);
        m.prepare = [](int n) { RetypeEdit(Absent(n)); };
        m.text = [](int) { return std::string("String not found in template"); };
        AnswerEachWay(m);
        return;
    }
    // The memo's own text for its own text: the question comes, and the designer looks the same
    // whatever the answer.
    XType("Biurko");
    XClickAt(MiddleOf(*find->findChild<QComboBox*>("EDReplaceText")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == find->findChild<QComboBox*>("EDReplaceText"); }, 10000));
    XType("Biurko");
    // Replace all clicked on the parameters page: the found list shows, and the keys are its own
    // while the question waits and after it.
    auto* pages = find->findChild<QTabWidget*>("PageControl");
    QPushButton* replaceAll = find->findChild<QPushButton*>("bReplaceAll");
    m.control = find->findChild<QWidget*>("Grid");
    m.prepare = [pages](int) {
        if (pages->currentIndex() != 0)
            XClickAt(pages->tabBar()->mapToGlobal(pages->tabBar()->tabRect(0).center()));
    };
    m.ready = [pages, replaceAll] { return pages->currentIndex() == 0 && replaceAll->isVisible(); };
    m.raise = [replaceAll] { XClickAt(MiddleOf(*replaceAll)); };
    m.text = [](int) { return std::string("Replace text [Biurko]\r\nwith text [Biurko]?"); };
    m.clicked = QMessageBox::No;
    AnswerEachWay(m);
}

// The text preview's find dialog.
void TextPreviewFind()
{
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprTxReport report;
    FillPolishReport(report);
    report.PreviewPreparedReport(false);
    QPointer<TprTxPreviewForm> form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->SetBounds(60, 60, 700, 520);
    SettledBounds(*form);
    ASSERT_TRUE(WaitForTheKeys(*form));
    XPressKey("f", true);
    TprPreviewFindForm* find = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            find = form->Preview()->FindForm();
            return find && find->isVisible();
        },
        10000);
    ASSERT_TRUE(find && WaitForTheKeys(*find));
    TModelessBox m;
    m.name = "preview_find";
    m.under = form.data();
    m.window = find;
    m.control = find->findChild<QLineEdit*>("EDText");
    m.prepare = [](int n) { RetypeEdit(Absent(n)); };
    m.text = [](int n) { return "Text \"" + Absent(n).toStdString() + "\" not found"; };
    m.intact = [&] { return form && form->isVisible(); };
    AnswerEachWay(m);
    // Escape is the find dialog's: it goes, and the preview stays.
    XPressKey("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find->isVisible(); }, 10000));
    EXPECT_TRUE(form && form->isVisible()) << "Escape closed the preview";
    if (form)
        form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prSetIniFileName({});
}

// The banded designer's text tool bar dragged off by its grip: a size that is no number, typed
// into its font size box, is refused in a box.
void FloatedTextTools()
{
    TBandedDesigner d;
    ASSERT_TRUE(d.form);
    TprDesignerPanel* panel = d.form->DesignerPanel();
    ASSERT_TRUE(ShowAndSelect(*d.form, *panel, d.memo));
    QToolBar* bar = d.form->ToolBarByName("tbText");
    ASSERT_NE(bar, nullptr);
    XDrag(bar->mapToGlobal(QPoint(2, bar->height() / 2)), QPoint(100, 760));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isWindow() && bar->isVisible(); }, 10000)) << "the bar did not float";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar, 10000));
    auto* size = bar->findChild<QComboBox*>("CBFontSize");
    XClickAt(MiddleOf(*size));
    ASSERT_TRUE(WaitForTheKeys(*bar));
    TModelessBox m;
    m.name = "floated_text_tools";
    m.under = d.form.get();
    m.window = bar;
    m.control = size;
    m.prepare = [](int n) { RetypeEdit(Absent(n)); };
    m.text = [](int n) { return "'" + Absent(n).toStdString() + "' is not a valid integer value"; };
    m.intact = [&] { return d.memo && panel->GetSelectedCount() == 1; };
    AnswerEachWay(m);
}

} // namespace

TEST(ModelessBoxesUnderX, EachBoxGivesTheKeysBackToTheWindowItWasRaisedFrom)
{
    if (!UnderX() || WindowManagerOfThisRun().empty())
        GTEST_SKIP() << "needs an X server with its window manager";
    if (!XInputAvailable())
        GTEST_SKIP() << "needs the X server's XTest";
    InitTextUiTests();
    prInitDesigner();
    const struct {
        const char* what;
        std::function<void()> run;
    } rows[] = {
        {"banded designer, Find in template", [] { BandedDesignerFind(); }},
        {"text designer, Find in template", [] { TextDesignerFind(false); }},
        {"text designer, the replace prompt", [] { TextDesignerFind(true); }},
        {"text preview, Find", [] { TextPreviewFind(); }},
        {"banded designer, the text tool bar floated", [] { FloatedTextTools(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.run();
    }
}

TEST(ModelessBoxesWindowManager, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    XDisplayOptions options;
    options.keyboardLayout = "pl";
    const XvfbRerun run = RerunUnderXvfb("ModelessBoxesUnderX.*", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
