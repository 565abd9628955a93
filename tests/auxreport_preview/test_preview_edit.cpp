// Editing prepared pages in the banded preview: mouse gestures, commands, clipboard, pages,
// alignment, and the prepared report saved and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QTextDocument>
#include <QTest>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/preview/preview_clipboard.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/preview_options.h"
#include "auxreport/preview/prv_editors.h"
#include "preview_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "platform/component/classes.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class PreviewEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        prSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return 1;
        });
    }
    void TearDown() override { prSetMessageBoxHook(nullptr); }

    // Two A4 pages with memos A, B on the first and C on the second, in edit mode.
    void TwoPages()
    {
        TprEndPage& first = AddPreparedPage(report, 2100, 2970);
        a = AddPreparedMemo(first, "A", plat::TRect{100, 100, 200, 140});
        b = AddPreparedMemo(first, "B", plat::TRect{100, 200, 160, 260});
        TprEndPage& second = AddPreparedPage(report, 2100, 2970);
        c = AddPreparedMemo(second, "C", plat::TRect{300, 300, 400, 340});
        report.CanUserEdit = true;
        panel = MakePanel(report, 814, 600);
    }
    QWidget* View() { return panel->Box()->viewport(); }
    QPoint Client(const TprExObjRecVersion* o, int dx = 0, int dy = 0)
    {
        const plat::TRect r = panel->GetObjectClientRect(o);
        return QPoint(r.Left + dx, r.Top + dy);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(View(), Qt::LeftButton, mods, from);
        QTest::mouseMove(View(), (from + to) / 2);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, mods, to);
    }
    TprEndPage* Page(int i) { return report.GetEndPage(i); }

    TprReport report;
    std::unique_ptr<TprPreviewPanel> panel;
    TprMemoObjRecVersion *a = nullptr, *b = nullptr, *c = nullptr;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(PreviewEdit, MouseSelectsMovesAcrossPagesResizesAndInserts)
{
    TwoPages();
    int selectionChanges = 0, drags = 0;
    panel->OnSelectionChanged = [&](TprPreviewPanel*, int) { ++selectionChanges; };
    panel->OnObjectDrag = [&](TprPreviewPanel*, TprExObjRecVersion*) { ++drags; };

    // A click selects; the page becomes the current page.
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Client(a, 10, 10));
    ASSERT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{a});
    EXPECT_EQ(panel->CurrentPage(), Page(0));
    EXPECT_GE(selectionChanges, 1);

    // Moving within the page.
    Drag(Client(a, 10, 10), Client(a, 30, 50));
    EXPECT_EQ(a->DrawRect, (plat::TRect{120, 140, 220, 180}));
    EXPECT_EQ(drags, 1);

    // Moving onto the second page puts it on top of that page's objects.
    panel->Box()->SetVertPosition(600);
    const QPoint from = Client(a, 5, 5);
    const plat::TRect pageTwo = panel->GetPageClientRect(*panel->PreviewPage(1));
    const QPoint to(pageTwo.Left + 500 + 5, pageTwo.Top + 20 + 5);
    ASSERT_LT(to.y(), 600);
    Drag(from, to);
    ASSERT_EQ(Page(1)->Objects.size(), 2u);
    EXPECT_EQ(Page(1)->Objects.back().get(), a);
    EXPECT_EQ(a->DrawRect, (plat::TRect{500, 20, 600, 60}));
    EXPECT_EQ(Page(0)->Objects.size(), 1u);

    // Dragging the bottom-right handle of the one selected object resizes it.
    const plat::TRect r = panel->GetObjectClientRect(a);
    Drag(QPoint(r.Right, r.Bottom), QPoint(r.Right + 20, r.Bottom + 10));
    EXPECT_EQ(a->DrawRect, (plat::TRect{500, 20, 620, 70}));
    // A drag that would turn it inside out is ignored.
    const plat::TRect r2 = panel->GetObjectClientRect(a);
    Drag(QPoint(r2.Right, r2.Bottom), QPoint(r2.Left - 30, r2.Bottom));
    EXPECT_EQ(a->DrawRect, (plat::TRect{500, 20, 620, 70}));

    // A click in insert mode makes an object of 100 by 40 client pixels at the click.
    panel->SetInsertObjectClass("TprShapeObj");
    ASSERT_EQ(panel->InsertObjectClass(), "TprShapeObj");
    const QPoint at(pageTwo.Left + 50, pageTwo.Top + 300);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(Page(1)->Objects.size(), 3u);
    TprExObjRecVersion* shape = Page(1)->Objects.back().get();
    EXPECT_EQ(plat::RegisteredClassName(shape), "TprShapeObjRecVersion");
    EXPECT_EQ(shape->DrawRect, (plat::TRect{50, 300, 150, 340}));
    EXPECT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{shape});
    // An unknown class is not kept.
    panel->SetInsertObjectClass("TprNoSuchObj");
    EXPECT_EQ(panel->InsertObjectClass(), "");
}

