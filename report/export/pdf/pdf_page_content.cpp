#include "report/export/pdf/pdf_page_content.h"

#include <QUrl>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/rounding.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/views/shape_view.h"
#include "platform/rtl/sysutils.h"
#include "report/core/util/numbers.h"
#include "report/export/pdf/pdf_security.h"
#include "report/export/pdf/pdf_writer.h"

namespace report {

namespace {

constexpr double kMMToPoints = 2.8346456692913384;
// The most numbers a line of path operators carries (a curve's three points).
constexpr size_t kLineOperands = 6;

using plat::RoundInt;

// A colour component of the page colour: "0", "1" or "0." and two digits.
std::string PageColorComponent(int v)
{
    if (v == 0)
        return "0";
    if (v == 255)
        return "1";
    char buf[16]; // room for any int, so that no build warns of truncation
    std::snprintf(buf, sizeof buf, "0.%02d", v * 100 / 256);
    return buf;
}

std::string PageColorText(plat::TColor color)
{
    const plat::TColor c = plat::ColorToRGB(color);
    return PageColorComponent(c & 0xFF) + " " + PageColorComponent((c >> 8) & 0xFF) + " " +
           PageColorComponent((c >> 16) & 0xFF);
}

// A link's target written as printable ASCII: characters outside it are percent-encoded as
// UTF-8, as URIs carry them.
std::string URIBytes(const std::string& url)
{
    std::string out;
    char buf[4];
    for (unsigned char c : url) {
        if (c > 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

} // namespace

std::string frxPDFNumber(double value) { return frxFloatToDotStr(value, 2); }

const std::string& TfrxPDFColorCache::Text(plat::TColor color)
{
    static const std::string black = "0 0 0", white = "1 1 1";
    if (color == 0)
        return black;
    if (color == 0xFFFFFF)
        return white;
    if (color == last_)
        return lastText_;
    const plat::TColor c = plat::ColorToRGB(color);
    last_ = color;
    lastText_ = frxPDFNumber((c & 0xFF) / 255.0) + " " + frxPDFNumber(((c >> 8) & 0xFF) / 255.0) + " " +
                frxPDFNumber(((c >> 16) & 0xFF) / 255.0);
    return lastText_;
}

TfrxPDFPageContent::TfrxPDFPageContent(TfrxPDFWriter& writer, TfrxPDFFontList& fonts, TfrxPDFColorCache& colors,
                                       const TfrxPDFContentOptions& options, TfrxPDFLinkTargets targets)
    : writer_(writer), fonts_(fonts), colors_(colors), options_(options), targets_(std::move(targets))
{
}

void TfrxPDFPageContent::StartPage(const TfrxReportPage& page)
{
    width_ = page.Width() * 0.75;
    height_ = page.Height() * 0.75;
    leftOffset_ = page.LeftMargin() * 0.05;
    topOffset_ = page.TopMargin() * 0.05;
    content_.clear();
    annotations_.clear();
    const plat::TColor color = page.Color();
    if (color == clTransparent)
        return;
    const double x1 = page.LeftMargin() * kMMToPoints, y1 = page.BottomMargin() * kMMToPoints;
    const double x2 = width_ - page.RightMargin() * kMMToPoints, y2 = height_ - page.TopMargin() * kMMToPoints;
    const std::string rgb = PageColorText(color);
    Text("0 w\r\n" + rgb + " RG\r\n" + rgb + " rg\r\n");
    Line({x1, y1}, "m");
    Line({x2, y1}, "l");
    Line({x2, y2}, "l");
    Line({x1, y2}, "l");
    Text("B\r\n");
}

void TfrxPDFPageContent::Line(std::initializer_list<double> operands, const char* op)
{
    // The line is gathered here and appended once.
    char line[kLineOperands * (kFrxFloatDotRoom + 1) + 8];
    assert(operands.size() <= kLineOperands && std::strlen(op) <= 2);
    char* p = line;
    for (double v : operands) {
        p = frxPutFloatDot(p, v, 2);
        *p++ = ' ';
    }
    for (; *op; ++op)
        *p++ = *op;
    *p++ = '\r';
    *p++ = '\n';
    content_.append(line, p);
}

void TfrxPDFPageContent::StrokeColor(plat::TColor color)
{
    content_ += colors_.Text(color);
    content_ += " RG\r\n";
}

void TfrxPDFPageContent::FillColor(plat::TColor color)
{
    content_ += colors_.Text(color);
    content_ += " rg\r\n";
}

void TfrxPDFPageContent::DashPattern(TfrxFrameStyle style, double width)
{
    std::vector<double> pattern;
    switch (style) {
    case TfrxFrameStyles::fsDash: pattern = {6 * width}; break;
    case TfrxFrameStyles::fsDot: pattern = {2 * width, 6 * width}; break;
    case TfrxFrameStyles::fsDashDot: pattern = {6 * width, 6 * width, 2 * width, 6 * width}; break;
    case TfrxFrameStyles::fsDashDotDot:
        pattern = {6 * width, 6 * width, 2 * width, 6 * width, 2 * width, 6 * width};
        break;
    default: break;
    }
    Text("[");
    for (double v : pattern)
        Text(frxPDFNumber(v) + " ");
    Text("] 0 d\r\n");
}

void TfrxPDFPageContent::PathMoveTo(double x, double y) { Line({ToPDFX(x), ToPDFY(y)}, "m"); }

void TfrxPDFPageContent::PathLineTo(double x, double y) { Line({ToPDFX(x), ToPDFY(y)}, "l"); }

void TfrxPDFPageContent::PathCurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    Line({ToPDFX(x1), ToPDFY(y1), ToPDFX(x2), ToPDFY(y2), ToPDFX(x3), ToPDFY(y3)}, "c");
}

TfrxPDFPageContent::TBox TfrxPDFPageContent::BoxOf(const TfrxView& view) const
{
    const double left = view.AbsLeft(), top = view.AbsTop();
    return {ToPDFX(left), ToPDFY(top), ToPDFX(left + view.Width()), ToPDFY(top + view.Height()),
            view.Width() * 0.75, view.Height() * 0.75, view.FrameLook().Width()};
}

bool TfrxPDFPageContent::UsesHTMLTags(const TfrxCustomMemoView& memo) const
{
    return memo.AllowHTMLTags && options_.HTMLTags && memo.Text().find(u'<') != std::u16string::npos;
}

void TfrxPDFPageContent::WriteViewObject(TfrxView& view)
{
    const TBox box = BoxOf(view);
    if (!view.URL().empty())
        WriteLink(view, box);
    auto* memo = qobject_cast<TfrxCustomMemoView*>(&view);
    const bool plainBrush = view.BrushStyle() == plat::bsSolid || view.BrushStyle() == plat::bsClear;
    if (memo && plainBrush && !UsesHTMLTags(*memo)) {
        WriteText(*memo, box);
        return;
    }
    if (auto* line = qobject_cast<TfrxCustomLineView*>(&view)) {
        WriteLine(*line, box);
        return;
    }
    if (auto* shape = qobject_cast<TfrxShapeView*>(&view)) {
        WriteShape(*shape, box);
        return;
    }
    WritePicture(view, box);
}

// --- links --------------------------------------------------------------------------------------

void TfrxPDFPageContent::WriteLink(const TfrxView& view, const TBox& box)
{
    const std::string& url = view.URL();
    if (url[0] != '#' && url[0] != '@') {
        WriteURILink(box, url);
        return;
    }
    // An anchor that is missing or names no page, a page that is no number, and a page that
    // is not in the file leave the link out.
    std::optional<TfrxPDFAnchor> target;
    if (url[0] == '#') {
        if (targets_.Anchor)
            target = targets_.Anchor(url.substr(1));
    } else if (int page = 0; plat::TryStrToInt(url.substr(1), page)) {
        target = TfrxPDFAnchor{page - 1, 0};
    }
    if (!target || target->Page < 0)
        return;
    const int position = targets_.PagePosition ? targets_.PagePosition(target->Page) : target->Page;
    if (position >= 0)
        WriteInternalLink(box, position, target->Top);
}

// A link to a page of this file: its position among the file's pages and a top in pixels.
void TfrxPDFPageContent::WriteInternalLink(const TBox& box, int page, double top)
{
    const int k = writer_.ReserveObject();
    writer_.WriteLine(std::to_string(k) + " 0 obj\n<< /Type /Annot\n/Subtype /Link\n/Rect [" + frxPDFNumber(box.xL) +
                      " " + frxPDFNumber(box.yB) + " " + frxPDFNumber(box.xR) + " " + frxPDFNumber(box.yT) +
                      "]\n/Border [16 16 0]\n/Dest [" + std::to_string(page) + " /XYZ null " +
                      plat::DotFixed(ToPDFY(top), 2) + " null]\n>>\nendobj");
    annotations_ += std::to_string(k) + " 0 R \r\n";
}

void TfrxPDFPageContent::WriteURILink(const TBox& box, const std::string& url)
{
    const int k = writer_.ReserveObject();
    annotations_ += TfrxPDFWriter::ObjectReference(k) + "\r\n";
    const std::string bytes = URIBytes(url);
    const std::string uri = writer_.Security ? writer_.Security->EncryptString(bytes, k) : frxPDFEscapeString(bytes);
    writer_.WriteLine(TfrxPDFWriter::ObjectHeader(k));
    writer_.WriteLine("<<");
    writer_.WriteLine("/Subtype /Link");
    writer_.WriteLine("/Rect [" + frxPDFNumber(box.xL) + " " + frxPDFNumber(box.yB) + " " + frxPDFNumber(box.xR) +
                      " " + frxPDFNumber(box.yT) + "]");
    writer_.WriteLine("/BS << /W 0 >>");
    writer_.WriteLine("/A <<");
    writer_.WriteLine("/URI (" + uri + ")");
    writer_.WriteLine("/Type /Action");
    writer_.WriteLine("/S /URI");
    writer_.WriteLine(">>");
    writer_.WriteLine(">>");
    writer_.WriteLine("endobj");
}

// --- lines and shapes ---------------------------------------------------------------------------

void TfrxPDFPageContent::WriteLine(TfrxCustomLineView& line, const TBox& box)
{
    DashPattern(line.FrameLook().Style(), box.fw);
    StrokeColor(line.FrameLook().Color());
    Line({box.fw * 0.75}, "w");
    Line({box.xL, box.yT}, "m");
    Line({box.xR, box.yB}, "l");
    Text("S\r\n");
    if (line.ArrowStart)
        WriteArrow(box.xL, box.yT, box.xR, box.yB, line, box.fw);
    if (line.ArrowEnd)
        WriteArrow(box.xR, box.yB, box.xL, box.yT, line, box.fw);
}

// The arrow head at the tip (xt, yt) of a line from (xo, yo): its base lies on the line at the
// arrow's length from the tip, its wings at half its width on either side.
void TfrxPDFPageContent::WriteArrow(double xt, double yt, double xo, double yo, const TfrxCustomLineView& line,
                                    double fw)
{
    const double a = line.ArrowLength * 0.75, d = line.ArrowWidth * 0.75;
    auto beyondBoth = [](double v, double e1, double e2) { return (v > e1 && v > e2) || (v < e1 && v < e2); };
    double x1, y1, x2, y2;
    if (xt != xo) {
        const double k = (yt - yo) / (xt - xo);
        const double t = (xt * yo - yt * xo) / (xt - xo);
        const double qa = 1 + k * k, qb = 2 * (k * (t - yt) - xt);
        const double qc = xt * xt + yt * yt - a * a + t * t - 2 * t * yt;
        const double root = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
        double x0 = (-qb + root) / (2 * qa);
        if (beyondBoth(x0, xt, xo))
            x0 = (-qb - root) / (2 * qa);
        const double y0 = t + k * x0;
        if (yt != yo) {
            const double theta = std::atan(k);
            x1 = x0 + d * std::sin(theta);
            y1 = y0 - d * std::cos(theta);
            x2 = x0 - d * std::sin(theta);
            y2 = y0 + d * std::cos(theta);
        } else {
            x1 = x2 = x0;
            y1 = t - d;
            y2 = t + d;
        }
    } else {
        double y0 = yt - a;
        if (beyondBoth(y0, yt, yo))
            y0 = yt + a;
        x1 = xt - d;
        x2 = xt + d;
        y1 = y2 = y0;
    }
    DashPattern(line.FrameLook().Style(), fw);
    Line({x1, y1}, "m");
    Line({xt, yt}, "l");
    Line({x2, y2}, "l");
    if (line.ArrowSolid)
        Text("1 j\r\n" + colors_.Text(line.FrameLook().Color()) + " rg\r\nb\r\n");
    else
        Text("S\r\n");
}

void TfrxPDFPageContent::WriteShape(TfrxShapeView& shape, const TBox& box)
{
    DashPattern(shape.FrameLook().Style(), box.fw);
    StrokeColor(shape.FrameLook().Color());
    Line({box.fw * 0.75}, "w");
    const bool transparent = shape.Color() == clTransparent;
    const double l = shape.AbsLeft(), t = shape.AbsTop(), w = shape.Width(), h = shape.Height();
    auto point = [this](double x, double y) { return frxPDFNumber(ToPDFX(x)) + " " + frxPDFNumber(ToPDFY(y)); };
    switch (shape.Shape()) {
    case TfrxShapeView::skRectangle:
        FillColor(shape.Color());
        Text(frxPDFNumber(box.xL) + " " + frxPDFNumber(box.yB) + " \r\n");
        Line({box.w, box.h}, "re");
        break;
    case TfrxShapeView::skRoundRectangle:
        FillColor(shape.Color());
        WriteCurvedRect(shape);
        break;
    case TfrxShapeView::skEllipse:
        FillColor(shape.Color());
        WriteEllipse(shape);
        break;
    case TfrxShapeView::skTriangle:
        FillColor(shape.Color());
        Text(point(l + w / 2, t) + " m " + point(l + w, t + h) + " l " + point(l, t + h) + " l " + point(l + w / 2, t) +
             " l\r\n");
        break;
    case TfrxShapeView::skDiamond:
        FillColor(shape.Color());
        Text(point(l + w / 2, t) + " m " + point(l + w, t + h / 2) + " l " + point(l + w / 2, t + h) + " l " +
             point(l, t + h / 2) + " l " + point(l + w / 2, t) + " l\r\n");
        break;
    case TfrxShapeView::skDiagonal1:
        Line({box.xL, box.yB}, "m");
        Line({box.xR, box.yT}, "l");
        Text("S\r\n");
        return;
    case TfrxShapeView::skDiagonal2:
        Line({box.xL, box.yT}, "m");
        Line({box.xR, box.yB}, "l");
        Text("S\r\n");
        return;
    }
    Text(transparent ? "S\r\n" : "B\r\n");
}

void TfrxPDFPageContent::WriteCurvedRect(const TfrxShapeView& shape)
{
    const double r = shape.Curve() == 0 ? 7.48 : shape.Curve() * 3.74, c = r / 2;
    const double l = shape.AbsLeft(), t = shape.AbsTop();
    const double rt = l + shape.Width(), b = t + shape.Height();
    PathMoveTo(l + r, b);
    PathLineTo(rt - r, b);
    PathCurveTo(rt - c, b, rt, b - c, rt, b - r);
    PathLineTo(rt, t + r);
    PathCurveTo(rt, t + c, rt - c, t, rt - r, t);
    PathLineTo(l + r, t);
    PathCurveTo(l + c, t, l, t + c, l, t + r);
    PathLineTo(l, b - r);
    PathCurveTo(l, b - c, l + c, b, l + r, b);
}

void TfrxPDFPageContent::WriteEllipse(const TfrxShapeView& shape)
{
    constexpr double k1 = 1.5522847498, k2 = 0.4477152502;
    const double l = shape.AbsLeft(), t = shape.AbsTop();
    const double a = shape.Width() / 2, b = shape.Height() / 2;
    PathMoveTo(l + 2 * a, t + b);
    PathCurveTo(l + 2 * a, t + k1 * b, l + k1 * a, t + 2 * b, l + a, t + 2 * b);
    PathCurveTo(l + k2 * a, t + 2 * b, l, t + k1 * b, l, t + b);
    PathCurveTo(l, t + k2 * b, l + k2 * a, t, l + a, t);
    PathCurveTo(l + k1 * a, t, l + 2 * a, t + k2 * b, l + 2 * a, t + b);
}

void TfrxPDFPageContent::WriteFrameLines(const TfrxView& view, const TBox& box)
{
    const TfrxFrame& frame = view.FrameLook();
    if (frame.Typ() == TfrxFrameTypes() || frame.Color() == clTransparent)
        return;
    StrokeColor(frame.Color());
    struct Side {
        TfrxFrameType type;
        const TfrxFrameLine* line;
        double x1, y1, x2, y2;
    };
    const Side sides[] = {
        {TfrxFrameStyles::ftTop, frame.TopLine(), box.xL, box.yT, box.xR, box.yT},
        {TfrxFrameStyles::ftRight, frame.RightLine(), box.xR, box.yT, box.xR, box.yB},
        {TfrxFrameStyles::ftBottom, frame.BottomLine(), box.xL, box.yB, box.xR, box.yB},
        {TfrxFrameStyles::ftLeft, frame.LeftLine(), box.xL, box.yT, box.xL, box.yB},
    };
    for (const Side& side : sides) {
        if (!frame.Typ().testFlag(side.type))
            continue;
        DashPattern(side.line->Style(), side.line->Width());
        Line({side.line->Width() * 0.75}, "w");
        Line({side.x1, side.y1}, "m");
        Line({side.x2, side.y2}, "l");
        Text("S\r\n");
    }
}

// --- pictures -----------------------------------------------------------------------------------

void TfrxPDFPageContent::WritePicture(TfrxView& view, const TBox& box)
{
    if (view.Name() == "_pagebackground" && !options_.Background)
        return;
    if (view.Width() <= 0 || view.Height() <= 0)
        return;
    const double savedFrame = view.Frame()->Width();
    const bool plainBrush = view.BrushStyle() == plat::bsSolid || view.BrushStyle() == plat::bsClear;
    const bool memo = qobject_cast<TfrxCustomMemoView*>(&view) != nullptr;
    const bool barcode = frxInheritsFrom(&view, "TfrxBarCodeView");
    int scale = (options_.PrintOptimized || memo) && plainBrush ? 3 : 1;
    int shift = 0;
    if (barcode && !options_.PrintOptimized) {
        scale = 2;
        shift = 2;
    }
    plat::TBitmap bitmap(scale + RoundInt(scale * view.Width()), scale + RoundInt(scale * view.Height()));
    bitmap.SetPixelFormat(plat::pf24bit);
    struct FrameWidthRestorer {
        TfrxView& view;
        double width;
        ~FrameWidthRestorer() { view.Frame()->SetWidth(width); }
    } restore{view, savedFrame};
    if (savedFrame > 0)
        view.Frame()->SetWidth(0);
    view.DrawOnCanvas(bitmap.Canvas(), scale, scale, shift - RoundInt(view.AbsLeft() * scale),
                      -RoundInt(view.AbsTop() * scale));
    const std::string jpeg = plat::TJPEGImage::Encode(bitmap.Image(), barcode ? 95 : 90, false, false);
    Text("q\r\n" + frxPDFNumber(box.w) + " 0 0 " + frxPDFNumber(box.h) + " " + frxPDFNumber(box.xL) + " " +
         frxPDFNumber(box.yB) + " cm\r\nBI\r\n/W " + std::to_string(bitmap.Width()) + "\r\n/H " +
         std::to_string(bitmap.Height()) + "\r\n/CS /RGB\r\n/BPC 8\r\n/I true\r\n/F [/DCT]\r\nID\r\n");
    Text(jpeg);
    Text("\r\nEI\r\nQ\r\n");
    view.Frame()->SetWidth(savedFrame);
    WriteFrameLines(view, box);
}

} // namespace report
