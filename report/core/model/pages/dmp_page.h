#pragma once
// The page of reports for dot-matrix printers: its paper and margins are whole character cells
// and its font style is the one its objects take while they follow the page's font.
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/pages/report_page.h"

namespace report {

class TfrxDMPPage : public TfrxReportPage {
    Q_OBJECT
    Q_PROPERTY(report::TfrxDMPFont::TfrxDMPFontStyles FontStyle READ FontStyle WRITE SetFontStyle)

public:
    explicit TfrxDMPPage(plat::TComponent* owner);

    TfrxDMPFontStyles FontStyle() const { return fontStyle_; }
    // Stores the styles, applies the fixed font and hands the styles to every object that
    // follows the page's font.
    void SetFontStyle(TfrxDMPFontStyles styles);

    // Margins of one cell, paper cut down to whole columns and rows.
    void ResetToPrinterDefaults() override;
    // The paper rounded to whole columns and rows.
    void SetPaperWidth(double mm) override;
    void SetPaperHeight(double mm) override;
    void SetPaperSize(int code) override;

private:
    void SnapPaper();

    TfrxDMPFontStyles fontStyle_;
    // Off while the printer's defaults are taken: they are cut to whole cells afterwards.
    bool snapping_ = true;
};

} // namespace report
