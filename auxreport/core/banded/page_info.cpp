#include "auxreport/core/banded/page_info.h"

namespace auxreport {

void TprPageInfo::Assign(const TprPageInfo& source)
{
    width_ = source.width_;
    height_ = source.height_;
    paperSize_ = source.paperSize_;
    orientation_ = source.orientation_;
    for (int i = 0; i < 4; ++i)
        margins_[i] = source.margins_[i];
    if (OnChange)
        OnChange();
}

void TprPageScaleInfo::Assign(const TprPageScaleInfo& source)
{
    PaperSize = source.PaperSize;
    Orientation = source.Orientation;
    PageWidth = source.PageWidth;
    PageHeight = source.PageHeight;
    ScaleMode = source.ScaleMode;
    FitObjects = source.FitObjects;
}

} // namespace auxreport
