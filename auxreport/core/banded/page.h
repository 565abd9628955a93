#pragma once
// The template page of the banded report: the paper geometry in tenths of a millimetre and
// millimetres, and its pixel rectangles on this screen.
#include "platform/graphics/types.h"

#include "auxreport/core/banded/page_info.h"
#include "auxreport/core/generation/custom_page.h"

namespace auxreport {

class TprReport;

class TprPage : public TprCustomPage {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int PaperSize READ PaperSize WRITE SetPaperSize)
    Q_PROPERTY(TprPageScaleInfo::TprOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(double lMargin READ lMargin WRITE SetlMargin)
    Q_PROPERTY(double rMargin READ rMargin WRITE SetrMargin)
    Q_PROPERTY(double tMargin READ tMargin WRITE SettMargin)
    Q_PROPERTY(double bMargin READ bMargin WRITE SetbMargin)
    Q_PROPERTY(auxreport::TprPageScaleInfo* PageScaleInfo READ PageScaleInfo)
    // Stored through DefineProperties, only when the design size differs from the page size.
    Q_PROPERTY(int DsgnWidth READ DsgnWidth WRITE SetDsgnWidth STORED false)
    Q_PROPERTY(int DsgnHeight READ DsgnHeight WRITE SetDsgnHeight STORED false)

public:
    explicit TprPage(plat::TComponent* owner = nullptr);

    TprPageInfo& PageInfo() { return pageInfo_; }
    const TprPageInfo& PageInfo() const { return pageInfo_; }
    TprPageScaleInfo* PageScaleInfo() { return &scaleInfo_; }

    int Width() const { return pageInfo_.Width(); }
    void SetWidth(int v) { pageInfo_.SetWidth(v); }
    int Height() const { return pageInfo_.Height(); }
    void SetHeight(int v) { pageInfo_.SetHeight(v); }
    int PaperSize() const { return pageInfo_.PaperSize(); }
    void SetPaperSize(int v) { pageInfo_.SetPaperSize(v); }
    TprPageScaleInfo::TprOrientation Orientation() const
    {
        return static_cast<TprPageScaleInfo::TprOrientation>(pageInfo_.Orientation());
    }
    void SetOrientation(TprPageScaleInfo::TprOrientation v)
    {
        pageInfo_.SetOrientation(static_cast<TprPrinterOrientation>(v));
    }
    double lMargin() const { return pageInfo_.lMargin(); }
    void SetlMargin(double v) { pageInfo_.SetlMargin(v); }
    double rMargin() const { return pageInfo_.rMargin(); }
    void SetrMargin(double v) { pageInfo_.SetrMargin(v); }
    double tMargin() const { return pageInfo_.tMargin(); }
    void SettMargin(double v) { pageInfo_.SettMargin(v); }
    double bMargin() const { return pageInfo_.bMargin(); }
    void SetbMargin(double v) { pageInfo_.SetbMargin(v); }

    int DsgnWidth() const { return Width() + extraWidth_; }
    void SetDsgnWidth(int v);
    int DsgnHeight() const { return Height() + extraHeight_; }
    void SetDsgnHeight(int v);

    // Pixel rectangles on this screen.
    plat::TRect GetDsgnBandsRect() const override { return dsgnBandsRect_; }
    plat::TRect GetBandsRect() const override { return bandsRect_; }
    // Works the rectangles out again and re-arranges the bands.
    void Recalc();

    void DefineProperties(TprPropertyDefiner& definer) override;

protected:
    void ReportChanged() override { Recalc(); }

private:
    TprReport* BandedReport() const;
    TprPageInfo pageInfo_;
    TprPageScaleInfo scaleInfo_;
    int extraWidth_ = 0;
    int extraHeight_ = 0;
    plat::TRect dsgnBandsRect_;
    plat::TRect bandsRect_;
};

} // namespace auxreport
