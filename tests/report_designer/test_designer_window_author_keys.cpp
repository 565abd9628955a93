// Keys through the real designer window, shown modally as the register shows it: Escape in the
// inspector's editor cancels the edit and the designer stays; the window opens with the focus on
// the page; every key of the sweep over each part of the window leaves it alive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/goldens.h"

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
    QElapsedTimer shown;
    shown.start();
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (ran || QApplication::activeModalWidget() != &w)
            return;
        // A loaded machine may activate the window (and give it its focus) a while after it shows;
        // the steps run once it has (or after ten seconds, to fail rather than wait).
        if (!QApplication::focusWidget() && shown.elapsed() < 10000)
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
    testsupport::SaveShot(f.Shot(), shot);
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

namespace {

// The template of the dialog sweep: a group header, a master band with a text object, a system
// text and a picture.
void KeysDialogTemplate(TfrxReport& report)
{
    TfrxComponent* data = designertest::BuildGroupedPage(report)->Parent();
    auto* system = new TfrxSysMemoView(data);
    system->SetName("SysMemo1");
    system->SetBounds(200, 5, 150, 20);
    auto* picture = new TfrxPictureView(data);
    picture->SetName("Picture1");
    picture->SetBounds(400, 5, 50, 40);
}

// Opens a dialog of the designer the way the user does, sends every key but Enter and Escape to
// its focused widget (closing any window a key opens over it), then Escape: the dialog stayed
// up through every key, and the template is as it was.
void KeysSweepDialog(TDesignerWindowFixture& f, const std::string& name, const std::function<void(TfrxDesignerForm&)>& open)
{
    SCOPED_TRACE(name);
    TfrxDesignerForm& w = f.Window();
    const std::string before = KeysTemplate(f.Report());
    std::vector<KeysSweep> keys;
    for (const KeysSweep& k : KeysAll(true))
        if (k.key != Qt::Key_Return && k.key != Qt::Key_Escape)
            keys.push_back(k);
    QPointer<QWidget> dialog;
    int survived = 0;
    bool opened = false, done = false;
    QTimer nested;
    QObject::connect(&nested, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != dialog && modal != &w && dialog)
            modal->close();
    });
    nested.start(20);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (dialog || !modal || modal == &w || !modal->isVisible())
            return;
        driver.stop();
        dialog = modal;
        opened = true;
        for (const KeysSweep& k : keys) {
            testsupport::KeyToFocus(*modal, k.key, k.modifiers);
            if (!dialog || !modal->isVisible())
                return;
            ++survived;
        }
        testsupport::SaveShot(testsupport::WindowShot(*modal), QString::fromStdString("author_dialog_" + name + ".png"));
        testsupport::KeyToFocus(*modal, Qt::Key_Escape);
        done = true;
    });
    driver.start(10);
    open(w);
    driver.stop();
    QApplication::processEvents();
    EXPECT_TRUE(opened) << "no dialog opened";
    EXPECT_EQ(survived, static_cast<int>(keys.size()));
    EXPECT_TRUE(done);
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(KeysTemplate(f.Report()), before);
}

} // namespace

TEST(DesignerAuthorKeys, EveryKeyInEveryDesignerDialogLeavesItUpAndEscapeChangesNothing)
{
    TDesignerWindowFixture f;
    KeysDialogTemplate(f.Report());
    TfrxDesignerForm& w = f.Open();
    auto command = [](const char* action) {
        return [action](TfrxDesignerForm& window) { window.Action(action)->trigger(); };
    };
    auto editObject = [&f](const char* name) {
        return [&f, name](TfrxDesignerForm& window) {
            designertest::ClickObject(window, designertest::FindNamed(&f.Report(), name), QPoint(5, 3));
            window.Action("EditCmd")->trigger();
        };
    };
    auto inspectorRow = [&f](const char* object, const char* row) {
        return [&f, object, row](TfrxDesignerForm& window) {
            designertest::ClickObject(window, designertest::FindNamed(&f.Report(), object), QPoint(5, 3));
            designertest::DoubleClickInspectorRow(*window.Inspector(), 0, row);
        };
    };
    const std::pair<std::string, std::function<void(TfrxDesignerForm&)>> dialogs[] = {
        {"page_options", command("PageSettingsCmd")},
        {"report_data", command("ReportDataCmd")},
        {"variables", command("VariablesCmd")},
        {"styles", command("ReportStylesCmd")},
        {"report_options", command("ReportOptionsCmd")},
        {"designer_options", command("OptionsCmd")},
        {"about", command("AboutCmd")},
        {"new_item", command("NewItemCmd")},
        {"find", command("FindCmd")},
        {"memo", editObject("Memo1")},
        {"system_text", editObject("SysMemo1")},
        {"picture", editObject("Picture1")},
        {"data_band", editObject("MasterData1")},
        {"group", editObject("GroupHeader1")},
        {"frame", inspectorRow("Memo1", "Frame")},
        {"display_format", inspectorRow("Memo1", "DisplayFormat")},
        {"evaluate", [](TfrxDesignerForm& window) {
             designertest::ClickTab(window.PageTabs(), 0);
             testsupport::KeyToFocus(window, Qt::Key_F7, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, open] : dialogs) {
        KeysSweepDialog(f, name, open);
        designertest::ClickPageTab(w, "Page1");
    }
}

TEST(DesignerAuthorKeys, ABadNumberInPageOptionsIsToldInTheDesignersLanguage)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("strona.zu3")));
    TfrxDesignerForm& w = f.Open();
    bool stayed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == &w)
            return;
        driver.stop();
        auto* height = dialog->findChild<QLineEdit*>("HeightE");
        ASSERT_TRUE(height);
        designertest::ClickAt(height, QPoint(5, height->height() / 2));
        height->selectAll();
        testsupport::TypeToFocus(*dialog, "abc");
        testsupport::KeyToFocus(*dialog, Qt::Key_Return);
        stayed = dialog->isVisible();
        testsupport::KeyToFocus(*dialog, Qt::Key_Escape);
    });
    driver.start(10);
    w.Action("PageSettingsCmd")->trigger();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Invalid number in the field \"Height\".");
    EXPECT_FALSE(w.Modified());
}