TEST_F(PreviewEdit, RubberBandReplacesOrAddsWithShift)
{
    TwoPages();
    Drag(QPoint(10 + 90, 10 + 90), QPoint(10 + 170, 10 + 150));
    EXPECT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{a});
    Drag(QPoint(10 + 90, 10 + 190), QPoint(10 + 170, 10 + 270), Qt::ShiftModifier);
    EXPECT_EQ(panel->GetSelCount(), 2);
    Drag(QPoint(10 + 90, 10 + 190), QPoint(10 + 170, 10 + 270));
    EXPECT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{b});
}

TEST_F(PreviewEdit, CommandsRefuseInvertedSizesAndPagesLeftBehind)
{
    TwoPages();
    panel->SelectOnly(b);
    panel->SizeSelection(-100, 0);
    EXPECT_EQ(b->DrawRect, (plat::TRect{100, 200, 160, 260}));
    panel->SetSelectionBounds(4, 0); // a zero width is allowed
    EXPECT_EQ(b->DrawRect, (plat::TRect{100, 200, 100, 260}));
    panel->SetSelectionBounds(4, 60);
    panel->SizeSelection(0, 1);
    EXPECT_EQ(b->DrawRect, (plat::TRect{100, 200, 160, 261}));
    // Nudging off the page is refused for that object only.
    panel->SetSelectionBounds(0, 0);
    panel->NudgeSelection(-1, 0);
    EXPECT_EQ(b->DrawRect.Left, 0);
    panel->NudgeSelection(1, 0);
    EXPECT_EQ(b->DrawRect.Left, 1);
}

TEST_F(PreviewEdit, AlignmentCodes)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    auto* x = AddPreparedMemo(page, "x", plat::TRect{100, 100, 150, 120});
    auto* y = AddPreparedMemo(page, "y", plat::TRect{200, 150, 230, 200});
    auto* z = AddPreparedMemo(page, "z", plat::TRect{307, 300, 400, 330});
    report.CanUserEdit = true;
    panel = MakePanel(report, 814, 600);
    panel->SelectOnly(x);
    EXPECT_FALSE(panel->AlignActionAllowed(TprSelectionEnums::aacHToLeft));
    EXPECT_TRUE(panel->AlignActionAllowed(TprSelectionEnums::aacHCenterInWindow));
    EXPECT_FALSE(panel->AlignActionAllowed(16));
    panel->AddSelection(y);
    panel->AddSelection(z);
    // Space equally: gaps of (307 - 150 - 30) div 2 = 63, the remainder before the last.
    panel->AlignSelection(TprSelectionEnums::aacHSpaceEqually);
    EXPECT_EQ(y->DrawRect.Left, 150 + 63);
    EXPECT_EQ(z->DrawRect.Left, 307);
    panel->AlignSelection(TprSelectionEnums::aacHToLeft);
    EXPECT_EQ(y->DrawRect.Left, 100);
    EXPECT_EQ(z->DrawRect.Left, 100);
    panel->AlignSelection(TprSelectionEnums::aacWToLarge);
    EXPECT_EQ(x->DrawRect.Width(), 93);
    EXPECT_EQ(y->DrawRect.Width(), 93);
    panel->AlignSelection(TprSelectionEnums::aacVToBottom);
    EXPECT_EQ(y->DrawRect.Bottom, 120);
    panel->AlignSelection(TprSelectionEnums::aacHCenterInWindow);
    EXPECT_EQ(x->DrawRect.Left, (794 - 93) / 2);
    report.CanUserEdit = false;
    EXPECT_FALSE(panel->AlignActionAllowed(TprSelectionEnums::aacHToLeft));
}

