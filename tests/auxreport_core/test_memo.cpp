// The memo object: its layout, the printed and design looks on an image, splitting between
// lines, growth in the first pass, its popup menu and in-place editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>

#include "auxreport/core/banded/memo.h"
#include "generation_fixture.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text_measure.h"

using namespace auxreport;
using testsupport::BorderlessMemo;
using testsupport::WhiteImage;
using testsupport::ReportBuilder;

namespace {

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The columns (or, across, the rows) where anything dark is drawn.
std::pair<int, int> DarkSpan(const QImage& image, bool horizontal)
{
    int first = -1, last = -1;
    const int n = horizontal ? image.width() : image.height();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < (horizontal ? image.height() : image.width()); ++j)
            if (horizontal ? Dark(image, i, j) : Dark(image, j, i)) {
                if (first < 0)
                    first = i;
                last = i;
                break;
            }
    return {first, last};
}

void Draw(QImage& image, TprMemoObjRecVersion& v, const plat::TRect& rect, TprDrawFindInfo* find = nullptr)
{
    plat::TCanvas canvas(&image);
    v.DrawRect = rect;
    TprDrawInfo info;
    info.FindInfo = find;
    v.Draw(canvas, info);
}

// A memo record of the given lines, 20 pixels a line area, with CanSplit on.
std::unique_ptr<TprMemoObjRec> Record(int lines, int height, TprMemoObjRecVersion::TprVAlign align, bool grows)
{
    prInitReportCore(); // the record's versions are made by class name
    auto rec = std::make_unique<TprMemoObjRec>();
    auto* v = static_cast<TprMemoObjRecVersion*>(rec->Versions()->Add());
    v->InitDefaults();
    for (TprFrameLineData* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = false;
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + (i < lines ? "\r\n" : "");
    v->Memo.SetText(text);
    v->vAlign = align;
    v->CanResizeY = grows;
    rec->SetRect(0, 0, 200, height);
    rec->SetCanSplit(true);
    rec->CurVersion = 0;
    return rec;
}

std::vector<std::string> LinesOf(const TprObjRec& rec)
{
    return static_cast<const TprMemoObjRecVersion*>(rec.Version(0))->Memo.Lines;
}

} // namespace

TEST(MemoObject, AlignmentPlacesTheTextWithinTheBorders)
{
    const struct {
        TprMemoObjRecVersion::TprHAlign h;
        bool leftHalf;
    } cases[] = {{TprMemoObjRecVersion::prhLeft, true}, {TprMemoObjRecVersion::prhRight, false}};
    for (const auto& c : cases) {
        QImage image = WhiteImage(300, 40);
        auto v = BorderlessMemo("WWW");
        v->hAlign = c.h;
        Draw(image, *v, {0, 0, 300, 40});
        const auto [first, last] = DarkSpan(image, true);
        ASSERT_GE(first, 0);
        EXPECT_EQ(last < 150, c.leftHalf) << first << "-" << last;
        if (c.h == TprMemoObjRecVersion::prhLeft)
            EXPECT_LE(first, 4); // one pixel of margin
        else
            EXPECT_GE(last, 294);
    }
    // Justified: every line but the last spreads over the whole width.
    QImage image = WhiteImage(300, 60);
    auto v = BorderlessMemo("a b\r\nc d");
    v->hAlign = TprMemoObjRecVersion::prhJustify;
    v->EolIsEndOfParagraph = false;
    Draw(image, *v, {0, 0, 300, 60});
    const int lineHeight = prLayoutMemo(*v, {0, 0, 300, 60}, 1, 1).LineHeight;
    const QImage first = image.copy(0, 0, 300, lineHeight);
    const QImage second = image.copy(0, lineHeight + 1, 300, lineHeight);
    EXPECT_GE(DarkSpan(first, true).second, 290);
    EXPECT_LT(DarkSpan(second, true).second, 100);
}