TEST(DesignerAuthorKeys, CopyAndPasteKeysInTheInspectorOutsideItsEditBoxAreTheDesigners)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("schowek.zu3")));
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"));
    QApplication::clipboard()->clear();
    auto* objects = w.Inspector()->findChild<QComboBox*>("ObjectsCB");
    objects->setFocus();
    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Memo1")) << "the selected object was copied";
    // In the edit box the keys are the box's own.
    designertest::ClickInspectorRow(*w.Inspector(), 0, "Left");
    auto* edit = w.Inspector()->findChild<QLineEdit*>("Edit1");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), edit->text());
}

namespace author_keys_test {

std::vector<std::string>* qtWarnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (qtWarnings && type == QtWarningMsg)
        qtWarnings->push_back(text.toStdString());
}

} // namespace author_keys_test

// On a read-only row (the font) the edit box takes no cut or paste, and the designer's commands of
// those keys are not run from it either: nothing is pasted or cut, neither the row nor the page
// changes, and no key is taken for two commands.
TEST(DesignerAuthorKeys, CutAndPasteKeysInAReadOnlyValueDoNothing)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("tylko_odczyt.zu3")));
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"));
    testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(w.Action("PasteCmd")->isEnabled()) << "an object to paste";
    designertest::ClickInspectorRow(*w.Inspector(), 0, "Font");
    auto* edit = w.Inspector()->findChild<QLineEdit*>("Edit1");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ASSERT_TRUE(edit->isReadOnly());
    const QString value = edit->text();
    const size_t objects = w.Objects().size();
    const std::string placed = designertest::ObjectPlaces(f.Report());
    const QImage page = w.Workspace()->grab().toImage();
    std::vector<std::string> warnings;
    author_keys_test::qtWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(author_keys_test::KeepWarning);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_V, Qt::ControlModifier},
                                                              {Qt::Key_Insert, Qt::ShiftModifier},
                                                              {Qt::Key_X, Qt::ControlModifier},
                                                              {Qt::Key_Delete, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : keys)
        testsupport::KeyToFocus(w, key, modifiers);
    qInstallMessageHandler(previous);
    author_keys_test::qtWarnings = nullptr;
    EXPECT_EQ(warnings, std::vector<std::string>());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), value);
    EXPECT_EQ(w.Objects().size(), objects);
    EXPECT_EQ(designertest::ObjectPlaces(f.Report()), placed);
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(testsupport::DifferingPixels(page, w.Workspace()->grab().toImage()).count, 0);
    // On a row that takes text the keys paste into the box, by either key.
    designertest::ClickInspectorRow(*w.Inspector(), 0, "Left");
    ASSERT_FALSE(edit->isReadOnly());
    for (const auto& [key, modifiers] : {keys[0], keys[1]}) {
        QApplication::clipboard()->setText("12,5");
        edit->selectAll();
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_EQ(edit->text(), "12,5");
    }
}

// Found by the random run (seed 3): a press on a row of the inspector and the mouse dragged up
// out of the rows.
TEST(DesignerAuthorKeys, ADragFromTheInspectorsRowsOutOfThemLeavesItAlive)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("przeciagnij.zu3")));
    TfrxDesignerForm& w = f.Open();
    designertest::ClickObject(w, designertest::FindNamed(&f.Report(), "Memo1"));
    QWidget* rows = w.Inspector()->findChild<QWidget*>("PB");
    const int x = w.Inspector()->NameColumnWidth() + 40;
    QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(x, 30));
    for (const int y : {10, -10, -40, -200})
        QTest::mouseMove(rows, QPoint(x, y));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, QPoint(x, -200));
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Inspector()->RowName(1), "AllowExpressions");
}
