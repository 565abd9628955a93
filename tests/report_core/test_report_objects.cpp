// Text, line and picture objects: layout and drawing checked by pixel probes, fetching of
// expressions and bound fields, picture kinds recognised from their first bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <cmath>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/serializer.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/widestrings/wide_conversions.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

struct Surface {
    QImage image;
    std::unique_ptr<plat::TCanvas> canvas;
    explicit Surface(int w = 240, int h = 160) : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<plat::TCanvas>(&image);
    }
    plat::TColor At(int x, int y) const { return canvas->Pixel(x, y); }
    // Bounding box of the pixels that are not white; Left > Right when none.
    plat::TRect Ink() const
    {
        plat::TRect r{10000, 10000, -1, -1};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) != plat::clWhite) {
                    r.Left = std::min(r.Left, x), r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x), r.Bottom = std::max(r.Bottom, y);
                }
        return r;
    }
};

std::string Text(const TfrxCustomMemoView& m) { return m.StoredText(); }

// A stand-in evaluator while it lives; the process's own comes back after it.
struct Evaluator {
    Evaluator() : previous(frxExpressionEvaluator())
    {
        frxExpressionEvaluator() = [](TfrxComponent&, const std::string& e) -> plat::Variant {
            if (e == "2*3") return 6;
            if (e == "x") return 2.5;
            if (e == "zero") return 0;
            if (e == "Max(1, 2) #x)") return 7;
            if (e == "[a]+1") return 11;
            return plat::Variant(e);
        };
    }
    ~Evaluator() { frxExpressionEvaluator() = previous; }
    TfrxExpressionEvaluator previous;
};

std::unique_ptr<TfrxMemoView> Memo(const char* text, double l, double t, double w, double h)
{
    auto m = std::make_unique<TfrxMemoView>(nullptr);
    m->SetBounds(l, t, w, h);
    m->SetStoredText(text);
    m->Font()->SetName("Arial");
    m->Font()->SetSize(10);
    return m;
}

} // namespace

TEST(ReportObjects, TextMarginsFollowGapsAndFrame)
{
    auto m = Memo("x", 10, 20, 100, 30);
    m->BeginDraw(nullptr, 1, 1, 0, 0);
    EXPECT_EQ(m->TextRect.Left, 12);
    EXPECT_EQ(m->TextRect.Top, 21);
    EXPECT_EQ(m->TextRect.Right, 109);
    EXPECT_EQ(m->TextRect.Bottom, 50);
    m->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                       TfrxFrameStyles::ftBottom);
    m->Frame()->SetWidth(3);
    m->BeginDraw(nullptr, 2, 2, 5, 5);
    EXPECT_EQ(m->TextRect.Left, 5 + 20 + 2 + 4);   // round((2*3-1)/2) = 2 (half to even)
    EXPECT_EQ(m->TextRect.Right, 5 + 220 - 3 - 4 + 1);
    EXPECT_DOUBLE_EQ(m->GetVerticalMargins(), 2 + 1 + 1.5);
}

TEST(ReportObjects, TextIsDrawnInsideItsBoxByAlignment)
{
    for (auto align : {TfrxCustomMemoView::haLeft, TfrxCustomMemoView::haRight, TfrxCustomMemoView::haCenter}) {
        Surface s;
        auto m = Memo("Zażółć", 20, 20, 200, 30);
        m->HAlign = align;
        m->DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
        const plat::TRect ink = s.Ink();
        ASSERT_LE(ink.Left, ink.Right) << align;
        EXPECT_GE(ink.Left, 22);
        EXPECT_LE(ink.Right, 218);
        EXPECT_GE(ink.Top, 21);
        EXPECT_LE(ink.Bottom, 50);
        if (align == TfrxCustomMemoView::haLeft) {
            EXPECT_LT(ink.Left, 30);
        } else if (align == TfrxCustomMemoView::haRight) {
            EXPECT_GT(ink.Right, 205);
        } else {
            EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 120, 6);
        }
    }
}

