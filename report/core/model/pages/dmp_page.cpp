#include "report/core/model/pages/dmp_page.h"

#include <cmath>

namespace report {

namespace {

// Millimetres of whole cells: to the nearest cell (a half to the even one) or cut.
double NearestCellsMM(double mm, double cell)
{
    return std::nearbyint(mm * kFrxMMToPixels / cell) * cell / kFrxMMToPixels;
}

double WholeCellsMM(double mm, double cell)
{
    return std::trunc(mm * kFrxMMToPixels / cell) * cell / kFrxMMToPixels;
}

} // namespace

TfrxDMPPage::TfrxDMPPage(plat::TComponent* owner) : TfrxReportPage(owner)
{
    TfrxDMPFont::Apply(*Font(), fontStyle_);
}

void TfrxDMPPage::SetFontStyle(TfrxDMPFontStyles styles)
{
    fontStyle_ = styles;
    TfrxDMPFont::Apply(*Font(), fontStyle_);
    for (TfrxComponent* object : TfrxObjectList(GetAllObjects()))
        if (object->ParentFont())
            object->SetParentFont(true);
}

void TfrxDMPPage::ResetToPrinterDefaults()
{
    snapping_ = false;
    TfrxReportPage::ResetToPrinterDefaults();
    snapping_ = true;
    SetLeftMargin(kDMPCellWidth / kFrxMMToPixels);
    SetRightMargin(kDMPCellWidth / kFrxMMToPixels);
    SetTopMargin(kDMPCellHeight / kFrxMMToPixels);
    SetBottomMargin(kDMPCellHeight / kFrxMMToPixels);
    SetPaperSizeWidthHeight(PaperSize(), WholeCellsMM(PaperWidth(), kDMPCellWidth),
                            WholeCellsMM(PaperHeight(), kDMPCellHeight));
}

void TfrxDMPPage::SnapPaper()
{
    if (snapping_)
        SetPaperSizeWidthHeight(PaperSize(), NearestCellsMM(PaperWidth(), kDMPCellWidth),
                                NearestCellsMM(PaperHeight(), kDMPCellHeight));
}

void TfrxDMPPage::SetPaperWidth(double mm)
{
    TfrxReportPage::SetPaperWidth(mm);
    SnapPaper();
}

void TfrxDMPPage::SetPaperHeight(double mm)
{
    TfrxReportPage::SetPaperHeight(mm);
    SnapPaper();
}

void TfrxDMPPage::SetPaperSize(int code)
{
    TfrxReportPage::SetPaperSize(code);
    SnapPaper();
}

} // namespace report
