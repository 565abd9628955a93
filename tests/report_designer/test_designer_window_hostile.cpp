// Damaged templates opened in the designer window the way a user opens them (File > Open, the
// file chosen in the dialog): the window says what is wrong and shows what can be shown, and
// stays usable under the keys and clicks that follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <fstream>

#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/inplace_memo.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/hostile_files.h"
#include "support/monkey.h"
#include "support/screens.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// Opens the file's bytes through the Open command; the boxes it shows are answered with OK.
void OpenThroughTheDialog(TDesignerWindowFixture& f, const std::string& bytes)
{
    const std::string file = f.Temp.file("szablon.zu3");
    std::ofstream(file, std::ios::binary) << bytes;
    f.Files = {file};
    f.Answers = {IDOK, IDOK};
    f.Window().Action("OpenCmd")->trigger();
    QApplication::processEvents();
}

std::string BoxTexts(const TDesignerWindowFixture& f)
{
    std::string texts;
    for (const designertest::TShownBox& box : f.Boxes)
        texts += box.Text + "\n";
    return texts;
}

std::string TabTexts(const TfrxDesignerForm& w)
{
    std::string texts;
    for (int i = 0; i < w.PageTabs()->count(); ++i)
        texts += w.PageTabs()->tabText(i).toStdString() + " ";
    return texts;
}

// Objects on the clipboard, as a copy made before the window opened leaves them: the window
// shows Paste enabled from its opening, so no later check of the clipboard changes what it shows.
void ObjectsOnTheClipboard()
{
    QApplication::clipboard()->setText("#ZU3 clipboard#\n\r<TfrxMemoView Name=\"Memo9\" Width=\"100\" Height=\"20\"/>");
}

// Keys the window does not act on, each sent to the focused widget, and clicks on the page and on
// every tab: the window stays shown, and F1 and Ctrl+C change nothing on screen.
void SweepKeysAndClicks(TfrxDesignerForm& w, const QString& shotName)
{
    testsupport::SteadyCursor steady;
    QApplication::setActiveWindow(&w);
    // What the window still does after the opening (queued refreshes) is shown before the
    // keys: on a slow machine that can come after the first shot.
    QImage before = testsupport::WindowShot(w);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage again = testsupport::WindowShot(w);
            const bool steady = again == before;
            before = again;
            return steady;
        },
        10000));
    testsupport::SaveShot(before, shotName);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        const QImage after = testsupport::WindowShot(w);
        if (after != before) {
            const testsupport::PixelDifference difference = testsupport::DifferingPixels(after, before);
            const QWidget* under = w.childAt(difference.box.center());
            ADD_FAILURE() << "key " << key << " changed " << difference.count << " pixels in ("
                          << difference.box.x() << ", " << difference.box.y() << ", " << difference.box.width()
                          << " x " << difference.box.height() << "), over "
                          << (under ? under->objectName().toStdString() + " " + under->metaObject()->className() : "");
            testsupport::SaveShot(after, QString("after_key_%1_%2").arg(key).arg(shotName));
        }
    }
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_7, Qt::NoModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier},
                                  std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible()) << key;
    }
    // A click in the middle of the window, on whatever shows there (the page, or the code).
    const QPoint middle = w.rect().center();
    if (QWidget* target = w.childAt(middle))
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, middle));
    for (int i = w.PageTabs()->count() - 1; i >= 0; --i)
        QTest::mouseClick(w.PageTabs(), Qt::LeftButton, {}, w.PageTabs()->tabRect(i).center());
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
}

} // namespace

