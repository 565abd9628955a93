// The report preview driven the way a clerk drives it: the window shown, keys and clicks sent
// through the event loop to the widget that has the focus, and after each the page the status
// line names is the page on the screen, whole (the screen's pixels against the page drawn alone).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/graphics/canvas.h"
#include "platform/graphics/theme_icons.h"
#include "platform/gui/file_dialog.h"
#include "prepared_fixture.h"
#include "report/core/controls/combo_box.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/printing/print_dialog.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "support/xvfb_rerun.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

// The window's pixels as the screen holds them: what was painted, not a painting made anew.
QImage Screen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

class PreviewUserPathTest : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        t.title->SetStoredText("Wykaz sprzętu biurowego");
        t.report.PreviewOptions()->SetMaximized(false);
        frxPrintDialogHook() = [](TfrxPrintOptionValues&, int, int) { return false; };
        plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
        frxPreviewModalHook() = [](TfrxPreviewDialog&) {};
        t.report.OnClosePreview = [this](QObject& sender) {
            closedBy = &sender;
            ++closings;
        };
        t.Run(100, 10);
        form = std::make_unique<TfrxPreviewForm>();
        t.report.SetPreview(form->Preview());
        form->SetupFromOptions();
        form->Show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The clerk clicks the page: the keys go to the pages from then on.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(200, 200));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        t.report.SetPreview(nullptr);
        frxPrintDialogHook() = nullptr;
        plat::SetFileDialogHook(nullptr);
        frxPreviewModalHook() = nullptr;
        PreparedTest::TearDown();
    }

    TfrxPreviewWorkspace& Workspace() { return *form->Preview()->Workspace(); }
    QWidget* Viewport() { return Workspace().viewport(); }
    int Page() { return form->Preview()->PageNo(); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A window made anew (full screen) is active again once the window system says so.
        if (!QApplication::focusWidget()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QSize before = form->size();
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        // Full screen comes and goes when the window manager has done it: the window then covers
        // the screen, or has its size back, and is shown.
        if (key == Qt::Key_F11 && modifiers == Qt::NoModifier) {
            if (form->FullScreen())
                normalSize = before;
            EXPECT_TRUE(QTest::qWaitFor(
                [this] {
                    return form->windowHandle()->isExposed() &&
                           (form->FullScreen() ? form->geometry() == form->screen()->geometry()
                                               : form->size() == normalSize);
                },
                10000));
            // The window system shows the page drawn at the new size a moment later on a busy
            // machine; the sweep then checks that it does.
            (void)QTest::qWaitFor(
                [this] {
                    QApplication::processEvents();
                    return Differing() == 0;
                },
                3000);
        }
    }

    void Type(QWidget* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    void Wheel(int notches)
    {
        const QPoint at(150, 150);
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent wheel(at, Viewport()->mapToGlobal(at), {}, QPoint(0, notches > 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Viewport(), &wheel);
        }
        QApplication::processEvents();
    }

    // How many pixels of the current page's visible part differ on the screen from the page
    // drawn alone at the zoom; the status line and the page box name the same page.
    int Mismatch()
    {
        QApplication::processEvents();
        const int page = Page();
        EXPECT_EQ(form->StatusPanels[0]->text(), QString("Page %1 of 10").arg(page));
        EXPECT_EQ(form->PageE->text(), QString::number(page));
        const int differing = Differing();
        if (differing < 0)
            ADD_FAILURE() << "page " << page << " is not in view";
        return differing;
    }

    // The differing pixels of the current page's visible part alone; -1 when none is in view.
    int Differing()
    {
        const int page = Page();
        const plat::TRect r = Workspace().ClientPageRect(page - 1);
        const QRect sheet(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        // Inside the page's border line.
        const QRect visible = sheet.intersected(Viewport()->rect()).adjusted(1, 1, -1, -1);
        if (visible.isEmpty())
            return -1;
        QImage alone(sheet.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            plat::TCanvas canvas(&painter);
            t.Pages().DrawPage(page - 1, canvas, Workspace().Zoom(), Workspace().Zoom(), 0, 0);
        }
        const QImage screen = Screen(*form);
        const QPoint origin = Viewport()->mapTo(form.get(), QPoint(0, 0));
        int differing = 0;
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            for (int x = visible.left(); x <= visible.right(); ++x)
                differing += screen.pixel(origin + QPoint(x, y)) != alone.pixel(x - sheet.left(), y - sheet.top());
        return differing;
    }

    Template t;
    std::unique_ptr<TfrxPreviewForm> form;
    QObject* closedBy = nullptr;
    int closings = 0;
    QSize normalSize; // the window's size before full screen
};

} // namespace

TEST_F(PreviewUserPathTest, EveryKeyLeavesTheWindowAliveShowingTheCurrentPage)
{
    QPointer<TfrxPreviewForm> window = form.get();
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page; // the page then current; 0: any
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const KeyCase keys[] = {
        // The preview's key table.
        {Qt::Key_Down, none, 1}, {Qt::Key_Up, none, 1}, {Qt::Key_Right, none, 1}, {Qt::Key_Left, none, 1},
        {Qt::Key_PageDown, none, 0}, {Qt::Key_PageUp, none, 0}, {Qt::Key_PageDown, ctrl, 2},
        {Qt::Key_PageDown, ctrl, 3}, {Qt::Key_PageUp, ctrl, 2}, {Qt::Key_End, none, 10}, {Qt::Key_Home, none, 1},
        {Qt::Key_F3, none, 1}, {Qt::Key_P, ctrl, 1}, {Qt::Key_S, ctrl, 1}, {Qt::Key_F, ctrl, 1},
        {Qt::Key_O, ctrl, 1}, {Qt::Key_F11, none, 1}, {Qt::Key_F11, none, 1},
        // Keys nobody handles.
        {Qt::Key_X, none, 1}, {Qt::Key_7, none, 1}, {Qt::Key_C, ctrl, 1}, {Qt::Key_A, ctrl, 1},
        {Qt::Key_V, ctrl, 1}, {Qt::Key_F1, none, 1}, {Qt::Key_F4, Qt::AltModifier, 1}, {Qt::Key_Space, none, 1},
        {Qt::Key_End, none, 10}, {Qt::Key_Tab, none, 10}, {Qt::Key_X, none, 10}, {Qt::Key_C, ctrl, 10},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        Press(k.key, k.modifiers);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        if (k.page) {
            EXPECT_EQ(Page(), k.page);
        }
        EXPECT_EQ(Mismatch(), 0);
    }
    EXPECT_FALSE(form->FullScreen());
    EXPECT_EQ(closings, 0);
    // Escape closes the window, and the report hears of it once.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(closedBy, form.get());
}

TEST_F(PreviewUserPathTest, ThePageNamedIsThePageDrawnAtEveryZoom)
{
    QScrollBar* bar = Workspace().verticalScrollBar();
    for (const char* zoom : {"100%", "50%", "25%"}) {
        SCOPED_TRACE(zoom);
        Type(form->ZoomCB->lineEdit(), zoom);
        ASSERT_EQ(form->ZoomCB->currentText(), zoom);
        EXPECT_EQ(Mismatch(), 0);
        QTest::mouseClick(form->FirstB, Qt::LeftButton);
        EXPECT_EQ(Page(), 1);
        EXPECT_EQ(Mismatch(), 0);
        QTest::mouseClick(form->NextB, Qt::LeftButton);
        QTest::mouseClick(form->NextB, Qt::LeftButton);
        EXPECT_EQ(Page(), 3);
        EXPECT_EQ(Mismatch(), 0);
        QTest::mouseClick(form->FirstB, Qt::LeftButton);
        EXPECT_EQ(Page(), 1);
        EXPECT_EQ(Mismatch(), 0);
        QTest::mouseClick(form->LastB, Qt::LeftButton);
        EXPECT_EQ(Page(), 10);
        EXPECT_EQ(Mismatch(), 0);
        QTest::mouseClick(form->PriorB, Qt::LeftButton);
        EXPECT_EQ(Page(), 9);
        EXPECT_EQ(Mismatch(), 0);
        Type(form->PageE, "4");
        EXPECT_EQ(Page(), 4);
        EXPECT_EQ(Mismatch(), 0);
        Wheel(12);
        EXPECT_EQ(Mismatch(), 0);
        Wheel(-30);
        EXPECT_EQ(Mismatch(), 0);
        // A click on the scroll bar's track below its handle: one step of a screen.
        if (bar->isVisible()) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 25));
            EXPECT_EQ(Mismatch(), 0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 25));
            EXPECT_EQ(Mismatch(), 0);
        }
    }
    // At a quarter the pages shared their rows.
    EXPECT_EQ(Workspace().PageList().Item(0).Top, Workspace().PageList().Item(2).Top);
}

