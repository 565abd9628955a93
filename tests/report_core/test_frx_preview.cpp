// The preview control: zoom and its floors, paging, text search with its highlight, saving and
// opening prepared reports (a damaged or missing file keeps the pages), page settings, editing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "platform/gui/file_dialog.h"
#include "platform/settings/registry.h"
#include "prepared_fixture.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/page_settings_form.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/preview/search_dialog.h"
#include "support/temp_dir.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

class PreviewTest : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        t.title->SetStoredText("Magazyn ŁÓDŹ");
        preview.resize(800, 600);
        preview.show();
    }
    void TearDown() override
    {
        frxPreviewModalHook() = nullptr;
        plat::SetFileDialogHook(nullptr);
        t.report.SetPreview(nullptr);
        PreparedTest::TearDown();
    }
    void Show(int rows, int rowsPerPage = 10)
    {
        t.Run(rows, rowsPerPage);
        t.report.SetPreview(&preview);
    }
    // The text of every page's objects, to compare page sets.
    std::string Pages()
    {
        std::string text;
        for (int i = 0; i < t.Pages().GetCount(); ++i)
            text += preparedtest::Describe(*t.Pages().GetPage(i)) + "\n";
        return text;
    }

    Template t;
    TfrxPreview preview;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(PreviewTest, ZoomFloorsAndModes)
{
    Show(30);
    preview.SetZoom(0.1);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.25);
    EXPECT_EQ(preview.ZoomMode(), TfrxPreviewOptions::zmDefault);
    preview.SetZoom(4.0);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 4.0);
    preview.SetZoom(0.35);
    preview.MouseWheelScroll(-120, false, true);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.3);
    preview.MouseWheelScroll(-120, false, true);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.3);
    preview.MouseWheelScroll(120, false, true);
    EXPECT_NEAR(preview.Zoom(), 0.4, 1e-9);

    // Whole page on a portrait page in a wide window takes the height rule.
    preview.resize(1200, 500);
    preview.SetZoomMode(TfrxPreviewOptions::zmWholePage);
    EXPECT_NEAR(preview.Zoom(), (preview.Workspace()->height() - 26) / 1123.0, 1e-9);
    preview.SetZoomMode(TfrxPreviewOptions::zmPageWidth);
    EXPECT_GT(preview.Zoom(), 1.0);
    // A landscape page in a tall window takes the width rule.
    for (int i = 0; i < preview.PageTotal(); ++i) {
        const auto page = t.Pages().GetPage(i);
        page->SetOrientation(TfrxReportPage::poLandscape);
        t.Pages().ModifyPage(i, page.get());
    }
    preview.resize(500, 1200);
    preview.SetZoomMode(TfrxPreviewOptions::zmWholePage);
    const int scrollBar = preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_NEAR(preview.Zoom(), (preview.Workspace()->width() - scrollBar - 26) / 1123.0, 1e-9);

    // Scrolling by the wheel: 20 pixels a notch.
    preview.SetZoom(1.0);
    const int before = preview.Workspace()->VertPosition();
    preview.MouseWheelScroll(-360, false, false);
    EXPECT_EQ(preview.Workspace()->VertPosition(), before + 20);
}

TEST_F(PreviewTest, PagingStaysWithinThePages)
{
    TfrxPreview empty;
    empty.GoToPage(1);
    EXPECT_EQ(empty.PageNo(), 0);

    Show(100);
    ASSERT_EQ(preview.PageTotal(), 10);
    int notified = 0;
    preview.OnPageChanged = [&](TfrxPreview&, int page) { notified = page; };
    for (auto [wanted, shown] : {std::pair{0, 1}, {-3, 1}, {999, 10}, {4, 4}}) {
        preview.GoToPage(wanted);
        EXPECT_EQ(preview.PageNo(), shown) << wanted;
        EXPECT_EQ(notified, shown);
    }
    // Keys: Ctrl+PgDn to the next page, End to the last, Home to the first.
    QTest::keyClick(&preview, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview.PageNo(), 5);
    QTest::keyClick(&preview, Qt::Key_End);
    EXPECT_EQ(preview.PageNo(), 10);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.PageNo(), 1);
    // Scrolling the view makes the page at its top current.
    preview.Workspace()->SetVertPosition(preview.Workspace()->PageList().Item(6).Top);
    EXPECT_EQ(preview.PageNo(), 7);

    // Deleting the last page moves to the new last one.
    preview.GoLast();
    preview.RemoveCurrentPage();
    EXPECT_EQ(preview.PageTotal(), 9);
    EXPECT_EQ(preview.PageNo(), 9);
    preview.InsertEmptyPage();
    EXPECT_EQ(preview.PageTotal(), 10);
}

