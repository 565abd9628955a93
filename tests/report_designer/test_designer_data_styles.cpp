// The style editor, driven through the event loop: styles added, renamed, coloured, given a font
// and a frame, deleted; style set files; the report's styles replaced on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "designer_data_fixture.h"
#include "designer_dialogs_fixture.h"
#include "platform/gui/font_dialog.h"
#include "platform/rtl/streams.h"
#include "report/core/model/styles.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"
#include "report/designer/dialogs/frame_editor.h"
#include "report/designer/dialogs/style_editor.h"
#include "report/designer/inspector/property_editor.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/tool_run.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

using TStyleNames = std::vector<std::string>;

TStyleNames StyleNodeNames(const QTreeWidget& tree)
{
    TStyleNames names;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        names.push_back(tree.topLevelItem(i)->text(0).toStdString());
    return names;
}

// The styles as their style-set file text.
std::string StyleSetText(TfrxStyles& styles)
{
    plat::TStringStream stream;
    styles.SaveToStream(stream);
    return stream.DataString();
}

void ClickStyleNode(QTreeWidget& tree, int index)
{
    QTreeWidgetItem* node = tree.topLevelItem(index);
    ASSERT_TRUE(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    QApplication::processEvents();
}

void TypeStyleName(QWidget& window, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit) << "no in-place editor";
    edit->selectAll();
    testsupport::TypeToFocus(window, text);
    testsupport::KeyToFocus(window, Qt::Key_Return);
}

QWidget* OpenStyleColorSelector()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "frxColorSelector" && widget->isVisible())
            return widget;
    return nullptr;
}

class StyleEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TfrxStyleItem* heading = t.report->Styles().Add();
        heading->SetName("Heading");
        heading->SetColor(0x00FFFF);
        heading->Font()->SetStyle(plat::gfx::TFontStyles(plat::gfx::fsBold));
        TfrxStyleItem* body = t.report->Styles().Add();
        body->SetName("Body");
        plat::SetFontDialogHook([](QFont& font) {
            font.setFamily("Times New Roman");
            font.setPointSize(16);
            return true;
        });
    }
    void TearDown() override
    {
        plat::SetFontDialogHook(nullptr);
    }

    dialogtest::TDialogsReport t;
    dialogtest::TDialogMessages boxes;
    datatest::TDialogFiles dialogFiles;
    std::deque<std::string>& files = dialogFiles.names;
};

} // namespace

TEST_F(StyleEditorTest, AddRenameLookAndOkReplaceTheReportsStyles)
{
    testsupport::SteadyCursor steady;
    TfrxStyleEditorForm form(t.designer.get());
    AnswerNextModal("frxStyleEditorForm", [&](QWidget& window) {
        QTreeWidget& tree = *form.StylesTV;
        EXPECT_EQ(window.windowTitle(), "Style Editor");
        EXPECT_EQ(StyleNodeNames(tree), TStyleNames({"Heading", "Body"}));
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
        const QImage heading = dialogtest::DialogShot(window, "styles_heading.png");

        // Add names the style and opens its name for editing.
        ClickControl(form.AddB);
        EXPECT_EQ(StyleNodeNames(tree), TStyleNames({"Heading", "Body", "Style1"}));
        TypeStyleName(window, "Footer");
        EXPECT_EQ(form.Styles().GetItems(2)->Name(), "Footer");
        // F2 with another style's name is refused.
        testsupport::KeyToFocus(window, Qt::Key_F2);
        TypeStyleName(window, "body");
        EXPECT_EQ(StyleNodeNames(tree), TStyleNames({"Heading", "Body", "Footer"}));
        EXPECT_EQ(boxes.texts.size(), 1u);

        // Colour from the palette, font from the font dialog, frame from the frame editor.
        ClickControl(form.ColorB);
        QWidget* selector = OpenStyleColorSelector();
        ASSERT_TRUE(selector);
        QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(14, 32));
        QApplication::processEvents();
        EXPECT_EQ(form.Styles().GetItems(2)->Color(), frxColorPalette()[8]);
        ClickControl(form.FontB);
        EXPECT_EQ(form.Styles().GetItems(2)->Font()->Name(), "Times New Roman");
        AnswerNextModal("frxFrameEditorForm", [](QWidget& frameWindow) {
            auto& editor = static_cast<TfrxFrameEditorForm&>(frameWindow);
            ClickControl(editor.AllB);
            ClickControl(editor.OkB);
        });
        ClickControl(form.FrameB);
        EXPECT_EQ(form.Styles().GetItems(2)->Frame()->Typ(), TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight |
                                                                  TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);
        const QImage footer = dialogtest::DialogShot(window, "styles.png");
        testsupport::SaveShot(footer, "styles.png");
        EXPECT_NE(footer, heading);

        // Keys the dialog does not handle leave it showing the same.
        tree.setFocus();
        const QImage before = testsupport::WindowShot(window);
        for (const testsupport::SweepKey& key : testsupport::HarmlessDialogKeys()) {
            testsupport::KeyToFocus(window, key.key, key.modifiers);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(testsupport::WindowShot(window), before) << key.key;
        }
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Tab}) {
            testsupport::KeyToFocus(window, key);
            EXPECT_TRUE(window.isVisible());
        }
        tree.setFocus();
        testsupport::KeyToFocus(window, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(form.Execute());
    ASSERT_EQ(t.report->Styles().Count(), 3);
    EXPECT_EQ(t.report->Styles()[2]->Name(), "Footer");
    EXPECT_EQ(StyleSetText(t.report->Styles()), StyleSetText(form.Styles()));
}

