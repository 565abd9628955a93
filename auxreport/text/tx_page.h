#pragma once
// The template page of text reports, measured in character cells (columns and lines), with the
// font its text starts in; and the prepared page, which writes itself into the report's device.
#include "auxreport/core/generation/custom_end_page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/text/tx_enums.h"
#include "auxreport/text/tx_streaming.h"

namespace auxreport {

class TprTxReport;
class TprTextDevice;

class TprTxPage : public TprCustomPage {
    Q_OBJECT
    Q_PROPERTY(auxreport::txenums::TprTxPageType PageType MEMBER PageType)
    Q_PROPERTY(int LineNum READ LineNum WRITE SetLineNum)
    Q_PROPERTY(int ColNum READ ColNum WRITE SetColNum)
    // Stored through DefineProperties, only when the design size differs from the page size.
    Q_PROPERTY(int DsgnColNum READ DsgnColNum WRITE SetDsgnColNum STORED false)
    Q_PROPERTY(int DsgnLineNum READ DsgnLineNum WRITE SetDsgnLineNum STORED false)
    Q_CLASSINFO("Default.PageType", "tptPage")
    Q_CLASSINFO("Default.LineNum", "60")
    Q_CLASSINFO("Default.ColNum", "80")

public:
    explicit TprTxPage(plat::TComponent* owner = nullptr);

    TprTxPageType PageType = TprTxPageType::tptPage;
    TprTxFont DefFont; // the page's font style and options

    int LineNum() const { return lineNum_; }
    void SetLineNum(int v);
    int ColNum() const { return colNum_; }
    void SetColNum(int v);
    int DsgnColNum() const { return colNum_ + extraCols_; }
    void SetDsgnColNum(int v);
    int DsgnLineNum() const { return lineNum_ + extraLines_; }
    void SetDsgnLineNum(int v);

    TprTxReport* TxReport() const;
    plat::TRect GetDsgnBandsRect() const override { return {0, 0, DsgnColNum(), DsgnLineNum()}; }
    plat::TRect GetBandsRect() const override { return {0, 0, ColNum(), LineNum()}; }

    // The design size, the page's font ("DefTxFontStyleEx", "DefTxFontOptionsEx" and the older
    // forms) and the older "Height" and "Width", read and dropped.
    void DefineProperties(TprPropertyDefiner& definer) override;

protected:
    void ReportChanged() override { ArrangeBands(); }
    void Loaded() override;

private:
    int lineNum_ = 60;
    int colNum_ = 80;
    int extraCols_ = 0;
    int extraLines_ = 0;
};

class TprTxEndPage : public TprCustomEndPage {
public:
    // An empty page of the report, and a page of a template page.
    explicit TprTxEndPage(TprTxReport* report);
    TprTxEndPage(TprTxReport* report, const TprTxPage& page);

    int ColNum = 80;
    int LineNum = 60;
    TprTxPageType PageType = TprTxPageType::tptPage;
    TprTxFont Font;

    TprTxReport* TxReport() const;
    TprTextDevice& Device() const;
    int GetWidth() const override { return ColNum; }
    int GetHeight() const override { return LineNum; }
    // The page into the device: its start, then each placed record with its version chosen.
    void OutputPage();
    void MakeObjects() override { OutputPage(); }
};

} // namespace auxreport
