// The shape, picture, rich-text and barcode objects of the banded report: their pixels on an
// image, what the first pass makes of them, streaming on prepared pages, splitting rich text,
// and the kinds' registration.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/model/registries.h"
#include "generation_fixture.h"
#include "platform/data/client_dataset.h"
#include "platform/data/field.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/richtext.h"
#include "platform/rtl/streams.h"
#include "support/temp_dir.h"

using namespace auxreport;
using testsupport::ReportBuilder;

namespace {

QImage White(int w, int h, QRgb colour = qRgb(255, 255, 255))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// Draws a version placed at the rectangle with a zoom into the image.
void DrawInto(QImage& image, TprExObjRecVersion& version, const plat::TRect& rect, double zoom = 1,
              bool printing = false)
{
    plat::TCanvas canvas(&image);
    version.DrawRect = rect;
    TprDrawInfo info;
    info.ZoomX = info.ZoomY = zoom;
    info.Printing = printing;
    version.Draw(canvas, info);
}

int DarkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Dark(image, x, y);
    return n;
}

std::unique_ptr<TprShapeObjRecVersion> Shape(TprShapeObjRecVersion::TprShapeObjStyle style, int penWidth)
{
    auto v = std::make_unique<TprShapeObjRecVersion>();
    v->Style = style;
    v->PenWidth = penWidth;
    return v;
}

// A picture of 40 x 20 pixels: red on the left half, blue on the right.
std::unique_ptr<plat::TBitmap> Halves()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    auto bitmap = std::make_unique<plat::TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

bool Red(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }
bool Blue(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 255); }

std::string Bytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Saves the report's prepared pages and reads them into another report.
void Reload(TprReport& from, TprReport& to)
{
    plat::TStringStream stream;
    from.SavePreparedReport(stream);
    stream.SetPosition(0);
    to.SetScreenPixelsPerInch(96, 96);
    to.LoadPreparedReport(stream);
}

template <class T>
T* PlacedOf(const TprEndPage& page, size_t index = 0)
{
    size_t seen = 0;
    for (const auto& obj : page.Objects)
        if (auto* v = dynamic_cast<T*>(obj.get()); v && seen++ == index)
            return v;
    return nullptr;
}

} // namespace

// ---- Shapes ----

TEST(ShapeObject, LinesSitWhereThePenWidthPutsThem)
{
    const struct {
        TprShapeObjRecVersion::TprShapeObjStyle Style;
        plat::TRect Rect;
        int Width;
        int FirstRow, LastRow; // of a horizontal line at x = 10
    } cases[] = {
        {TprShapeObjRecVersion::prssBottomLine, {0, 80, 50, 100}, 3, 97, 99},
        {TprShapeObjRecVersion::prssTopLine, {0, 0, 50, 20}, 3, 0, 2},
        {TprShapeObjRecVersion::prssTopLine, {0, 0, 50, 20}, 1, 0, 0},
        {TprShapeObjRecVersion::prssCenterHorzLine, {0, 0, 50, 21}, 1, 10, 10},
    };
    for (const auto& c : cases) {
        QImage image = White(60, 110);
        auto v = Shape(c.Style, c.Width);
        DrawInto(image, *v, c.Rect);
        for (int y = 0; y < 110; ++y)
            EXPECT_EQ(Dark(image, 10, y), y >= c.FirstRow && y <= c.LastRow) << "style " << c.Style << " y " << y;
    }
    // Vertical lines mirror them.
    QImage image = White(110, 60);
    auto right = Shape(TprShapeObjRecVersion::prssRightLine, 3);
    DrawInto(image, *right, {80, 0, 100, 50});
    for (int x = 0; x < 110; ++x)
        EXPECT_EQ(Dark(image, x, 10), x >= 97 && x <= 99) << x;
}

