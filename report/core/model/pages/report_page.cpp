#include "report/core/model/pages/report_page.h"

#include <cmath>

#include "platform/printing/paper.h"
#include "platform/printing/printers.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

double Round8(double v) { return std::round(v * 1e8) / 1e8; }

} // namespace

TfrxReportPage::TfrxReportPage(plat::TComponent* owner)
    : TfrxPage(owner), columnPositions_(std::make_unique<TfrxPublishedStrings>()),
      hGuides_(std::make_unique<TfrxPublishedStrings>()), vGuides_(std::make_unique<TfrxPublishedStrings>())
{
    SetPaperSize(9);
}

// The subreports that show this page let go of it while it is still a page: one may be among its
// own objects, which go only after this.
TfrxReportPage::~TfrxReportPage() { SendFreeNotifications(); }

TfrxPictureView& TfrxReportPage::BackPictureView() const
{
    if (!backPicture_) {
        backPicture_ = std::make_unique<TfrxPictureView>(nullptr);
        backPicture_->SetColor(clTransparent);
        backPicture_->SetKeepAspectRatio(false);
    }
    return *backPicture_;
}

void TfrxReportPage::SetColor(plat::TColor v)
{
    if (backPicture_ || v != clTransparent) BackPictureView().SetColor(v);
}

std::string TfrxReportPage::GetTypeDescription() const { return frxGetResources().Get("obRepPage"); }

void TfrxReportPage::RecalcPixelSize()
{
    SetWidth(static_cast<double>(plat::Round(paperWidth_ * kFrxMMToPixels)));
    SetHeight(static_cast<double>(plat::Round(paperHeight_ * kFrxMMToPixels)));
}

void TfrxReportPage::SetPaperWidth(double mm)
{
    paperWidth_ = Round8(mm);
    paperSize_ = 256;
    RecalcPixelSize();
}

void TfrxReportPage::SetPaperHeight(double mm)
{
    paperHeight_ = Round8(mm);
    paperSize_ = 256;
    RecalcPixelSize();
}

void TfrxReportPage::SetPaperSize(int code)
{
    paperSize_ = code;
    if (code >= 256) return;
    if (auto size = plat::PaperDimensionsMM(code)) {
        paperWidth_ = size->width();
        paperHeight_ = size->height();
        if (orientation_ == poLandscape) std::swap(paperWidth_, paperHeight_);
    }
    RecalcPixelSize();
}

void TfrxReportPage::SetPaperSizeWidthHeight(int code, double width, double height)
{
    paperSize_ = code;
    paperWidth_ = Round8(width);
    paperHeight_ = Round8(height);
    RecalcPixelSize();
}

void TfrxReportPage::ResetToPrinterDefaults()
{
    leftMargin_ = rightMargin_ = topMargin_ = bottomMargin_ = 10;
    const plat::TPrinterSettings defaults;
    orientation_ = defaults.Orientation == plat::TPrinterOrientation::poLandscape ? poLandscape : poPortrait;
    SetPaperSize(plat::PaperCode(defaults.Paper));
    RecalcPixelSize();
}

void TfrxReportPage::SetOrientation(TPrinterOrientation v)
{
    if (v != orientation_) {
        std::swap(paperWidth_, paperHeight_);
        const double l = leftMargin_, r = rightMargin_, t = topMargin_, b = bottomMargin_;
        if (v == poLandscape) {
            leftMargin_ = t, rightMargin_ = b, topMargin_ = r, bottomMargin_ = l;
        } else {
            leftMargin_ = b, rightMargin_ = t, topMargin_ = l, bottomMargin_ = r;
        }
        orientation_ = v;
        RecalcPixelSize();
    }
    orientation_ = v;
}

void TfrxReportPage::SetColumns(int n)
{
    columns_ = n;
    plat::TStringList& positions = columnPositions_->Lines();
    positions.Clear();
    if (n <= 0) return;
    columnWidth_ = (paperWidth_ - leftMargin_ - rightMargin_) / n;
    for (int i = 0; i < n; ++i) positions.Add(plat::FloatToStr(i * columnWidth_));
}

void TfrxReportPage::ClearGuides()
{
    hGuides_->Lines().Clear();
    vGuides_->Lines().Clear();
}

void TfrxReportPage::SetDataSet(TfrxDataSet* v)
{
    dataSetLink_.SetDataSet(v);
}

std::string TfrxReportPage::DataSetName() const { return dataSetLink_.Name(); }

void TfrxReportPage::SetDataSetName(const std::string& v) { dataSetLink_.SetName(v); }

void TfrxReportPage::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxPage::Notification(component, operation);
    if (operation != plat::opRemove) return;
    dataSetLink_.Removed(component);
}

TfrxComponent* TfrxReportPage::FindChildOfClass(std::string_view className) const
{
    for (TfrxComponent* c : Objects())
        if (frxInheritsFrom(c, className)) return c;
    return nullptr;
}

void TfrxReportPage::PaintBackPicture(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                                      double offsetY)
{
    if (!backPicture_) return; // no colour, frame or picture: nothing to paint
    backPicture_->SetBounds(0, 0, PrintableWidth(), PrintableHeight());
    if (backPictureVisible_ && (!IsPrinting() || backPicturePrintable_))
        backPicture_->DrawOnCanvas(canvas, scaleX, scaleY, offsetX + leftMargin_ * kFrxMMToPixels * scaleX,
                                   offsetY + topMargin_ * kFrxMMToPixels * scaleY);
}

void TfrxReportPage::ApplyChildAlignment()
{
    SetWidth(PrintableWidth());
    SetHeight(PrintableHeight());
    TfrxPage::ApplyChildAlignment();
    static const QMetaObject* const fullWidthKinds[] = {
        &TfrxNullBand::staticMetaObject,   &TfrxReportSummary::staticMetaObject, &TfrxPageHeader::staticMetaObject,
        &TfrxPageFooter::staticMetaObject, &TfrxReportTitle::staticMetaObject,   &TfrxOverlay::staticMetaObject};
    for (TfrxComponent* c : Objects()) {
        auto* band = qobject_cast<TfrxBand*>(c);
        if (!band) continue;
        if (band->Vertical()) {
            band->SetHeight(PrintableHeight() - band->Top());
        } else {
            bool fullWidth = columns_ <= 1;
            for (const QMetaObject* kind : fullWidthKinds) fullWidth = fullWidth || band->metaObject()->inherits(kind);
            if (!fullWidth)
                band->SetWidth(columnWidth_ * kFrxMMToPixels);
            else
                band->SetWidth(Width() - band->Left());
        }
        band->ApplyChildAlignment();
    }
    RecalcPixelSize();
}

} // namespace report