// A line is measured and shaped once per device and font, and what is measured is kept: the
// same lines drawn at three resolutions and in two fonts come out the same whether everything
// was measured afresh or the others were drawn before them, in either order.
TEST(MemoObject, LinesDrawTheSameWhateverWasMeasuredBefore)
{
    struct Case {
        double zoom;
        const char* font;
        int align;
    };
    std::vector<Case> cases;
    for (double zoom : {1.0, 300 / 96.0, 600 / 96.0})
        for (const char* font : {"Arial", "Times New Roman"})
            for (int align = 0; align < 4; ++align)
                cases.push_back({zoom, font, align});
    const auto draw = [](const Case& c) {
        QImage image = WhiteImage(static_cast<int>(300 * c.zoom), static_cast<int>(40 * c.zoom));
        auto v = BorderlessMemo("Krzesło biurowe 110.97 AVA\r\nRazem grupa 001 ŻÓŁW");
        v->Font().SetName(c.font);
        v->hAlign = static_cast<TprMemoObjRecVersion::TprHAlign>(c.align);
        v->EolIsEndOfParagraph = false;
        plat::TCanvas canvas(&image);
        v->DrawRect = {0, 0, 300, 40};
        TprDrawInfo info;
        info.ZoomX = info.ZoomY = c.zoom;
        v->Draw(canvas, info);
        return image;
    };
    std::vector<QImage> fresh;
    for (const Case& c : cases) {
        plat::ClearTextMeasureCache();
        fresh.push_back(draw(c));
        // Right-aligned and justified lines end at the text area's right edge in every font.
        if (c.align >= 2) {
            auto v = BorderlessMemo("x");
            const int right = prLayoutMemo(*v, {0, 0, 300, 40}, c.zoom, c.zoom).Text.Right;
            EXPECT_NEAR(DarkSpan(fresh.back(), true).second, right - c.zoom, c.zoom + 1)
                << c.zoom << " " << c.font << " " << c.align;
        }
    }
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(draw(cases[i]), fresh[i]) << cases[i].zoom << " " << cases[i].font << " " << cases[i].align;
    for (size_t i = cases.size(); i-- > 0;)
        EXPECT_EQ(draw(cases[i]), fresh[i]) << cases[i].zoom << " " << cases[i].font << " " << cases[i].align;
    EXPECT_NE(fresh[0], fresh[4]); // the fonts differ
    EXPECT_NE(DarkSpan(fresh[8 + 3], true), DarkSpan(fresh[8], true)); // justified lines reach further
}

TEST(MemoObject, TurnedTextRunsUpAlongTheHeight)
{
    // The vertical alignment places a turned line along the height: bottom is where it starts.
    QImage image = WhiteImage(40, 200);
    auto v = BorderlessMemo("WWWWW");
    v->Rotate90 = true;
    v->vAlign = TprMemoObjRecVersion::prvBottom;
    Draw(image, *v, {0, 0, 40, 200});
    const auto [top, bottom] = DarkSpan(image, false);
    const auto [left, right] = DarkSpan(image, true);
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, right - left); // taller than wide
    EXPECT_GE(bottom, 190);
    QImage atTop = WhiteImage(40, 200);
    v->vAlign = TprMemoObjRecVersion::prvTop;
    Draw(atTop, *v, {0, 0, 40, 200});
    EXPECT_LE(DarkSpan(atTop, false).first, 10);
}

TEST(MemoObject, BordersAndTheDesignLook)
{
    // Four equal borders: one rectangle; the design look without borders shows corner ticks.
    QImage image = WhiteImage(100, 50);
    auto v = BorderlessMemo("");
    v->FillColor = static_cast<int>(plat::clNone);
    for (TprFrameLineData* line : {&v->lBorder, &v->rBorder, &v->tBorder, &v->bBorder})
        line->Show = true;
    Draw(image, *v, {10, 10, 90, 40});
    EXPECT_TRUE(Dark(image, 50, 10));
    EXPECT_TRUE(Dark(image, 50, 39));
    EXPECT_TRUE(Dark(image, 10, 25));
    EXPECT_TRUE(Dark(image, 89, 25));
    EXPECT_FALSE(Dark(image, 50, 25));

    ReportBuilder t;
    auto* band = t.AddBand<TprHTitleBand>("Title", 50);
    TprMemoObj* memo = t.AddMemo(band, "Memo", "", 0, 0, 80, 30);
    QImage design = WhiteImage(100, 50);
    QPainter painter(&design);
    memo->DrawDesign(&painter, 0, QRect(10, 10, 80, 30));
    painter.end();
    EXPECT_TRUE(Dark(design, 10, 10));  // a corner tick
    EXPECT_FALSE(Dark(design, 50, 10)); // no border line
}