TEST(ShapeObject, BoxOutlineStaysInsideItsRectangle)
{
    for (int width : {1, 2}) {
        QImage image = White(20, 20);
        auto box = Shape(TprShapeObjRecVersion::prssBox, width);
        DrawInto(image, *box, {0, 0, 10, 10});
        SCOPED_TRACE(width);
        // A 1-pixel pen outlines (0,0)-(10,10); a 2-pixel pen (1,1)-(10,10).
        EXPECT_EQ(Dark(image, 0, 0), width == 1);
        EXPECT_EQ(Dark(image, 2, 2), width == 2);
        EXPECT_TRUE(Dark(image, 1, 1) || width == 1);
        EXPECT_TRUE(Dark(image, 9, 9));
        EXPECT_FALSE(Dark(image, 10, 10));
        EXPECT_FALSE(Dark(image, 5, 5)); // no brush colour: hollow
    }
    // A wide pen paints nothing outside the rectangle.
    QImage image = White(60, 60);
    auto wide = Shape(TprShapeObjRecVersion::prssEllipse, 10);
    wide->BrushColor = static_cast<int>(plat::clBlack);
    DrawInto(image, *wide, {20, 20, 40, 40});
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 20 || x >= 40 || y < 20 || y >= 40) {
                ASSERT_FALSE(Dark(image, x, y)) << x << "," << y;
            }
    EXPECT_TRUE(Dark(image, 30, 30));
}

TEST(ShapeObject, BrushesFillLinesAndClearBoxesShowOnlyTheirOutline)
{
    QImage image = White(40, 40);
    auto line = Shape(TprShapeObjRecVersion::prssCenterHorzLine, 1);
    line->BrushStyle = plat::bsCross;
    line->BrushColor = static_cast<int>(plat::clRed);
    line->PenStyle = plat::psClear;
    DrawInto(image, *line, {10, 10, 30, 30});
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                ++red;
                EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 30) << x << "," << y;
            }
    EXPECT_GT(red, 20);

    QImage boxImage = White(40, 40);
    auto box = Shape(TprShapeObjRecVersion::prssBox, 1);
    box->BrushStyle = plat::bsClear;
    box->BrushColor = static_cast<int>(plat::clRed);
    DrawInto(boxImage, *box, {10, 10, 30, 30});
    EXPECT_TRUE(Dark(boxImage, 10, 20));
    EXPECT_EQ(boxImage.pixel(20, 20), qRgb(255, 255, 255));
}

TEST(ShapeObject, ThePenGrowsWithTheZoom)
{
    QImage image = White(120, 120);
    auto line = Shape(TprShapeObjRecVersion::prssCenterHorzLine, 1);
    DrawInto(image, *line, {0, 0, 16, 16}, 6.25, true);
    int rows = 0;
    for (int y = 0; y < 120; ++y)
        rows += Dark(image, 50, y);
    EXPECT_EQ(rows, 6);
}

TEST(ShapeObject, PopupMenuSetsTheStyleAndTheSizeOfLines)
{
    prInitReportCore();
    TprShapeObj shape;
    shape.DRec()->SetRect(10, 10, 110, 60);
    shape.DefaultShapeVersion()->PenWidth = 3;
    QMenu menu;
    shape.DsgnDefinePopupMenu(&menu);
    QAction* fit = nullptr;
    QMenu* styles = nullptr;
    for (QAction* a : menu.actions()) {
        if (a->text() == "Set size as pen width")
            fit = a;
        if (a->menu() && a->text() == "Shape style")
            styles = a->menu();
    }
    ASSERT_TRUE(fit && styles);
    ASSERT_EQ(styles->actions().size(), 8);
    EXPECT_TRUE(styles->actions()[0]->isChecked());
    fit->trigger();
    EXPECT_EQ(shape.DRec()->Height(), 3);
    styles->actions()[4]->trigger(); // left line
    EXPECT_EQ(shape.DefaultShapeVersion()->Style, TprShapeObjRecVersion::prssLeftLine);
    fit->trigger();
    EXPECT_EQ(shape.DRec()->Width(), 3);
}

TEST(ShapeObject, DescriptionAndTransparency)
{
    prInitReportCore();
    TprShapeObj shape;
    std::string text;
    shape.GetDesc(text);
    EXPECT_EQ(text, "Centered horizontal line");
    EXPECT_TRUE(shape.DsgnIsTransparent()); // no brush colour
    shape.DefaultShapeVersion()->Style = TprShapeObjRecVersion::prssRightLine;
    shape.DefaultShapeVersion()->BrushColor = static_cast<int>(plat::clWhite);
    shape.GetDesc(text);
    EXPECT_EQ(text, "Right line");
    EXPECT_FALSE(shape.DsgnIsTransparent());
}