// Opened with File > Open, a template the reader found damaged is refused whole with its reasons
// (the window's rule for every damaged file); opened by the program and then designed (as the
// summaries window does), it shows every page it has, the message having come with the loading.
TEST(DesignerWindowHostile, TemplateWithABandOrTextWhereAPageBelongsGivesTheMessageAndItsPages)
{
    const struct {
        const char* file;
        const char* tabs; // designed after the program loaded it
        const char* page; // the page shown then ("" for none)
    } cases[] = {
        // 129 bytes: the band once crashed the window as it built the page tabs.
        {"root_band.zu3", "Code Data ", ""},
        {"root_memo.zu3", "Code Data Page1 ", "Page1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ObjectsOnTheClipboard();
        {
            TDesignerWindowFixture f;
            TfrxDesignerForm& w = f.Open();
            OpenThroughTheDialog(f, testsupport::HostileFile(c.file));
            ASSERT_TRUE(w.isVisible());
            EXPECT_EQ(BoxTexts(f).rfind("Couldn't load file", 0), 0u) << BoxTexts(f);
            EXPECT_NE(BoxTexts(f).find("Page object is not page"), std::string::npos) << BoxTexts(f);
            EXPECT_EQ(TabTexts(w), "Code Data Page1 ");
            EXPECT_EQ(w.windowTitle(), "DovaVavudo - Untitled.zu3");
            SweepKeysAndClicks(w, QString("designer_hostile_opened_%1.png").arg(c.file));
        }
        TDesignerWindowFixture f;
        const std::string file = f.Temp.file(c.file);
        std::ofstream(file, std::ios::binary) << testsupport::HostileFile(c.file);
        f.Answers = {IDOK};
        f.Report().LoadFromFile(file);
        EXPECT_NE(BoxTexts(f).find("Page object is not page"), std::string::npos) << BoxTexts(f);
        TfrxDesignerForm& w = f.Open();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(TabTexts(w), c.tabs);
        EXPECT_EQ(w.Page() ? w.Page()->Name() : "", c.page);
        SweepKeysAndClicks(w, QString("designer_hostile_designed_%1.png").arg(c.file));
        // The tabs stand for the pages: the last tab shows the last page.
        QTest::mouseClick(w.PageTabs(), Qt::LeftButton, {}, w.PageTabs()->tabRect(w.PageTabs()->count() - 1).center());
        EXPECT_EQ(w.Page(), f.Report().GetPage(f.Report().GetPageCount() - 1));
    }
}

TEST(DesignerWindowHostile, TemplateWithAHugeJpegGivesTheMessageAndShowsTheRest)
{
    ObjectsOnTheClipboard();
    // The same template with an empty picture, as the window should show the damaged one.
    TDesignerWindowFixture empty;
    const std::string emptyFile = empty.Temp.file("szablon.zu3");
    std::ofstream(emptyFile, std::ios::binary) << testsupport::PictureTemplateText("", "");
    empty.Report().LoadFromFile(emptyFile);
    ASSERT_TRUE(empty.Boxes.empty()) << BoxTexts(empty);
    const QImage expected = testsupport::WindowShot(empty.Open());
    empty.CloseWindow();

    for (const char* file : {"jpeg_30000.jpg", "jpeg_30000_progressive.jpg"}) {
        SCOPED_TRACE(file);
        const std::string bytes = testsupport::PictureTemplateText("TJPEGImage", testsupport::HostileFile(file));
        const std::string reason = "JPEG error: Image too big to be loaded: 30000 x 30000 pixels";
        {
            TDesignerWindowFixture f;
            TfrxDesignerForm& w = f.Open();
            OpenThroughTheDialog(f, bytes);
            ASSERT_TRUE(w.isVisible());
            EXPECT_EQ(BoxTexts(f).rfind("Couldn't load file", 0), 0u) << BoxTexts(f);
            EXPECT_NE(BoxTexts(f).find(reason), std::string::npos) << BoxTexts(f);
        }
        TDesignerWindowFixture f;
        const std::string path = f.Temp.file("szablon.zu3");
        std::ofstream(path, std::ios::binary) << bytes;
        f.Answers = {IDOK};
        f.Report().LoadFromFile(path);
        EXPECT_NE(BoxTexts(f).find(reason), std::string::npos) << BoxTexts(f);
        TfrxDesignerForm& w = f.Open();
        auto* picture = qobject_cast<TfrxPictureView*>(designertest::FindNamed(&f.Report(), "Picture1"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Picture()->Graphic(), nullptr);
        ASSERT_TRUE(designertest::FindNamed(&f.Report(), "AfterPicture"));
        EXPECT_EQ(w.Page()->Name(), "Page1");
        EXPECT_EQ(testsupport::WindowShot(w), expected) << "the page shows as with an empty picture";
        SweepKeysAndClicks(w, QString("designer_hostile_%1.png").arg(file));
    }
}

// Random keys, clicks and drags over the window holding each damaged template (seeded; longer
// runs through VUSKAN_MONKEY_SECONDS): the window stays up and goes on drawing its page.
TEST(DesignerWindowHostile, RandomKeysClicksAndDragsLeaveTheWindowWithADamagedTemplateAlive)
{
    const std::string jpeg = testsupport::PictureTemplateText("TJPEGImage", testsupport::HostileFile("jpeg_30000.jpg"));
    const std::pair<const char*, std::string> templates[] = {{"root_memo", testsupport::HostileFile("root_memo.zu3")},
                                                             {"root_band", testsupport::HostileFile("root_band.zu3")},
                                                             {"jpeg", jpeg}};
    unsigned seed = testsupport::MonkeySeed(6001);
    for (const auto& [name, bytes] : templates) {
        SCOPED_TRACE(name);
        TDesignerWindowFixture f;
        const std::string file = f.Temp.file("szablon.zu3");
        std::ofstream(file, std::ios::binary) << bytes;
        f.Report().LoadFromFile(file);
        TfrxDesignerForm& w = f.Open();
        w.resize(900, 700);
        QPointer<QWidget> alive(&w);
        testsupport::Monkey monkey(seed++, [&alive](int) { return alive && alive->isVisible(); });
        const int done = monkey.Run(w, 150);
        ASSERT_TRUE(alive && w.isVisible()) << done;
        testsupport::SaveShot(testsupport::WindowShot(w), QString("designer_hostile_monkey_%1.png").arg(name));
        EXPECT_TRUE(w.isVisible());
    }
}

// At the top zoom the page is twenty times its size, far larger than any screen: the window
// draws only what it shows (it drew the whole page at every paint, minutes long and once an
// allocation of an impossible size), there as anywhere the page is scrolled to.
TEST(DesignerWindowHostile, TheTopZoomDrawsOnlyWhatTheWindowShows)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("zwykly.zu3", u"Tekst"));
    TfrxDesignerForm& w = f.Open();
    w.resize(900, 700);
    auto* zoom = w.findChild<QComboBox*>("ScaleCB");
    ASSERT_TRUE(zoom);
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(zoom->lineEdit(), Qt::LeftButton);
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(w, "3000");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    ASSERT_DOUBLE_EQ(w.Scale(), 20);
    const TDesignerWorkspace& ws = *w.Workspace();
    ASSERT_GT(ws.width(), 10000);
    QScrollArea& box = *w.ScrollBox();
    for (const double part : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(part);
        box.horizontalScrollBar()->setValue(static_cast<int>(box.horizontalScrollBar()->maximum() * part));
        box.verticalScrollBar()->setValue(static_cast<int>(box.verticalScrollBar()->maximum() * part));
        const QImage shot = testsupport::WindowShot(w);
        EXPECT_TRUE(w.isVisible());
        const QRect shown = ws.visibleRegion().boundingRect();
        EXPECT_TRUE(ws.FrameArea().contains(shown)) << "the frame holds what is shown";
        EXPECT_LE(ws.Frame().width(), box.viewport()->width());
        EXPECT_LE(ws.Frame().height(), box.viewport()->height());
        if (part == 0.5)
            testsupport::SaveShot(shot, "designer_top_zoom.png");
    }
}