TEST(ReportObjects, HeightsAndAutoWidth)
{
    auto one = Memo("Wiersz", 0, 0, 200, 20);
    auto three = Memo("Wiersz\r\nWiersz\r\nWiersz", 0, 0, 200, 20);
    const double h1 = one->CalcHeight();
    const double h3 = three->CalcHeight();
    EXPECT_GT(h1, 10);
    EXPECT_NEAR(h3 - h1, 2 * (h1 - 2), 3);

    auto right = Memo("Krótki", 100, 0, 200, 20);
    right->AutoWidth = true;
    right->HAlign = TfrxCustomMemoView::haRight;
    Surface s(400, 60);
    right->DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_LT(right->Width(), 100);
    EXPECT_NEAR(right->Left() + right->Width(), 300, 0.001); // grew (shrank) towards the left
    EXPECT_NEAR(right->Width(), right->CalcWidth(), 0.5);
}

TEST(ReportObjects, ExpressionsInlineFormatsAndRestore)
{
    Evaluator eval;
    plat::ResetFormatSettings();
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Wynik [2*3]", "Wynik 6"},
        {"[x #n0,00]", "2,50"},
        {"[x #n0.00]", "2.50"},
        {"[Max(1, 2) #x)]", "7"},
        {"[[a]+1]", "11"},
        {"bez wyrażeń", "bez wyrażeń"},
    };
    for (auto sep : {',', '.'}) {
        plat::FormatSettings().DecimalSeparator = sep;
        plat::FormatSettings().ThousandSeparator = sep == ',' ? ' ' : ',';
        for (const auto& c : cases) {
            auto m = Memo(c.text, 0, 0, 100, 20);
            m->PrepareForPrint();
            m->FetchData();
            EXPECT_EQ(Text(*m), c.expected) << c.text << " with " << sep;
            m->RestoreAfterPrint();
            EXPECT_EQ(Text(*m), c.text);
        }
    }
    plat::ResetFormatSettings();
    auto custom = Memo("<2*3> [2*3]", 0, 0, 100, 20);
    custom->ExpressionDelimiters = "<,>";
    custom->FetchData();
    EXPECT_EQ(Text(*custom), "6 [2*3]");
}

TEST(ReportObjects, HideZerosSuppressRepeatedAndBoundFields)
{
    Evaluator eval;
    TfrxUserDataSet ds(nullptr);
    ds.SetUserName("Dane");
    ds.OnGetValue = [](const std::string& field, plat::Variant& v) {
        v = field == "Ilosc" ? plat::Variant(0) : plat::Variant("0");
    };
    for (auto [field, expected] : {std::pair{"Ilosc", ""}, std::pair{"Opis", "0"}}) {
        auto m = Memo("", 0, 0, 100, 20);
        m->HideZeros = true;
        m->SetDataSet(&ds);
        m->SetDataField(field);
        m->FetchData();
        EXPECT_EQ(Text(*m), expected) << field;
    }
    auto hidden = Memo("[zero]", 0, 0, 100, 20);
    hidden->HideZeros = true;
    hidden->FetchData();
    EXPECT_EQ(Text(*hidden), "");

    auto rep = Memo("[2*3]", 0, 0, 100, 20);
    rep->SuppressRepeated = true;
    std::vector<std::string> printed;
    for (int row = 0; row < 4; ++row) {
        if (row == 3) rep->ClearValue();
        rep->PrepareForPrint();
        rep->FetchData();
        printed.push_back(Text(*rep));
        rep->RestoreAfterPrint();
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"6", "", "", "6"}));
}

TEST(ReportObjects, SplitPartsCarryTheParagraphFlags)
{
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "słowo ";
    auto m = Memo(longText.c_str(), 0, 0, 80, 400);
    m->BeginParts();
    m->SetHeight(40);
    const double unused = m->FitPart();
    EXPECT_GE(unused, 0);
    EXPECT_FALSE(m->PartText.empty());
    EXPECT_TRUE(m->LastParaBreak());
    auto ref = Memo("", 0, 0, 80, 400);
    const std::string first = m->DiffAttributes(ref.get());
    EXPECT_NE(first.find(" LastParaBreak=\"1\""), std::string::npos) << first;
    m->SetText(m->PartText);
    const std::string second = m->DiffAttributes(ref.get());
    EXPECT_NE(second.find(" FirstParaBreak=\"1\""), std::string::npos) << second;
}