// ---- Pictures ----

TEST(ImageObject, DrawModesPlaceThePicture)
{
    TprImageObjRecVersion v;
    v.InitDefaults();
    v.Picture.SetGraphic(Halves());

    // Centred at its size in a smaller object: only the middle shows.
    QImage centred = White(60, 30);
    DrawInto(centred, v, {10, 10, 30, 20});
    EXPECT_TRUE(Red(centred, 15, 15));
    EXPECT_TRUE(Blue(centred, 25, 15));
    EXPECT_EQ(centred.pixel(5, 15), qRgb(255, 255, 255));
    EXPECT_EQ(centred.pixel(35, 15), qRgb(255, 255, 255));
    EXPECT_EQ(centred.pixel(20, 5), qRgb(255, 255, 255));

    // Proportional in a wide object: empty bands left and right.
    v.DrawMode = TprImageObjRecVersion::prdmStretchProp;
    QImage wide = White(100, 20);
    DrawInto(wide, v, {0, 0, 100, 20});
    EXPECT_EQ(wide.pixel(28, 10), qRgb(255, 255, 255));
    EXPECT_TRUE(Red(wide, 31, 10));
    EXPECT_TRUE(Blue(wide, 68, 10));
    EXPECT_EQ(wide.pixel(71, 10), qRgb(255, 255, 255));

    // Stretched, and at twice the zoom.
    v.DrawMode = TprImageObjRecVersion::prdmStretch;
    QImage stretched = White(160, 80);
    DrawInto(stretched, v, {0, 0, 80, 40}, 2);
    EXPECT_TRUE(Red(stretched, 2, 2));
    EXPECT_TRUE(Blue(stretched, 157, 77));
}