TEST_F(PreviewTest, FindIgnoresCaseOfPolishLettersAndWalksTheMatches)
{
    Show(30);
    ASSERT_EQ(preview.PageTotal(), 3);
    // F3 before any search does nothing.
    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_FALSE(preview.Workspace()->Search().Found);

    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        search.TextE->setText("łódź");
        search.TopCB->setChecked(true);
        search.OkB->click();
    };
    QTest::keyClick(&preview, Qt::Key_F, Qt::ControlModifier);
    const TfrxSearchState& state = preview.Workspace()->Search();
    ASSERT_TRUE(state.Found);
    EXPECT_EQ(preview.Workspace()->SearchPage(), 0);
    EXPECT_GT(state.FoundRect.Right, state.FoundRect.Left);
    EXPECT_EQ(TfrxSearchDialog::LastSearchText(), "łódź");

    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_TRUE(state.Found);
    EXPECT_EQ(preview.Workspace()->SearchPage(), 1);
    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_EQ(preview.Workspace()->SearchPage(), 2);
    ASSERT_TRUE(messages.empty());
    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_FALSE(state.Found);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "Text not found");

    // Case-sensitive: the lower-case text is not on the pages.
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        EXPECT_EQ(search.TextE->text(), "łódź");
        search.CaseCB->setChecked(true);
        search.TopCB->setChecked(true);
        search.OkB->click();
    };
    preview.FindWithDialog();
    EXPECT_FALSE(state.Found);
    EXPECT_EQ(messages.size(), 2U);

    // A cancelled dialog keeps the last text; F3 then searches again.
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        dynamic_cast<TfrxSearchDialog&>(dialog).TextE->setText("inny");
        dynamic_cast<TfrxSearchDialog&>(dialog).CancelB->click();
    };
    preview.FindWithDialog();
    EXPECT_EQ(TfrxSearchDialog::LastSearchText(), "łódź");
    EXPECT_TRUE(preview.FindNextAllowed());
}

TEST_F(PreviewTest, RepeatedSearchGoesThroughEveryRunOfAPage)
{
    Show(6, 10);
    ASSERT_EQ(preview.PageTotal(), 1);
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        search.TextE->setText("WIERSZ");
        search.TopCB->setChecked(true);
        search.OkB->click();
    };
    preview.FindWithDialog();
    std::vector<int> tops;
    while (preview.Workspace()->Search().Found) {
        tops.push_back(preview.Workspace()->Search().FoundRect.Top);
        preview.FindNext();
    }
    ASSERT_EQ(tops.size(), 6U);
    for (size_t i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1]);
}

TEST_F(PreviewTest, SearchStateBelongsToOneWorkspace)
{
    Show(30);
    Template other;
    other.Run(30, 10);
    TfrxPreview second;
    other.report.SetPreview(&second);
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        search.TextE->setText("Wiersz 1");
        search.OkB->click();
    };
    preview.FindWithDialog();
    EXPECT_TRUE(preview.Workspace()->Search().Found);
    EXPECT_FALSE(second.Workspace()->Search().Found);
    other.report.SetPreview(nullptr);
}

TEST_F(PreviewTest, SaveAndOpenGiveTheSamePagesAndBadFilesKeepThem)
{
    Show(25);
    const std::string before = Pages();
    const std::string file = dir.file("raport");
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        EXPECT_EQ(request.nameFilters, QStringList{"Prepared Report (*.zp3)"});
        const bool save = request.kind == plat::TFileDialogKind::Save;
        return plat::TFileChoice{true, QString::fromStdString(save ? file : file + ".zp3"), {}};
    });
    preview.SaveWithDialog();
    ASSERT_TRUE(std::ifstream(file + ".zp3").good());
    preview.ClearPreview();
    EXPECT_EQ(preview.PageTotal(), 0);
    preview.LoadWithDialog();
    EXPECT_EQ(preview.PageTotal(), 3);
    EXPECT_EQ(preview.PageNo(), 1);
    EXPECT_EQ(Pages(), before);
    EXPECT_TRUE(messages.empty());

    // A damaged file: the pages stay and the user is told why.
    std::ofstream(dir.file("zly.zp3")) << "<?xml version=\"1.0\"?><preparedreport><page";
    plat::SetFileDialogHook(
        [&](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(dir.file("zly.zp3")), {}}; });
    preview.LoadWithDialog();
    EXPECT_EQ(Pages(), before);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_FALSE(messages[0].empty());

    // A missing file: the same.
    plat::SetFileDialogHook(
        [&](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(dir.file("brak.zp3")), {}}; });
    preview.LoadWithDialog();
    EXPECT_EQ(Pages(), before);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[1].find("brak.zp3"), std::string::npos);
    EXPECT_FALSE(preview.Locked());
    EXPECT_TRUE(preview.MessagePanel()->isHidden());
}

TEST_F(PreviewTest, PageSettingsChangeTheCurrentPageOnly)
{
    Show(30);
    preview.GoToPage(2);
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& form = dynamic_cast<TfrxPageSettingsForm&>(dialog);
        EXPECT_EQ(form.WidthE->text(), "21");
        EXPECT_EQ(form.HeightE->text(), "29,70");
        form.LandscapeRB->click();
        form.MarginLeftE->setText("2");
        form.OKB->click();
    };
    preview.EditPageSettings();
    const auto page2 = t.Pages().GetPage(1);
    EXPECT_EQ(page2->Orientation(), TfrxReportPage::poLandscape);
    EXPECT_DOUBLE_EQ(page2->PaperWidth(), 297);
    EXPECT_DOUBLE_EQ(page2->LeftMargin(), 20);
    EXPECT_EQ(t.Pages().GetPage(0)->Orientation(), TfrxReportPage::poPortrait);
    int width = 0, height = 0;
    t.Pages().GetPageSize(1, width, height);
    EXPECT_GT(width, height);
}

