#pragma once
// Bands: the strips of a report page that the engine prints once per occasion (title, headers,
// data rows, group breaks, footers ...). Kinds are told apart by class alone.
#include <QString>
#include <memory>
#include <string>

#include "report/core/model/component.h"
#include "report/core/model/datasets/dataset_link.h"

Q_MOC_INCLUDE("report/core/model/datasets/dataset.h")

namespace report {

class TfrxChild;
class TfrxUserDataSet;

// Boolean fields of bands, with the accessors the published lists use.
#define FRX_BOOL_FIELD(Name)                                                                       \
public:                                                                                            \
    bool Name() const { return Name##_; }                                                          \
    void Set##Name(bool v) { Name##_ = v; }                                                        \
                                                                                                   \
private:                                                                                           \
    bool Name##_ = false;

class TfrxBand : public TfrxReportComponent {
    Q_OBJECT
    Q_PROPERTY(QString Description READ QDescription WRITE SetQDescription)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(report::TfrxComponent::TfrxRestrictions Restrictions READ Restrictions WRITE SetRestrictions)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(QString OnAfterCalcHeight READ QOnAfterCalcHeight WRITE SetQOnAfterCalcHeight)
    Q_CLASSINFO("Type.OnAfterCalcHeight", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnAfterPrint READ QOnAfterPrint WRITE SetQOnAfterPrint)
    Q_CLASSINFO("Type.OnAfterPrint", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnBeforePrint READ QOnBeforePrint WRITE SetQOnBeforePrint)
    Q_CLASSINFO("Type.OnBeforePrint", "TfrxNotifyEvent")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.Restrictions", "[]")
    Q_CLASSINFO("Default.Vertical", "False")
    Q_CLASSINFO("Default.Visible", "True")

    FRX_BOOL_FIELD(AllowSplit)
    FRX_BOOL_FIELD(KeepChild)
    FRX_BOOL_FIELD(StartNewPage)
    FRX_BOOL_FIELD(Stretched)
    FRX_BOOL_FIELD(PrintChildIfInvisible)
    FRX_BOOL_FIELD(Vertical)

public:
    explicit TfrxBand(plat::TComponent* owner);
    ~TfrxBand() override;

    TfrxChild* Child() const { return child_; }
    // Refused with "clCirRefNotAllow" when the chain of children would lead back to this band.
    void SetChild(TfrxChild* band);
    const std::string& OutlineText() const { return outlineText_; }
    void SetOutlineText(const std::string& v) { outlineText_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OutlineText)
    const std::string& OnAfterCalcHeight() const { return onAfterCalcHeight_; }
    void SetOnAfterCalcHeight(const std::string& v) { onAfterCalcHeight_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OnAfterCalcHeight)

    // On a dot-matrix page positions snap to character columns (9.6) and rows (17).
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetHeight(double value) override;

    // The class name without "Tfrx" and "Band": "MasterData", "Data4".
    std::string GetKindName() const;
    std::string GetTypeDescription() const override;
    void DrawOnCanvas(plat::TCanvas&, double, double, double, double) override {}

    // Objects carried as a vertical band; and the engine's working state.
    TfrxObjectList& VerticalObjects() { return verticalObjects_; }
    int DataIndex = -1;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    bool OnDotMatrixPage();
    TfrxChild* child_ = nullptr;
    std::string outlineText_;
    std::string onAfterCalcHeight_;
    TfrxObjectList verticalObjects_;
};

#define FRX_BAND_CLASS(Name, Base)                                                                 \
    explicit Name(plat::TComponent* owner) : Base(owner) {}

class TfrxChild : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")

public:
    FRX_BAND_CLASS(TfrxChild, TfrxBand)
};

class TfrxReportTitle : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")

public:
    FRX_BAND_CLASS(TfrxReportTitle, TfrxBand)
};

class TfrxReportSummary : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")

public:
    FRX_BAND_CLASS(TfrxReportSummary, TfrxBand)
};

class TfrxPageHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool PrintOnFirstPage READ PrintOnFirstPage WRITE SetPrintOnFirstPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.PrintOnFirstPage", "True")
    Q_CLASSINFO("Default.Stretched", "False")

public:
    explicit TfrxPageHeader(plat::TComponent* owner) : TfrxBand(owner) {}
    bool PrintOnFirstPage() const { return printOnFirstPage_; }
    void SetPrintOnFirstPage(bool v) { printOnFirstPage_ = v; }

private:
    bool printOnFirstPage_ = true;
};

