// The objects-properties window: the editor of the selection's kind, common values, what is
// written back, and the position and size page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/preview/preview_options.h"
#include "auxreport/preview/prv_editors.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/font_dialog.h"
#include "preview_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class ObjectsProps : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        page = &AddPreparedPage(report, 2100, 2970);
        first = AddPreparedMemo(*page, "one", plat::TRect{100, 100, 200, 140});
        second = AddPreparedMemo(*page, "two", plat::TRect{100, 200, 200, 240});
        shape = AddPreparedObject(*page, "TprShapeObjRecVersion", plat::TRect{300, 100, 400, 140});
        report.CanUserEdit = true;
        panel = MakePanel(report, 814, 600);
        form = static_cast<TprPreviewObjectsPropsForm*>(panel->ObjectsPropsForm());
    }
    template <class T>
    T* Control(const char* name)
    {
        T* control = form->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    TprReport report;
    TprEndPage* page = nullptr;
    TprMemoObjRecVersion *first = nullptr, *second = nullptr;
    TprExObjRecVersion* shape = nullptr;
    std::unique_ptr<TprPreviewPanel> panel;
    TprPreviewObjectsPropsForm* form = nullptr;
};

} // namespace

TEST_F(ObjectsProps, FollowsTheSelectionsKind)
{
    EXPECT_EQ(form->Editor(), nullptr);
    EXPECT_EQ(form->windowTitle(), "");
    panel->SelectOnly(first);
    ASSERT_NE(form->Editor(), nullptr);
    EXPECT_EQ(form->Editor()->objectName(), "TprPrvMemoEditorForm");
    EXPECT_EQ(form->windowTitle(), "Properties selected object");
    EXPECT_EQ(Control<QPlainTextEdit>("Memo")->toPlainText(), "one");
    // The sizes page joins the editor's page control.
    EXPECT_EQ(form->Editor()->PC()->tabText(form->Editor()->PC()->count() - 1), "Sizes and position");
    panel->AddSelection(second);
    EXPECT_EQ(form->windowTitle(), "2 objects selected");
    EXPECT_FALSE(Control<QPlainTextEdit>("Memo")->isEnabled());
    // Mixed kinds: no editor, the sizes page alone.
    panel->AddSelection(shape);
    EXPECT_EQ(form->Editor(), nullptr);
    EXPECT_EQ(form->windowTitle(), "");
    panel->SelectOnly(shape);
    ASSERT_NE(form->Editor(), nullptr);
    EXPECT_EQ(form->Editor()->objectName(), "TprPrvShapeEditorForm");
    panel->ClearSelection();
    EXPECT_EQ(form->Editor(), nullptr);
    EXPECT_EQ(form->windowTitle(), "");
}

TEST_F(ObjectsProps, AppliesOnlyWhatIsCommonOrChanged)
{
    first->hAlign = TprMemoObjRecVersion::prhCenter;
    second->hAlign = TprMemoObjRecVersion::prhRight;
    first->WordWrap = true;
    panel->SelectOnly(first);
    panel->AddSelection(second);
    auto* wrap = Control<QCheckBox>("CBWordWrap");
    // Differing values: no radio button checked.
    EXPECT_EQ(Control<QGroupBox>("RGHorizontal")->findChild<QButtonGroup*>()->checkedId(), -1);
    EXPECT_EQ(wrap->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Control<QRadioButton>("RGVertical0")->isChecked());
    // Differing values stay as they are; a changed common value goes to both.
    Control<QRadioButton>("RGVertical2")->click();
    form->ApplyAll();
    EXPECT_EQ(first->hAlign, TprMemoObjRecVersion::prhCenter);
    EXPECT_EQ(second->hAlign, TprMemoObjRecVersion::prhRight);
    EXPECT_TRUE(first->WordWrap);
    EXPECT_FALSE(second->WordWrap);
    EXPECT_EQ(first->vAlign, TprMemoObjRecVersion::prvBottom);
    EXPECT_EQ(second->vAlign, TprMemoObjRecVersion::prvBottom);
    // A border style chosen for both.
    Control<QComboBox>("CBtStyle")->setCurrentIndex(2);
    Control<QCheckBox>("CBtBorder")->setCheckState(Qt::Checked);
    form->ApplyAll();
    EXPECT_TRUE(first->tBorder.Show && second->tBorder.Show);
    EXPECT_EQ(second->tBorder.Style, plat::gfx::psDot);

    // One object: its text is written too.
    panel->SelectOnly(first);
    Control<QPlainTextEdit>("Memo")->setPlainText("first line\nsecond line");
    form->ApplyAll();
    EXPECT_EQ(first->Memo.Lines, (std::vector<std::string>{"first line", "second line"}));
}