TEST_F(PreviewTest, PageSettingsRefuseValuesThatAreNoNumbers)
{
    Show(30);
    bool stayedOpen = false;
    frxPreviewModalHook() = [&](TfrxPreviewDialog& dialog) {
        auto& form = dynamic_cast<TfrxPageSettingsForm&>(dialog);
        form.MarginTopE->setText("dużo");
        form.OKB->click();
        stayedOpen = form.ModalResult() == plat::mrNone;
        form.MarginTopE->setText("1");
        form.WidthE->setText("0");
        form.OKB->click();
        stayedOpen = stayedOpen && form.ModalResult() == plat::mrNone;
        form.CancelB->click();
    };
    const std::string before = Pages();
    preview.EditPageSettings();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[0].find("dużo"), std::string::npos);
    EXPECT_EQ(Pages(), before);
    EXPECT_DOUBLE_EQ(t.Pages().GetPage(0)->TopMargin(), 10);
}

TEST_F(PreviewTest, PageSettingsShowTheDesignersUnits)
{
    setenv("VUSKAN_REGISTRY_DIR", dir.path().c_str(), 1);
    {
        plat::TRegistry registry;
        registry.OpenKey("\\Software\\Zizo Davedav\\Form4.TfrxDesignerForm", true);
        registry.WriteInteger("Units", 1);
    }
    Show(10);
    std::string width, height, unit;
    frxPreviewModalHook() = [&](TfrxPreviewDialog& dialog) {
        auto& form = dynamic_cast<TfrxPageSettingsForm&>(dialog);
        width = form.WidthE->text().toStdString();
        height = form.HeightE->text().toStdString();
        unit = form.UnitL1->text().toStdString();
        // A custom size turned to landscape exchanges its sides.
        form.WidthE->setText("10");
        form.HeightE->setText("20");
        form.LandscapeRB->click();
        form.OKB->click();
    };
    preview.EditPageSettings();
    unsetenv("VUSKAN_REGISTRY_DIR");
    EXPECT_EQ(width, "8,27");
    EXPECT_EQ(height, "11,69");
    EXPECT_EQ(unit, "in");
    const auto page = t.Pages().GetPage(0);
    EXPECT_EQ(page->PaperSize(), 256);
    EXPECT_NEAR(page->PaperWidth(), 508, 0.01);
    EXPECT_NEAR(page->PaperHeight(), 254, 0.01);
}

TEST_F(PreviewTest, OutlineEntriesScrollToTheirPlace)
{
    Show(30);
    TfrxCustomOutline& outline = *t.Pages().Outline();
    outline.LevelRoot();
    outline.AddItem("Meble", 200);
    outline.LevelUp();
    preview.RebuildOutlineTree();
    preview.SetOutlineVisible(true);
    QTreeWidget* tree = preview.OutlineTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    tree->setCurrentItem(tree->topLevelItem(0));
    preview.OutlineNodeClick();
    // The entry points at the last page built (page 3), 200 pixels below its top margin.
    const int pageTop = preview.Workspace()->PageList().Item(2).Top;
    const int expected = pageTop + static_cast<int>(std::lround((10 * 3.77953 + 200) * preview.Zoom())) - 10;
    EXPECT_EQ(preview.Workspace()->VertPosition(),
              std::min(expected, preview.Workspace()->VertRange() - preview.Workspace()->VertPage()));
    EXPECT_EQ(preview.PageNo(), 3);
}

TEST_F(PreviewTest, ClickOnALinkGoesToItsPageAndThumbnailsOnlySelect)
{
    t.memo->SetURL("@3");
    Show(30);
    preview.SetZoom(1.0);
    TfrxPreviewWorkspace& workspace = *preview.Workspace();
    const plat::TRect page = workspace.ClientPageRect(0);
    // The first row: 10 mm margin, 30 pixels below it, within the 300-pixel text object.
    const QPoint row(page.Left + 38 + 50, page.Top + 38 + 30 + 8);
    QTest::mouseMove(workspace.viewport(), row);
    EXPECT_EQ(workspace.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(workspace.viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(preview.PageNo(), 3);

    // A click on a thumbnail selects its page only.
    preview.SetThumbnailVisible(true);
    preview.GoToPage(1);
    const plat::TRect thumb = preview.Thumbnails()->ClientPageRect(1);
    QTest::mouseClick(preview.Thumbnails()->viewport(), Qt::LeftButton, {}, QPoint(thumb.Left + 5, thumb.Top + 8));
    EXPECT_EQ(preview.PageNo(), 2);
}