class TfrxPageFooter : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage READ PrintOnFirstPage WRITE SetPrintOnFirstPage)
    Q_PROPERTY(bool PrintOnLastPage READ PrintOnLastPage WRITE SetPrintOnLastPage)
    Q_CLASSINFO("Default.PrintOnFirstPage", "True")
    Q_CLASSINFO("Default.PrintOnLastPage", "True")

public:
    explicit TfrxPageFooter(plat::TComponent* owner) : TfrxBand(owner) {}
    bool PrintOnFirstPage() const { return printOnFirstPage_; }
    void SetPrintOnFirstPage(bool v) { printOnFirstPage_ = v; }
    bool PrintOnLastPage() const { return printOnLastPage_; }
    void SetPrintOnLastPage(bool v) { printOnLastPage_ = v; }

private:
    bool printOnFirstPage_ = true;
    bool printOnLastPage_ = true;
};

class TfrxHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool ReprintOnNewPage READ ReprintOnNewPage WRITE SetReprintOnNewPage)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.ReprintOnNewPage", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")
    FRX_BOOL_FIELD(ReprintOnNewPage)

public:
    FRX_BAND_CLASS(TfrxHeader, TfrxBand)
};

class TfrxFooter : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.Stretched", "False")

public:
    FRX_BAND_CLASS(TfrxFooter, TfrxBand)
};

class TfrxDataBand : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(double ColumnWidth READ ColumnWidth WRITE SetColumnWidth)
    Q_PROPERTY(double ColumnGap READ ColumnGap WRITE SetColumnGap)
    Q_PROPERTY(report::TfrxDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(bool FooterAfterEach READ FooterAfterEach WRITE SetFooterAfterEach)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool KeepFooter READ KeepFooter WRITE SetKeepFooter)
    Q_PROPERTY(bool KeepHeader READ KeepHeader WRITE SetKeepHeader)
    Q_PROPERTY(bool KeepTogether READ KeepTogether WRITE SetKeepTogether)
    Q_PROPERTY(QString OutlineText READ QOutlineText WRITE SetQOutlineText)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool PrintIfDetailEmpty READ PrintIfDetailEmpty WRITE SetPrintIfDetailEmpty)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(QString OnMasterDetail READ QOnMasterDetail WRITE SetQOnMasterDetail)
    Q_CLASSINFO("Type.OnMasterDetail", "TfrxNotifyEvent")
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.Columns", "0")
    Q_CLASSINFO("Default.FooterAfterEach", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.KeepFooter", "False")
    Q_CLASSINFO("Default.KeepHeader", "False")
    Q_CLASSINFO("Default.KeepTogether", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.PrintIfDetailEmpty", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")
    FRX_BOOL_FIELD(FooterAfterEach)
    FRX_BOOL_FIELD(KeepFooter)
    FRX_BOOL_FIELD(KeepHeader)
    FRX_BOOL_FIELD(KeepTogether)
    FRX_BOOL_FIELD(PrintIfDetailEmpty)

public:
    explicit TfrxDataBand(plat::TComponent* owner);
    ~TfrxDataBand() override;

    int Columns() const { return columns_; }
    void SetColumns(int v) { columns_ = v; }
    double ColumnWidth() const { return columnWidth_; }
    void SetColumnWidth(double v) { columnWidth_ = v; }
    double ColumnGap() const { return columnGap_; }
    void SetColumnGap(double v) { columnGap_ = v; }
    TfrxDataSet* DataSet() const { return dataSetLink_.DataSet(); }
    void SetDataSet(TfrxDataSet* v);
    std::string DataSetName() const;
    void SetDataSetName(const std::string& v);
    FRX_TEXT_PROPERTY_ACCESSORS(DataSetName)
    int RowCount() const { return rowCount_; }
    void SetRowCount(int v);
    const std::string& OnMasterDetail() const { return onMasterDetail_; }
    void SetOnMasterDetail(const std::string& v) { onMasterDetail_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OnMasterDetail)

    // The counter behind RowCount, read by the engine when there is no data set; made on first
    // access (bands of built pages never count), it lives as long as the band.
    TfrxUserDataSet* VirtualDataSet() const;
    int CurColumn() const { return curColumn_; }
    void SetCurColumn(int n);
    double ColumnValue = 0;

    std::string GetTypeDescription() const override;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    int columns_ = 0;
    double columnWidth_ = 0, columnGap_ = 0;
    TfrxDataSetLink dataSetLink_{*this};
    int rowCount_ = 0;
    std::string onMasterDetail_;
    mutable std::unique_ptr<TfrxUserDataSet> virtualDataSet_;
    int curColumn_ = 1;
};

