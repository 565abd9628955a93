#include "auxreport/core/util/geometry.h"

#include <cmath>

#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

bool prPointInRect(int x, int y, const plat::TRect& r)
{
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

namespace {

bool AnyCornerIn(const plat::TRect& a, const plat::TRect& b)
{
    return prPointInRect(a.Left, a.Top, b) || prPointInRect(a.Right, a.Top, b) ||
           prPointInRect(a.Left, a.Bottom, b) || prPointInRect(a.Right, a.Bottom, b);
}

// a is strictly wider and b strictly taller, each spanning the other.
bool Crosses(const plat::TRect& a, const plat::TRect& b)
{
    return a.Left < b.Left && a.Right > b.Right && b.Top < a.Top && b.Bottom > a.Bottom;
}

int RoundEven(double v)
{
    return static_cast<int>(plat::Round(v));
}

} // namespace

bool prRectInRect(const plat::TRect& inner, const plat::TRect& outer)
{
    return prPointInRect(inner.Left, inner.Top, outer) && prPointInRect(inner.Right, inner.Top, outer) &&
           prPointInRect(inner.Left, inner.Bottom, outer) && prPointInRect(inner.Right, inner.Bottom, outer);
}

bool prRectsIntersect(const plat::TRect& a, const plat::TRect& b)
{
    return AnyCornerIn(a, b) || AnyCornerIn(b, a) || Crosses(a, b) || Crosses(b, a);
}

plat::TRect prMakeRect(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

plat::TRect prMulRect(const plat::TRect& r, int mulX, int mulY)
{
    return {r.Left * mulX, r.Top * mulY, r.Right * mulX, r.Bottom * mulY};
}

plat::TRect prDivRect(const plat::TRect& r, int divX, int divY)
{
    return {r.Left / divX, r.Top / divY, r.Right / divX, r.Bottom / divY};
}

plat::TRect prMulDivRect(const plat::TRect& r, int numX, int denX, int numY, int denY)
{
    return {plat::MulDiv(r.Left, numX, denX), plat::MulDiv(r.Top, numY, denY), plat::MulDiv(r.Right, numX, denX),
            plat::MulDiv(r.Bottom, numY, denY)};
}

plat::TRect prScaleRect(const plat::TRect& r, double scaleX, double scaleY)
{
    return {RoundEven(r.Left * scaleX), RoundEven(r.Top * scaleY), RoundEven(r.Right * scaleX),
            RoundEven(r.Bottom * scaleY)};
}

plat::TRect prUnscaleRect(const plat::TRect& r, double scaleX, double scaleY)
{
    return {RoundEven(r.Left / scaleX), RoundEven(r.Top / scaleY), RoundEven(r.Right / scaleX),
            RoundEven(r.Bottom / scaleY)};
}

void prDrawRectFrame(plat::TCanvas& canvas, const plat::TRect& r)
{
    canvas.Polyline({{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1},
                     {r.Left, r.Top}});
}

void prDrawCornerTicks(plat::TCanvas& canvas, const plat::TRect& r)
{
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Pen().SetStyle(plat::psSolid);
    canvas.Pen().SetWidth(1);
    const int right = r.Right - 1, bottom = r.Bottom - 1;
    const struct {
        int x, y, dx, dy;
    } corners[] = {{r.Left, r.Top, 1, 1}, {right, r.Top, -1, 1}, {r.Left, bottom, 1, -1}, {right, bottom, -1, -1}};
    for (const auto& c : corners) {
        canvas.MoveTo(c.x, c.y);
        canvas.LineTo(c.x + 5 * c.dx, c.y);
        canvas.MoveTo(c.x, c.y);
        canvas.LineTo(c.x, c.y + 5 * c.dy);
    }
}

void prFillRectWithBorder(plat::TCanvas& canvas, const plat::TRect& r, plat::TColor border, plat::TColor fill)
{
    canvas.Brush().SetStyle(plat::bsSolid);
    canvas.Brush().SetColor(plat::ColorToRGB(border));
    canvas.FillRect(r);
    canvas.Brush().SetColor(plat::ColorToRGB(fill));
    canvas.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
}

} // namespace auxreport
