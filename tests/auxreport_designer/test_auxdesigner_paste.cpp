// Pasting when the clipboard holds data without any format, as an X11 clipboard does once the
// program that copied has exited (no clipboard manager): Qt's own text boxes crash on it, the
// designer's text boxes paste nothing, and the designer's own paste commands find nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/designer/variables_editor.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"

using namespace auxreport;

namespace {

// What the clipboard gives once its owner has gone.
void EmptyClipboardData()
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->formats().isEmpty());
}

} // namespace

TEST(DesignerPaste, DataWithoutAFormatPastesNothingAnywhere)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    dsgtest::Messages messages;
    TprDesignerPanel* panel = host.Panel();
    TprBand* summary = host.Report.GetPage(0)->Bands().GetItem(1);
    TprObj* memo = summary->Objects().GetItem(0);
    EmptyClipboardData();

    // The design box: Ctrl+V and Shift+Insert with a band selected paste no object.
    panel->SelectOnly(summary);
    panel->DesignerBox()->setFocus();
    host.Key(Qt::Key_V, Qt::ControlModifier);
    host.Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(summary->Objects().Count(), 2);
    EXPECT_FALSE(host.Report.TemplateModified());

    // The in-place editor of a memo.
    panel->SelectOnly(memo);
    panel->DesignerBox()->setFocus();
    host.Key(Qt::Key_Return, Qt::ControlModifier);
    auto* inplace = qobject_cast<QPlainTextEdit*>(panel->DesignerBox()->InplaceEditor());
    ASSERT_NE(inplace, nullptr);
    inplace->setFocus();
    host.Key(Qt::Key_V, Qt::ControlModifier);
    host.Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(inplace->toPlainText(), "Nazwa");
    host.Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(panel->IsInplaceEditing());

    // The memo editor of the properties window.
    panel->DesignerBox()->setFocus();
    host.Key(Qt::Key_Return, Qt::AltModifier);
    TprObjectsPropsForm* props = panel->ObjectsPropsForm();
    ASSERT_TRUE(props->isVisible());
    auto* text = props->findChild<QPlainTextEdit*>("Memo");
    ASSERT_NE(text, nullptr);
    text->setFocus();
    testsupport::KeyToFocus(*props, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Nazwa");
    EXPECT_TRUE(props->isVisible());
    // A line edit (Qt's own paste takes the text, which is empty).
    QLineEdit* line = props->findChild<QLineEdit*>();
    if (line) {
        const QString before = line->text();
        line->setFocus();
        testsupport::KeyToFocus(*props, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(line->text(), before);
    }
    EXPECT_TRUE(messages.Texts.empty()) << messages.Texts.front();
    EXPECT_TRUE(host.Form->isVisible());

    // The variables window's paste finds no variables.
    TprFormPtr<TprVariablesEditorForm> variables = prCreateForm<TprVariablesEditorForm>();
    variables->SetReport(&host.Report, nullptr);
    variables->show();
    QApplication::setActiveWindow(variables.get());
    variables->LV()->setFocus();
    testsupport::KeyToFocus(*variables, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.Report.Variables()->Count(), 0);
    EXPECT_TRUE(variables->isVisible());
}