TEST_F(PreviewUserPathTest, ToolBarShowsThemePicturesAndTheWholeZoom)
{
    for (const auto& [button, name] : {std::pair{form->PrintB, "document-print"}, {form->NextB, "go-next"},
                                       {form->ZoomPlusB, "zoom-in"}, {form->FindB, "edit-find"}}) {
        ASSERT_FALSE(QIcon::fromTheme(name).isNull()) << name << ": the icon theme of the setup script is missing";
        // The theme's picture, or the dark drawing that stands in for a pale one of the installed theme.
        const QIcon themed = plat::ThemeIcon({name});
        EXPECT_EQ(button->icon().pixmap(16).toImage(), themed.pixmap(16).toImage()) << name;
    }
    for (QToolButton* button : form->ToolBar->findChildren<QToolButton*>()) {
        if (button != form->CancelB) {
            EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        }
    }
    // The zoom box shows its text whole.
    QLineEdit* zoom = form->ZoomCB->lineEdit();
    EXPECT_GE(zoom->width(), zoom->fontMetrics().horizontalAdvance("100%") + 4);

    EXPECT_TRUE(testsupport::SaveShot(form->ToolBar->grab().toImage(), "report_preview_toolbar.png"));
    EXPECT_TRUE(testsupport::SaveShot(form->grab().toImage(), "report_preview.png"));
}

TEST_F(PreviewUserPathTest, EditPageWithoutADesignerSaysSo)
{
    QTest::mouseClick(form->DesignerB, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "Edycja wydruku jest niedostępna: projektant wydruków nie jest zainstalowany.");
    EXPECT_TRUE(form->isVisible());
}

// The key sweep once more under a real X server (Xvfb), when the machine has one.
TEST(PreviewUnderX, KeySweepUnderXvfb)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "PreviewUserPathTest.EveryKeyLeavesTheWindowAliveShowingTheCurrentPage:"
        "PreviewUserPathTest.ThePageNamedIsThePageDrawnAtEveryZoom",
        2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
