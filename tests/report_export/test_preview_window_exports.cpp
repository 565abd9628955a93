// The preview window's exports as a user makes them from its export menu, one after the other:
// each export reports its own failure and nothing of the exports before it; and its zoom box
// opened and chosen from with the mouse.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QImage>
#include <QPointer>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "platform/gui/file_dialog.h"
#include "platform/rtl/strings.h"
#include "report/core/controls/combo_box.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/xml/xml_export.h"
#include "preview_exports.h"
#include "support/monkey.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

class PreviewWindowExports : public ::testing::Test, public exportfixture::TPreviewWithExports {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(HasFailure());
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            boxes.push_back(text);
            return IDOK;
        });
        form->resize(800, 600);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { frxSetMessageBoxHook(nullptr); }

    // Chooses the filter's item in the window's export menu, the filter writing `file` without its
    // dialog.
    void ExportWith(TfrxCustomExportFilter& filter, const std::string& file)
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(file);
        ChooseExport(filter);
    }

    std::vector<std::string> boxes;
    testsupport::TempDir dir;
};

// The lines of a message that name a file of the folder.
int FilesNamed(const std::string& message, const std::string& folder)
{
    int n = 0;
    for (size_t at = message.find(folder); at != std::string::npos; at = message.find(folder, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(PreviewWindowExports, EachExportReportsOnlyItsOwnFailure)
{
    // Files that cannot be written: names taken by folders (the finished file cannot replace one)
    // and a file in a folder that does not exist.
    const auto taken = [this](const std::string& name) {
        std::filesystem::create_directories(dir.file(name));
        return dir.file(name);
    };
    const std::string missing = dir.file("brak") + "/";
    ExportWith(*pdf, taken("a.pdf"));
    ExportWith(*rtf, missing + "b.rtf");
    ExportWith(*xml, taken("c.xls"));
    ExportWith(*text, taken("d.txt"));
    ASSERT_EQ(boxes.size(), 4u);
    for (const std::string& box : boxes)
        EXPECT_EQ(FilesNamed(box, dir.path()), 1) << box;
    ExportWith(*pdf, dir.file("dobry.pdf"));
    EXPECT_EQ(boxes.size(), 4u) << boxes.back();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("dobry.pdf")));
    // The last failure's box lists its own file, and only that.
    ExportWith(*text, taken("e.txt"));
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(FilesNamed(boxes.back(), dir.path()), 1) << boxes.back();
    EXPECT_NE(boxes.back().find("e.txt"), std::string::npos) << boxes.back();
}

TEST_F(PreviewWindowExports, AClickOnTheZoomBoxArrowOpensItsListAndAClickOnAnItemZooms)
{
    // The clicks go to the windows as the window system sends them, so an open list gets the
    // release of the press that opened it.
    TfrxComboBox* box = form->ZoomCB;
    QWindow* window = form->windowHandle();
    const QPoint arrow = form->mapFromGlobal(box->mapToGlobal(QPoint(box->width() - box->ButtonWidth() / 2 - 2,
                                                                     box->height() / 2)));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, arrow);
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the click closed the list it opened";
    const int fifty = box->findText("50%");
    ASSERT_GE(fifty, 0);
    QWindow* popup = list->window()->windowHandle();
    ASSERT_NE(popup, nullptr);
    const QRect item = list->visualRect(list->model()->index(fifty, 0));
    const QPoint at = list->window()->mapFromGlobal(list->viewport()->mapToGlobal(item.center()));
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_DOUBLE_EQ(form->Preview()->Zoom(), 0.5);
    EXPECT_EQ(box->currentText(), "50%");
    // A second click on the arrow opens the list again, a third closes it with nothing chosen.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, arrow);
    QApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, arrow);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_DOUBLE_EQ(form->Preview()->Zoom(), 0.5);
}

// A seeded random run of keys, clicks and drags over the window (the zoom box's list, the export
// menu and the tool bar included; the dialogs they open are closed again): after each the window
// is there, and when shown it names the one page it shows and shows it. VUSKAN_MONKEY_SECONDS
// makes the run that long, VUSKAN_MONKEY_SEED replays a run.
TEST_F(PreviewWindowExports, ARandomRunOfKeysClicksAndDragsLeavesTheWindowShowingItsPage)
{
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    const unsigned seed = testsupport::MonkeySeed(62);
    QPointer<TfrxPreviewForm> window(form.get());
    testsupport::Monkey monkey(seed, [&](int step) {
        EXPECT_TRUE(window) << "seed " << seed << ", step " << step;
        if (!window)
            return false;
        if (window->isVisible() && !window->Preview()->Running()) {
            EXPECT_EQ(window->Preview()->PageTotal(), 1) << "seed " << seed << ", step " << step;
        }
        return !HasFailure();
    });
    const int steps = monkey.Run(*form, 400, [this] {
        form->Show();
        return form.get();
    });
    plat::SetFileDialogHook(nullptr);
    EXPECT_GE(steps, 400) << "seed " << seed;
    // Shown again at 100 %, the window draws its page: the page's own text is on the screen.
    form->Show();
    form->Preview()->SetZoom(1);
    QApplication::processEvents();
    const QImage shown = form->Preview()->Workspace()->viewport()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(ink, 50) << "seed " << seed;
}