TEST_F(StyleEditorTest, DeletingAndCancelLeaveTheReportUntouched)
{
    const std::string before = StyleSetText(t.report->Styles());
    TfrxStyleEditorForm form(t.designer.get());
    AnswerNextModal("frxStyleEditorForm", [&](QWidget& window) {
        QTreeWidget& tree = *form.StylesTV;
        // The last one deleted: the new last one is selected.
        ClickStyleNode(tree, 1);
        ClickControl(form.DeleteB);
        EXPECT_EQ(StyleNodeNames(tree), TStyleNames{"Heading"});
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
        EXPECT_TRUE(form.ColorB->isEnabled());
        // The only one deleted: nothing selected, the look buttons disabled, the sample empty.
        ClickControl(form.DeleteB);
        EXPECT_TRUE(StyleNodeNames(tree).empty());
        EXPECT_FALSE(form.SelectedStyle());
        EXPECT_FALSE(form.ColorB->isEnabled());
        EXPECT_FALSE(form.FontB->isEnabled());
        EXPECT_FALSE(form.FrameB->isEnabled());
        ClickControl(form.ColorB);
        EXPECT_FALSE(OpenStyleColorSelector());
        const QImage empty = dialogtest::DialogShot(window, "styles_empty.png");
        const QImage sample = form.PaintBox1->grab().toImage();
        EXPECT_EQ(sample.pixelColor(sample.width() / 2, sample.height() / 2), QApplication::palette().color(QPalette::Base));
        testsupport::KeyToFocus(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(StyleSetText(t.report->Styles()), before);
}

TEST_F(StyleEditorTest, StyleSetFilesAreForcedToZs3AndCheckedBeforeLoading)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    const std::string chosen = t.settings.file("zestaw.xml");
    const std::string written = t.settings.file("zestaw.zs3");
    const std::string sheet = t.settings.file("wizstyle.zs3");
    const std::string damaged = t.settings.file("damaged.zs3");
    {
        QFile file(QString::fromStdString(sheet));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<stylesheet><style Name=\"Gray\"><item Name=\"Title\"/></style></stylesheet>\n");
        QFile bad(QString::fromStdString(damaged));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("<?xml version=\"1.0\"?>\n<style><item Name=");
    }
    const std::string original = StyleSetText(t.report->Styles());
    TfrxStyleEditorForm form(t.designer.get());
    AnswerNextModal("frxStyleEditorForm", [&](QWidget&) {
        files = {chosen};
        ClickControl(form.SaveB);
        files = {sheet, damaged};
        ClickControl(form.LoadB);
        ClickControl(form.LoadB);
        EXPECT_EQ(StyleNodeNames(*form.StylesTV), TStyleNames({"Heading", "Body"}));
        EXPECT_EQ(StyleSetText(form.Styles()), original);
        ClickControl(form.CancelToolB);
    });
    EXPECT_FALSE(form.Execute());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find(sheet), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[1].find(damaged), std::string::npos) << boxes.texts[1];
    EXPECT_FALSE(QFile::exists(QString::fromStdString(chosen)));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(written)));
    std::string lintErrors;
    EXPECT_EQ(datatest::XmllintCheck(written, lintErrors), 0) << lintErrors;

    // Read back into an editor without a report: the same set, and saved again alike.
    TfrxStyleEditorForm alone(nullptr);
    const std::string again = t.settings.file("again.zs3");
    AnswerNextModal("frxStyleEditorForm", [&](QWidget&) {
        EXPECT_TRUE(StyleNodeNames(*alone.StylesTV).empty());
        files = {written, again};
        ClickControl(alone.LoadB);
        EXPECT_EQ(StyleNodeNames(*alone.StylesTV), TStyleNames({"Heading", "Body"}));
        ClickControl(alone.SaveB);
        ClickControl(alone.OkToolB);
    });
    EXPECT_TRUE(alone.Execute());
    EXPECT_EQ(StyleSetText(alone.Styles()), original);
    QFile first(QString::fromStdString(written)), second(QString::fromStdString(again));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}
