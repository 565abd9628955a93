// The editing commands of the designer panel: the clipboard block and its damaged forms, cut,
// delete, drawing order, position values, inserting bands, and what a template load leaves.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/designer/designer_clipboard.h"
#include "designer_fixture.h"
#include "platform/rtl/streams.h"

using namespace auxreport;

namespace {

class DesignerCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = host.Panel->InsertBand(bthTitle);
        detail = host.Panel->InsertBand(bthDetail);
        first = host.AddMemo(detail, QRect(100, 5, 80, 20), "Nazwa");
        second = host.AddMemo(detail, QRect(200, 8, 60, 20), "Cena");
        host.Panel->ClearSelection();
        host.Report.SetTemplateModified(false);
    }
    static void PutOnClipboard(const std::string& block)
    {
        auto* data = new QMimeData;
        data->setData(kprDesignerObjectsMimeType, QByteArray(block.data(), static_cast<qsizetype>(block.size())));
        QApplication::clipboard()->setMimeData(data);
    }
    static plat::TRect RecRect(const TprObj* o)
    {
        const TprObjRec* r = o->DRec();
        return plat::TRect{r->Left, r->Top, r->Right, r->Bottom};
    }
    dsgtest::Host host;
    TprBand* title = nullptr;
    TprBand* detail = nullptr;
    TprObj* first = nullptr;
    TprObj* second = nullptr;
};

TEST_F(DesignerCommands, CopyingABandAndAnObjectPutsTheObjectsBlockOnly)
{
    host.Panel->SelectOnly(detail);
    host.Panel->AddToSelection(first);
    const std::string name = first->Name();
    host.Key(Qt::Key_C, Qt::ControlModifier);
    const std::string block = prClipboardDesignerObjects();
    QFile golden(qEnvironmentVariable("VUSKAN_SOURCE_DIR") + "/tests/auxreport_designer/golden/copied_memo.hex");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(dsgtest::Hex(block), golden.readAll().trimmed().toStdString());
    EXPECT_EQ(block.substr(0, 4), "TPF0");
    EXPECT_EQ(block.back(), '\0');
    EXPECT_EQ(first->Name(), name); // given back after writing
}

TEST_F(DesignerCommands, PasteSelectsTheCopiesOneUnitRightAndBelow)
{
    host.Panel->SelectOnly(detail);
    host.Panel->AddToSelection(first);
    host.Panel->AddToSelection(second);
    host.Panel->CopyToClipboard();
    host.Panel->SelectOnly(title);
    host.Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(title->Objects().Count(), 2);
    const std::vector<TprDesignComponent*> pasted{title->Objects().GetItem(0), title->Objects().GetItem(1)};
    EXPECT_EQ(host.Panel->SelectedObjects(), pasted);
    for (int i = 0; i < 2; ++i) {
        const TprObj* original = i == 0 ? first : second;
        EXPECT_EQ(RecRect(title->Objects().GetItem(i)), plat::OffsetRect(RecRect(original), 1, 1));
        EXPECT_NE(title->Objects().GetItem(i)->Name(), original->Name());
    }
    EXPECT_EQ(static_cast<TprMemoObj*>(title->Objects().GetItem(1))->DefaultMemoVersion()->Memo.Lines,
              std::vector<std::string>{"Cena"});
    EXPECT_TRUE(host.Report.TemplateModified());
    // Shift+Insert pastes as Ctrl+V does.
    host.Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(title->Objects().Count(), 4);
}

TEST_F(DesignerCommands, CutDeletesOnlyWhatWentToTheClipboard)
{
    host.Panel->SelectOnly(title);
    host.Panel->CutToClipboard(); // only bands: nothing happens
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    EXPECT_FALSE(prClipboardHasDesignerObjects() && host.Report.TemplateModified());
    host.Panel->SelectOnly(detail);
    host.Panel->AddToSelection(first);
    host.Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    ASSERT_EQ(detail->Objects().Count(), 1);
    EXPECT_EQ(detail->Objects().GetItem(0), second);
    EXPECT_EQ(prReadDesignerObjects(prClipboardDesignerObjects()).size(), 1u);
    EXPECT_EQ(host.Panel->GetSelectedCount(), 0);
}

TEST_F(DesignerCommands, ADamagedBlockIsReportedAndChangesNothing)
{
    host.Panel->SelectOnly(first);
    host.Panel->CopyToClipboard();
    const std::string good = prClipboardDesignerObjects();
    const std::string bandBlock = [&] {
        std::string b = "TPF0";
        b += static_cast<char>(12);
        b += "TprTitleBand";
        return b + std::string("\0\0\0\0", 4);
    }();
    const std::string damaged[] = {good.substr(0, good.size() / 2), good.substr(0, good.size() - 1),
                                   "XXXX" + good.substr(4), good + good.substr(0, 10), bandBlock, std::string()};
    for (const std::string& block : damaged) {
        PutOnClipboard(block);
        host.Panel->SelectOnly(title);
        host.Report.SetTemplateModified(false);
        dsgtest::Messages messages;
        host.Panel->PasteFromClipboard();
        ASSERT_EQ(messages.Texts.size(), 1u) << dsgtest::Hex(block);
        EXPECT_NE(messages.Texts[0].find("nic nie wklejono"), std::string::npos);
        EXPECT_EQ(title->Objects().Count(), 0);
        EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{title});
        EXPECT_FALSE(host.Report.TemplateModified());
    }
}

