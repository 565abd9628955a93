#pragma once
// The content of one PDF page: the objects of a prepared page as content-stream operators.
// Lines, frames and the seven shape kinds become paths; text objects become glyph strings of the
// export's Type0 fonts, placed by the shared text layout; every other object is drawn into a
// bitmap and written as an inline JPEG image. Links of objects become link annotations, written
// to the file at once and listed for the page object.
//
// Report geometry is in pixels at 96 dpi with the origin at the top left; PDF user space is in
// points with the origin at the bottom left.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "report/core/model/views/frame.h"

namespace report {

class TfrxCustomLineView;
class TfrxCustomMemoView;
class TfrxDrawText;
class TfrxPDFFontList;
class TfrxPDFSecurity;
class TfrxPDFWriter;
class TfrxReportPage;
class TfrxShapeView;
class TfrxView;

// An anchor of the prepared pages: its page index and its top in pixels.
struct TfrxPDFAnchor {
    int Page = 0;
    double Top = 0;
};

// Where internal links lead.
struct TfrxPDFLinkTargets {
    // An anchor by name; none when it is missing or its page or top is no number.
    std::function<std::optional<TfrxPDFAnchor>(const std::string& name)> Anchor;
    // The position in the file of a prepared page (by its 0-based index); -1 when the page is
    // not exported. Unset: every page keeps its index.
    std::function<int(int pageIndex)> PagePosition;
};

struct TfrxPDFContentOptions {
    bool HTMLTags = true;        // text objects with tags in use are drawn as pictures
    bool PrintOptimized = false; // pictures at three times the resolution
    bool Background = false;     // the "_pagebackground" object is drawn
};

// The PDF text of colours, keeping the last one converted.
class TfrxPDFColorCache {
public:
    // Good until the next call.
    const std::string& Text(plat::TColor color);

private:
    plat::TColor last_ = 0;
    std::string lastText_ = "0 0 0";
};

class TfrxPDFPageContent {
public:
    TfrxPDFPageContent(TfrxPDFWriter& writer, TfrxPDFFontList& fonts, TfrxPDFColorCache& colors,
                       const TfrxPDFContentOptions& options, TfrxPDFLinkTargets targets);

    // Records the page's size and offsets and paints the page colour inside the margins.
    void StartPage(const TfrxReportPage& page);
    // The view's link annotation (written to the file now), then its drawing.
    void WriteViewObject(TfrxView& view);

    double PageWidth() const { return width_; }
    double PageHeight() const { return height_; }
    // The page's content-stream text and its annotation references (one line each).
    const std::string& Content() const { return content_; }
    const std::string& Annotations() const { return annotations_; }

private:
    // Geometry of the view being written, in points.
    struct TBox {
        double xL, yT, xR, yB, w, h;
        double fw; // frame width in pixels
    };
    TBox BoxOf(const TfrxView& view) const;
    double ToPDFX(double x) const { return x * 0.75 + leftOffset_; }
    double ToPDFY(double y) const { return height_ - topOffset_ - y * 0.75; }

    void Line(std::initializer_list<double> operands, const char* op);
    void Text(const std::string& text) { content_ += text; }
    void StrokeColor(plat::TColor color);
    void FillColor(plat::TColor color);
    void DashPattern(TfrxFrameStyle style, double width);
    void PathMoveTo(double x, double y);
    void PathLineTo(double x, double y);
    void PathCurveTo(double x1, double y1, double x2, double y2, double x3, double y3);

    void WriteLink(const TfrxView& view, const TBox& box);
    void WriteInternalLink(const TBox& box, int page, double top);
    void WriteURILink(const TBox& box, const std::string& url);

    void WriteLine(TfrxCustomLineView& line, const TBox& box);
    void WriteArrow(double xt, double yt, double xo, double yo, const TfrxCustomLineView& line, double fw);
    void WriteShape(TfrxShapeView& shape, const TBox& box);
    void WriteCurvedRect(const TfrxShapeView& shape);
    void WriteEllipse(const TfrxShapeView& shape);
    void WritePicture(TfrxView& view, const TBox& box);
    void WriteFrameLines(const TfrxView& view, const TBox& box);
    // The text path (pdf_text_content.cpp).
    void WriteText(TfrxCustomMemoView& memo, TBox box);
    void WriteTextLines(TfrxDrawText& layout, TfrxCustomMemoView& memo, const plat::TFont& font, plat::TColor fontColor,
                        double width, double height, double lineHeight);
    bool UsesHTMLTags(const TfrxCustomMemoView& memo) const;

    TfrxPDFWriter& writer_;
    TfrxPDFFontList& fonts_;
    TfrxPDFColorCache& colors_;
    TfrxPDFContentOptions options_;
    TfrxPDFLinkTargets targets_;
    double width_ = 0, height_ = 0, leftOffset_ = 0, topOffset_ = 0;
    std::string content_;
    std::string annotations_;
};

// The export's own lock, held after the text-layout lock while a text object is laid out.
std::mutex& frxPDFExportLock();

// PDF numbers: two decimals with a point, whole values as integers.
std::string frxPDFNumber(double value);

} // namespace report