TEST(ReportObjects, StoredRulesOfTheTextObject)
{
    auto m = Memo("a\r\nb", 0, 0, 10, 10);
    EXPECT_EQ(m->StoredText(), "a\r\nb");
    EXPECT_FALSE(m->IsPropStored("GapX"));
    EXPECT_FALSE(m->IsPropStored("Highlight"));
    m->Highlight()->SetCondition("  ");
    EXPECT_FALSE(m->IsPropStored("Highlight"));
    m->Highlight()->SetCondition("<Value> > 0");
    EXPECT_TRUE(m->IsPropStored("Highlight"));
    m->LineSpacing = 3;
    EXPECT_TRUE(m->IsPropStored("LineSpacing"));
    m->SetRotation(450);
    EXPECT_EQ(m->Rotation(), 90);
}

// Values of sub-objects are written under their dotted names with the same escapes as the
// object's own, and a text object read back from its text writes the same text again.
TEST(ReportObjects, SubObjectValuesAreEscapedAndComeBackWhole)
{
    frxRegisterViewClasses();
    auto m = Memo("<a> & \"b\"\r\nc", 1.5, 2, 30.25, 10);
    m->SetName("Memo1");
    m->Font()->SetName("A&B \"C\"");
    m->Highlight()->SetCondition("<Value> > 0");
    m->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    m->DisplayFormat()->FormatStr = "%2.2n <zł>";
    TfrxXMLSerializer writer;
    const std::string text = writer.WriteComponentToString(m.get());
    for (const char* attribute : {" Font.Name=\"A&#38;B &#34;C&#34;\"", " Highlight.Condition=\"&#60;Value&#62; &#62; 0\"",
                                  " DisplayFormat.FormatStr=\"%2.2n &#60;zł&#62;\"",
                                  " Text=\"&#60;a&#62; &#38; &#34;b&#34;&#13;&#10;c\""})
        EXPECT_NE(text.find(attribute), std::string::npos) << attribute << " in " << text;
    EXPECT_EQ(writer.PropertiesToXML(m.get()), text.substr(text.find(' ')));

    TfrxXMLSerializer reader;
    std::unique_ptr<TfrxComponent> copy(reader.ReadComponentFromString(nullptr, text));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reader.Errors().Count(), 0) << reader.Errors().Text();
    EXPECT_EQ(TfrxXMLSerializer().WriteComponentToString(copy.get()), text);
}

TEST(ReportObjects, StraightLineAndArrows)
{
    Surface s;
    TfrxLineView line(nullptr);
    line.SetBounds(50, 20, 10, 50);
    line.DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_EQ(line.Width(), 0);
    EXPECT_EQ(line.Frame()->Typ(), TfrxFrameTypes(TfrxFrameStyles::ftLeft));
    EXPECT_EQ(s.At(50, 40), plat::clBlack);
    EXPECT_EQ(s.At(55, 40), plat::clWhite);

    // Near-vertical end: horizontal wings.
    TfrxLineView diag(nullptr);
    diag.Diagonal = true;
    diag.BeginDraw(nullptr, 1, 1, 0, 0);
    auto a = diag.ArrowPoints(100, 100, 105, 10);
    EXPECT_DOUBLE_EQ(a.W1Y, a.W2Y);
    EXPECT_DOUBLE_EQ(a.W1Y, 80);
    EXPECT_DOUBLE_EQ(a.W2X - a.W1X, 10);
    // Horizontal line: the base 20 pixels from the tip, wings 5 above and below.
    a = diag.ArrowPoints(100, 50, 10, 50);
    EXPECT_NEAR(a.W1X, 80, 1e-9);
    EXPECT_NEAR(a.W1Y, 45, 1e-9);
    EXPECT_NEAR(a.W2Y, 55, 1e-9);
    // A 3-4-5 slope: the base is 20 along the line.
    a = diag.ArrowPoints(0, 0, 40, 30);
    const double bx = (a.W1X + a.W2X) / 2, by = (a.W1Y + a.W2Y) / 2;
    EXPECT_NEAR(std::hypot(bx, by), 20, 1e-9);

    Surface s2;
    TfrxLineView arrow(nullptr);
    arrow.SetBounds(20, 50, 150, 0);
    arrow.ArrowEnd = true;
    arrow.ArrowSolid = true;
    arrow.DrawOnCanvas(*s2.canvas, 1, 1, 0, 0);
    EXPECT_EQ(s2.At(160, 50), plat::clBlack);
    EXPECT_EQ(s2.At(155, 53), plat::clBlack); // inside the solid head
    EXPECT_EQ(s2.At(100, 53), plat::clWhite);
}