TEST_F(ObjectsProps, SizesPageInUnitsOfChoice)
{
    panel->SelectOnly(first);
    panel->AddSelection(second);
    EXPECT_EQ(form->ValueEdit(0)->text(), "100");
    EXPECT_EQ(form->ValueEdit(2)->text(), ""); // the tops differ
    form->SetCurrentUnits(1);
    EXPECT_EQ(form->ValueEdit(0)->text().toStdString(), plat::FormatFloat("0.00", 100 * 25.4 / 96));
    // A typed value in millimetres moves both objects; an unreadable one is left out.
    form->ValueEdit(0)->setText(QString::fromStdString(plat::FormatFloat("0.00", 10.0)));
    emit form->ValueEdit(0)->textEdited(form->ValueEdit(0)->text());
    form->ValueEdit(4)->setText("abc");
    emit form->ValueEdit(4)->textEdited("abc");
    form->ApplyAll();
    EXPECT_EQ(first->DrawRect.Left, 38);
    EXPECT_EQ(second->DrawRect.Left, 38);
    EXPECT_EQ(first->DrawRect.Width(), 100);
}

TEST_F(ObjectsProps, ImageEditorPastesAPictureIntoEverySelectedImage)
{
    auto* one = static_cast<TprImageObjRecVersion*>(
        AddPreparedObject(*page, "TprImageObjRecVersion", plat::TRect{100, 300, 200, 400}));
    auto* two = static_cast<TprImageObjRecVersion*>(
        AddPreparedObject(*page, "TprImageObjRecVersion", plat::TRect{300, 300, 400, 400}));
    panel->SelectOnly(one);
    ASSERT_NE(form->Editor(), nullptr);
    EXPECT_EQ(form->Editor()->objectName(), "TprPrvImageEditorForm");
    panel->AddSelection(two);
    EXPECT_TRUE(Control<QLabel>("iPicture")->isHidden());
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    Control<QPushButton>("bPaste")->click();
    EXPECT_FALSE(Control<QLabel>("iPicture")->isHidden());
    form->ApplyAll();
    EXPECT_EQ(one->Picture.Width(), 8);
    EXPECT_EQ(two->Picture.Height(), 6);
    // Without a new paste, applying leaves the pictures alone.
    one->Picture.Clear();
    form->ApplyAll();
    EXPECT_TRUE(one->Picture.Empty());
}

TEST_F(ObjectsProps, StyleListsShowDrawnStyles)
{
    // The picture of an item as an image, to tell styles apart.
    auto picture = [](QComboBox* list, int index) {
        return list->itemIcon(index).pixmap(list->iconSize()).toImage();
    };
    panel->SelectOnly(first);
    auto* border = Control<QComboBox>("CBlStyle");
    ASSERT_EQ(border->count(), 5);
    for (int i = 0; i < border->count(); ++i) {
        EXPECT_TRUE(border->itemText(i).isEmpty()) << i;
        EXPECT_FALSE(border->itemIcon(i).isNull()) << i;
    }
    EXPECT_NE(picture(border, 0), picture(border, 2)); // solid against dotted

    panel->SelectOnly(shape);
    auto* pen = Control<QComboBox>("EDPenStyle");
    auto* brush = Control<QComboBox>("EDBrushStyle");
    EXPECT_EQ(pen->itemText(1), "Dash");
    EXPECT_NE(picture(pen, 0), picture(pen, 1));
    EXPECT_EQ(picture(pen, 0), picture(pen, 6)); // InsideFrame draws as solid
    EXPECT_EQ(brush->itemText(7), "DiagCross");
    EXPECT_NE(picture(brush, 0), picture(brush, 1));
    EXPECT_NE(picture(brush, 6), picture(brush, 7));
}

