// Keys through the real designer window, shown modally as the register shows it: Escape in the
// inspector's editor cancels the edit and the designer stays; the window opens with the focus on
// the page; every key of the sweep over each part of the window leaves it alive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/model/objects/memo_view.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// Shows the designer modally, as "Edycja wydruku" does, and runs the steps once it is up; the
// window is closed afterwards (answering No) if the steps left it open.
void KeysWhileModal(TDesignerWindowFixture& f, const std::function<void(TfrxDesignerForm&)>& steps)
{
    TfrxDesignerForm& w = f.Make();
    bool ran = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (ran || QApplication::activeModalWidget() != &w)
            return;
        ran = true;
        driver.stop();
        steps(w);
        if (w.isVisible()) {
            f.Answers.push_back(IDNO);
            w.Close();
        }
    });
    driver.start(10);
    w.ShowModal();
    EXPECT_TRUE(ran);
}

} // namespace

TEST(DesignerAuthorKeys, EscapeInTheInspectorCancelsTheEditAndTheDesignerStays)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("escape.zu3")));
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    const double left = memo->Left();
    bool stayed = false, cancelled = false, stayedElsewhere = true;
    KeysWhileModal(f, [&](TfrxDesignerForm& w) {
        // Opened with the focus on the page.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == w.Workspace() || w.Workspace()->isAncestorOf(focus) || focus == w.ScrollBox())
            << (focus ? focus->objectName().toStdString() : "none");
        designertest::ClickObject(w, memo);
        designertest::ClickInspectorRow(*w.Inspector(), 0, "Left");
        auto* edit = w.Inspector()->findChild<QLineEdit*>("Edit1");
        ASSERT_EQ(QApplication::focusWidget(), edit);
        testsupport::TypeToFocus(w, "7");
        testsupport::KeyToFocus(w, Qt::Key_Escape);
        cancelled = edit->text().toStdString() != "7" && memo->Left() == left;
        testsupport::KeyToFocus(w, Qt::Key_Escape);
        // A modal window that closes has its modal result set (it goes when the loop returns).
        stayed = w.ModalResult() == plat::mrNone && f.Boxes.empty() && QApplication::focusWidget() == edit;
        // Nowhere in the window does Escape close it: the font-name box, the page, the rows.
        for (QWidget* target : {static_cast<QWidget*>(w.findChild<QComboBox*>("FontNameCB")),
                                static_cast<QWidget*>(w.Workspace()), w.Inspector()->findChild<QWidget*>("PB")}) {
            target->setFocus();
            testsupport::KeyToFocus(w, Qt::Key_Escape);
            const bool kept = w.ModalResult() == plat::mrNone && f.Boxes.empty();
            EXPECT_TRUE(kept) << target->objectName().toStdString();
            stayedElsewhere = stayedElsewhere && kept;
        }
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(stayedElsewhere);
    EXPECT_DOUBLE_EQ(memo->Left(), left);
}

namespace {

struct KeysSweep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The key means nothing where it is sent: the template stays as it was.
    bool meaningless = false;
};

// Every letter and digit, the editing keys, the arrows alone and with Shift and Ctrl, F1 to F12,
// Escape, Enter and Tab.
std::vector<KeysSweep> KeysAll(bool lettersMeanNothing)
{
    std::vector<KeysSweep> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back({static_cast<Qt::Key>(k), Qt::NoModifier, lettersMeanNothing});
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back({static_cast<Qt::Key>(k), Qt::NoModifier, lettersMeanNothing});
    keys.push_back({Qt::Key_C, Qt::ControlModifier, true});
    keys.push_back({Qt::Key_A, Qt::ControlModifier, lettersMeanNothing});
    for (Qt::Key k : {Qt::Key_Z, Qt::Key_Y, Qt::Key_V, Qt::Key_X})
        keys.push_back({k, Qt::ControlModifier});
    keys.push_back({Qt::Key_Delete});
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                    Qt::KeyboardModifiers(Qt::ControlModifier)})
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            keys.push_back({k, m});
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        keys.push_back({static_cast<Qt::Key>(k), Qt::NoModifier,
                        k == Qt::Key_F1 || k == Qt::Key_F6 || k == Qt::Key_F10 || k == Qt::Key_F12});
    keys.push_back({Qt::Key_Escape, Qt::NoModifier, true});
    keys.push_back({Qt::Key_Return});
    keys.push_back({Qt::Key_Tab});
    return keys;
}