namespace {

std::string BmpBytes(int w, int h, QColor color)
{
    plat::TBitmap bmp(w, h);
    bmp.Canvas().Brush().SetColor(plat::RGB(color.red(), color.green(), color.blue()));
    bmp.Canvas().FillRect({0, 0, w, h});
    plat::TStringStream out;
    bmp.SaveToStream(out);
    return out.DataString();
}

std::string Le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string Detect(const std::string& bytes)
{
    TfrxPicture picture;
    plat::TStringStream stream(bytes);
    try {
        if (frxLoadPictureFromStream(picture, stream, true) != 0) return "none";
    } catch (const plat::Exception&) {
        return "error";
    }
    auto* g = picture.Graphic();
    if (dynamic_cast<plat::TBitmap*>(g)) return "bitmap";
    if (dynamic_cast<plat::TJPEGImage*>(g)) return "jpeg";
    if (auto* k = dynamic_cast<TfrxKeptGraphic*>(g)) return k->GraphicKind() == TfrxKeptGraphic::kIcon ? "icon" : "metafile";
    return "other";
}

} // namespace

TEST(ReportObjects, PictureKindsByFirstBytes)
{
    const std::string bmp = BmpBytes(4, 3, Qt::red);
    const std::string fieldHeader = Le16(1) + Le16(0x0100) + Le32(uint32_t(bmp.size()));
    const std::string badHeader = Le16(1) + Le16(0x0100) + Le32(uint32_t(bmp.size() + 1));
    std::string placeable = Le32(0x9AC6CDD7) + std::string(18, '\0');
    placeable += std::string(100, '\x01');
    std::string emf = Le32(1) + std::string(36, '\0') + " EMF" + std::string(60, '\0');
    std::string shortEmf = Le32(0x00070007) + std::string(36, '\0') + " EMF" + std::string(20, '\x05');
    std::string icon = Le16(0) + Le16(1) + Le16(1) + std::string(16, '\0');
    const struct {
        std::string bytes;
        const char* kind;
    } cases[] = {
        {bmp, "bitmap"},
        {fieldHeader + bmp, "bitmap"},
        {badHeader + bmp, "none"},               // header kept: 0x0100 at offset 2 is no icon type
        {"BM" + std::string(11, '\0'), "icon"}, // too short for a bitmap
        {std::string("\xFF\xD8", 2) + std::string(10, 'x'), "error"},
        {placeable, "metafile"},
        {emf, "metafile"},
        {shortEmf, "none"},
        {icon, "icon"},
        {"", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Detect(c.bytes), c.kind) << (&c - cases);
}

TEST(ReportObjects, MetafilesAreKeptByteForByteAndDrawNothing)
{
    std::string placeable = Le32(0x9AC6CDD7) + Le16(0) + Le16(0) + Le16(0) + Le16(1440) + Le16(720) + Le16(1440) +
                            Le32(0) + Le16(0);
    placeable += std::string("\x03\x00\x09\x00\x00\x03", 6) + std::string(40, '\x07');
    TfrxPictureView view(nullptr);
    plat::TStringStream in(placeable);
    ASSERT_EQ(view.LoadPictureFromStream(in), 0u);
    EXPECT_EQ(view.Picture()->Width(), 96);
    EXPECT_EQ(view.Picture()->Height(), 48);
    EXPECT_TRUE(view.PictureDirty);

    plat::TStringStream props;
    TfrxPropWriter writer(props);
    view.Picture()->WriteExtraProperties(writer);
    props.SetPosition(0);
    TfrxPictureView copy(nullptr);
    TfrxPropReader reader(props);
    ASSERT_EQ(reader.ReadPropName(), "Data");
    ASSERT_TRUE(copy.Picture()->ReadExtraProperty("Data", reader));
    auto* kept = dynamic_cast<TfrxKeptGraphic*>(copy.Picture()->Graphic());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Bytes(), placeable);

    Surface s;
    copy.SetBounds(10, 10, 100, 50);
    copy.SetColor(clTransparent);
    copy.DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_GT(s.Ink().Left, s.Ink().Right); // nothing drawn
}