TEST_F(DesignerCommands, PasteWithoutATargetSaysWhatToSelect)
{
    host.Panel->SelectOnly(first);
    host.Panel->CopyToClipboard();
    host.Panel->ClearSelection();
    dsgtest::Messages messages;
    host.Panel->PasteFromClipboard();
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"To paste objects from clipbard, select any band or object"});
}

TEST_F(DesignerCommands, DrawingOrderChangesMarkTheTemplateChanged)
{
    host.Panel->SelectOnly(first);
    host.Panel->BringSelectedToFront();
    EXPECT_EQ(detail->Objects().GetItem(1), first);
    EXPECT_TRUE(host.Report.TemplateModified());
    host.Report.SetTemplateModified(false);
    host.Panel->SendSelectedToBack();
    EXPECT_EQ(detail->Objects().GetItem(0), first);
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(DesignerCommands, PositionValuesMoveObjectsAndRefuseValuesBeyond32Bits)
{
    host.Panel->SelectOnly(detail);
    host.Panel->AddToSelection(first);
    const plat::TRect band = detail->Rect();
    host.Panel->SetSelectedObjectsPosSize(0, 150);
    EXPECT_EQ(host.Panel->GetComponentPageRect(first).Left, 150);
    EXPECT_EQ(detail->Rect(), band);
    const plat::TRect before = RecRect(first);
    for (int64_t value : {int64_t{1} << 32, -(int64_t{1} << 40)}) {
        dsgtest::Messages messages;
        host.Panel->SetSelectedObjectsPosSize(4, value);
        ASSERT_EQ(messages.Texts.size(), 1u);
        EXPECT_NE(messages.Texts[0].find("poza dozwolonym zakresem"), std::string::npos);
        EXPECT_EQ(RecRect(first), before);
    }
    // A width of one pixel cannot shrink further.
    host.Panel->SetSelectedObjectsPosSize(4, 1);
    host.Panel->SelectOnly(first);
    host.Panel->ResizeSelectedObjects(-1, 0);
    EXPECT_EQ(RecRect(first).Right - RecRect(first).Left, 1);
}

TEST_F(DesignerCommands, InsertBandSaysWhyItInsertsNothing)
{
    {
        dsgtest::Messages messages;
        EXPECT_EQ(host.Panel->InsertBand(bthTitle), nullptr);
        ASSERT_EQ(messages.Texts.size(), 1u);
        EXPECT_EQ(messages.Texts[0], "Band [" + title->GetCaption() + "] already exists on this page");
        EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    }
    host.Panel->DeletePage(0);
    ASSERT_EQ(host.Panel->ActivePageIndex(), -1);
    dsgtest::Messages messages;
    EXPECT_EQ(host.Panel->InsertBand(bthSummary), nullptr);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find("nie ma żadnej strony"), std::string::npos);
}

TEST_F(DesignerCommands, DeletingABandWithItsSelectedObjectsFreesEachOnce)
{
    host.Panel->SelectOnly(first);
    host.Panel->AddToSelection(detail);
    host.Panel->AddToSelection(second);
    QPointer<TprObj> a = first, b = second;
    host.Key(Qt::Key_Delete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 1);
    EXPECT_EQ(host.Panel->GetSelectedCount(), 0);
}

TEST_F(DesignerCommands, AfterATemplateLoadPageZeroIsActiveAndNothingIsSelected)
{
    plat::TMemoryStream saved;
    host.Report.SaveTemplateToStream(saved, true);
    host.Panel->InsertPage(0);
    host.Panel->InsertBand(bthTitle);
    ASSERT_EQ(host.Panel->ActivePageIndex(), 1);
    ASSERT_EQ(host.Panel->GetSelectedCount(), 1);
    saved.Seek(0, plat::soFromBeginning);
    host.Report.LoadTemplateFromStream(saved, true);
    EXPECT_EQ(host.Panel->ActivePageIndex(), 0);
    EXPECT_EQ(host.Panel->GetSelectedCount(), 0);
    EXPECT_EQ(host.Panel->GetActivePage(), static_cast<TprCustomPage*>(host.Report.GetPage(0)));
    host.Report.ClearTemplate();
    EXPECT_EQ(host.Panel->ActivePageIndex(), -1);
    host.Key(Qt::Key_Down); // nothing to walk: no crash
    EXPECT_TRUE(host.Window->isVisible());
}

} // namespace