std::string KeysTemplate(TfrxReport& report)
{
    plat::TMemoryStream stream;
    report.SaveToStream(stream);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Closes every modal window a key opened over the designer (an editor, the search dialog),
// as a user would with Escape, and remembers their names.
class KeysModalCloser {
public:
    explicit KeysModalCloser(QWidget& designer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, &designer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &designer || !modal->isVisible())
                return;
            Opened.push_back(modal->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget() && QApplication::focusWidget()->window() == modal
                                ? QApplication::focusWidget()
                                : modal,
                            Qt::Key_Escape);
            if (modal->isVisible())
                modal->close();
        });
        timer_.start(20);
    }
    std::vector<std::string> Opened;

private:
    QTimer timer_;
};

// Gives the target the focus, then sends every key to whatever has the focus: the window stays
// alive and shown, and keys that mean nothing there leave the template as it was.
void KeysSweepOver(TDesignerWindowFixture& f, QWidget* target, bool lettersMeanNothing, const char* shot)
{
    TfrxDesignerForm& w = f.Window();
    QPointer<TfrxDesignerForm> alive(&w);
    KeysModalCloser closer(w);
    for (const KeysSweep& k : KeysAll(lettersMeanNothing)) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString() + " on " + target->objectName().toStdString());
        if (target->isVisible())
            target->setFocus();
        const std::string before = KeysTemplate(f.Report());
        testsupport::KeyToFocus(w, k.key, k.modifiers);
        QApplication::processEvents();
        ASSERT_TRUE(alive);
        ASSERT_TRUE(w.isVisible());
        if (k.meaningless) {
            EXPECT_EQ(KeysTemplate(f.Report()), before);
        }
        if (!w.Inspector()->isVisible())
            w.Action("InspectorTBCmd")->trigger();
    }
    testsupport::SaveShot(f.Shot(), designertest::WindowShotFolder(), shot);
}

} // namespace

TEST(DesignerAuthorKeys, EveryKeyOverEveryPartOfTheWindowLeavesItAlive)
{
    struct Target {
        const char* name;
        bool lettersMeanNothing;
        std::function<QWidget*(TfrxDesignerForm&, TDesignerWindowFixture&)> focus;
    };
    const Target targets[] = {
        {"workspace", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture& f) -> QWidget* {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"));
             return w.Workspace();
         }},
        {"inspector edit", false,
         [](TfrxDesignerForm& w, TDesignerWindowFixture& f) -> QWidget* {
             designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"));
             designertest::ClickInspectorRow(*w.Inspector(), 0, "Left");
             return QApplication::focusWidget();
         }},
        {"inspector rows", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* { return w.Inspector()->findChild<QWidget*>("PB"); }},
        {"code editor", false,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             designertest::ClickTab(w.PageTabs(), 0);
             return w.CodeEditor();
         }},
        {"watches", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             designertest::ClickTab(w.PageTabs(), 0);
             return w.findChild<QWidget*>("WatchLB");
         }},
        {"report tree", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             return w.findChild<TfrxReportTreeForm*>("frxReportTreeForm")->Tree;
         }},
        {"data tree", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             return w.findChild<TfrxDataTreeForm*>("frxDataTreeForm")->DataTree;
         }},
        {"variables tree", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             auto* tree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
             designertest::ClickTab(tree->PageTabs(), TfrxDataTreeForm::pgVariables);
             return tree->VariablesTree;
         }},
        {"functions tree", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             auto* tree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
             designertest::ClickTab(tree->PageTabs(), TfrxDataTreeForm::pgFunctions);
             return tree->FunctionsTree;
         }},
        {"classes tree", true,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* {
             auto* tree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
             designertest::ClickTab(tree->PageTabs(), TfrxDataTreeForm::pgClasses);
             return tree->ClassesTree;
         }},
        {"font name box", false,
         [](TfrxDesignerForm& w, TDesignerWindowFixture&) -> QWidget* { return w.findChild<QComboBox*>("FontNameCB"); }},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        TDesignerWindowFixture f;
        ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("klawisze.zu3")));
        f.Open();
        QWidget* target = t.focus(f.Window(), f);
        ASSERT_TRUE(target);
        KeysSweepOver(f, target, t.lettersMeanNothing, (std::string("author_keys_") + t.name + ".png").c_str());
        f.CloseWindow();
    }
}
