#pragma once
// Geometry records in report units (pixels at 96 dpi) and the areas the engine tests for
// overlap. Two edges closer than 0.0001 units count as touching, not overlapping.
#include <memory>

namespace report {

struct TfrxFloatRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

struct TfrxFloatPoint {
    double X = 0;
    double Y = 0;
};

TfrxFloatRect frxMakeRect(double left, double top, double right, double bottom);
TfrxFloatPoint frxMakePoint(double x, double y);

class TfrxRectArea {
public:
    static constexpr double Tolerance = 0.0001;

    TfrxRectArea(double left, double top, double right, double bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    bool OverlapsX(const TfrxRectArea& other) const;
    bool OverlapsY(const TfrxRectArea& other) const;
    // The common horizontal stretch (top and bottom 0); null when they do not overlap.
    std::unique_ptr<TfrxRectArea> IntersectX(const TfrxRectArea& other) const;

    double Left;
    double Top;
    double Right;
    double Bottom;
};

} // namespace report
