// The object inspector driven as a user drives it: rows clicked, values typed and confirmed with
// Enter, Up and Down, Escape, drop-down lists, Boolean check boxes, events, renaming and keys the
// window does not handle; pixels of the shown window checked after each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "designer_trees_fixture.h"
#include "support/focus_keys.h"
#include "support/stub_designer.h"
#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/messages.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

// A designer window standing in for the real one: it keeps the script and notes where the code
// editor's cursor was put.
class TInspectorWindowDesigner : public testsupport::TStubDesigner {
public:
    TInspectorWindowDesigner(TfrxReport* report, bool previewDesigner = false)
        : TStubDesigner(report, previewDesigner), lines(GetScriptLines()) {}
    int GetUnits() const override { return units; }
    void SetCurrentPage(TfrxPage* page) override
    {
        TStubDesigner::SetCurrentPage(page);
        codePageShown = page == nullptr;
    }
    void SetCodeCursor(int line, int column) override
    {
        codeLine = line;
        codeColumn = column;
    }

    plat::TStrings& lines;
    int units = 0;
    bool codePageShown = false;
    int codeLine = 0;
    int codeColumn = 0;
};

class InspectorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        designer = std::make_unique<TInspectorWindowDesigner>(data.report.get());
        inspector = new TfrxObjectInspector(designer.get());
        inspector->OnModify = [this](TfrxObjectInspector*) { ++modified; };
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
        TfrxObjectList all{data.title, data.name, data.header, data.data};
        inspector->SetObjects(all);
        Select({data.name});
        inspector->show();
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    }

    void TearDown() override { frxSetMessageBoxHook({}); }

    void Select(const TfrxObjectList& objects)
    {
        designer->SelectedObjects() = objects;
        inspector->SetSelectedObjects(&designer->SelectedObjects());
        QApplication::processEvents();
    }

    template <class T>
    T* Child(const char* name)
    {
        T* child = inspector->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }

    int RowOf(const std::string& name)
    {
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowName(i) == name)
                return i;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }

    // A click in the row's name column (or at x).
    void ClickRow(const std::string& name, int x = 20)
    {
        QWidget* pb = Child<QWidget>("PB");
        const int row = RowOf(name);
        QTest::mouseClick(pb, Qt::LeftButton, {}, QPoint(x, row * inspector->RowHeight() + inspector->RowHeight() / 2));
        QApplication::processEvents();
    }

    // The splitter between the name and value columns: the edit box starts 2 pixels right of it.
    int SplitterX() { return Edit()->x() - 2; }

    QLineEdit* Edit() { return Child<QLineEdit>("Edit1"); }

    void Type(const QString& text) { testsupport::TypeToFocus(*inspector, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        testsupport::KeyToFocus(*inspector, key, modifiers);
    }

    QImage RowsShot() { return Child<QWidget>("PB")->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    testsupport::SteadyCursor steady;
    designertest::TTreesReport data;
    std::unique_ptr<TInspectorWindowDesigner> designer;
    TfrxObjectInspector* inspector = nullptr; // owned by the designer
    std::vector<std::string> messages;
    int modified = 0;
};

TEST_F(InspectorWindow, OwnerMustBeADesigner)
{
    QWidget plain;
    EXPECT_THROW(
        {
            try {
                TfrxObjectInspector wrong(&plain);
            } catch (const plat::Exception& e) {
                EXPECT_STREQ(e.what(), "The Owner of the object inspector should be TfrxCustomDesigner");
                throw;
            }
        },
        plat::Exception);
    EXPECT_EQ(inspector->objectName(), "frxObjectInspector");
    for (const char* name : {"ObjectsCB", "Box", "PB", "Edit1", "EditBtn", "ComboBtn", "PropL", "DescrL"})
        EXPECT_TRUE(inspector->findChild<QWidget*>(name)) << name;
}

TEST_F(InspectorWindow, EmptySelectionShowsNoRowsOnEitherTab)
{
    Select({});
    EXPECT_EQ(inspector->RowCount(), 0);
    EXPECT_FALSE(Edit()->isVisible());
    inspector->SetTabIndex(1);
    EXPECT_EQ(inspector->RowCount(), 0);
    EXPECT_EQ(Child<QComboBox>("ObjectsCB")->currentIndex(), -1);
    QWidget* box = Child<QWidget>("Box");
    const QImage rows = box->grab().toImage();
    EXPECT_EQ(rows.pixelColor(rows.width() / 2, rows.height() / 2), QColor(Qt::white));
}

TEST_F(InspectorWindow, TabsSplitPropertiesFromEventsAndShowDescriptions)
{
    EXPECT_EQ(Child<QComboBox>("ObjectsCB")->currentText(), "CustomerName: TfrxMemoView");
    ASSERT_GT(inspector->RowCount(), 10);
    EXPECT_EQ(inspector->RowName(0), "Align");
    for (int i = 0; i < inspector->RowCount(); ++i)
        EXPECT_FALSE(inspector->RowName(i).starts_with("On")) << inspector->RowName(i);
    // The description of the class's own key wins over the plain one.
    frxGetResources().Add("propColor", "The colour of the object");
    frxGetResources().Add("propColor.TFont", "The colour of the text");
    ClickRow("Color");
    EXPECT_EQ(Child<QLabel>("PropL")->text(), "Color");
    EXPECT_EQ(Child<QLabel>("DescrL")->text(), "The colour of the object");
    ClickRow("Font", 5); // the expander
    ASSERT_EQ(inspector->RowName(RowOf("Font") + 2), "Color");
    inspector->SetItemIndex(RowOf("Font") + 2);
    EXPECT_EQ(Child<QLabel>("DescrL")->text(), "The colour of the text");
    ClickRow("Left");
    EXPECT_EQ(Child<QLabel>("DescrL")->text(), "The left position of the object");
    const QImage properties = testsupport::WindowShot(*inspector);
    EXPECT_TRUE(testsupport::SaveShot(properties, "inspector_properties.png"));

    QTabBar* tabs = inspector->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(inspector->TabIndex(), 1);
    std::vector<std::string> events;
    for (int i = 0; i < inspector->RowCount(); ++i)
        events.push_back(inspector->RowName(i));
    EXPECT_NE(std::find(events.begin(), events.end(), "OnBeforePrint"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "OnPreviewClick"), events.end());
    for (const std::string& name : events)
        EXPECT_TRUE(name.starts_with("On")) << name;
    const QImage eventsShot = testsupport::WindowShot(*inspector);
    EXPECT_NE(eventsShot, properties);
    EXPECT_TRUE(testsupport::SaveShot(eventsShot, "inspector_events.png"));
}

TEST_F(InspectorWindow, EventsTabIsRefusedWhileEditingPreparedPages)
{
    TInspectorWindowDesigner prepared(data.report.get(), true);
    auto* other = new TfrxObjectInspector(&prepared);
    prepared.SelectedObjects() = {data.name};
    other->SetSelectedObjects(&prepared.SelectedObjects());
    other->SetTabIndex(1);
    EXPECT_EQ(other->TabIndex(), 0);
    EXPECT_EQ(other->RowName(0), "Align");
}

TEST_F(InspectorWindow, EnterWritesTheTypedValueInTheDesignersUnit)
{
    ClickRow("Left");
    ASSERT_EQ(QApplication::focusWidget(), Edit());
    EXPECT_EQ(Edit()->text(), QString::fromStdString(inspector->RowValue(RowOf("Left"))));
    const QImage before = RowsShot();
    Type("1");
    Key(Qt::Key_Return);
    EXPECT_NEAR(data.name->Left(), 96 / 2.54, 1e-6);
    EXPECT_EQ(Edit()->text(), "1");
    EXPECT_EQ(Edit()->selectedText(), "1");
    EXPECT_GE(modified, 1);
    EXPECT_EQ(inspector->ItemIndex(), RowOf("Left"));
    EXPECT_EQ(RowsShot(), before); // the edited row shows its value in the edit box only
}

TEST_F(InspectorWindow, UpAndDownWriteThePendingTextAndMove)
{
    ClickRow("Top");
    const int top = inspector->ItemIndex();
    Type("2");
    Key(Qt::Key_Up);
    EXPECT_NEAR(data.name->Top(), 2 * 96 / 2.54, 1e-6);
    EXPECT_EQ(inspector->ItemIndex(), top - 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(inspector->ItemIndex(), top + 1);
    for (int i = 0; i < inspector->RowCount() + 3; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(inspector->ItemIndex(), inspector->RowCount() - 1);
    Key(Qt::Key_PageUp);
    EXPECT_LT(inspector->ItemIndex(), inspector->RowCount() - 1);
    for (int i = 0; i < inspector->RowCount(); ++i)
        Key(Qt::Key_Up);
    EXPECT_EQ(inspector->ItemIndex(), 0);
}

TEST_F(InspectorWindow, EscapeUndoesTheTyping)
{
    const double left = data.name->Left();
    ClickRow("Left");
    const QString shown = Edit()->text();
    Type("999");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Edit()->text(), shown);
    Key(Qt::Key_Down);
    EXPECT_EQ(data.name->Left(), left);
    EXPECT_TRUE(messages.empty());
}

TEST_F(InspectorWindow, RejectedValueShowsItsMessageAndKeepsTheOldOne)
{
    const double left = data.name->Left();
    ClickRow("Left");
    const QString shown = Edit()->text();
    Type("abc");
    Key(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("abc"), std::string::npos) << messages[0];
    EXPECT_EQ(data.name->Left(), left);
    EXPECT_EQ(Edit()->text(), shown);
    EXPECT_TRUE(inspector->isVisible());
}

TEST_F(InspectorWindow, RenamingGoesThroughTheCoreAndUpdatesTheComboEntry)
{
    ClickRow("Name");
    Type("Klient");
    Key(Qt::Key_Return);
    EXPECT_EQ(data.name->Name(), "Klient");
    QComboBox* combo = Child<QComboBox>("ObjectsCB");
    EXPECT_EQ(combo->currentText(), "Klient: TfrxMemoView");
    EXPECT_EQ(combo->findText("CustomerName: TfrxMemoView"), -1);

    Type("Title"); // the other memo's name
    Key(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(data.name->Name(), "Klient");
    EXPECT_EQ(Edit()->text(), "Klient");
    EXPECT_EQ(data.title->Name(), "Title");
}

TEST_F(InspectorWindow, RemembersThePropertyAcrossSelections)
{
    ClickRow("Top");
    Select({data.title});
    EXPECT_EQ(inspector->RowName(inspector->ItemIndex()), "Top");
    EXPECT_EQ(Child<QLabel>("PropL")->text(), "Top");
    Select({data.customers}); // a data set has no Top
    EXPECT_EQ(inspector->ItemIndex(), 0);
    Select({data.name});
    EXPECT_EQ(inspector->RowName(inspector->ItemIndex()), "Top");
}

TEST_F(InspectorWindow, ComboBoxChoiceSelectsTheObject)
{
    int changes = 0;
    inspector->OnSelectionChanged = [&](TfrxObjectInspector*) { ++changes; };
    QComboBox* combo = Child<QComboBox>("ObjectsCB");
    const int index = combo->findText("Title: TfrxMemoView");
    ASSERT_GE(index, 0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentIndex() != index && combo->currentIndex() < combo->count() - 1)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(designer->SelectedObjects().size(), 1u);
    EXPECT_EQ(designer->SelectedObjects()[0], data.title);
    EXPECT_GE(changes, 1);
}

TEST_F(InspectorWindow, BooleanCheckBoxTogglesWithoutSelectingTheRow)
{
    ClickRow("Left");
    const int selected = inspector->ItemIndex();
    const bool wrap = data.name->GetWordWrap();
    const QImage before = RowsShot();
    ClickRow("WordWrap", SplitterX() + 5);
    EXPECT_EQ(data.name->GetWordWrap(), !wrap);
    EXPECT_EQ(inspector->ItemIndex(), selected);
    const QImage after = RowsShot();
    const int y = RowOf("WordWrap") * inspector->RowHeight();
    bool changed = false;
    for (int x = SplitterX(); x < SplitterX() + inspector->RowHeight(); ++x)
        for (int dy = 0; dy < inspector->RowHeight(); ++dy)
            changed = changed || before.pixel(x, y + dy) != after.pixel(x, y + dy);
    EXPECT_TRUE(changed);
    ClickRow("WordWrap", SplitterX() + 5);
    EXPECT_EQ(data.name->GetWordWrap(), wrap);
    EXPECT_EQ(RowsShot(), before);
}

TEST_F(InspectorWindow, DropDownListChoosesAValueAndItsClosingClickDoesNotReopenIt)
{
    ClickRow("HAlign");
    QToolButton* button = Child<QToolButton>("ComboBtn");
    ASSERT_TRUE(button->isVisible());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    ASSERT_TRUE(list);
    QWidget* popup = list->window();
    EXPECT_EQ(popup->objectName(), "frxPopupForm");
    EXPECT_EQ(list->currentItem()->text(), Edit()->text());
    QImage shot = testsupport::WindowShot(*inspector);
    {
        QPainter painter(&shot);
        painter.drawImage(popup->geometry().topLeft() - inspector->geometry().topLeft(), popup->grab().toImage());
    }
    EXPECT_TRUE(testsupport::SaveShot(shot, "inspector_dropdown.png"));

    const QList<QListWidgetItem*> center = list->findItems("haCenter", Qt::MatchExactly);
    ASSERT_EQ(center.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(center[0]).center());
    QApplication::processEvents();
    EXPECT_EQ(data.name->GetHAlign(), TfrxCustomMemoView::haCenter);
    EXPECT_EQ(Edit()->text(), "haCenter");
    EXPECT_EQ(QApplication::focusWidget(), Edit());

    // A press right after a list closed only gives the focus back.
    QTest::mousePress(button, Qt::LeftButton);
    QApplication::processEvents();
    const bool withinRule = plat::GetTickCount() - frxPopupFormCloseTime() < 100;
    QTest::mouseRelease(button, Qt::LeftButton);
    QApplication::processEvents();
    if (withinRule) {
        EXPECT_EQ(QApplication::focusWidget(), Edit());
    }
    QApplication::processEvents();
    EXPECT_TRUE(inspector->isVisible());
}

TEST_F(InspectorWindow, EventHandlerStubInEachLanguage)
{
    for (const char* language : {"PascalScript", "C++Script", "BasicScript", "JScript"}) {
        SCOPED_TRACE(language);
        data.report->SetScriptLanguage(language);
        frxMakeEmptyScript(designer->lines, language);
        data.name->SetOnBeforePrint({});
        Select({data.name});
        inspector->SetTabIndex(1);
        inspector->SetItemIndex(RowOf("OnBeforePrint"));
        QTest::mouseDClick(Edit(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(data.name->OnBeforePrint(), "CustomerNameOnBeforePrint");
        EXPECT_EQ(Edit()->text(), "CustomerNameOnBeforePrint");
        EXPECT_TRUE(designer->codePageShown);
        EXPECT_EQ(designer->codeColumn, 3);
        ASSERT_GE(designer->codeLine, 3);
        EXPECT_NE(designer->lines[designer->codeLine - 3].find("CustomerNameOnBeforePrint"), std::string::npos);
        EXPECT_EQ(plat::Trim(designer->lines[designer->codeLine - 1]), "");
        EXPECT_GE(modified, 1);

        // A second double click goes to the handler that is there now: nothing changes.
        const int lines = designer->lines.Count();
        QTest::mouseDClick(Edit(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(designer->lines.Count(), lines);
        EXPECT_EQ(designer->codeColumn, 1);
        inspector->SetTabIndex(0);
    }
}

TEST_F(InspectorWindow, KeysItDoesNotHandleLeaveTheWindowAsItWas)
{
    int forwarded = 0;
    inspector->OnDesignerKeyDown = [&](int, Qt::KeyboardModifiers) { ++forwarded; };
    ClickRow("Left");
    const double left = data.name->Left();
    const QImage before = testsupport::WindowShot(*inspector);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}}) {
        Key(key, modifiers);
        EXPECT_TRUE(inspector->isVisible());
    }
    EXPECT_EQ(testsupport::WindowShot(*inspector), before);
    EXPECT_EQ(inspector->ItemIndex(), RowOf("Left"));
    Type("x");
    EXPECT_EQ(Edit()->text(), "x");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(data.name->Left(), left);
    EXPECT_GE(forwarded, 4);
}

TEST_F(InspectorWindow, DeactivationWritesThePendingEdit)
{
    ClickRow("Left");
    Type("3");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_NEAR(data.name->Left(), 3 * 96 / 2.54, 1e-6);
}

} // namespace
