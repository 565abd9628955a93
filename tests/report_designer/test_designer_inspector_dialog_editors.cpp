// The inspector's dialog editors driven as a user drives them: a bitmap and a string list of a
// small component edited through their rows' dialogs, and the connection dialog's "..." button
// asking the report's own connection editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "designer_dialogs_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/file_dialog.h"
#include "report/core/model/component.h"
#include "report/core/model/published_strings.h"
#include "report/designer/dialogs/conn_editor.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/dialogs/strings_editor.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// A component of the tests that publishes a bitmap and a string list (no report object of the
// library publishes a bitmap of its own).
class TInspectorGlyphHolder : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(plat::TBitmap* Glyph READ Glyph)
    Q_PROPERTY(report::TfrxPublishedStrings* Lines READ Lines)

public:
    explicit TInspectorGlyphHolder(plat::TComponent* owner) : TfrxComponent(owner) {}
    plat::TBitmap* Glyph() const { return glyph_.get(); }
    TfrxPublishedStrings* Lines() const { return lines_.get(); }

private:
    std::unique_ptr<plat::TBitmap> glyph_ = std::make_unique<plat::TBitmap>(4, 4);
    std::unique_ptr<TfrxPublishedStrings> lines_ = std::make_unique<TfrxPublishedStrings>();
};

class InspectorDialogEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        holder = new TInspectorGlyphHolder(t.page);
        holder->SetName("Holder1");
        holder->Lines()->Lines().Add("pierwszy");
        inspector = new TfrxObjectInspector(t.designer.get());
        t.designer->SelectedObjects() = {holder};
        inspector->SetSelectedObjects(&t.designer->SelectedObjects());
        inspector->OnModify = [this](TfrxObjectInspector*) { ++modified; };
        inspector->show();
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    }
    void TearDown() override { plat::SetFileDialogHook(nullptr); }

    int RowOf(const std::string& name)
    {
        const int row = inspector->RowIndexOf(name);
        EXPECT_GE(row, 0) << "no row " << name;
        return std::max(row, 0);
    }
    // The row clicked in its name column, then Enter in the value box (the row's dialog), once
    // the window is active again and the value box has the focus (a closed dialog gives the
    // activation back late on a loaded machine).
    void OpenRowDialog(const std::string& name)
    {
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
        QWidget* rows = inspector->findChild<QWidget*>("PB");
        auto* edit = inspector->findChild<QLineEdit*>("Edit1");
        const int h = inspector->RowHeight();
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, RowOf(name) * h + h / 2));
        (void)QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, 10000);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        testsupport::KeyToFocus(*inspector, Qt::Key_Return);
    }

    testsupport::TempDir dir;
    dialogtest::TDialogsReport t;
    TInspectorGlyphHolder* holder = nullptr;
    TfrxObjectInspector* inspector = nullptr; // owned by the designer
    int modified = 0;
};

} // namespace

TEST_F(InspectorDialogEditors, BitmapRowOpensThePictureEditorAndTakesThePictureOnOk)
{
    EXPECT_EQ(inspector->RowValue(RowOf("Glyph")), "(Picture)");
    QImage blue(6, 5, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    const std::string file = dir.file("niebieski.png");
    ASSERT_TRUE(blue.save(QString::fromStdString(file)));
    plat::SetFileDialogHook([file](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(file), {}}; });

    // Cancel keeps the bitmap; OK gives it the loaded picture.
    for (bool ok : {false, true}) {
        bool shown = false;
        AnswerNextModal("frxPictureEditorForm", [&](QWidget& window) {
            auto& form = static_cast<TfrxPictureEditorForm&>(window);
            shown = true;
            EXPECT_EQ(form.Picture().Width(), 4); // the editor starts from the bitmap
            ClickControl(form.LoadB);
            ClickControl(ok ? form.OkToolB : form.CancelToolB);
        });
        OpenRowDialog("Glyph");
        EXPECT_TRUE(shown);
        EXPECT_EQ(holder->Glyph()->Width(), ok ? 6 : 4);
        EXPECT_EQ(holder->Glyph()->Height(), ok ? 5 : 4);
    }
    EXPECT_EQ(holder->Glyph()->Image().pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(modified, 1);
}

TEST_F(InspectorDialogEditors, StringListRowOpensTheStringsEditorAndTakesTheLinesOnOk)
{
    EXPECT_EQ(inspector->RowValue(RowOf("Lines")), "(TStrings)");
    for (bool ok : {false, true}) {
        AnswerNextModal("frxStringsEditorForm", [&](QWidget& window) {
            auto& form = static_cast<TfrxStringsEditorForm&>(window);
            EXPECT_EQ(form.Memo->toPlainText(), "pierwszy");
            form.Memo->setPlainText("jeden\ndwa żółw");
            ClickControl(ok ? form.OkToolB : form.CancelToolB);
        });
        OpenRowDialog("Lines");
        ASSERT_EQ(holder->Lines()->Lines().Count(), ok ? 2 : 1);
    }
    EXPECT_EQ(holder->Lines()->Lines()[1], "dwa żółw");
    EXPECT_EQ(modified, 1);
}

// The "..." button asks the report's connection editor with the box's text; without one it
// does nothing.
TEST(DesignerInspectorConnections, ItemDialogButtonAsksTheReportsConnectionEditor)
{
    frxStartUpDesigner();
    dialogtest::TDialogsReport t;
    std::string asked;
    for (bool withEditor : {false, true}) {
        if (withEditor)
            t.report->OnEditConnection = [&](const std::string& text) {
                asked = text;
                return text + ";port=5433";
            };
        TfrxConnectionItemEdit item(t.designer.get());
        QString shown;
        AnswerNextModal("frxConnectionItemEdit", [&](QWidget&) {
            item.ConnE->setText("host=/tmp");
            ClickControl(item.ConnB);
            shown = item.ConnE->text();
            ClickControl(item.CancelB);
        });
        item.Execute();
        EXPECT_EQ(shown, withEditor ? "host=/tmp;port=5433" : "host=/tmp");
    }
    EXPECT_EQ(asked, "host=/tmp");
}

#include "test_designer_inspector_dialog_editors.moc"