// Border widths a template may give at any size: below 0 they draw as 0 (one device pixel), above
// a page's as the widest line; the layout's sums of them stay within an int (a width of
// -2,147,483,640 once overflowed it and spread the text one letter a line).
TEST(MemoObject, BorderWidthsOfAnySizeDrawAsTheNearestSensibleOne)
{
    ReportBuilder t;
    auto* band = t.AddBand<TprHTitleBand>("Title", 50);
    const auto draw = [&](int width) {
        TprMemoObj* memo = t.AddMemo(band, "Memo" + std::to_string(t.Report.ComponentCount()), "Nazwa", 0, 0, 80, 30);
        for (TprFrameLineData* line : {&memo->DefaultMemoVersion()->lBorder, &memo->DefaultMemoVersion()->rBorder})
            line->Show = true, line->Width = width;
        QImage design = WhiteImage(100, 50);
        QPainter painter(&design);
        memo->DrawDesign(&painter, 0, QRect(10, 10, 80, 30));
        painter.end();
        return design;
    };
    EXPECT_EQ(draw(-2147483640), draw(0));
    EXPECT_EQ(draw(2147483647), draw(TprFrameLineData::kMaxWidth));
    TprFrameLineData line;
    line.Show = true;
    line.Width = -2147483640;
    EXPECT_EQ(line.BorderWidth(), 0);
    line.Width = 2147483647;
    EXPECT_EQ(line.BorderWidth(), TprFrameLineData::kMaxWidth);
}

TEST(MemoObject, FindModeTwoRecordsEveryOccurrenceOnEveryLine)
{
    QImage image = WhiteImage(300, 80);
    auto v = BorderlessMemo("abc abc\r\nxabc");
    TprDrawFindInfo find;
    find.Mode = 2;
    find.Text = "ABC";
    Draw(image, *v, {0, 0, 300, 80}, &find);
    ASSERT_EQ(find.Found.size(), 3u);
    EXPECT_EQ(find.Found[0].Rect.Top, find.Found[1].Rect.Top);
    EXPECT_LT(find.Found[0].Rect.Right, find.Found[1].Rect.Left + 1);
    EXPECT_GT(find.Found[2].Rect.Top, find.Found[0].Rect.Top);
    find.Found.clear();
    find.MatchCase = true;
    Draw(image, *v, {0, 0, 300, 80}, &find);
    EXPECT_TRUE(find.Found.empty());
}