TEST(ImageObject, FillAndPlaceholder)
{
    TprImageObjRecVersion v;
    v.FillColor = static_cast<int>(plat::clWhite);
    QImage grey = White(50, 50, qRgb(128, 128, 128));
    v.DrawMode = TprImageObjRecVersion::prdmStretchProp;
    v.Picture.SetGraphic(Halves());
    DrawInto(grey, v, {0, 0, 40, 40});
    EXPECT_EQ(grey.pixel(20, 2), qRgb(128, 128, 128)); // white paints no background

    v.FillColor = static_cast<int>(plat::clYellow);
    DrawInto(grey, v, {0, 0, 40, 40});
    EXPECT_EQ(grey.pixel(20, 2), qRgb(255, 255, 0));

    // Without a picture: a red frame with both diagonals.
    TprImageObjRecVersion empty;
    QImage placeholder = White(50, 50);
    DrawInto(placeholder, empty, {0, 0, 41, 41});
    EXPECT_EQ(placeholder.pixel(0, 20), qRgb(255, 0, 0));
    EXPECT_EQ(placeholder.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(placeholder.pixel(10, 30), qRgb(255, 255, 255));

    // The design look paints white for no colour.
    prInitReportCore();
    TprImageObj obj;
    QImage design = White(50, 50, qRgb(128, 128, 128));
    QPainter painter(&design);
    obj.DrawDesign(&painter, 0, QRect(0, 0, 40, 40));
    painter.end();
    EXPECT_EQ(design.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(design.pixel(45, 45), qRgb(128, 128, 128));
}

TEST(ImageObject, FilesAndFieldsLoadInTheFirstPass)
{
    testsupport::TempDir dir;
    Halves()->SaveToFile(dir.file("halves.bmp"));

    ReportBuilder b;
    auto* cards = new plat::TClientDataSet(&b.Report);
    cards->SetName("Karty");
    cards->AddField("Foto", plat::TFieldType::ftBlob);
    cards->CreateDataSet();
    QImage photo(30, 10, QImage::Format_RGB32);
    photo.fill(Qt::green);
    for (const std::string& bytes : {Bytes(photo, "BMP"), Bytes(photo, "JPG"), std::string("nie obraz")}) {
        cards->Append();
        cards->FieldByName("Foto")->SetAsString(bytes);
        cards->Post();
    }
    auto* title = b.AddBand<TprHTitleBand>("Title", 40);
    auto* file = new TprImageObj(&b.Report);
    file->SetName("File");
    file->SetBand(title);
    file->DRec()->SetRect(0, 0, 10, 10);
    file->DefaultImageVersion()->ImageSource = TprImageObjRecVersion::isFileName;
    file->DefaultImageVersion()->FileName = dir.file("halves.bmp");
    file->DefaultImageVersion()->DrawMode = TprImageObjRecVersion::prdmResizeHeightWidth;
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 30);
    detail->DataSetName = "Karty";
    auto* field = new TprImageObj(&b.Report);
    field->SetName("Field");
    field->SetBand(detail);
    field->DRec()->SetRect(0, 0, 50, 20);
    field->DefaultImageVersion()->ImageSource = TprImageObjRecVersion::isDBFieldName;
    field->DefaultImageVersion()->DBFieldName = "Karty.Foto";

    ASSERT_TRUE(b.Report.PrepareReport());
    const TprEndPage& page = *b.Report.GetEndPage(0);
    // The file's picture, and the object takes its size.
    const TprImageObjRecVersion* fromFile = PlacedOf<TprImageObjRecVersion>(page, 0);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->Picture.Width(), 40);
    EXPECT_EQ(fromFile->DrawRect.Right - fromFile->DrawRect.Left, 40);
    EXPECT_EQ(fromFile->DrawRect.Bottom - fromFile->DrawRect.Top, 20);
    // A bitmap, a JPEG image and something else in the field.
    const int widths[] = {30, 30, 0};
    for (size_t i = 0; i < 3; ++i) {
        const TprImageObjRecVersion* v = PlacedOf<TprImageObjRecVersion>(page, i + 1);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Picture.Width(), widths[i]) << i;
    }
    std::string desc;
    field->GetDesc(desc);
    EXPECT_EQ(desc, "Field: [Karty.Foto]");

    // A picture file that cannot be read stops the report with an error naming it.
    file->DefaultImageVersion()->FileName = dir.file("brak.bmp");
    try {
        b.Report.PrepareReport();
        FAIL() << "a missing picture was not reported";
    } catch (const plat::Exception& e) {
        EXPECT_NE(e.Message().find("brak.bmp"), std::string::npos) << e.Message();
    }
    QFile garbage(QString::fromStdString(dir.file("zepsuty.bmp")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("BM to nie jest obraz");
    garbage.close();
    file->DefaultImageVersion()->FileName = dir.file("zepsuty.bmp");
    try {
        b.Report.PrepareReport();
        FAIL() << "a damaged picture was not reported";
    } catch (const plat::Exception& e) {
        EXPECT_NE(e.Message().find("zepsuty.bmp"), std::string::npos) << e.Message();
    }
}

// ---- Rich text ----

namespace {

constexpr const char* kRtf =
    "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "\\f0\\fs20\\qc Za\\'bf\\'f3\\'b3\\'e6 {\\b g\\'ea\\'9cl\\'b9} {\\cf1 ja\\'9f\\'f1}\\par}";

std::string Plain(const QTextDocument& doc) { return doc.toPlainText().toStdString(); }

QTextCharFormat FormatAt(const QTextDocument& doc, const QString& text)
{
    QTextCursor c = doc.find(text);
    return c.charFormat();
}

} // namespace

TEST(RichObject, RichTextTravelsOnPreparedPages)
{
    prInitReportCore();
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    auto page = std::make_unique<TprEndPage>(&report);
    auto rich = std::make_unique<TprRichObjRecVersion>();
    rich->SetRichText(kRtf);
    rich->InitDefaults();
    rich->DrawRect = {10, 10, 300, 60};
    page->Objects.push_back(std::move(rich));
    report.AppendEndPage(std::move(page));

    TprReport back;
    Reload(report, back);
    ASSERT_EQ(back.GetEndPagesCount(), 1);
    const TprRichObjRecVersion* v = PlacedOf<TprRichObjRecVersion>(*back.GetEndPage(0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Plain(v->Document()), "Zażółć gęślą jaźń");
    EXPECT_EQ(FormatAt(v->Document(), "gęślą").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(v->Document(), "Zażółć").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(v->Document(), "jaźń").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(v->Document().begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(v->lBorder.Show);
    EXPECT_EQ(v->DrawRect, (plat::TRect{10, 10, 300, 60}));
}

TEST(RichObject, TemplatesExpandAsPlainOrFormattedText)
{
    ReportBuilder b;
    auto* ds = new testsupport::TprMemoryDataset(&b.Report);
    ds->SetName("Cards");
    ds->Rows.push_back({{"Name", plat::Variant("Krzesło")}, {"Rich", plat::Variant("{\\rtf1 {\\b gruby}}")}});
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 40);
    detail->DataSetName = "Cards";
    auto* obj = new TprRichObj(&b.Report);
    obj->SetName("Rich");
    obj->SetBand(detail);
    obj->DRec()->SetRect(0, 0, 300, 30);
    obj->DefaultRichVersion()->SetRichText("{\\rtf1 Nazwa: [Cards.Name], [:<rtf>Cards.Rich] koniec\\par}");
    ASSERT_TRUE(b.Report.PrepareReport());
    const TprRichObjRecVersion* v = PlacedOf<TprRichObjRecVersion>(*b.Report.GetEndPage(0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Plain(v->Document()), "Nazwa: Krzesło, gruby koniec");
    EXPECT_EQ(FormatAt(v->Document(), "gruby").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(v->Document(), "koniec").fontWeight(), QFont::Bold);
    // The template's own text is untouched.
    EXPECT_NE(Plain(obj->DefaultRichVersion()->Document()).find("[Cards.Name]"), std::string::npos);
}

TEST(RichObject, EmptyLinesGoOnlyAsAsked)
{
    ReportBuilder b;
    const struct {
        bool All, AtEnd;
        const char* Expected;
    } cases[] = {{false, false, "a\n\nb\n\n"}, {false, true, "a\n\nb"}, {true, false, "a\nb"}, {true, true, "a\nb"}};
    for (const auto& c : cases) {
        auto doc = plat::ReadRtf("{\\rtf1 a\\par\\par b\\par\\par\\par}");
        EXPECT_TRUE(prExpandRichTemplates(b.Report.Parser(), *doc, c.All, c.AtEnd));
        EXPECT_EQ(Plain(*doc), c.Expected) << c.All << c.AtEnd;
    }
}

TEST(RichObject, GrowsWithItsTextAndSplitsBetweenLines)
{
    ReportBuilder b;
    auto* title = b.AddBand<TprHTitleBand>("Title", 40);
    auto* obj = new TprRichObj(&b.Report);
    obj->SetName("Rich");
    obj->SetBand(title);
    obj->DRec()->SetRect(0, 0, 200, 20);
    std::string rtf = "{\\rtf1\\fs20 ";
    for (int i = 1; i <= 12; ++i)
        rtf += "Wiersz numer " + std::to_string(i) + " z tekstem do podzia\\'b3u\\par ";
    rtf += "}";
    TprRichObjRecVersion& design = *obj->DefaultRichVersion();
    design.SetRichText(rtf);
    design.CanResizeY = true;
    const std::string whole = Plain(design.Document());

    ASSERT_TRUE(b.Report.PrepareReport());
    const TprRichObjRecVersion* placed = PlacedOf<TprRichObjRecVersion>(*b.Report.GetEndPage(0));
    ASSERT_NE(placed, nullptr);
    const int needed = design.NeededHeight(200);
    EXPECT_EQ(placed->DrawRect.Bottom - placed->DrawRect.Top, needed);
    EXPECT_GT(needed, 12 * 12);

    TprRichObjRec rec;
    rec.Versions()->Add()->Assign(&design);
    rec.SetRect(0, 0, 200, needed);
    rec.CurVersion = 0;
    TprRichObjRec& rich = rec;
    rich.SetCanSplit(true);
    EXPECT_FALSE(rich.CanSplitAt(false, rec.Height() + 50)); // everything fits
    EXPECT_FALSE(rich.CanSplitAt(false, 4));                 // nothing fits
    EXPECT_FALSE(rich.CanSplitAt(true, rec.Height() / 2));   // not across the width
    ASSERT_TRUE(rich.CanSplitAt(false, rec.Height() / 2));
    std::unique_ptr<TprObjRec> head = rich.Split(false, rec.Height() / 2);
    ASSERT_NE(head, nullptr);
    const std::string first = Plain(dynamic_cast<TprRichObjRecVersion*>(head->Version(0))->Document());
    const std::string rest = Plain(dynamic_cast<TprRichObjRecVersion*>(rich.Version(0))->Document());
    // Every character in one part; a paragraph mark at the cut belongs to neither.
    EXPECT_TRUE(first + rest == whole || first + "\n" + rest == whole) << first << "|" << rest;
    EXPECT_NE(first.find("Wiersz numer 1 "), std::string::npos);
    EXPECT_NE(rest.find("Wiersz numer 12 "), std::string::npos);
    EXPECT_EQ(head->Height(), needed / 2);
    EXPECT_LT(rich.Height(), needed);
}

TEST(RichObject, PreviewHighlightsWhatItLooksFor)
{
    TprRichObjRecVersion v;
    v.SetRichText("{\\rtf1\\fs24 raz dwa trzy dwa\\par}");
    QImage plain = White(200, 40);
    DrawInto(plain, v, {0, 0, 200, 40});
    const int textPixels = DarkPixels(plain);
    EXPECT_GT(textPixels, 20);

    TprDrawFindInfo find;
    find.Mode = 2;
    find.Text = "DWA";
    QImage marked = White(200, 40);
    plat::TCanvas canvas(&marked);
    TprDrawInfo info;
    info.FindInfo = &find;
    v.Draw(canvas, info);
    EXPECT_GT(DarkPixels(marked), textPixels + 100); // black behind both occurrences
    ASSERT_EQ(find.Found.size(), 1u);
    EXPECT_EQ(find.Found[0].Rect, (plat::TRect{0, 0, 200, 40}));

    find.MatchCase = true;
    find.Found.clear();
    v.Draw(canvas, info);
    EXPECT_TRUE(find.Found.empty());
}

// ---- Barcodes ----

TEST(BarCodeObject, SizeFollowsTheBarcodeAndTheRotation)
{
    ReportBuilder b;
    auto* ds = new testsupport::TprMemoryDataset(&b.Report);
    ds->SetName("Cards");
    ds->Rows.push_back({{"Code", plat::Variant("5901234123457")}});
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 200);
    detail->DataSetName = "Cards";
    auto add = [&](const char* name, TprBarCodeObjRecVersion::TprBarcodeRotation rotation, int left) {
        auto* obj = new TprBarCodeObj(&b.Report);
        obj->SetName(name);
        obj->SetBand(detail);
        obj->DRec()->SetRect(left, 0, left + 50, 60);
        TprBarCodeObjRecVersion* v = obj->DefaultBarCodeVersion();
        v->SetBarCodeType(bcCodeEAN13);
        v->SetQText("[Cards.Code]");
        v->SetRotation(rotation);
        return obj;
    };
    add("Flat", TprBarCodeObjRecVersion::prbrNone, 0);
    add("Upright", TprBarCodeObjRecVersion::prbr90, 200);
    ASSERT_TRUE(b.Report.PrepareReport());
    TvgrBarcode expected;
    expected.SetBarcodeType(bcCodeEAN13);
    expected.SetText("5901234123457");
    expected.SetRatio(1);
    const int width = expected.GetWidth();
    const TprEndPage& page = *b.Report.GetEndPage(0);
    const TprBarCodeObjRecVersion* flat = PlacedOf<TprBarCodeObjRecVersion>(page, 0);
    const TprBarCodeObjRecVersion* upright = PlacedOf<TprBarCodeObjRecVersion>(page, 1);
    ASSERT_TRUE(flat && upright);
    EXPECT_EQ(flat->Barcode.Text(), "5901234123457");
    EXPECT_EQ(flat->DrawRect.Right - flat->DrawRect.Left, width);
    EXPECT_EQ(flat->DrawRect.Bottom - flat->DrawRect.Top, 60);
    EXPECT_EQ(upright->DrawRect.Right - upright->DrawRect.Left, 50);
    EXPECT_EQ(upright->DrawRect.Bottom - upright->DrawRect.Top, width);
    EXPECT_EQ(upright->Rotation(), TprBarCodeObjRecVersion::prbr90);
}

TEST(BarCodeObject, AnUnencodableTextShowsTheSampleOnlyInTheDesigner)
{
    prInitReportCore();
    for (const char* text : {"", "12ab"}) {
        SCOPED_TRACE(text);
        TprBarCodeObj obj;
        TprBarCodeObjRecVersion& v = *obj.DefaultBarCodeVersion();
        v.SetBarCodeType(bcCodeEAN13);
        v.SetQText(text);
        QImage design = White(140, 60);
        QPainter painter(&design);
        obj.DrawDesign(&painter, 0, QRect(0, 0, 140, 60));
        painter.end();
        EXPECT_GT(DarkPixels(design), 500);
        EXPECT_EQ(v.Barcode.Text(), text);
        for (double zoom : {1.0, 2.0}) {
            QImage printed = White(300, 130);
            DrawInto(printed, v, {0, 0, 140, 60}, zoom, true);
            EXPECT_EQ(DarkPixels(printed), 0) << zoom;
        }
    }
}

TEST(BarCodeObject, WithoutABackColourTheBackgroundShowsThrough)
{
    TprBarCodeObjRecVersion v;
    v.SetBarCodeType(bcCodeEAN8);
    v.SetQText("96385074");
    v.SetBackColor(static_cast<int>(plat::clNone));
    for (double zoom : {1.0, 2.0}) {
        QImage image = White(200, 100, qRgb(128, 128, 128));
        DrawInto(image, v, {0, 0, 90, 40}, zoom, true);
        EXPECT_EQ(image.pixel(1, 1), qRgb(128, 128, 128)) << zoom;
        EXPECT_GT(DarkPixels(image), 300) << zoom;
    }
}

TEST(BarCodeObject, DeferredTextsAreExpandedInTheThirdPass)
{
    struct Container : IprReportContainer {
        bool FormatStrings(const plat::TStrings&, plat::TStrings&, bool, bool) override { return true; }
        bool FormatTemplate(const std::string& text, std::string& result) override
        {
            result = text == "[Suma]" ? "4006381333931" : text;
            return true;
        }
    } container;
    ReportBuilder b;
    TprBarCodeObjRec rec(&container);
    auto* v = dynamic_cast<TprBarCodeObjRecVersion*>(rec.Versions()->Add());
    v->SetQText("[Suma]");
    v->DeferredText = true;
    rec.SelectVersionOnCalc(b.Report.Parser());
    EXPECT_EQ(v->Barcode.Text(), "4006381333931");
    EXPECT_FALSE(v->DeferredText);
}

TEST(BarCodeObject, DefaultsAreNotStoredAndTheRatioIsLimitedByDrawing)
{
    prInitReportCore();
    TprBarCodeObjRecVersion v;
    auto written = [&] {
        plat::TStringStream s;
        TprComponentWriter w(s);
        w.WriteProperties(&v);
        return s.DataString();
    };
    EXPECT_EQ(written().find("TextFont"), std::string::npos);
    EXPECT_EQ(written().find("ZoomFactor"), std::string::npos);
    EXPECT_EQ(written().find("AutoSize"), std::string::npos);
    v.Barcode.Font().SetSize(10);
    EXPECT_NE(written().find("TextFont.Height"), std::string::npos);

    v.SetQText("1234");
    QImage image = White(100, 40);
    DrawInto(image, v, {0, 0, 100, 40});
    EXPECT_EQ(v.ZoomFactor(), 2);
    EXPECT_NE(written().find("ZoomFactor"), std::string::npos);

    TprBarCodeObj obj;
    obj.DefaultBarCodeVersion()->SetBarCodeType(bcCodeEAN13);
    obj.DefaultBarCodeVersion()->SetQText("5901234123457");
    std::string desc;
    obj.GetDesc(desc);
    EXPECT_EQ(desc, "5901234123457 (bcCodeEAN13)");
}

// ---- Registration ----

TEST(PrintedObjectKinds, AreRegisteredWithTheirCaptionsAndEditors)
{
    prInitReportCore();
    const struct {
        const char* Class;
        const char* Rec;
        int Caption, Hint;
        const char* Designer;
        const char* Preview;
    } kinds[] = {
        {"TprImageObj", "TprImageObjRec", -302, -303, "TprImageEditorForm", "TprPrvImageEditorForm"},
        {"TprRichObj", "TprRichObjRec", -306, -307, "TprRichEditorForm", "TprPrvRichEditorForm"},
        {"TprShapeObj", "TprShapeObjRec", -521, -522, "TprShapeEditorForm", "TprPrvShapeEditorForm"},
        {"TprBarCodeObj", "TprBarCodeObjRec", -544, -545, "TprBarCodeEditorForm", "TprPrvBarCodeEditorForm"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Class);
        const auto& infos = prObjRegInfos();
        const auto it = std::find_if(infos.begin(), infos.end(),
                                     [&](const TprObjRegInfo& i) { return i.ClassName == k.Class; });
        ASSERT_NE(it, infos.end());
        EXPECT_EQ(it->ObjRecClassName, k.Rec);
        EXPECT_EQ(it->CaptionResID, k.Caption);
        EXPECT_EQ(it->HintResID, k.Hint);
        EXPECT_EQ(it->DesignerFormClassName, k.Designer);
        EXPECT_EQ(it->PreviewFormClassName, k.Preview);
        EXPECT_EQ(it->ReportRef, &TprReport::staticMetaObject);
        EXPECT_EQ(prPreviewFormClassName(std::string(k.Class) + "RecVersion"), k.Preview);
    }
}

TEST(PrintedObjectKinds, PreparedPagesKeepEveryKindInPageOrder)
{
    prInitReportCore();
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    auto page = std::make_unique<TprEndPage>(&report);
    auto shape = std::make_unique<TprShapeObjRecVersion>();
    shape->Style = TprShapeObjRecVersion::prssEllipse;
    shape->PenWidth = 3;
    auto image = std::make_unique<TprImageObjRecVersion>();
    image->Picture.SetGraphic(Halves());
    image->DrawMode = TprImageObjRecVersion::prdmStretchProp;
    auto barcode = std::make_unique<TprBarCodeObjRecVersion>();
    barcode->SetBarCodeType(bcCodeEAN8);
    barcode->SetQText("96385074");
    barcode->SetRotation(TprBarCodeObjRecVersion::prbr270);
    barcode->SetShowTextType(bcoBoth);
    page->Objects.push_back(std::move(shape));
    page->Objects.push_back(std::move(image));
    page->Objects.push_back(std::move(barcode));
    report.AppendEndPage(std::move(page));

    TprReport back;
    Reload(report, back);
    const TprEndPage& read = *back.GetEndPage(0);
    ASSERT_EQ(read.Objects.size(), 3u);
    auto* s = dynamic_cast<TprShapeObjRecVersion*>(read.Objects[0].get());
    auto* i = dynamic_cast<TprImageObjRecVersion*>(read.Objects[1].get());
    auto* c = dynamic_cast<TprBarCodeObjRecVersion*>(read.Objects[2].get());
    ASSERT_TRUE(s && i && c);
    EXPECT_EQ(s->Style, TprShapeObjRecVersion::prssEllipse);
    EXPECT_EQ(s->PenWidth, 3);
    EXPECT_EQ(i->Picture.Width(), 40);
    EXPECT_EQ(i->DrawMode, TprImageObjRecVersion::prdmStretchProp);
    EXPECT_EQ(c->Barcode.Text(), "96385074");
    EXPECT_EQ(c->BarCodeType(), bcCodeEAN8);
    EXPECT_EQ(c->Rotation(), TprBarCodeObjRecVersion::prbr270);
    EXPECT_EQ(c->ShowTextType(), bcoBoth);
}