TEST(ReportObjects, PictureStretchingKeepsAspectRatio)
{
    const std::string bmp = BmpBytes(200, 100, Qt::blue);
    for (bool center : {false, true}) {
        Surface s;
        TfrxPictureView view(nullptr);
        view.SetBounds(10, 10, 100, 100);
        view.SetCenter(center);
        plat::TStringStream in(bmp);
        ASSERT_EQ(view.LoadPictureFromStream(in), 0u);
        view.DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
        const plat::TColor blue = plat::RGB(0, 0, 255);
        const int top = center ? 35 : 10;
        EXPECT_EQ(s.At(12, top + 2), blue) << center;
        EXPECT_EQ(s.At(108, top + 47), blue) << center;
        EXPECT_EQ(s.At(50, top + 52), plat::clWhite) << center;
        if (center) {
            EXPECT_EQ(s.At(50, 30), plat::clWhite);
        }
    }
    // Not stretched and larger than the object: cut at its edges.
    Surface s;
    TfrxPictureView view(nullptr);
    view.SetBounds(10, 10, 50, 50);
    view.SetStretched(false);
    plat::TStringStream in(bmp);
    view.LoadPictureFromStream(in);
    view.DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_EQ(s.At(59, 59), plat::RGB(0, 0, 255));
    EXPECT_EQ(s.At(61, 30), plat::clWhite);
    EXPECT_EQ(s.At(30, 61), plat::clWhite);
}

TEST(ReportObjects, PictureTransparencyAndAutoSize)
{
    TfrxPictureView view(nullptr);
    EXPECT_EQ(view.Color(), plat::clWhite);
    view.SetTransparent(true);
    EXPECT_EQ(view.Color(), clTransparent);
    view.SetTransparent(false);
    EXPECT_EQ(view.Color(), plat::clWhite);
    view.SetAutoSize(true);
    plat::TStringStream in(BmpBytes(30, 20, Qt::red));
    view.LoadPictureFromStream(in);
    EXPECT_EQ(view.Width(), 30);
    EXPECT_EQ(view.Height(), 20);
    EXPECT_FALSE(view.IsPropStored("ImageIndex"));
    EXPECT_TRUE(view.IsPropStored("Picture"));
}

TEST(ReportObjects, FlowToHighlightAndFileLinks)
{
    Evaluator eval;
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "wyraz ";
    auto first = Memo(longText.c_str(), 0, 0, 60, 30);
    auto second = Memo("[2*3]", 0, 0, 60, 300);
    first->SetFlowTo(second.get());
    first->FetchData();
    EXPECT_FALSE(second->AllowExpressions);
    EXPECT_FALSE(second->Text().empty());
    EXPECT_LT(first->Text().size(), longText.size());
    second.reset();
    EXPECT_EQ(first->FlowTo(), nullptr);

    auto lit = Memo("x", 0, 0, 60, 20);
    lit->Highlight()->SetCondition("true");
    frxExpressionEvaluator() = [](TfrxComponent&, const std::string& e) -> plat::Variant { return e == "true"; };
    lit->FetchData();
    EXPECT_TRUE(lit->Highlight()->Active());
    EXPECT_EQ(lit->Highlight()->Font()->Color(), plat::clRed);
    EXPECT_EQ(lit->Highlight()->Font()->Name(), "Arial");

    // A picture named by a file link: loaded when the file exists, emptied when not.
    const testsupport::TempDir dir;
    const std::string file = dir.file("link.bmp");
    {
        plat::TFileStream out(file, plat::fmCreate);
        out.WriteBytes(BmpBytes(5, 4, Qt::green));
    }
    TfrxPictureView view(nullptr);
    view.SetFileLink(file);
    view.FetchData();
    EXPECT_EQ(view.Picture()->Width(), 5);
    std::filesystem::remove(file);
    view.FetchData();
    EXPECT_TRUE(view.Picture()->Empty());
}
