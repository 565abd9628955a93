// A picture object's picture changed through the inspector in the designer window: the page
// shows the new picture at once, and undo and redo bring back each picture from the designer's
// picture cache.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "designer_dialogs_fixture.h"
#include "designer_window_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "support/focus_keys.h"

using namespace report;

namespace {

std::string WriteFilledPng(const testsupport::TempDir& dir, const std::string& name, const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

// The pixels of the page shown in the workspace that are (nearly) of the colour.
int PicturesPixelsOf(QWidget& workspace, const QColor& colour)
{
    QApplication::processEvents();
    const QImage shot = workspace.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                     std::abs(c.blue() - colour.blue()) < 8;
        }
    return count;
}

// The designer window over a page with a red picture object, selected.
struct TPictureOnPage {
    TPictureOnPage()
    {
        auto* page = new TfrxReportPage(&f.Report());
        page->SetName("Page1");
        auto* band = new TfrxMasterData(page);
        band->SetName("MasterData1");
        band->SetBounds(0, 20, 700, 200);
        view = new TfrxPictureView(band);
        view->SetName("Picture1");
        view->SetBounds(20, 20, 160, 120);
        view->Picture()->LoadFromFile(WriteFilledPng(f.Temp, "czerwony.png", red));
        window = &f.Open();
        EXPECT_GT(PicturesPixelsOf(*window->Workspace(), red), 2000);
        window->SelectedObjects() = {view};
        window->NotifySelectionChanged(nullptr);
    }
    designertest::TDesignerWindowFixture f;
    const QColor red{220, 0, 0};
    const QColor blue{0, 0, 220};
    TfrxPictureView* view = nullptr;
    TfrxDesignerForm* window = nullptr;
};

} // namespace

TEST(DesignerInspectorPictures, ANewPictureIsShownAndUndoAndRedoBringEachBack)
{
    TPictureOnPage t;
    designertest::TDesignerWindowFixture& f = t.f;
    TfrxDesignerForm& window = *t.window;
    QWidget& workspace = *window.Workspace();
    const QColor red = t.red, blue = t.blue;
    TfrxObjectInspector& inspector = *window.Inspector();
    const int row = inspector.RowIndexOf("Picture");
    ASSERT_GE(row, 0);
    inspector.SetItemIndex(row);
    f.Files.push_back(WriteFilledPng(f.Temp, "niebieski.png", blue));
    bool answered = false;
    dialogtest::AnswerNextModal("frxPictureEditorForm", [&](QWidget& dialog) {
        auto& form = static_cast<TfrxPictureEditorForm&>(dialog);
        dialogtest::ClickControl(form.LoadB);
        dialogtest::ClickControl(form.OkToolB);
        answered = true;
    });
    inspector.findChild<QToolButton*>("EditBtn")->click();
    ASSERT_TRUE(answered);
    EXPECT_GT(PicturesPixelsOf(workspace, blue), 2000);
    EXPECT_EQ(PicturesPixelsOf(workspace, red), 0);
    EXPECT_TRUE(window.Modified());

    window.Undo();
    auto* undone = qobject_cast<TfrxPictureView*>(designertest::FindNamed(&f.Report(), "Picture1"));
    ASSERT_TRUE(undone);
    EXPECT_GT(PicturesPixelsOf(workspace, red), 2000);
    EXPECT_EQ(PicturesPixelsOf(workspace, blue), 0);
    window.Redo();
    EXPECT_GT(PicturesPixelsOf(workspace, blue), 2000);
    EXPECT_EQ(PicturesPixelsOf(workspace, red), 0);
}

// The picture object's own editor (a double click on it): OK puts the new picture on the page,
// as the designer is told of the change by its page.
TEST(DesignerInspectorPictures, ThePictureObjectsEditorShowsTheNewPicture)
{
    TPictureOnPage t;
    designertest::TDesignerWindowFixture& f = t.f;
    TfrxDesignerForm& window = *t.window;
    QWidget& workspace = *window.Workspace();
    const QColor red = t.red, blue = t.blue;
    TfrxPictureView* view = t.view;

    f.Files.push_back(WriteFilledPng(f.Temp, "niebieski.png", blue));
    dialogtest::AnswerNextModal("frxPictureEditorForm", [&](QWidget& dialog) {
        auto& form = static_cast<TfrxPictureEditorForm&>(dialog);
        dialogtest::ClickControl(form.LoadB);
        dialogtest::ClickControl(form.OkToolB);
    });
    const auto editor = frxGetComponentEditorRegistry().CreateEditor(view, &window, nullptr);
    ASSERT_TRUE(editor && editor->HasEditor());
    ASSERT_TRUE(editor->Edit());
    window.NotifyModified(window.Workspace());
    EXPECT_GT(PicturesPixelsOf(workspace, blue), 2000);
    EXPECT_EQ(PicturesPixelsOf(workspace, red), 0);
    window.Undo();
    EXPECT_GT(PicturesPixelsOf(workspace, red), 2000);
    window.Redo();
    EXPECT_GT(PicturesPixelsOf(workspace, blue), 2000);
}