class TfrxMasterData : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxMasterData, TfrxDataBand)
};
class TfrxDetailData : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxDetailData, TfrxDataBand)
};
class TfrxSubdetailData : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxSubdetailData, TfrxDataBand)
};
class TfrxDataBand4 : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxDataBand4, TfrxDataBand)
};
class TfrxDataBand5 : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxDataBand5, TfrxDataBand)
};
class TfrxDataBand6 : public TfrxDataBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxDataBand6, TfrxDataBand)
};

class TfrxGroupHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(QString Condition READ QCondition WRITE SetQCondition)
    Q_PROPERTY(bool DrillDown READ DrillDown WRITE SetDrillDown)
    Q_PROPERTY(bool ExpandDrillDown READ ExpandDrillDown WRITE SetExpandDrillDown)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool KeepTogether READ KeepTogether WRITE SetKeepTogether)
    Q_PROPERTY(bool ReprintOnNewPage READ ReprintOnNewPage WRITE SetReprintOnNewPage)
    Q_PROPERTY(QString OutlineText READ QOutlineText WRITE SetQOutlineText)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool ResetPageNumbers READ ResetPageNumbers WRITE SetResetPageNumbers)
    Q_PROPERTY(bool ShowFooterIfDrillDown READ ShowFooterIfDrillDown WRITE SetShowFooterIfDrillDown)
    Q_PROPERTY(bool ShowChildIfDrillDown READ ShowChildIfDrillDown WRITE SetShowChildIfDrillDown)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(QString DrillName READ QDrillName WRITE SetQDrillName)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.DrillDown", "False")
    Q_CLASSINFO("Default.ExpandDrillDown", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.KeepTogether", "False")
    Q_CLASSINFO("Default.ReprintOnNewPage", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.ResetPageNumbers", "False")
    Q_CLASSINFO("Default.ShowFooterIfDrillDown", "False")
    Q_CLASSINFO("Default.ShowChildIfDrillDown", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.Stretched", "False")
    FRX_BOOL_FIELD(DrillDown)
    FRX_BOOL_FIELD(ExpandDrillDown)
    FRX_BOOL_FIELD(KeepTogether)
    FRX_BOOL_FIELD(ReprintOnNewPage)
    FRX_BOOL_FIELD(ResetPageNumbers)
    FRX_BOOL_FIELD(ShowFooterIfDrillDown)
    FRX_BOOL_FIELD(ShowChildIfDrillDown)

public:
    FRX_BAND_CLASS(TfrxGroupHeader, TfrxBand)
    const std::string& Condition() const { return condition_; }
    void SetCondition(const std::string& v) { condition_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Condition)
    const std::string& DrillName() const { return drillName_; }
    void SetDrillName(const std::string& v) { drillName_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DrillName)
    std::string DiffAttributes(TfrxComponent* reference) override;

private:
    std::string condition_, drillName_;
};

class TfrxGroupFooter : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool AllowSplit READ AllowSplit WRITE SetAllowSplit)
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool HideIfSingleDataRecord READ HideIfSingleDataRecord WRITE SetHideIfSingleDataRecord)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(bool PrintChildIfInvisible READ PrintChildIfInvisible WRITE SetPrintChildIfInvisible)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.AllowSplit", "False")
    Q_CLASSINFO("Default.HideIfSingleDataRecord", "False")
    Q_CLASSINFO("Default.KeepChild", "False")
    Q_CLASSINFO("Default.PrintChildIfInvisible", "False")
    Q_CLASSINFO("Default.Stretched", "False")
    FRX_BOOL_FIELD(HideIfSingleDataRecord)

public:
    FRX_BAND_CLASS(TfrxGroupFooter, TfrxBand)
};

class TfrxColumnHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(report::TfrxChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_CLASSINFO("Default.Stretched", "False")

public:
    FRX_BAND_CLASS(TfrxColumnHeader, TfrxBand)
};

class TfrxColumnFooter : public TfrxBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxColumnFooter, TfrxBand)
};

class TfrxOverlay : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnTop READ PrintOnTop WRITE SetPrintOnTop)
    Q_CLASSINFO("Default.PrintOnTop", "False")
    FRX_BOOL_FIELD(PrintOnTop)

public:
    FRX_BAND_CLASS(TfrxOverlay, TfrxBand)
};

// The engine's carrier of objects into prepared pages; not in the band table.
class TfrxNullBand : public TfrxBand {
    Q_OBJECT
public:
    FRX_BAND_CLASS(TfrxNullBand, TfrxBand)
};

// 0 .. 17: the band table index of the band's kind (0 when none matches).
int frxBandKindIndex(const TfrxBand* band);

// Registers every band class and the subreport under their plain names (idempotent).
void frxRegisterBandClasses();

} // namespace report