TEST_F(PreviewEdit, ClipboardPastesOntoTheCurrentPageInsideThePrintableArea)
{
    TwoPages();
    panel->SelectOnly(a);
    panel->AddSelection(c);
    panel->CopySelection();
    ASSERT_TRUE(prClipboardHasObjects());
    // Without a current page paste says why.
    panel->PasteFromClipboard();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please select page for paste");
    // C sits near the page's right edge: its copy is pulled back inside the printable area.
    c->DrawRect = plat::TRect{700, 300, 780, 340};
    panel->CopySelection();
    panel->SetCurrentPage(Page(1));
    panel->PasteFromClipboard();
    ASSERT_EQ(Page(1)->Objects.size(), 3u);
    auto* copyA = dynamic_cast<TprMemoObjRecVersion*>(Page(1)->Objects[1].get());
    auto* copyC = dynamic_cast<TprMemoObjRecVersion*>(Page(1)->Objects[2].get());
    ASSERT_TRUE(copyA && copyC);
    EXPECT_EQ(copyA->Memo.Text(), "A");
    EXPECT_EQ(copyA->DrawRect, (plat::TRect{108, 108, 208, 148}));
    const int printableRight = prEndPagePrintableRight(*Page(1));
    EXPECT_EQ(copyC->DrawRect.Right, printableRight);
    EXPECT_EQ(copyC->DrawRect.Width(), 80);
    EXPECT_EQ(panel->GetSelCount(), 2);

    // Foreign or damaged data pastes nothing and says so.
    const std::vector<std::string> bad = {std::string("\x01\x00", 2), std::string("\x01\x00\x00\x00\x05\x00\x00\x00TNone", 13),
                                          std::string("\x01\x00\x00\x00\x0a\x00\x00\x00TprMemoObj\x0e\x01", 20)};
    for (const std::string& bytes : bad) {
        auto* data = new QMimeData;
        data->setData(kprPreviewObjectsMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QGuiApplication::clipboard()->setMimeData(data);
        messages.clear();
        panel->PasteFromClipboard();
        EXPECT_EQ(Page(1)->Objects.size(), 3u);
        EXPECT_EQ(messages.size(), 1u);
    }

    // Outside edit mode the editing keys do nothing.
    prPutObjectsOnClipboard({a});
    report.CanUserEdit = false;
    panel->Box()->setFocus();
    QTest::keyClick(panel->Box(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(panel->Box(), Qt::Key_Delete);
    panel->PopupMenuClick(4);
    EXPECT_EQ(Page(1)->Objects.size(), 3u);
}

TEST_F(PreviewEdit, PagesInsertDeleteAndParameters)
{
    TwoPages();
    panel->SetCurrentPage(Page(0));
    TprEndPage* added = panel->InsertPage(0);
    ASSERT_EQ(report.GetEndPagesCount(), 3);
    EXPECT_EQ(report.GetEndPage(1), added);
    EXPECT_EQ(added->PageInfo().Width(), 2100);
    // Deleting a page drops its selected objects from the selection.
    panel->SelectOnly(c);
    panel->SetCurrentPage(Page(2));
    int deleted = 0;
    panel->OnPageDeleted = [&](TprPreviewPanel*, TprEndPage*) { ++deleted; };
    panel->DeleteCurrentPage();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(report.GetEndPagesCount(), 2);
    EXPECT_EQ(panel->GetSelCount(), 0);
    EXPECT_EQ(panel->CurrentPage(), nullptr);
    EXPECT_FALSE(panel->CanEditPageParams());
    // Page parameters through the dialog hook; a landscape page re-lays the view out.
    panel->PageParamsDialogHook = [](TprEndPage& page) {
        page.PageInfo().SetWidth(2970);
        page.PageInfo().SetHeight(2100);
        return true;
    };
    EXPECT_FALSE(panel->EditPageParams(5));
    EXPECT_TRUE(panel->EditPageParams(1));
    EXPECT_EQ(panel->MaxPageWidth(), 1123);
}

TEST_F(PreviewEdit, EditsReachTheOtherPreviewAndSurviveSavingThePreparedReport)
{
    TwoPages();
    auto second = MakePanel(report, 400, 300);
    int rebuilt = 0;
    second->OnShowPageChanged = [&](TprPreviewPanel*) { ++rebuilt; };
    panel->SelectOnly(a);
    ASSERT_TRUE(panel->MoveObject(a, 0, panel->PreviewPage(1)->PageRect.Top - panel->PreviewPage(0)->PageRect.Top));
    EXPECT_EQ(rebuilt, 1);
    panel->SelectOnly(b);
    panel->SizeSelection(5, 5);
    panel->CopySelection();
    panel->SetCurrentPage(Page(1));
    panel->PasteFromClipboard();
    panel->NewPage();
    EXPECT_EQ(second->PreviewPageCount(), 3);
    EXPECT_GE(rebuilt, 4);

    TempDir dir;
    const std::string file = dir.file("edited.pr");
    report.SavePreparedReportToFile(file);
    TprReport reread;
    reread.SetScreenPixelsPerInch(96, 96);
    reread.LoadPreparedReportFromFile(file);
    ASSERT_EQ(reread.GetEndPagesCount(), report.GetEndPagesCount());
    for (int p = 0; p < report.GetEndPagesCount(); ++p) {
        const auto& mine = report.GetEndPage(p)->Objects;
        const auto& theirs = reread.GetEndPage(p)->Objects;
        ASSERT_EQ(mine.size(), theirs.size()) << "page " << p;
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i]->DrawRect, theirs[i]->DrawRect);
            EXPECT_EQ(static_cast<TprMemoObjRecVersion*>(mine[i].get())->Memo.Text(),
                      static_cast<TprMemoObjRecVersion*>(theirs[i].get())->Memo.Text());
        }
    }
}

