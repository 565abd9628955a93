// The text preview window driven as a user drives it: keys to the focused widget, mouse on the
// cells, find and copy, the line and page boxes, the report's mouse events and the settings.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "auxreport/text/tx_options.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "support/focus_keys.h"
#include "support/limited_folder.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

QColor Screen(plat::TColor color)
{
    return plat::ToQColor(vgrColorToRGB(color));
}

class TextUiPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTextUiTests();
        prSetIniFileName(dir.file("pr.ini"));
        FillPolishReport(report);
        Open();
    }
    void TearDown() override
    {
        prSetMessageBoxHook(nullptr);
        CloseForm();
    }
    void Open()
    {
        report.PreviewPreparedReport(false);
        form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
        ASSERT_NE(form, nullptr);
        form->resize(560, 420);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        panel = form->Preview();
        box = panel->Box();
    }
    void CloseForm()
    {
        if (!form)
            return;
        form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    QWidget* View() const { return box->viewport(); }
    QPoint CellPoint(int col, int line) const
    {
        return {col * box->CharWidth + box->CharWidth / 2 - box->HorzPosition(),
                line * box->CharHeight + box->CharHeight / 2 - box->VertPosition()};
    }
    void Keys(Qt::Key key, int times, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        for (int i = 0; i < times; ++i)
            KeyToFocus(*form, key, mods);
    }
    void Drag(plat::TPoint from, plat::TPoint to, Qt::KeyboardModifiers mods)
    {
        QTest::mousePress(View(), Qt::LeftButton, mods, CellPoint(from.X, from.Y));
        QMouseEvent move(QEvent::MouseMove, CellPoint(to.X, to.Y), View()->mapToGlobal(CellPoint(to.X, to.Y)),
                         Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(View(), &move);
        QTest::mouseRelease(View(), Qt::LeftButton, mods, CellPoint(to.X, to.Y));
        QApplication::processEvents();
    }
    void EnterInBox(const char* name, const QString& text)
    {
        auto* combo = form->findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr);
        combo->lineEdit()->setFocus();
        combo->lineEdit()->selectAll();
        TypeToFocus(*form, text);
        KeyToFocus(*form, Qt::Key_Return);
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    TempDir dir;
    TprTxReport report;
    QPointer<TprTxPreviewForm> form;
    TprTxPreviewPanel* panel = nullptr;
    TprTxPreviewBox* box = nullptr;
};

} // namespace

TEST_F(TextUiPreview, CaptionStatusAndToolButtons)
{
    EXPECT_EQ(form->windowTitle(), "Preview - [No name]");
    EXPECT_EQ(form->StatusText(0), "1 : 1");
    EXPECT_EQ(form->StatusText(1), "Page: 1 of 3");
    EXPECT_EQ(panel->GetPageCount(), 3);
    EXPECT_EQ(panel->PageStarts(), (std::vector<int>{0, kPageLines, 2 * kPageLines}));
    for (const char* name : {"aPrint", "aOpen", "aSave", "aExportToTXT", "aFind", "aProperties", "aClose"})
        EXPECT_FALSE(form->Action(name)->icon().isNull()) << name;
    EXPECT_FALSE(form->Action("aCustomAction")->isEnabled());
    EXPECT_EQ(form->Preview()->objectName(), "Preview");
    EXPECT_NE(form->findChild<QWidget*>("SB"), nullptr);
}

