// The designer's clipboard: the text it writes, and pasting it back onto pages of every kind.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "designer_undo_fixture.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/prepared/picture_cache.h"
#include "report/designer/undo/clipboard.h"

namespace report {

namespace {

using designer_undo_test::TUndoFixture;

class DesignerClipboardTest : public ::testing::Test {
protected:
    TUndoFixture fixture;
    TfrxPictureCache cache;
    TfrxClipboard clipboard{fixture.Designer.get()};
    void SetUp() override { clipboard.SetPictureCache(&cache); }
    void Select(std::initializer_list<TfrxComponent*> objects)
    {
        fixture.Designer->SelectedObjects().assign(objects.begin(), objects.end());
    }
    TfrxObjectList& Selected() { return fixture.Designer->SelectedObjects(); }
    // Every object of the report, for counting what a paste added.
    size_t ObjectCount() { return fixture.Report->GetAllObjects().size(); }
};

} // namespace

TEST_F(DesignerClipboardTest, CopyWritesTheGoldenText)
{
    Select({fixture.Amount, fixture.Title, fixture.Name});
    const std::string expected =
        "#ZU3 clipboard#\n\r"
        "<TfrxMemoView Name=\"Title\" Left=\"180\" Top=\"0\" Width=\"300\" Height=\"30\" Text=\"Zestawienie wyposażenia\"/>"
        "<TfrxMemoView Name=\"NameMemo\" Left=\"0\" Top=\"94\" Width=\"150\" Height=\"20\" "
        "Text=\"Żółty &#34;stół&#34; &#38; &#60;krzesło&#62;\"/>"
        "<TfrxMemoView Name=\"AmountMemo\" Left=\"380\" Top=\"100\" Width=\"80\" Height=\"20\" Text=\"[Ilość]\"/>";
    EXPECT_EQ(clipboard.CopyText(), expected);
    // Copying leaves the page as it was.
    EXPECT_EQ(fixture.Page->GetAllObjects().size(), 6u);
    clipboard.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    EXPECT_TRUE(clipboard.PasteAvailable());
}

TEST_F(DesignerClipboardTest, PasteOnTheSamePageGivesNewNamesAtTheSameRelativePlaces)
{
    Select({fixture.Title, fixture.Name, fixture.Amount});
    clipboard.Copy();
    const size_t objectsBefore = fixture.Designer->Objects().size();
    clipboard.Paste();
    ASSERT_EQ(Selected().size(), 3u);
    EXPECT_EQ(fixture.Designer->Objects().size(), objectsBefore + 3);
    const TfrxComponent* sources[] = {fixture.Title, fixture.Name, fixture.Amount};
    for (size_t i = 0; i < 3; ++i) {
        TfrxComponent* pasted = Selected()[i];
        EXPECT_EQ(pasted->Parent(), fixture.Page);
        EXPECT_NE(pasted->Name(), sources[i]->Name());
        EXPECT_EQ(pasted->GroupIndex(), 0);
        EXPECT_TRUE(pasted->IsDesigning());
        EXPECT_DOUBLE_EQ(pasted->AbsLeft() - Selected()[0]->AbsLeft(), sources[i]->AbsLeft() - sources[0]->AbsLeft());
        EXPECT_DOUBLE_EQ(pasted->AbsTop() - Selected()[0]->AbsTop(), sources[i]->AbsTop() - sources[0]->AbsTop());
        EXPECT_EQ(qobject_cast<TfrxMemoView*>(pasted)->StoredText(),
                  qobject_cast<const TfrxMemoView*>(sources[i])->StoredText());
    }
    EXPECT_EQ(Selected()[0]->Name(), "Memo1");
    EXPECT_EQ(Selected()[1]->Name(), "Memo2");
}

TEST_F(DesignerClipboardTest, PasteKeepsAFreeNameAndClearsTheGroup)
{
    fixture.Name->SetGroupIndex(3);
    Select({fixture.Name});
    const std::string text = clipboard.CopyText();
    delete fixture.Name;
    fixture.Designer->Objects().clear();
    clipboard.PasteText(text);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_EQ(Selected()[0]->Name(), "NameMemo");
    EXPECT_EQ(Selected()[0]->GroupIndex(), 0);
}

TEST_F(DesignerClipboardTest, ABandCopiedAloneBringsItsObjectsInsideIt)
{
    Select({fixture.Data});
    clipboard.PasteText(clipboard.CopyText());
    ASSERT_EQ(Selected().size(), 1u);
    TfrxComponent* band = Selected()[0];
    EXPECT_EQ(band->Name(), "MasterData2");
    ASSERT_EQ(band->Objects().size(), 2u);
    EXPECT_EQ(band->Objects()[0]->Top(), fixture.Name->Top());
    EXPECT_EQ(band->Objects()[1]->Left() - band->Objects()[0]->Left(), fixture.Amount->Left() - fixture.Name->Left());
    // Pasted objects inside the band are listed, but only the band is selected.
    EXPECT_EQ(fixture.Designer->Objects().back(), band->Objects()[1]);
}

TEST_F(DesignerClipboardTest, ABandCopiedWithSomeOfItsObjectsBringsOnlyThose)
{
    Select({fixture.Data, fixture.Amount});
    const std::string text = clipboard.CopyText();
    EXPECT_NE(text.find("AmountMemo"), std::string::npos);
    EXPECT_EQ(text.find("NameMemo"), std::string::npos);
}

TEST_F(DesignerClipboardTest, ASecondPageHeaderPastesNothing)
{
    Select({fixture.Header});
    const std::string text = clipboard.CopyText();
    const size_t before = ObjectCount();
    clipboard.PasteText(text);
    // The header is refused; its objects then land on the page.
    ASSERT_EQ(Selected().size(), 2u);
    EXPECT_EQ(ObjectCount(), before + 2);
    EXPECT_EQ(fixture.Page->Objects().size(), 4u);
    Select({fixture.Header});
    const std::string headerOnly = "#ZU3 clipboard#\n\r<TfrxPageHeader Name=\"PageHeader1\" Height=\"60\"/>";
    clipboard.PasteText(headerOnly);
    EXPECT_EQ(Selected(), TfrxObjectList{fixture.Page});
}

TEST_F(DesignerClipboardTest, TheWrongPageKindPastesNothingAndSaysNothing)
{
    Select({fixture.Name, fixture.Amount});
    const std::string memos = clipboard.CopyText();
    auto* dialog = new TfrxDialogPage(fixture.Report.get());
    auto* dotMatrix = new TfrxDMPPage(fixture.Report.get());
    for (TfrxPage* page : {static_cast<TfrxPage*>(dialog), static_cast<TfrxPage*>(dotMatrix)}) {
        fixture.Designer->SetCurrentPage(page);
        const size_t before = ObjectCount();
        const size_t listed = fixture.Designer->Objects().size();
        clipboard.PasteText(memos);
        EXPECT_EQ(ObjectCount(), before);
        EXPECT_EQ(fixture.Designer->Objects().size(), listed);
        EXPECT_EQ(Selected(), TfrxObjectList{page});
    }
    // The data page takes text objects, not bands.
    TfrxPage* dataPage = fixture.Report->GetPage(0);
    ASSERT_TRUE(frxInheritsFrom(dataPage, "TfrxDataPage"));
    fixture.Designer->SetCurrentPage(fixture.Page);
    Select({fixture.Data});
    const std::string band = clipboard.CopyText();
    fixture.Designer->SetCurrentPage(dataPage);
    clipboard.PasteText(band);
    EXPECT_EQ(Selected().size(), 2u);
    for (TfrxComponent* pasted : Selected())
        EXPECT_TRUE(frxInheritsFrom(pasted, "TfrxMemoView"));
    // Dot-matrix text pastes onto the dot-matrix page only.
    auto* dmpMemo = new TfrxDMPMemoView(dotMatrix);
    dmpMemo->SetName("DMPMemo");
    Select({dmpMemo});
    const std::string dmpText = clipboard.CopyText();
    clipboard.PasteText(dmpText);
    EXPECT_EQ(Selected().size(), 1u);
    EXPECT_NE(Selected()[0], dotMatrix);
    fixture.Designer->SetCurrentPage(fixture.Page);
    clipboard.PasteText(dmpText);
    EXPECT_EQ(Selected(), TfrxObjectList{fixture.Page});
}

TEST_F(DesignerClipboardTest, AnUnreadableElementEndsThePasteKeepingTheRest)
{
    const std::string good = "<TfrxMemoView Name=\"First\" Width=\"50\" Height=\"10\" Text=\"a\"/>";
    const std::string cases[] = {
        "<TfrxNoSuchView Name=\"Bad\"/>",
        "<TfrxMemoView Name=\"Bad\" Width=\"5",
        "<TfrxMemoView Name=\"Bad\" < />",
    };
    for (const std::string& bad : cases) {
        const size_t before = ObjectCount();
        clipboard.PasteText("#ZU3 clipboard#\n\r" + good + bad + good);
        EXPECT_EQ(ObjectCount(), before + 1) << bad;
        ASSERT_EQ(Selected().size(), 1u) << bad;
    }
    EXPECT_EQ(fixture.Page->FindObject("First")->Width(), 50);
}

TEST_F(DesignerClipboardTest, APictureTravelsByItsIndexIntoTheCache)
{
    Select({fixture.Logo});
    const std::string text = clipboard.CopyText();
    EXPECT_NE(text.find("ImageIndex=\"1\""), std::string::npos);
    EXPECT_EQ(text.find(" Picture"), std::string::npos);
    EXPECT_EQ(cache.Count(), 1);
    // The source is written with its picture again afterwards.
    EXPECT_TRUE(fixture.Logo->IsPictureStored);
    EXPECT_FALSE(fixture.Logo->IsImageIndexStored);
    clipboard.PasteText(text);
    ASSERT_EQ(Selected().size(), 1u);
    auto* pasted = qobject_cast<TfrxPictureView*>(Selected()[0]);
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->Picture()->Graphic(), nullptr);
    EXPECT_EQ(pasted->Picture()->Width(), 48);
}

TEST_F(DesignerClipboardTest, PasteIsAvailableOnlyForTheHeader)
{
    QGuiApplication::clipboard()->setText("#ZU3 clipboard");
    EXPECT_FALSE(clipboard.PasteAvailable());
    QGuiApplication::clipboard()->setText(QString());
    EXPECT_FALSE(clipboard.PasteAvailable());
    QGuiApplication::clipboard()->setText("#ZU3 clipboard#\n\r");
    EXPECT_TRUE(clipboard.PasteAvailable());
}

} // namespace report
