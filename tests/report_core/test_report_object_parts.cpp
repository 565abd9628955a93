// The parts of report objects made on first use (a view's frame, a text object's display format
// and highlight, a page's background): copies, saved text, drawing and scripts give the same
// results whether a part was made or not.
#include <gtest/gtest.h>

#include <QImage>

#include "engine_fixture.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/serializer.h"
#include "report/core/startup.h"

using namespace report;
using namespace enginetest;

namespace {

// A text object with every part set away from its default.
void SetAllParts(TfrxMemoView& memo)
{
    memo.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    memo.DisplayFormat()->FormatStr = "%2.2n";
    memo.Highlight()->SetCondition("Value < 0");
    memo.Highlight()->SetColor(plat::clYellow);
    memo.Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftBottom);
}

std::string Saved(TfrxComponent& object)
{
    TfrxXMLSerializer serializer(nullptr);
    return serializer.WriteComponentToString(&object);
}

} // namespace

TEST(ReportObjectParts, AssignCopiesPartsWhetherMadeOrNot)
{
    frxStartUp();
    TfrxReport report;
    auto* band = new TfrxMasterData(new TfrxReportPage(&report));
    auto memo = [band] {
        auto* made = new TfrxMemoView(band);
        made->MakeUniqueName();
        return made;
    };
    TfrxMemoView* plain = memo();
    TfrxMemoView* asked = memo(); // its parts made, holding their defaults
    asked->DisplayFormat();
    asked->Highlight()->Font();
    asked->Frame();
    TfrxMemoView* full = memo();
    SetAllParts(*full);

    // A source whose parts were never made copies as one whose parts hold the defaults.
    TfrxMemoView* fromPlain = memo();
    TfrxMemoView* fromAsked = memo();
    SetAllParts(*fromPlain);
    SetAllParts(*fromAsked);
    fromPlain->Assign(plain);
    fromAsked->Assign(asked);
    EXPECT_EQ(fromPlain->DisplayFormat()->Kind(), TfrxFormat::fkText);
    EXPECT_EQ(Saved(*fromPlain), Saved(*fromAsked));

    // Onto an object whose parts were never made: they are made with the source's values.
    TfrxMemoView* copy = memo();
    copy->Assign(full);
    EXPECT_EQ(copy->DisplayFormat()->Kind(), TfrxFormat::fkNumeric);
    EXPECT_EQ(copy->DisplayFormat()->FormatStr, "%2.2n");
    EXPECT_EQ(copy->Highlight()->Condition(), "Value < 0");
    EXPECT_EQ(copy->Highlight()->Color(), plat::clYellow);
    EXPECT_EQ(copy->Frame()->Typ(), TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftBottom);
    EXPECT_EQ(Saved(*copy), Saved(*full));
}

TEST(ReportObjectParts, SavedTextIsTheSameWhetherPartsWereAskedForOrNot)
{
    TfrxMemoView untouched(nullptr), asked(nullptr), reference(nullptr);
    // Reading the parts makes them with their defaults; nothing of them is saved.
    asked.DisplayFormat();
    asked.Highlight()->Font();
    asked.Frame()->LeftLine();
    EXPECT_EQ(Saved(asked), Saved(untouched));
    EXPECT_EQ(asked.DiffAttributes(&reference), untouched.DiffAttributes(&reference));
    EXPECT_FALSE(untouched.IsPropStored("Highlight"));
    // Formatting without a display format made: the value's text.
    EXPECT_EQ(untouched.FormatValue(plat::Variant(2.5)), asked.FormatValue(plat::Variant(2.5)));

    TfrxReportPage plainPage(nullptr), askedPage(nullptr);
    askedPage.Frame();
    askedPage.BackPicture();
    EXPECT_EQ(Saved(askedPage), Saved(plainPage));
    EXPECT_EQ(plainPage.Color(), clTransparent);
}

TEST(ReportObjectParts, PageBackgroundIsPaintedOnlyWhenThePageHasOne)
{
    auto paint = [](TfrxReportPage& page) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        page.PaintBackPicture(canvas, 1, 1, 0, 0);
        return image;
    };
    TfrxReportPage page(nullptr);
    page.SetPaperSizeWidthHeight(256, 20, 20);
    page.SetLeftMargin(2);
    page.SetTopMargin(2);
    page.SetRightMargin(2);
    page.SetBottomMargin(2);
    page.SetColor(clTransparent); // the default: still no background
    const QImage none = paint(page);
    EXPECT_EQ(none.pixel(30, 30), QColor(Qt::white).rgb());

    page.SetColor(plat::clRed);
    EXPECT_EQ(paint(page).pixel(30, 30), QColor(Qt::red).rgb());

    TfrxReportPage framed(nullptr);
    framed.SetPaperSizeWidthHeight(256, 20, 20);
    framed.Frame()->SetTyp(TfrxFrameStyles::ftLeft);
    framed.Frame()->SetWidth(3);
    const QImage withFrame = paint(framed);
    EXPECT_EQ(withFrame.pixel(0, 30), QColor(Qt::black).rgb());
    EXPECT_EQ(withFrame.pixel(30, 30), QColor(Qt::white).rgb());
}

// Scripts reach the parts through the published properties, which make them.
struct ObjectPartsScript : ::testing::Test {
    void SetUp() override
    {
        ds = new TTableDataSet(*r, "DS", {"N"}, {{plat::Variant(-1)}, {plat::Variant(2)}});
        TfrxReportPage* page = AddPage(*r);
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        data->SetDataSet(ds);
        memo = AddMemo(data, "Memo1", 0, 0, 300, 18, "[DS.\"N\"]");
    }
    TEngineReport r;
    TTableDataSet* ds = nullptr;
    TfrxMemoView* memo = nullptr;
};

TEST_F(ObjectPartsScript, ScriptReadsAndSetsHighlightAndDisplayFormat)
{
    memo->SetOnBeforePrint("Memo1OnBeforePrint");
    r->SetScriptLanguage("PascalScript");
    r->ScriptText()->Lines().SetText("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
                                     "begin\n"
                                     "  if Memo1.Highlight.Condition = '' then\n"
                                     "    Memo1.DisplayFormat.FormatStr := '%2.2f';\n"
                                     "  Memo1.DisplayFormat.Kind := fkNumeric;\n"
                                     "end;\n"
                                     "begin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "-1,00,2,00");
    EXPECT_EQ(memo->DisplayFormat()->FormatStr, "%2.2f");
    EXPECT_EQ(memo->DisplayFormat()->Kind(), TfrxFormat::fkNumeric);
}