// In the preview window: a memo copied, the rich text chosen and its properties shown, the memo
// pasted, then the properties applied with Ctrl+Enter: the window follows the pasted memo, and
// the apply writes the memo's editor into the memo (once, a rich text's editor was written into
// the pasted memo as if it were a rich text, and the program crashed).
TEST(PreviewEditWindow, PropertiesFollowAPasteAndApplyToWhatWasPasted)
{
    testsupport::TempDir dir;
    TprReport report;
    PreparePreviewReport(report, dir.file("pr.ini"));
    report.CanUserEdit = true;
    prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 1; });
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->resize(860, 640);
    QApplication::setActiveWindow(form);
    TprPreviewPanel* panel = form->Preview();
    QWidget* view = panel->Box()->viewport();
    TprMemoObjRecVersion* memo = nullptr;
    TprRichObjRecVersion* rich = nullptr;
    for (const auto& object : report.GetEndPage(0)->Objects) {
        if (!memo)
            memo = dynamic_cast<TprMemoObjRecVersion*>(object.get());
        if (!rich)
            rich = dynamic_cast<TprRichObjRecVersion*>(object.get());
    }
    ASSERT_TRUE(memo && rich);
    const std::string richText = rich->Document().toPlainText().toStdString();
    auto click = [&](const TprExObjRecVersion* o) {
        const plat::TRect r = panel->GetObjectClientRect(o);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    };
    click(memo);
    ASSERT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{memo});
    panel->Box()->setFocus();
    KeyToFocus(*form, Qt::Key_C, Qt::ControlModifier);
    click(rich);
    ASSERT_EQ(panel->Selection(), std::vector<TprExObjRecVersion*>{rich});
    KeyToFocus(*form, Qt::Key_Return, Qt::AltModifier);
    auto* props = qobject_cast<TprPreviewObjectsPropsForm*>(panel->ObjectsPropsForm());
    ASSERT_TRUE(props && props->isVisible());
    ASSERT_NE(props->Editor(), nullptr);
    EXPECT_EQ(props->Editor()->objectName(), "TprPrvRichEditorForm");
    QApplication::setActiveWindow(form);
    panel->Box()->setFocus();
    KeyToFocus(*form, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(panel->GetSelCount(), 1);
    auto* pasted = dynamic_cast<TprMemoObjRecVersion*>(panel->Selection()[0]);
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(props->Editor(), nullptr);
    EXPECT_EQ(props->Editor()->objectName(), "TprPrvMemoEditorForm") << "the window still shows the rich text";
    QApplication::setActiveWindow(props);
    props->Editor()->setFocus();
    KeyToFocus(*props, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(form);
    EXPECT_EQ(pasted->Memo.Text(), memo->Memo.Text());
    EXPECT_EQ(rich->Document().toPlainText().toStdString(), richText);
    EXPECT_TRUE(form->isVisible());
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prSetMessageBoxHook(nullptr);
}
