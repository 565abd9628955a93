// The inspector following the selection cheaply: the lists of one object are pointed at the next
// object of its class, and only the rows whose look changed are painted again. What the screen
// shows must stay exactly what the inspector draws afresh, and every row must read its own
// object.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "designer_trees_fixture.h"
#include "platform/graphics/graphics_objects.h"
#include "report/core/model/objects/picture_view.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"
#include "support/stub_designer.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

class InspectorReuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        designer = std::make_unique<testsupport::TStubDesigner>(data.report.get(), false);
        picture = new TfrxPictureView(data.data);
        picture->SetName("Picture1");
        picture->SetBounds(300, 0, 50, 40);
        data.name->SetBounds(10, 0, 100, 20);
        data.title->SetBounds(96, 30, 90, 22);
        data.title->Font()->SetSize(14);
        inspector = new TfrxObjectInspector(designer.get());
        Select({data.name});
        inspector->show();
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    }

    void Select(const TfrxObjectList& objects)
    {
        designer->SelectedObjects() = objects;
        inspector->SetSelectedObjects(&designer->SelectedObjects());
        QApplication::processEvents();
    }

    int RowOf(const std::string& name) { return inspector->RowIndexOf(name); }

    // The window as the screen shows it (its back buffer) and as it is drawn afresh.
    QImage OnScreen()
    {
        QApplication::processEvents();
        return inspector->screen()->grabWindow(inspector->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage DrawnAfresh() { return inspector->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    testsupport::SteadyCursor steady;
    designertest::TTreesReport data;
    std::unique_ptr<testsupport::TStubDesigner> designer;
    TfrxPictureView* picture = nullptr;
    TfrxObjectInspector* inspector = nullptr; // owned by the designer
};

} // namespace

// Memo, memo, picture, memo, two memos, one memo again: each row reads the object selected.
TEST_F(InspectorReuse, EveryRowReadsTheObjectSelectedNow)
{
    struct Step {
        TfrxObjectList objects;
        const char* name;
        const char* left;
    };
    const Step steps[] = {
        {{data.title}, "Title", "2,54"}, {{picture}, "Picture1", "7,94"},
        {{data.name}, "CustomerName", "0,26"}, {{data.title, data.name}, "", "2,54"},
        {{data.title}, "Title", "2,54"},
    };
    for (const Step& step : steps) {
        Select(step.objects);
        SCOPED_TRACE(step.left);
        const int name = RowOf("Name");
        EXPECT_EQ(name >= 0 ? inspector->RowValue(name) : "", step.name);
        EXPECT_EQ(inspector->RowValue(RowOf("Left")), step.left);
    }
    // The memo's font rows read its own font.
    const int font = RowOf("Font");
    ASSERT_GE(font, 0);
    QWidget* rows = inspector->findChild<QWidget*>("PB");
    const int h = inspector->RowHeight();
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, font * h + h / 2));
    QApplication::processEvents();
    ASSERT_EQ(inspector->RowName(font + 4), "Size");
    EXPECT_EQ(inspector->RowValue(font + 4), "14");
    // Another memo: its own lists, no row left expanded.
    Select({data.name});
    EXPECT_EQ(inspector->RowName(RowOf("Font") + 1), "Frame");
    data.name->Font()->SetSize(9);
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, RowOf("Font") * h + h / 2));
    QApplication::processEvents();
    EXPECT_EQ(inspector->RowValue(RowOf("Font") + 4), "9");
}

// A property hidden after the lists were made is gone from the next selection of that class.
TEST_F(InspectorReuse, APropertyHiddenLaterHasNoRowAtTheNextSelection)
{
    ASSERT_GE(RowOf("TagStr"), 0);
    Select({data.title});
    frxHideProperties(&TfrxMemoView::staticMetaObject, "TagStr");
    Select({data.name});
    EXPECT_EQ(RowOf("TagStr"), -1);
}

// After every step the screen shows exactly what the inspector draws afresh: no row that changed
// was left out of a repaint, whatever changed it.
TEST_F(InspectorReuse, TheScreenAlwaysShowsWhatTheInspectorDrawsAfresh)
{
    QWidget* rows = inspector->findChild<QWidget*>("PB");
    const int h = inspector->RowHeight();
    const auto check = [&](const char* step) {
        // A paint already asked for may reach the screen a moment later (the window system
        // paces them): wait for it, boundedly. A row left out of a repaint never gets there.
        static_cast<void>(QTest::qWaitFor([&] { return OnScreen() == DrawnAfresh(); }, 5000));
        const QImage shown = OnScreen();
        EXPECT_EQ(shown, DrawnAfresh()) << step;
        EXPECT_TRUE(testsupport::SaveShot(shown, QString("inspector_reuse_%1.png").arg(step)));
    };
    check("first");
    inspector->SetItemIndex(RowOf("Left"));
    check("left");
    Select({data.title});
    check("title");
    Select({picture});
    check("picture");
    Select({data.name});
    check("memo");
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, RowOf("Left") * h + h / 2));
    auto* edit = inspector->findChild<QLineEdit*>("Edit1");
    (void)QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, 10000);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    testsupport::TypeToFocus(*inspector, "1");
    testsupport::KeyToFocus(*inspector, Qt::Key_Up);
    EXPECT_EQ(inspector->RowValue(RowOf("Left")), "1");
    check("typed");
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, RowOf("Font") * h + h / 2));
    check("expanded");
    Select({data.title, data.name});
    check("two");
    Select({});
    check("none");
    Select({data.name});
    inspector->SetTabIndex(1);
    check("events");
    inspector->SetTabIndex(0);
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageUp})
        testsupport::KeyToFocus(*inspector, key);
    check("scrolled");
    Select({data.title});
    check("scrolled_title");
}
