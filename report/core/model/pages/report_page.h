#pragma once
// TfrxReportPage: a printable page with paper size, orientation, margins, columns and a background
// picture; it holds the bands. Paper sizes, margins and columns are millimetres.
#include <QString>
#include <memory>

#include "report/core/model/component.h"
#include "report/core/model/datasets/dataset_link.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/views/frame.h"

Q_MOC_INCLUDE("report/core/model/datasets/dataset.h")

namespace report {

class TfrxSubreport;

// Pixels per millimetre at 96 dpi.
constexpr double kFrxMMToPixels = 3.77953;

class TfrxReportPage : public TfrxPage {
    Q_OBJECT
    Q_PROPERTY(report::TfrxReportPage::TPrinterOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(double PaperWidth READ PaperWidth WRITE SetPaperWidth)
    Q_PROPERTY(double PaperHeight READ PaperHeight WRITE SetPaperHeight)
    Q_PROPERTY(int PaperSize READ PaperSize WRITE SetPaperSize)
    Q_PROPERTY(double LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(double RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(double TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(double BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(bool MirrorMargins READ MirrorMargins WRITE SetMirrorMargins)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(double ColumnWidth READ ColumnWidth WRITE SetColumnWidth)
    Q_PROPERTY(report::TfrxPublishedStrings* ColumnPositions READ ColumnPositions)
    Q_PROPERTY(int Bin READ Bin WRITE SetBin)
    Q_PROPERTY(int BinOtherPages READ BinOtherPages WRITE SetBinOtherPages)
    Q_PROPERTY(report::TfrxPicture* BackPicture READ BackPicture WRITE SetBackPicture)
    Q_PROPERTY(bool BackPictureVisible READ BackPictureVisible WRITE SetBackPictureVisible)
    Q_PROPERTY(bool BackPicturePrintable READ BackPicturePrintable WRITE SetBackPicturePrintable)
    Q_PROPERTY(int PageCount READ PageCount WRITE SetPageCount)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(report::TfrxDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(report::TfrxReportPage::TDuplexMode Duplex READ Duplex WRITE SetDuplex)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(bool EndlessHeight READ EndlessHeight WRITE SetEndlessHeight)
    Q_PROPERTY(bool EndlessWidth READ EndlessWidth WRITE SetEndlessWidth)
    Q_PROPERTY(bool LargeDesignHeight READ LargeDesignHeight WRITE SetLargeDesignHeight)
    Q_PROPERTY(QString OutlineText READ QOutlineText WRITE SetQOutlineText)
    Q_PROPERTY(bool PrintIfEmpty READ PrintIfEmpty WRITE SetPrintIfEmpty)
    Q_PROPERTY(bool PrintOnPreviousPage READ PrintOnPreviousPage WRITE SetPrintOnPreviousPage)
    Q_PROPERTY(bool ResetPageNumbers READ ResetPageNumbers WRITE SetResetPageNumbers)
    Q_PROPERTY(bool TitleBeforeHeader READ TitleBeforeHeader WRITE SetTitleBeforeHeader)
    Q_PROPERTY(report::TfrxPublishedStrings* HGuides READ HGuides)
    Q_PROPERTY(report::TfrxPublishedStrings* VGuides READ VGuides)
    Q_PROPERTY(QString OnAfterPrint READ QOnAfterPrint WRITE SetQOnAfterPrint)
    Q_CLASSINFO("Type.OnAfterPrint", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnBeforePrint READ QOnBeforePrint WRITE SetQOnBeforePrint)
    Q_CLASSINFO("Type.OnBeforePrint", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnManualBuild READ QOnManualBuild WRITE SetQOnManualBuild)
    Q_CLASSINFO("Type.OnManualBuild", "TfrxNotifyEvent")
    Q_CLASSINFO("Default.Orientation", "poPortrait")
    Q_CLASSINFO("Default.MirrorMargins", "False")
    Q_CLASSINFO("Default.Columns", "0")
    Q_CLASSINFO("Default.Bin", "7")
    Q_CLASSINFO("Default.BinOtherPages", "7")
    Q_CLASSINFO("Default.BackPictureVisible", "True")
    Q_CLASSINFO("Default.BackPicturePrintable", "True")
    Q_CLASSINFO("Default.PageCount", "1")
    Q_CLASSINFO("Default.Color", "536870911")
    Q_CLASSINFO("Default.Duplex", "dmNone")
    Q_CLASSINFO("Default.EndlessHeight", "False")
    Q_CLASSINFO("Default.EndlessWidth", "False")
    Q_CLASSINFO("Default.LargeDesignHeight", "False")
    Q_CLASSINFO("Default.PrintIfEmpty", "True")
    Q_CLASSINFO("Default.PrintOnPreviousPage", "False")
    Q_CLASSINFO("Default.ResetPageNumbers", "False")
    Q_CLASSINFO("Default.TitleBeforeHeader", "True")

public:
    enum TPrinterOrientation { poPortrait, poLandscape };
    Q_ENUM(TPrinterOrientation)
    enum TDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
    Q_ENUM(TDuplexMode)

    explicit TfrxReportPage(plat::TComponent* owner);
    ~TfrxReportPage() override;

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation v);
    double PaperWidth() const { return paperWidth_; }
    virtual void SetPaperWidth(double mm);
    double PaperHeight() const { return paperHeight_; }
    virtual void SetPaperHeight(double mm);
    int PaperSize() const { return paperSize_; }
    virtual void SetPaperSize(int code);
    void SetPaperSizeWidthHeight(int code, double width, double height);
    virtual void ResetToPrinterDefaults();
    void RecalcPixelSize();

    double LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(double v) { leftMargin_ = v; }
    double RightMargin() const { return rightMargin_; }
    void SetRightMargin(double v) { rightMargin_ = v; }
    double TopMargin() const { return topMargin_; }
    void SetTopMargin(double v) { topMargin_ = v; }
    double BottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(double v) { bottomMargin_ = v; }
    bool MirrorMargins() const { return mirrorMargins_; }
    void SetMirrorMargins(bool v) { mirrorMargins_ = v; }
    int Columns() const { return columns_; }
    void SetColumns(int n);
    double ColumnWidth() const { return columnWidth_; }
    void SetColumnWidth(double v) { columnWidth_ = v; }
    TfrxPublishedStrings* ColumnPositions() const { return columnPositions_.get(); }
    int Bin() const { return bin_; }
    void SetBin(int v) { bin_ = v; }
    int BinOtherPages() const { return binOtherPages_; }
    void SetBinOtherPages(int v) { binOtherPages_ = v; }
    TfrxPicture* BackPicture() const { return BackPictureView().Picture(); }
    void SetBackPicture(TfrxPicture* v) { BackPictureView().SetPicture(v); }
    bool BackPictureVisible() const { return backPictureVisible_; }
    void SetBackPictureVisible(bool v) { backPictureVisible_ = v; }
    bool BackPicturePrintable() const { return backPicturePrintable_; }
    void SetBackPicturePrintable(bool v) { backPicturePrintable_ = v; }
    int PageCount() const { return pageCount_; }
    void SetPageCount(int n) { if (n >= 1) pageCount_ = n; }
    plat::TColor Color() const { return backPicture_ ? backPicture_->Color() : clTransparent; }
    void SetColor(plat::TColor v);
    TfrxDataSet* DataSet() const { return dataSetLink_.DataSet(); }
    void SetDataSet(TfrxDataSet* v);
    std::string DataSetName() const;
    void SetDataSetName(const std::string& v);
    FRX_TEXT_PROPERTY_ACCESSORS(DataSetName)
    TDuplexMode Duplex() const { return duplex_; }
    void SetDuplex(TDuplexMode v) { duplex_ = v; }
    TfrxFrame* Frame() const { return BackPictureView().Frame(); }
    void SetFrame(TfrxFrame* v) { BackPictureView().SetFrame(v); }
    bool EndlessHeight() const { return endlessHeight_; }
    void SetEndlessHeight(bool v) { endlessHeight_ = v; }
    bool EndlessWidth() const { return endlessWidth_; }
    void SetEndlessWidth(bool v) { endlessWidth_ = v; }
    bool LargeDesignHeight() const { return largeDesignHeight_; }
    void SetLargeDesignHeight(bool v) { largeDesignHeight_ = v; }
    const std::string& OutlineText() const { return outlineText_; }
    void SetOutlineText(const std::string& v) { outlineText_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OutlineText)
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool v) { printIfEmpty_ = v; }
    bool PrintOnPreviousPage() const { return printOnPreviousPage_; }
    void SetPrintOnPreviousPage(bool v) { printOnPreviousPage_ = v; }
    bool ResetPageNumbers() const { return resetPageNumbers_; }
    void SetResetPageNumbers(bool v) { resetPageNumbers_ = v; }
    bool TitleBeforeHeader() const { return titleBeforeHeader_; }
    void SetTitleBeforeHeader(bool v) { titleBeforeHeader_ = v; }
    TfrxPublishedStrings* HGuides() const { return hGuides_.get(); }
    TfrxPublishedStrings* VGuides() const { return vGuides_.get(); }
    void ClearGuides();
    const std::string& OnAfterPrint() const { return onAfterPrint_; }
    void SetOnAfterPrint(const std::string& v) { onAfterPrint_ = v; }
    const std::string& OnBeforePrint() const { return onBeforePrint_; }
    void SetOnBeforePrint(const std::string& v) { onBeforePrint_ = v; }
    const std::string& OnManualBuild() const { return onManualBuild_; }
    void SetOnManualBuild(const std::string& v) { onManualBuild_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OnAfterPrint)
    FRX_TEXT_PROPERTY_ACCESSORS(OnBeforePrint)
    FRX_TEXT_PROPERTY_ACCESSORS(OnManualBuild)

    TfrxSubreport* Subreport() const { return subreport_; }
    void SetSubreport(TfrxSubreport* s) { subreport_ = s; }
    bool IsSubreportPage() const { return subreport_ != nullptr; }
    // The first child of the class or a descendant of it (plain class name); none when absent.
    TfrxComponent* FindChildOfClass(std::string_view className) const;
    void PaintBackPicture(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    // The page's colour, frame and background picture are kept in a picture object made on first
    // access: most pages have none of them, and a page without it paints no background.
    TfrxPictureView& BackPictureView() const;

    std::string BaseName() const override { return "Page"; }
    std::string GetTypeDescription() const override;
    void ApplyChildAlignment() override;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    double PrintableWidth() const { return (paperWidth_ - leftMargin_ - rightMargin_) * kFrxMMToPixels; }
    double PrintableHeight() const { return (paperHeight_ - topMargin_ - bottomMargin_) * kFrxMMToPixels; }

    TPrinterOrientation orientation_ = poPortrait;
    double paperWidth_ = 0, paperHeight_ = 0;
    int paperSize_ = 0;
    double leftMargin_ = 0, rightMargin_ = 0, topMargin_ = 0, bottomMargin_ = 0;
    bool mirrorMargins_ = false;
    int columns_ = 0;
    double columnWidth_ = 0;
    std::unique_ptr<TfrxPublishedStrings> columnPositions_, hGuides_, vGuides_;
    int bin_ = 7, binOtherPages_ = 7;
    mutable std::unique_ptr<TfrxPictureView> backPicture_;
    bool backPictureVisible_ = true, backPicturePrintable_ = true;
    int pageCount_ = 1;
    TfrxDataSetLink dataSetLink_{*this};
    TDuplexMode duplex_ = dmNone;
    bool endlessHeight_ = false, endlessWidth_ = false, largeDesignHeight_ = false;
    std::string outlineText_;
    bool printIfEmpty_ = true, printOnPreviousPage_ = false, resetPageNumbers_ = false, titleBeforeHeader_ = true;
    std::string onAfterPrint_, onBeforePrint_, onManualBuild_;
    TfrxSubreport* subreport_ = nullptr;
};


} // namespace report