TEST_F(TextUiPreview, LineAndPageBoxesIgnoreWhatIsNoNumberInRange)
{
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 1;
    });
    for (const char* text : {"abc", "0", "-2", "999", "1x"}) {
        EnterInBox("EDLine", text);
        EXPECT_EQ(panel->GetCursorLine(), 0) << text;
    }
    EXPECT_TRUE(shown.empty());
    EnterInBox("EDLine", "10");
    EXPECT_EQ(panel->GetCursorLine(), 9);
    EXPECT_EQ(form->StatusText(0), "10 : 1");
    EXPECT_EQ(form->StatusText(1), "Page: 2 of 3");
    EXPECT_EQ(QApplication::focusWidget(), box);

    EnterInBox("EDPage", "9");
    EXPECT_EQ(shown, (std::vector<std::string>{"In document exists 3 pages"}));
    EXPECT_EQ(panel->GetCursorLine(), 9);
    EnterInBox("EDPage", "3");
    EXPECT_EQ(panel->GetCursorLine(), 2 * kPageLines);
    EXPECT_EQ(form->findChild<QComboBox*>("EDPage")->findText("3"), 0);
}

TEST_F(TextUiPreview, ShiftLeftTwiceFromColumnFiveSelectsThreeToFive)
{
    box->setFocus();
    Keys(Qt::Key_Down, 1);
    Keys(Qt::Key_Right, 5);
    EXPECT_EQ(form->StatusText(0), "2 : 6");
    Keys(Qt::Key_Left, 2, Qt::ShiftModifier);
    EXPECT_EQ(box->SelectionRect(), (plat::TRect{3, 1, 6, 2}));
    EXPECT_FALSE(box->BlockSelection());
    KeyToFocus(*form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "est"); // "║ Zestawienie": a stream on one line has no line break
    Keys(Qt::Key_Right, 4, Qt::ShiftModifier);
    EXPECT_EQ(box->SelectionRect(), (plat::TRect{5, 1, 7, 2}));
    // Without Shift the selection goes; Down past the last line rests on the empty row after it.
    Keys(Qt::Key_Down, 40);
    EXPECT_FALSE(panel->HasSelection());
    EXPECT_EQ(panel->GetCursorLine(), panel->GetLineCount());
    Keys(Qt::Key_End, 1);
    Keys(Qt::Key_Right, 80);
    EXPECT_EQ(panel->GetCursorCol(), panel->MaxLineLength());
    KeyToFocus(*form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(TextUiPreview, AltDragMakesABlockCopiedWithPolishLettersAndLineBreaks)
{
    Drag({1, 5}, {6, 6}, Qt::AltModifier);
    EXPECT_TRUE(box->BlockSelection());
    EXPECT_EQ(box->SelectionRect(), (plat::TRect{1, 5, 7, 7}));
    KeyToFocus(*form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().toStdString(), "3. Sza\r\nGdańsk\r\n");

    Drag({1, 5}, {6, 6}, Qt::NoModifier);
    EXPECT_FALSE(box->BlockSelection());
    KeyToFocus(*form, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().toStdString(), "3. Szafa żółta\r\n Gdańs");
    // Ctrl+Shift+C is no command: the clipboard stays.
    QGuiApplication::clipboard()->setText("kept");
    KeyToFocus(*form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(), "kept");
}

TEST_F(TextUiPreview, FindsOverlappingMatchesAndReportsTheEnd)
{
    SetPreparedLines(report, {"aaa"});
    ASSERT_EQ(panel->GetLineCount(), 1);
    int asked = 0;
    panel->FindDialogHook = [&](std::string& text, bool& matchCase, bool& down) {
        ++asked;
        text = "aa";
        matchCase = false;
        down = true;
        return true;
    };
    box->setFocus();
    KeyToFocus(*form, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(box->FoundRect(), (plat::TRect{0, 0, 2, 1}));
    EXPECT_EQ(panel->GetCursorCol(), 2);
    KeyToFocus(*form, Qt::Key_F3);
    EXPECT_EQ(box->FoundRect(), (plat::TRect{1, 0, 3, 1}));

    // No third match: the box says so (answered from a timer) and the match stays.
    QString said;
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        if (auto* message = qobject_cast<QMessageBox*>(dialog))
            said = message->text() + "|" + message->windowTitle();
        dialog->close();
    });
    KeyToFocus(*form, Qt::Key_F3);
    EXPECT_EQ(said, "Text \"aa\" not found|Attention");
    EXPECT_EQ(box->FoundRect(), (plat::TRect{1, 0, 3, 1}));
    QApplication::setActiveWindow(form);
    box->setFocus();
    KeyToFocus(*form, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(box->FoundRect(), (plat::TRect{0, 0, 2, 1}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TextUiPreview, SearchRecodesLinesAndSearchesUpFromTheRowAfterTheLast)
{
    // A Windows text, any case, is found in the OEM lines.
    EXPECT_EQ(panel->SearchText("ŁÓDŹ", false, {0, 0}, true), (plat::TPoint{9, 6}));
    EXPECT_EQ(panel->SearchText("ŁÓDŹ", true, {0, 0}, true), (plat::TPoint{-1, -1}));
    EXPECT_EQ(panel->SearchText("aaa", false, {0, panel->GetLineCount()}, false),
              (plat::TPoint{8, 3 * kPageLines - 1}));
}

TEST_F(TextUiPreview, ReportHearsClicksOnRegions)
{
    TprPreviewUserData data;
    report.Device().AddRegion({1, 3, 16, 3, &data});
    std::vector<TprPreviewUserData*> downs, doubles;
    report.OnPreviewMouseDown = [&](TprCustomReport* sender, TprPreviewUserData* d, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, &report);
        downs.push_back(d);
    };
    report.OnPreviewDblClick = [&](TprCustomReport*, TprPreviewUserData* d) { doubles.push_back(d); };
    report.OnPreviewMouseMove = [&](TprCustomReport*, TprPreviewUserData* d, std::optional<QCursor>& cursor,
                                    bool& highlight) {
        if (d) {
            cursor = QCursor(Qt::PointingHandCursor);
            highlight = true;
        }
    };
    QTest::mouseDClick(View(), Qt::LeftButton, {}, CellPoint(4, 3));
    QTest::mouseDClick(View(), Qt::LeftButton, {}, CellPoint(4, 1));
    EXPECT_EQ(doubles, (std::vector<TprPreviewUserData*>{&data, nullptr}));
    downs.clear();
    QTest::mouseClick(View(), Qt::LeftButton, {}, CellPoint(2, 3), 500);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(2, 0), 500);
    EXPECT_EQ(downs, (std::vector<TprPreviewUserData*>{&data, nullptr}));

    const QImage before = WindowShot(*View());
    QTest::mouseMove(View(), CellPoint(3, 3));
    EXPECT_EQ(box->HighlightedRegion, &report.Device().Regions()[0]);
    EXPECT_EQ(View()->cursor().shape(), Qt::PointingHandCursor);
    const QImage lit = WindowShot(*View());
    const QPoint probe = CellPoint(15, 3) + QPoint(0, box->CharHeight / 2 - 1);
    EXPECT_EQ(lit.pixelColor(probe), QColor(255 - before.pixelColor(probe).red(), 255 - before.pixelColor(probe).green(),
                                           255 - before.pixelColor(probe).blue()));
    QTest::mouseMove(View(), CellPoint(3, 0));
    EXPECT_EQ(box->HighlightedRegion, nullptr);
    EXPECT_EQ(WindowShot(*View()).pixelColor(probe), before.pixelColor(probe));
}

TEST_F(TextUiPreview, PaintsPageRuleSelectionAndFoundText)
{
    panel->FindDialogHook = [](std::string& text, bool&, bool& down) {
        text = "Zestawienie";
        down = true;
        return true;
    };
    // A press clears the found text: select first, then find.
    Drag({2, 4}, {10, 5}, Qt::NoModifier);
    panel->GotoCursor(0, 0, true); // the search starts at the caret; the selection stays
    KeyToFocus(*form, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(box->FoundRect(), (plat::TRect{2, 1, 13, 2}));
    const QImage shot = WindowShot(*form);
    EXPECT_TRUE(SaveShot(shot, "text_preview.png"));
    const QImage view = WindowShot(*View());
    // The 2-pixel blue rule just above the first line of page 2.
    const int ruleY = kPageLines * box->CharHeight - 1;
    EXPECT_EQ(view.pixelColor(100, ruleY), QColor(0, 0, 255));
    EXPECT_EQ(view.pixelColor(100, ruleY - 1), QColor(0, 0, 255));
    EXPECT_NE(view.pixelColor(100, ruleY - 3), QColor(0, 0, 255));
    // Selection and found cells have their back colours; the stream's first line runs to the
    // right edge.
    EXPECT_EQ(view.pixelColor(CellPoint(2, 4) - QPoint(box->CharWidth / 2, box->CharHeight / 2)),
              Screen(panel->SelectionBackColor()));
    EXPECT_EQ(view.pixelColor(view.width() - 2, CellPoint(0, 4).y() - box->CharHeight / 2),
              Screen(panel->SelectionBackColor()));
    EXPECT_EQ(view.pixelColor(CellPoint(1, 4) - QPoint(box->CharWidth / 2, box->CharHeight / 2)),
              Screen(panel->Color()));
    EXPECT_EQ(view.pixelColor(CellPoint(2, 1) - QPoint(box->CharWidth / 2, box->CharHeight / 2)), QColor(0, 0, 0));
    // The text of found cells is white on black.
    bool whiteInFound = false;
    for (int x = CellPoint(2, 1).x() - box->CharWidth / 2; x < CellPoint(12, 1).x(); ++x)
        whiteInFound = whiteInFound || view.pixelColor(x, CellPoint(2, 1).y()) == QColor(255, 255, 255);
    EXPECT_TRUE(whiteInFound);
}

TEST_F(TextUiPreview, UnhandledKeysLeaveTheWindowAsItWas)
{
    box->setFocus();
    Keys(Qt::Key_Right, 3);
    const QImage shown = WindowShot(*form);
    for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                             std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        KeyToFocus(*form, key, mods);
        EXPECT_TRUE(form->isVisible()) << key;
        EXPECT_EQ(WindowShot(*form), shown) << key;
    }
    KeyToFocus(*form, Qt::Key_Tab);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(panel->GetCursorCol(), 3);
}

TEST_F(TextUiPreview, OptionsDialogAndSettingsAreKeptAndRestored)
{
    testsupport::AnswerNextModal([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("EDFontSize")->setValue(12);
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    form->Action("aProperties")->trigger();
    EXPECT_EQ(panel->Font().Size(), 12);
    const int cellWidth = box->CharWidth;
    EXPECT_EQ(cellWidth, prGetFontCharSize("Courier New", 12).X);
    panel->SetColor(0x00EEFF);
    panel->SetSelectionBackColor(0x00FF00);
    CloseForm();

    plat::TIniFile ini(dir.file("pr.ini"));
    EXPECT_EQ(ini.ReadString("Preview", "FontName", ""), "Courier New");
    EXPECT_EQ(ini.ReadInteger("Preview", "FontSize", 0), 12);
    EXPECT_EQ(ini.ReadInteger("Preview", "Color", 0), 0x00EEFF);
    EXPECT_EQ(ini.ReadInteger("Preview", "SelectionBackColor", 0), 0x00FF00);
    EXPECT_EQ(ini.ReadInteger("Preview", "TextColor", 0), static_cast<int>(plat::clWindowText));

    Open();
    EXPECT_EQ(panel->Font().Size(), 12);
    EXPECT_EQ(box->CharWidth, cellWidth);
    EXPECT_EQ(panel->Color(), 0x00EEFF);
    EXPECT_EQ(panel->SelectionBackColor(), 0x00FF00);
}

TEST_F(TextUiPreview, PageKeysHomeEndAndTheWheel)
{
    box->setFocus();
    const int rows = box->VisibleRows();
    ASSERT_GT(rows, 0);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int col, line;
    } steps[] = {{Qt::Key_PageDown, Qt::NoModifier, 0, rows},
                 {Qt::Key_End, Qt::NoModifier, panel->GetLineVisibleLength(rows), rows},
                 {Qt::Key_Home, Qt::NoModifier, 0, rows},
                 {Qt::Key_PageDown, Qt::ControlModifier, 0, panel->GetLineCount()},
                 {Qt::Key_PageUp, Qt::NoModifier, 0, panel->GetLineCount() - rows},
                 {Qt::Key_PageUp, Qt::ControlModifier, 0, 0}};
    for (const Step& s : steps) {
        KeyToFocus(*form, s.key, s.mods);
        EXPECT_EQ(panel->GetCursorCol(), s.col) << s.key;
        EXPECT_EQ(panel->GetCursorLine(), s.line) << s.key;
        // The caret is always in view.
        EXPECT_GE(panel->GetCursorLine(), box->TopLeftCell.Y) << s.key;
        EXPECT_LT(panel->GetCursorLine(), box->TopLeftCell.Y + rows) << s.key;
    }
    EXPECT_EQ(form->StatusText(1), "Page: 1 of 3");
    QWheelEvent wheel(QPointF(50, 50), View()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    EXPECT_EQ(box->VertPosition(), box->CharHeight);
    EXPECT_EQ(box->TopLeftCell.Y, 1);
}

TEST_F(TextUiPreview, PopupMenuFollowsSelectionAndFoundText)
{
    auto enabled = [&](const char* text) {
        panel->PopupMenuOpening(panel->PopupMenu());
        for (QAction* action : panel->PopupMenu()->actions())
            if (action->text() == text)
                return action->isEnabled();
        ADD_FAILURE() << text;
        return false;
    };
    EXPECT_FALSE(enabled("Copy"));
    EXPECT_FALSE(enabled("Find next"));
    EXPECT_TRUE(enabled("Find..."));
    EXPECT_TRUE(enabled("Options..."));
    Drag({1, 3}, {4, 3}, Qt::NoModifier);
    EXPECT_TRUE(enabled("Copy"));
    for (QAction* action : panel->PopupMenu()->actions())
        if (action->text() == "Copy")
            action->trigger();
    EXPECT_EQ(Clipboard(), "1. ");
    // Right-clicking opens the menu over the view; Escape closes it.
    QTest::mouseClick(View(), Qt::RightButton, {}, CellPoint(2, 2));
    QContextMenuEvent context(QContextMenuEvent::Mouse, CellPoint(2, 2), View()->mapToGlobal(CellPoint(2, 2)));
    QApplication::sendEvent(View(), &context);
    QApplication::processEvents();
    EXPECT_TRUE(panel->PopupMenu()->isVisible());
    panel->PopupMenu()->close();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TextUiPreview, EmptyReportHasNoPagesAndCommandsDoNothing)
{
    SetPreparedLines(report, {});
    EXPECT_EQ(panel->GetPageCount(), 0);
    EXPECT_EQ(panel->GetActivePageIndex(), -1);
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    int asked = 0;
    panel->FindDialogHook = [&](std::string&, bool&, bool&) { return ++asked, false; };
    box->setFocus();
    for (auto [key, mods] : {std::pair{Qt::Key_F, Qt::ControlModifier}, std::pair{Qt::Key_F9, Qt::NoModifier},
                             std::pair{Qt::Key_S, Qt::ControlModifier}, std::pair{Qt::Key_Down, Qt::NoModifier}})
        KeyToFocus(*form, key, mods);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(form->StatusText(1), "");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(SaveShot(WindowShot(*form), "empty.png"));
}

TEST_F(TextUiPreview, FindDialogAndOptionsDialogTakeKeys)
{
    SetPreparedLines(report, {"xaax"});
    box->setFocus();
    // The find dialog stays open beside the text: each "Find next" finds, Escape closes it.
    KeyToFocus(*form, Qt::Key_F, Qt::ControlModifier);
    QWidget* dialog = panel->FindForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    QApplication::setActiveWindow(dialog);
    auto* text = dialog->findChild<QLineEdit*>("EDText");
    ASSERT_NE(text, nullptr);
    // The dialog has its content's size, both directions shown.
    EXPECT_EQ(dialog->size(), dialog->sizeHint());
    EXPECT_LT(dialog->width(), 400);
    for (const char* name : {"RBUp", "RBDown"})
        EXPECT_TRUE(dialog->findChild<QWidget*>(name)->isVisible()) << name;
    text->setFocus();
    TypeToFocus(*dialog, "aa");
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}})
        KeyToFocus(*dialog, key, mods);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(SaveShot(WindowShot(*dialog), "text_find_dialog.png"));
    dialog->findChild<QPushButton*>("bOK")->click();
    EXPECT_EQ(box->FoundRect(), (plat::TRect{1, 0, 3, 1}));
    EXPECT_TRUE(dialog->isVisible());
    KeyToFocus(*dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(box->FoundRect(), (plat::TRect{1, 0, 3, 1}));

    testsupport::AnswerNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>("EDFontName")->currentText(), "Courier New");
        auto* size = dialog->findChild<QSpinBox*>("EDFontSize");
        size->setFocus();
        KeyToFocus(*dialog, Qt::Key_A, Qt::ControlModifier);
        TypeToFocus(*dialog, "16");
        for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                 std::pair{Qt::Key_Tab, Qt::NoModifier}})
            KeyToFocus(*dialog, key, mods);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(SaveShot(WindowShot(*dialog), "text_options.png"));
        dialog->findChild<QPushButton*>("bCancel")->click();
    });
    EXPECT_FALSE(panel->ShowOptionsDialog());
    EXPECT_EQ(panel->Font().Size(), 14); // cancelled: unchanged
}