TEST(MemoObject, SplittingKeepsWholeLines)
{
    auto rec = Record(10, 200, TprMemoObjRecVersion::prvTop, true);
    const int lineHeight = prLayoutMemo(*static_cast<TprMemoObjRecVersion*>(rec->Version(0)), {0, 0, 200, 200}, 1, 1)
                               .LineHeight;
    // Inside the first line the cut is refused; below it accepted.
    EXPECT_FALSE(rec->CanSplitAt(false, 1 + lineHeight / 2));
    EXPECT_TRUE(rec->CanSplitAt(false, 1 + lineHeight * 3));
    EXPECT_FALSE(rec->CanSplitAt(true, 1 + lineHeight * 3)); // a column cut does not cross the lines
    int growth = -1;
    std::unique_ptr<TprObjRec> part = rec->SplitAt(false, 1 + lineHeight * 3 + lineHeight / 2, growth);
    ASSERT_TRUE(part);
    EXPECT_EQ(LinesOf(*part), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(LinesOf(*rec).front(), "line 4");
    EXPECT_EQ(LinesOf(*rec).size(), 7u);
    EXPECT_EQ(part->Height(), 1 + lineHeight * 3 + lineHeight / 2);
    // The rest takes the room its seven lines need.
    EXPECT_EQ(rec->Top, 0);
    EXPECT_EQ(rec->Bottom, 7 * lineHeight + 2);
    EXPECT_EQ(growth, std::max(0, 7 * lineHeight + 2 - (200 - part->Height())));
}

TEST(MemoObject, CentredTextSplitInTwoShowsItsPartsAtTheCut)
{
    auto rec = Record(2, 400, TprMemoObjRecVersion::prvCenter, false);
    std::unique_ptr<TprObjRec> part = rec->Split(false, 200);
    ASSERT_TRUE(part);
    auto* before = static_cast<TprMemoObjRecVersion*>(part->Version(0));
    auto* after = static_cast<TprMemoObjRecVersion*>(rec->Version(0));
    EXPECT_EQ(before->vAlign, TprMemoObjRecVersion::prvBottom);
    EXPECT_EQ(after->vAlign, TprMemoObjRecVersion::prvTop);
    EXPECT_EQ(rec->Height(), 200);
}

TEST(MemoObject, FirstPassGrowthAndAlignment)
{
    ReportBuilder t;
    auto* band = t.AddBand<TprHTitleBand>("Title", 100);
    TprMemoObj* wrapped = t.AddMemo(band, "Wrapped", "a long line of text", 10, 0, 210, 20);
    TprMemoObjRecVersion* w = wrapped->DefaultMemoVersion();
    w->WordWrap = true;
    w->CanResizeX = true;
    TprMemoObj* grown = t.AddMemo(band, "Grown", "one\r\ntwo\r\nthree", 10, 30, 210, 40);
    grown->DefaultMemoVersion()->CanResizeY = true;
    TprMemoObj* centred = t.AddMemo(band, "Centred", "ab", 10, 50, 210, 70);
    centred->DefaultMemoVersion()->CanResizeX = true;
    centred->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhCenter;
    for (TprMemoObj* memo : {wrapped, grown, centred})
        memo->FirstPass();
    // With word wrap the widest line is not measured: borders (none) + 2.
    EXPECT_EQ(wrapped->ARec()->Width(), 2);
    const int lineHeight = prLayoutMemo(*grown->DefaultMemoVersion(), {0, 0, 200, 10}, 1, 1).LineHeight;
    EXPECT_EQ(grown->ARec()->Height(), 3 * lineHeight + 2);
    // A centred memo that shrinks keeps its middle.
    const int width = centred->ARec()->Width();
    EXPECT_LT(width, 200);
    EXPECT_EQ(centred->ARec()->Left, 10 + (200 - width) / 2);
}

TEST(MemoObject, PopupMenuChangesTheDefaultVersion)
{
    ReportBuilder t;
    auto* band = t.AddBand<TprHTitleBand>("Title", 50);
    TprMemoObj* memo = t.AddMemo(band, "Memo", "x", 0, 0, 80, 30);
    int heard = 0;
    TprNotifyLink link;
    link.OnNotify = [&heard](TprDesignComponent*) { ++heard; };
    t.Report.AddTemplateLink(&link);
    QMenu menu;
    memo->DsgnDefinePopupMenu(&menu);
    // The object's items, then alignment and the additional switches.
    const std::vector<std::string> top = testsupport::MenuTexts(menu);
    ASSERT_GE(top.size(), 7u);
    EXPECT_EQ(top[3], "-");
    EXPECT_EQ(top[4], "Horizontal alignment");
    EXPECT_EQ(top[5], "Vertical alignment");
    EXPECT_EQ(top.back(), "Additional");
    QAction* right = testsupport::MenuItem(menu, "Align text right");
    ASSERT_TRUE(right);
    EXPECT_TRUE(testsupport::MenuItem(menu, "Align text left")->isChecked());
    right->trigger();
    EXPECT_EQ(memo->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhRight);
    testsupport::MenuItem(menu, "Word wrap")->trigger();
    EXPECT_TRUE(memo->DefaultMemoVersion()->WordWrap);
    EXPECT_EQ(heard, 2);
    t.Report.RemoveTemplateLink(&link);
}

TEST(MemoObject, InPlaceEditorShowsAndStoresTheLines)
{
    ReportBuilder t;
    auto* band = t.AddBand<TprHTitleBand>("Title", 50);
    TprMemoObj* memo = t.AddMemo(band, "Memo", "first\r\nsecond", 0, 0, 80, 30);
    memo->DefaultMemoVersion()->lBorder.Show = true;
    memo->DefaultMemoVersion()->lBorder.Width = 2;
    QWidget parent;
    QWidget* editor = nullptr;
    memo->DsgnCreateInplaceEditor(&parent, editor, QRect(10, 10, 80, 30));
    auto* edit = qobject_cast<QPlainTextEdit*>(editor);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->toPlainText(), "first\nsecond");
    EXPECT_EQ(edit->geometry(), QRect(12, 10, 78, 30));
    edit->setPlainText("one\ntwo\nthree");
    memo->DsgnSaveInplaceEditor(edit);
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Lines, (std::vector<std::string>{"one", "two", "three"}));
}