// The text object edited in place goes with an Undo from the tool bar (the report is loaded again);
// the click that ends the edit then finds no object to give the text to, and the window goes on.
TEST(DesignerWindowHostile, AnUndoWhileATextIsEditedInPlaceLeavesTheClickThatEndsTheEditHarmless)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("zwykly.zu3", u"Tekst"));
    TfrxDesignerForm& w = f.Open();
    auto* standard = w.findChild<QToolBar*>("StandardTB");
    ASSERT_TRUE(standard);
    designertest::ClickAt(standard->widgetForAction(w.Action("NewPageCmd")), QPoint(5, 5));
    designertest::ClickPageTab(w, "Page1");
    ASSERT_TRUE(w.Action("UndoCmd")->isEnabled());
    auto* memo = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(memo);
    TDesignerWorkspace& ws = *w.Workspace();
    const QPoint on(qRound((memo->AbsLeft() + 5) * ws.Scale()), qRound((memo->AbsTop() + 5) * ws.Scale()));
    // Alt held over the text, then the click.
    QMouseEvent hover(QEvent::MouseMove, QPointF(on), QPointF(ws.mapToGlobal(on)), Qt::NoButton, Qt::NoButton,
                      Qt::AltModifier);
    QApplication::sendEvent(&ws, &hover);
    designertest::ClickAt(&ws, on, Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(ws.InplaceEditor()->isVisible());
    testsupport::TypeToFocus(w, "Nowy");
    designertest::ClickAt(standard->widgetForAction(w.Action("UndoCmd")), QPoint(5, 5));
    designertest::ClickAt(&ws, QPoint(ws.width() / 2, ws.height() - 20));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(ws.InplaceEditor()->isVisible());
    auto* again = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(again);
    EXPECT_EQ(designertest::MemoText(again), u"Tekst");
    testsupport::SaveShot(testsupport::WindowShot(w), "designer_inplace_after_undo.png");
}

// Seeds of random sequences that ended the window holding a template of the program's own, at
// times only (the window's timers decide): the in-place editor of a text object ended its editing
// on an object already freed (6001), the object inspector showed a hint for a row whose list was
// gone (6002), the page at the top zoom drawn whole (6001, 6002), a flag of the popup given to a
// system text that has none (7001, under a window system).
TEST(DesignerWindowHostile, RandomSequencesThatEndedTheWindowWithAnOrdinaryTemplate)
{
    for (const unsigned seed : {6001u, 6002u, 7001u}) {
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(f.WriteTemplate("zwykly.zu3", u"Tekst"));
        TfrxDesignerForm& w = f.Open();
        w.resize(900, 700);
        QPointer<QWidget> alive(&w);
        testsupport::Monkey monkey(seed, [&alive](int) { return alive && alive->isVisible(); });
        const int done = monkey.Run(w, 2500);
        ASSERT_TRUE(alive && w.isVisible()) << seed << " after " << done;
    }
}