// The preview opens centred over the window it was called from and whole on the screen.
TEST_F(TextUiPreview, OpensCentredOverItsCallerAndWholeOnTheScreen)
{
    // Opened for the first time: no place in the settings.
    CloseForm();
    prSetIniFileName(dir.file("fresh.ini"));
    QWidget caller;
    caller.setGeometry(100, 120, 500, 360);
    caller.show();
    QApplication::setActiveWindow(&caller);
    QApplication::processEvents();
    report.PreviewPreparedReport(false);
    form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    const QPoint centre = form->geometry().center() - caller.geometry().center();
    EXPECT_LE(centre.manhattanLength(), 2);
    EXPECT_TRUE(SaveShot(WindowShot(*form), "text_preview_opened.png"));
}

// Saving the pages over a file that may not be replaced, or onto a full disk: the window says
// which file and why, and the old file stays whole.
TEST_F(TextUiPreview, SaveRefusesAReadOnlyTargetAndAFullDiskSayingWhy)
{
    const std::string old = std::string("old pages\r\n\x00\xff", 13);
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 6;   // "Yes" to replacing the file
    });
    auto saveTo = [&](const std::string& target) {
        shown.clear();
        plat::SetFileDialogHook(
            [target](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(target), {}}; });
        form->Action("aSave")->trigger();
        QApplication::processEvents();
        plat::SetFileDialogHook({});
        EXPECT_EQ(shown.size(), 2u);   // the question, then the error
        return shown.empty() ? std::string() : shown.back();
    };
    auto expectRefused = [&](const std::string& target, int error) {
        const std::string message = saveTo(target);
        EXPECT_NE(message.find("\"" + target + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
    };
    auto expectKept = [&](const std::string& target) {
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), old);
        for (const QString& entry : QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files))
            EXPECT_FALSE(entry.contains(".tmp")) << entry.toStdString();
    };

    const std::string readOnly = dir.file("readonly.pr");   // in a writable folder
    {
        QFile file(QString::fromStdString(readOnly));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old.data(), static_cast<qint64>(old.size()));
    }
    QFile::setPermissions(QString::fromStdString(readOnly), QFile::ReadOwner | QFile::ReadGroup);
    expectRefused(readOnly, EACCES);
    expectKept(readOnly);

    LimitedFolder full(LimitedFolder::Full);
    if (!full.Usable())
        GTEST_SKIP() << "no way to fill a disk here";
    full.Put("full.pr", old);
    full.Limit();
    expectRefused(full.file("full.pr"), full.Error());
    full.Lift();
    expectKept(full.file("full.pr"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
}

// "Load generated report" replaces the lines the window shows and keeps the window: it shows the
// loaded pages as a preview of that report opened afresh does, the caret goes on moving, and a
// damaged file leaves the old lines with a message saying why.
TEST_F(TextUiPreview, LoadingAGeneratedReportKeepsTheWindowAndShowsTheLoadedPages)
{
    TprTxReport other;
    const std::string ff = prTxReportOptions().FormFeedEscape();
    SetPreparedLines(other, {OemText(other, "Wczytany raport, strona 1"), OemText(other, "Łódź, ulica Piotrkowska"),
                             ff + OemText(other, "Wczytany raport, strona 2"), OemText(other, "Koniec")});
    plat::TStringStream saved("");
    other.SavePreparedReport(saved);
    const std::string file = dir.file("wczytany.pr");
    const std::string damaged = dir.file("uszkodzony.pr");
    auto write = [](const std::string& name, const std::string& bytes) {
        QFile out(QString::fromStdString(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    write(file, saved.DataString());
    // The device's own header, then more regions than the file could hold.
    write(damaged, saved.DataString().substr(0, 4) + std::string("\x10\x27\x00\x00", 4) + "xyz");

    auto view = [](TprTxPreviewForm* window) {
        QApplication::setActiveWindow(window);
        window->Preview()->Box()->setFocus();
        QApplication::processEvents();
        return window->Preview()->Box()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = view(form);
    ASSERT_EQ(panel->GetPageCount(), 3);
    std::string chosen = file;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(chosen), {}}; });
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 1;
    });
    KeyToFocus(*form, Qt::Key_O, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_TRUE(form) << "the preview was closed by the load";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(report.PreviewForm(), form.data());
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    EXPECT_EQ(panel->GetPageCount(), 2);
    EXPECT_EQ(form->StatusText(1), "Page: 1 of 2");
    const QImage loaded = view(form);
    SaveShot(loaded, "loaded.png");
    EXPECT_NE(loaded, before);

    // The same lines in a preview of their own report, opened fresh at the same size.
    other.PreviewPreparedReport(false);
    QPointer<TprTxPreviewForm> fresh = qobject_cast<TprTxPreviewForm*>(other.PreviewForm());
    ASSERT_TRUE(fresh);
    fresh->resize(form->size());
    const QImage expected = view(fresh);
    SaveShot(expected, "fresh.png");
    EXPECT_EQ(loaded, expected);
    fresh->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fresh.isNull());

    // The caret moves over the loaded lines, and keys the window leaves do nothing to them.
    view(form);
    Keys(Qt::Key_Down, 1);
    Keys(Qt::Key_Right, 3);
    EXPECT_EQ(form->StatusText(0), "2 : 4");
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}})
        KeyToFocus(*form, key, mods);
    ASSERT_TRUE(form);
    EXPECT_EQ(panel->GetPageCount(), 2);
    Keys(Qt::Key_Up, 1);
    Keys(Qt::Key_Home, 1);
    EXPECT_EQ(form->StatusText(0), "1 : 1");

    // A damaged file: the loaded lines stay, and the message says the file could not be read.
    const QImage kept = view(form);
    chosen = damaged;
    KeyToFocus(*form, Qt::Key_O, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    plat::SetFileDialogHook(nullptr);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Stream read error");
    EXPECT_EQ(panel->GetPageCount(), 2);
    EXPECT_EQ(view(form), kept);
    SaveShot(WindowShot(*form), "after_damaged.png");
}
