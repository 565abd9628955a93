// A text object's font colour in the inspector: the font's Color is a colour, so the row under
// Font shows a colour name with its swatch, offers the list of colours and takes a typed name; a
// double click on the value asks for any colour through the colour dialog. Before, the font's
// colour was a plain number there ("255", no list, "clBlue" refused).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "designer_trees_fixture.h"
#include "platform/component/properties.h"
#include "platform/gui/color_dialog.h"
#include "report/core/model/objects/memo_view.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

class InspectorFontColor : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        data.name->Font()->SetColor(plat::clRed);
        designer = std::make_unique<designertest::TTreesDesigner>(data.report.get());
        inspector = new TfrxObjectInspector(designer.get());
        inspector->resize(300, 900);
        designer->SelectedObjects() = {data.name};
        inspector->SetSelectedObjects(&designer->SelectedObjects());
        inspector->show();
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    }

    int FontColorRowIndex()
    {
        int font = -1;
        for (int i = 0; i < inspector->RowCount(); ++i) {
            if (inspector->RowName(i) == "Font")
                font = i;
            else if (font >= 0 && inspector->RowName(i) == "Color")
                return i;
        }
        return -1;
    }

    QPoint RowPoint(int row, int x) { return {x, row * inspector->RowHeight() + inspector->RowHeight() / 2}; }

    int FontRowIndex()
    {
        int font = -1;
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowName(i) == "Font")
                font = i;
        return font;
    }

    // A click on the plus box of Font opens the font's own rows; the row of its colour, or -1.
    int OpenFontColorRow(QWidget* pb)
    {
        const int font = FontRowIndex();
        EXPECT_GE(font, 0);
        if (font < 0)
            return -1;
        QTest::mouseClick(pb, Qt::LeftButton, {}, RowPoint(font, 5));
        QApplication::processEvents();
        const int color = FontColorRowIndex();
        EXPECT_GT(color, font);
        return color;
    }

    testsupport::SteadyCursor steady;
    designertest::TTreesReport data;
    std::unique_ptr<designertest::TTreesDesigner> designer;
    TfrxObjectInspector* inspector = nullptr; // owned by the designer
};

} // namespace

TEST_F(InspectorFontColor, TheFontsColorIsATColorForEveryGraphicsObject)
{
    for (const QMetaObject* meta : {&plat::TFont::staticMetaObject, &plat::TPen::staticMetaObject,
                                    &plat::TBrush::staticMetaObject})
        EXPECT_EQ(plat::GetPropTypeName(meta, *plat::FindPropInfo(meta, "Color")), "TColor") << meta->className();
}

TEST_F(InspectorFontColor, TheRowUnderFontOffersTheColourEditor)
{
    QWidget* pb = inspector->findChild<QWidget*>("PB");
    ASSERT_TRUE(pb);
    // A click on the plus box opens the font's own rows.
    const int color = OpenFontColorRow(pb);
    ASSERT_GT(color, FontRowIndex());
    EXPECT_EQ(inspector->RowValue(color), "clRed");

    // The value is drawn with a red swatch at the start of the value column.
    const QImage rows = pb->grab().toImage().convertToFormat(QImage::Format_RGB32);
    testsupport::SaveShot(testsupport::WindowShot(*inspector), "inspector_font_color.png");
    const int splitter = inspector->findChild<QLineEdit*>("Edit1")->x() - 2;
    int red = 0;
    for (int x = splitter; x < splitter + inspector->RowHeight(); ++x)
        for (int dy = 0; dy < inspector->RowHeight(); ++dy)
            red += rows.pixelColor(x, color * inspector->RowHeight() + dy) == QColor(Qt::red);
    EXPECT_GT(red, 10);

    QTest::mouseClick(pb, Qt::LeftButton, {}, RowPoint(color, 40));
    QApplication::processEvents();
    ASSERT_EQ(inspector->ItemIndex(), color);
    auto* button = inspector->findChild<QToolButton*>("ComboBtn");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());

    // The list of colours drops down; Escape closes it and leaves the value.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->findItems("clBlue", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(list->currentItem()->text(), "clRed");
    QTest::keyClick(list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(data.name->Font()->Color(), plat::clRed);

    // Keys the row does not handle leave it as it is; a typed name is taken with Enter.
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}})
        testsupport::KeyToFocus(*inspector, key, modifiers);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(inspector->RowValue(color), "clRed");
    QLineEdit* edit = inspector->findChild<QLineEdit*>("Edit1");
    edit->setFocus();
    testsupport::KeyToFocus(*inspector, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(*inspector, "clBlue");
    testsupport::KeyToFocus(*inspector, Qt::Key_Return);
    EXPECT_EQ(data.name->Font()->Color(), plat::clBlue);
    EXPECT_EQ(inspector->RowValue(color), "clBlue");
}

TEST_F(InspectorFontColor, ADoubleClickOnTheColourValueAsksForAnyColour)
{
    QWidget* pb = inspector->findChild<QWidget*>("PB");
    ASSERT_TRUE(pb);
    const int color = OpenFontColorRow(pb);
    ASSERT_GT(color, FontRowIndex());
    std::vector<plat::TColor> offered;
    bool confirm = false;
    plat::SetColorDialogHook([&](plat::TColor& chosen) {
        offered.push_back(chosen);
        chosen = 0x336699;
        return confirm;
    });
    auto doubleClickValue = [&] {
        QTest::mouseClick(pb, Qt::LeftButton, {}, RowPoint(color, 40));
        QApplication::processEvents();
        ASSERT_EQ(inspector->ItemIndex(), color);
        QWidget* edit = inspector->findChild<QLineEdit*>("Edit1");
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
        QApplication::processEvents();
    };

    // Cancelled: the colour stays.
    doubleClickValue();
    ASSERT_EQ(offered.size(), 1u) << "one double click, one dialog";
    EXPECT_EQ(offered[0], plat::clRed) << "the dialog opens on the colour";
    EXPECT_EQ(data.name->Font()->Color(), plat::clRed);
    EXPECT_EQ(inspector->RowValue(color), "clRed");

    // Chosen: the object and the row take it.
    confirm = true;
    doubleClickValue();
    plat::SetColorDialogHook(nullptr);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(data.name->Font()->Color(), 0x336699);
    EXPECT_NE(inspector->RowValue(color), "clRed");
}
