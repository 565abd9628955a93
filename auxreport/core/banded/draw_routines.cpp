#include "auxreport/core/banded/draw_routines.h"

#include <algorithm>
#include <cmath>

namespace auxreport {

void prSelectPen(plat::TCanvas& canvas, plat::gfx::TPenStyle style, int width, plat::TColor color)
{
    plat::TPen& pen = canvas.Pen();
    pen.SetMode(plat::pmCopy);
    if (width <= 0 || style == plat::psClear || color == plat::clNone) {
        pen.SetStyle(plat::psClear);
        pen.SetWidth(1);
        return;
    }
    pen.SetColor(color);
    pen.SetWidth(width);
    pen.SetStyle(width > 1 ? plat::psSolid : style);
}

void prSelectBrush(plat::TCanvas& canvas, plat::gfx::TBrushStyle style, plat::TColor color)
{
    plat::TBrush& brush = canvas.Brush();
    if (style == plat::bsClear || color == plat::clNone) {
        brush.SetStyle(plat::bsClear);
        return;
    }
    brush.SetColor(color);
    brush.SetStyle(style);
}

int prDeviceBorderWidth(const TprFrameLineData& line, double zoom)
{
    return line.Show ? std::max(static_cast<int>(std::lround(line.DrawnWidth() * zoom)), 1) : 0;
}

void prDrawFrameLines(plat::TCanvas& canvas, const plat::TRect& r, const TprFrameLineData* const lines[4],
                      const int widths[4])
{
    const TprFrameLineData &l = *lines[0], &t = *lines[1], &rt = *lines[2], &b = *lines[3];
    auto same = [&](const TprFrameLineData& x, int i) {
        return x.Show && x.Style == t.Style && x.Color == t.Color && widths[i] == widths[1];
    };
    if (t.Show && same(l, 0) && same(rt, 2) && same(b, 3)) {
        const int w = widths[1], h = w / 2, o = w % 2;
        prSelectPen(canvas, t.Style, w, t.Color);
        canvas.Brush().SetStyle(plat::bsClear);
        canvas.Rectangle(r.Left + h, r.Top + h, r.Right + (1 - o) - h, r.Bottom + (1 - o) - h);
        return;
    }
    auto line = [&](int i, int x1, int y1, int x2, int y2) {
        const TprFrameLineData& d = *lines[i];
        if (!d.Show)
            return;
        prSelectPen(canvas, d.Style, widths[i], d.Color);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    auto h = [&](int i) { return widths[i] / 2; };
    auto o = [&](int i) { return widths[i] % 2; };
    line(1, r.Left + h(1), r.Top + h(1), r.Right - h(1) - o(1), r.Top + h(1));
    line(2, r.Right - h(2) - o(2), r.Top + h(2), r.Right - h(2) - o(2), r.Bottom - h(2) - o(2));
    line(3, r.Right - h(3) - o(3), r.Bottom - h(3) - o(3), r.Left + h(3), r.Bottom - h(3) - o(3));
    line(0, r.Left + h(0), r.Bottom - h(0) - o(0), r.Left + h(0), r.Top + h(0));
}

} // namespace auxreport