TEST_F(ObjectsProps, MemoFontComesFromTheFontDialogForOneObject)
{
    first->Font().SetName("Times New Roman");
    first->Font().SetSize(10);
    first->Font().SetColor(plat::clRed);
    second->Font().SetName("Courier New");
    std::vector<QString> offered;
    bool accept = false;
    plat::SetFontDialogHook([&](QFont& font) {
        offered.push_back(font.family());
        font.setFamily("Arial");
        font.setPointSize(14);
        font.setBold(true);
        return accept;
    });
    panel->SelectOnly(first);
    auto* label = Control<QLabel>("LFont");
    EXPECT_EQ(label->text(), "Times New Roman, 10");
    EXPECT_EQ(Control<TvgrColorButton>("bFontColor")->SelectedColor(), plat::clRed);
    // Cancel changes nothing.
    Control<QPushButton>("bFont")->click();
    EXPECT_EQ(label->text(), "Times New Roman, 10");
    accept = true;
    Control<QPushButton>("bFont")->click();
    EXPECT_EQ(offered, (std::vector<QString>{"Times New Roman", "Times New Roman"}));
    EXPECT_EQ(label->text(), "Arial, 14");
    EXPECT_TRUE(label->font().bold());
    form->ApplyAll();
    EXPECT_EQ(first->Font().Name(), "Arial");
    EXPECT_EQ(first->Font().Size(), 14);
    EXPECT_TRUE(first->Font().Style().testFlag(plat::gfx::fsBold));
    EXPECT_EQ(first->Font().Color(), plat::clRed);

    // Several objects: no font to choose, and their fonts stay.
    panel->AddSelection(second);
    EXPECT_FALSE(Control<QPushButton>("bFont")->isEnabled());
    EXPECT_TRUE(label->text().isEmpty());
    form->ApplyAll();
    EXPECT_EQ(second->Font().Name(), "Courier New");
    plat::SetFontDialogHook(nullptr);
}

TEST_F(ObjectsProps, APickedFontColourShowsInTheSampleOfOneMemoOnly)
{
    first->Font().SetColor(plat::clRed);
    panel->SelectOnly(first);
    auto* color = Control<TvgrColorButton>("bFontColor");
    auto* label = Control<QLabel>("LFont");
    color->OnColorSelected(color, plat::clBlue);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), plat::ToQColor(plat::clBlue));
    // "Transparent" is no font colour: the button shows the font's again.
    color->SetSelectedColor(kvgrTransparent);
    color->OnColorSelected(color, kvgrTransparent);
    EXPECT_EQ(color->SelectedColor(), plat::clBlue);
    form->ApplyAll();
    EXPECT_EQ(first->Font().Color(), plat::clBlue);

    // Two memos: the sample stays empty and sunken whatever colour is picked.
    panel->AddSelection(second);
    color->OnColorSelected(color, plat::clGreen);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(label->frameShape(), QFrame::Panel);
    EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
}

TEST_F(ObjectsProps, TheFontColourButtonsOtherEntryAsksForAnyColour)
{
    first->Font().SetColor(plat::clRed);
    panel->SelectOnly(first);
    auto* button = Control<TvgrColorButton>("bFontColor");
    auto* label = Control<QLabel>("LFont");
    std::vector<plat::TColor> offered;
    bool confirm = false;
    plat::SetColorDialogHook([&](plat::TColor& color) {
        offered.push_back(color);
        color = static_cast<plat::TColor>(0x336699);
        return confirm;
    });
    // The button drops its palette down; a click on "Other..." asks for a colour.
    auto clickOther = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QPointer<TvgrColorPaletteForm> palette = button->Palette();
        EXPECT_TRUE(palette && palette->isVisible());
        if (palette)
            QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(10, 130));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return palette;
    };

    // Cancelled: the palette comes back and the font keeps its colour.
    QPointer<TvgrColorPaletteForm> palette = clickOther();
    ASSERT_EQ(offered.size(), 1u);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->isVisible());
    palette->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->ApplyAll();
    EXPECT_EQ(first->Font().Color(), plat::clRed);

    // Chosen: the sample and, once applied, the font take it.
    confirm = true;
    clickOther();
    plat::SetColorDialogHook(nullptr);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x99, 0x66, 0x33));
    form->ApplyAll();
    EXPECT_EQ(first->Font().Color(), static_cast<plat::TColor>(0x336699));
}
