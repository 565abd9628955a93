#pragma once
// The abstract band classes of each kind and direction, with the properties each publishes.
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/util/datasets.h"

class QMenu;

namespace auxreport {

class TprCustomHDetailBand;
class TprCustomVDetailBand;

class TprCustomHTitleBand : public TprCustomHBand {
    Q_OBJECT
public:
    using TprCustomHBand::TprCustomHBand;
};

class TprCustomVTitleBand : public TprCustomVBand {
    Q_OBJECT
public:
    using TprCustomVBand::TprCustomVBand;
};

class TprCustomHSummaryBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(auxreport::TprCustomHBand* PrintWithBand READ PrintWithBand WRITE SetPrintWithBand)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.SubReportName", "")
public:
    using TprCustomHBand::TprCustomHBand;
    TprCustomHBand* PrintWithBand() const { return printWithBand_; }
    void SetPrintWithBand(TprCustomHBand* band) { printWithBand_ = band; }
    void FillBandInfo(TprGenBandInfo& info) const override;

private:
    QPointer<TprCustomHBand> printWithBand_;
};

class TprCustomVSummaryBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprCustomVBand* PrintWithBand READ PrintWithBand WRITE SetPrintWithBand)
    Q_CLASSINFO("Default.CanSplit", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    TprCustomVBand* PrintWithBand() const { return printWithBand_; }
    void SetPrintWithBand(TprCustomVBand* band) { printWithBand_ = band; }
    void FillBandInfo(TprGenBandInfo& info) const override;

private:
    QPointer<TprCustomVBand> printWithBand_;
};

class TprCustomHPageHeaderBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage MEMBER PrintOnFirstPage)
    Q_CLASSINFO("Default.PrintOnFirstPage", "False")
public:
    using TprCustomHBand::TprCustomHBand;
    bool PrintOnFirstPage = false;

protected:
    void AddKindMenuItems(QMenu* menu) override;
};

class TprCustomVPageHeaderBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage MEMBER PrintOnFirstPage)
    Q_CLASSINFO("Default.PrintOnFirstPage", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    bool PrintOnFirstPage = false;

protected:
    void AddKindMenuItems(QMenu* menu) override;
};

class TprCustomHPageFooterBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage MEMBER PrintOnFirstPage)
    Q_PROPERTY(bool PrintOnLastPage MEMBER PrintOnLastPage)
    Q_PROPERTY(bool PrintAfterLastBandOnPage MEMBER PrintAfterLastBandOnPage)
    Q_CLASSINFO("Default.PrintOnFirstPage", "False")
    Q_CLASSINFO("Default.PrintOnLastPage", "True")
    Q_CLASSINFO("Default.PrintAfterLastBandOnPage", "False")
public:
    using TprCustomHBand::TprCustomHBand;
    bool PrintOnFirstPage = false;
    bool PrintOnLastPage = true;
    bool PrintAfterLastBandOnPage = false;

protected:
    void AddKindMenuItems(QMenu* menu) override;
};

class TprCustomVPageFooterBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage MEMBER PrintOnFirstPage)
    Q_PROPERTY(bool PrintOnLastPage MEMBER PrintOnLastPage)
    Q_PROPERTY(bool PrintAfterLastBandOnPage MEMBER PrintAfterLastBandOnPage)
    Q_CLASSINFO("Default.PrintOnFirstPage", "False")
    Q_CLASSINFO("Default.PrintOnLastPage", "True")
    Q_CLASSINFO("Default.PrintAfterLastBandOnPage", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    bool PrintOnFirstPage = false;
    bool PrintOnLastPage = true;
    bool PrintAfterLastBandOnPage = false;

protected:
    void AddKindMenuItems(QMenu* menu) override;
};

// What detail bands of both directions share: the groups attached to them and their child
// bands (headers, footers and child details), streamed as the lists "Groups" and "Bands".
class TprDetailLists {
public:
    std::vector<TprGroup*> Groups;
    TprBands Bands;
    void Define(TprPropertyDefiner& definer);
    // Names without a match are skipped, or, when strict, raise "Group [%s] not found" and
    // "Band with name [%s] not found".
    void Resolve(TprBand* self, bool strict);
    // The child bands of a type, in list order.
    std::vector<TprBand*> OfType(TprBandType type) const;
    void Forget(plat::TComponent* component);
    void Forget(const plat::TComponentSet& gone);

private:
    std::vector<std::string> groupNames_, bandNames_;
};

class TprCustomHDetailBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(int ColCount MEMBER ColCount)
    Q_PROPERTY(TprColDirectionType ColDirection MEMBER ColDirection)
    Q_PROPERTY(auxreport::TprCustomHDetailBand* ParentDetail READ ParentDetail WRITE SetParentDetail)
    Q_PROPERTY(QString Valid READ QValid WRITE SetQValid)
    Q_PROPERTY(bool StartNewPage MEMBER StartNewPage)
    Q_PROPERTY(auxreport::TprCustomHDetailBand* PrintWithChildDetail READ PrintWithChildDetail WRITE SetPrintWithChildDetail)
    Q_CLASSINFO("Default.SubReportName", "")
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.DataSetName", "")
    Q_CLASSINFO("Default.ColCount", "0")
    Q_CLASSINFO("Default.ColDirection", "prcdTopBottomLeftRight")
    Q_CLASSINFO("Default.Valid", "")
    Q_CLASSINFO("Default.StartNewPage", "False")
public:
    using TprCustomHBand::TprCustomHBand;
    std::string DataSetName;
    int ColCount = 0;
    TprColDirectionType ColDirection = prcdTopBottomLeftRight;
    std::string Valid;
    bool StartNewPage = false;
    TprDetailLists Lists;

    TprCustomHDetailBand* ParentDetail() const { return parentDetail_; }
    void SetParentDetail(TprCustomHDetailBand* band);
    TprCustomHDetailBand* PrintWithChildDetail() const { return printWithChildDetail_; }
    void SetPrintWithChildDetail(TprCustomHDetailBand* band) { printWithChildDetail_ = band; }

    void CheckUnique(TprCustomPage*) const override {}
    void ResolveLinks() override;
    void DefineProperties(TprPropertyDefiner& definer) override;

    // The data-set loop: headers, groups, one cell per record, child details, footers.
    TprGenCell* Generate(const TprCrossing* crossing) override;
    void FillBandInfo(TprGenBandInfo& info) const override;
    void InitDataSet() override;
    void Arrange(plat::TRect& area) override;
    TprDatasetLink& DatasetLink() { return link_; }

    QString QDataSetName() const { return QString::fromStdString(DataSetName); }
    void SetQDataSetName(const QString& v) { DataSetName = v.toStdString(); }
    QString QValid() const { return QString::fromStdString(Valid); }
    void SetQValid(const QString& v) { Valid = v.trimmed().toStdString(); }

protected:
    std::string DoGetCaption() const override;
    void Notification(plat::TComponent* component, plat::TOperation operation) override;
    void RemovalsNotification(const std::vector<plat::TComponent*>& removed, const plat::TComponentSet& gone) override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    TprDatasetLink link_;
    QPointer<TprCustomHDetailBand> parentDetail_;
    QPointer<TprCustomHDetailBand> printWithChildDetail_;
};

class TprCustomVDetailBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(auxreport::TprCustomVDetailBand* ParentDetail READ ParentDetail WRITE SetParentDetail)
    Q_PROPERTY(QString Valid READ QValid WRITE SetQValid)
    Q_PROPERTY(bool StartNewPage MEMBER StartNewPage)
    Q_PROPERTY(auxreport::TprCustomVDetailBand* PrintWithChildDetail READ PrintWithChildDetail WRITE SetPrintWithChildDetail)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.DataSetName", "")
    Q_CLASSINFO("Default.Valid", "")
    Q_CLASSINFO("Default.StartNewPage", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    std::string DataSetName;
    std::string Valid;
    bool StartNewPage = false;
    TprDetailLists Lists;

    TprCustomVDetailBand* ParentDetail() const { return parentDetail_; }
    void SetParentDetail(TprCustomVDetailBand* band);
    TprCustomVDetailBand* PrintWithChildDetail() const { return printWithChildDetail_; }
    void SetPrintWithChildDetail(TprCustomVDetailBand* band) { printWithChildDetail_ = band; }

    void CheckUnique(TprCustomPage*) const override {}
    void ResolveLinks() override;
    void DefineProperties(TprPropertyDefiner& definer) override;

    // The data-set loop inside the crossing horizontal band's instance.
    TprGenCell* Generate(const TprCrossing* crossing) override;
    void FillBandInfo(TprGenBandInfo& info) const override;
    void InitDataSet() override;
    void Arrange(plat::TRect& area) override;
    TprDatasetLink& DatasetLink() { return link_; }

    QString QDataSetName() const { return QString::fromStdString(DataSetName); }
    void SetQDataSetName(const QString& v) { DataSetName = v.toStdString(); }
    QString QValid() const { return QString::fromStdString(Valid); }
    void SetQValid(const QString& v) { Valid = v.trimmed().toStdString(); }

protected:
    std::string DoGetCaption() const override;
    void Notification(plat::TComponent* component, plat::TOperation operation) override;
    void RemovalsNotification(const std::vector<plat::TComponent*>& removed, const plat::TComponentSet& gone) override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    TprDatasetLink link_;
    QPointer<TprCustomVDetailBand> parentDetail_;
    QPointer<TprCustomVDetailBand> printWithChildDetail_;
};

// Detail headers and footers: DetailBand keeps the detail band's band list in step.
class TprCustomHDetailHeaderBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprCustomHDetailBand* DetailBand READ DetailBand WRITE SetDetailBand)
    Q_PROPERTY(int ColCount MEMBER ColCount)
    Q_PROPERTY(TprColDirectionType ColDirection MEMBER ColDirection)
    Q_PROPERTY(bool ReprintOnEachPage MEMBER ReprintOnEachPage)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_CLASSINFO("Default.SubReportName", "")
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.ColCount", "0")
    Q_CLASSINFO("Default.ColDirection", "prcdTopBottomLeftRight")
    Q_CLASSINFO("Default.ReprintOnEachPage", "False")
    Q_CLASSINFO("Default.LinkToDetail", "False")
public:
    using TprCustomHBand::TprCustomHBand;
    int ColCount = 0;
    TprColDirectionType ColDirection = prcdTopBottomLeftRight;
    bool ReprintOnEachPage = false;
    bool LinkToDetail = false;
    TprCustomHDetailBand* DetailBand() const { return detailBand_; }
    void SetDetailBand(TprCustomHDetailBand* band);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprCustomHDetailBand> detailBand_;
};

class TprCustomVDetailHeaderBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprCustomVDetailBand* DetailBand READ DetailBand WRITE SetDetailBand)
    Q_PROPERTY(bool ReprintOnEachPage MEMBER ReprintOnEachPage)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.ReprintOnEachPage", "False")
    Q_CLASSINFO("Default.LinkToDetail", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    bool ReprintOnEachPage = false;
    bool LinkToDetail = false;
    TprCustomVDetailBand* DetailBand() const { return detailBand_; }
    void SetDetailBand(TprCustomVDetailBand* band);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprCustomVDetailBand> detailBand_;
};

class TprCustomHDetailFooterBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprCustomHDetailBand* DetailBand READ DetailBand WRITE SetDetailBand)
    Q_PROPERTY(int ColCount MEMBER ColCount)
    Q_PROPERTY(TprColDirectionType ColDirection MEMBER ColDirection)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_CLASSINFO("Default.SubReportName", "")
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.ColCount", "0")
    Q_CLASSINFO("Default.ColDirection", "prcdTopBottomLeftRight")
    Q_CLASSINFO("Default.LinkToDetail", "False")
public:
    using TprCustomHBand::TprCustomHBand;
    int ColCount = 0;
    TprColDirectionType ColDirection = prcdTopBottomLeftRight;
    bool LinkToDetail = false;
    TprCustomHDetailBand* DetailBand() const { return detailBand_; }
    void SetDetailBand(TprCustomHDetailBand* band);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprCustomHDetailBand> detailBand_;
};

class TprCustomVDetailFooterBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprCustomVDetailBand* DetailBand READ DetailBand WRITE SetDetailBand)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.LinkToDetail", "False")
public:
    using TprCustomVBand::TprCustomVBand;
    bool LinkToDetail = false;
    TprCustomVDetailBand* DetailBand() const { return detailBand_; }
    void SetDetailBand(TprCustomVDetailBand* band);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprCustomVDetailBand> detailBand_;
};

// Group headers and footers: Group keeps the group's header or footer list in step.
class TprCustomHGroupHeaderBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprGroup* Group READ Group WRITE SetGroup)
    Q_PROPERTY(int ColCount MEMBER ColCount)
    Q_PROPERTY(TprColDirectionType ColDirection MEMBER ColDirection)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_PROPERTY(bool StartNewPage MEMBER StartNewPage)
    Q_PROPERTY(bool ReprintOnEachPage MEMBER ReprintOnEachPage)
    Q_PROPERTY(int MinDataRecords MEMBER MinDataRecords)
    Q_CLASSINFO("Default.SubReportName", "")
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.ColCount", "0")
    Q_CLASSINFO("Default.ColDirection", "prcdTopBottomLeftRight")
    Q_CLASSINFO("Default.LinkToDetail", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.ReprintOnEachPage", "False")
    Q_CLASSINFO("Default.MinDataRecords", "0")
public:
    using TprCustomHBand::TprCustomHBand;
    ~TprCustomHGroupHeaderBand() override { SetGroup(nullptr); }
    int ColCount = 0;
    TprColDirectionType ColDirection = prcdTopBottomLeftRight;
    bool LinkToDetail = false;
    bool StartNewPage = false;
    bool ReprintOnEachPage = false;
    int MinDataRecords = 0;
    TprGroup* Group() const { return group_; }
    void SetGroup(TprGroup* group);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;
    int GetDetailDirection() const override { return 1; }

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprGroup> group_;
};

class TprCustomVGroupHeaderBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprGroup* Group READ Group WRITE SetGroup)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_PROPERTY(bool StartNewPage MEMBER StartNewPage)
    Q_PROPERTY(bool ReprintOnEachPage MEMBER ReprintOnEachPage)
    Q_PROPERTY(int MinDataRecords MEMBER MinDataRecords)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.LinkToDetail", "False")
    Q_CLASSINFO("Default.StartNewPage", "False")
    Q_CLASSINFO("Default.ReprintOnEachPage", "False")
    Q_CLASSINFO("Default.MinDataRecords", "0")
public:
    using TprCustomVBand::TprCustomVBand;
    ~TprCustomVGroupHeaderBand() override { SetGroup(nullptr); }
    bool LinkToDetail = false;
    bool StartNewPage = false;
    bool ReprintOnEachPage = false;
    int MinDataRecords = 0;
    TprGroup* Group() const { return group_; }
    void SetGroup(TprGroup* group);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;
    int GetDetailDirection() const override { return 1; }

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprGroup> group_;
};

class TprCustomHGroupFooterBand : public TprCustomHBand {
    Q_OBJECT
    Q_PROPERTY(QString SubReportName READ QSubReportName WRITE SetQSubReportName)
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprGroup* Group READ Group WRITE SetGroup)
    Q_PROPERTY(int ColCount MEMBER ColCount)
    Q_PROPERTY(TprColDirectionType ColDirection MEMBER ColDirection)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_PROPERTY(int MinDataRecords MEMBER MinDataRecords)
    Q_CLASSINFO("Default.SubReportName", "")
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.ColCount", "0")
    Q_CLASSINFO("Default.ColDirection", "prcdTopBottomLeftRight")
    Q_CLASSINFO("Default.LinkToDetail", "False")
    Q_CLASSINFO("Default.MinDataRecords", "0")
public:
    using TprCustomHBand::TprCustomHBand;
    ~TprCustomHGroupFooterBand() override { SetGroup(nullptr); }
    int ColCount = 0;
    TprColDirectionType ColDirection = prcdTopBottomLeftRight;
    bool LinkToDetail = false;
    int MinDataRecords = 0;
    TprGroup* Group() const { return group_; }
    void SetGroup(TprGroup* group);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;
    int GetDetailDirection() const override { return -1; }

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprGroup> group_;
};

class TprCustomVGroupFooterBand : public TprCustomVBand {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit MEMBER CanSplit)
    Q_PROPERTY(auxreport::TprGroup* Group READ Group WRITE SetGroup)
    Q_PROPERTY(bool LinkToDetail MEMBER LinkToDetail)
    Q_PROPERTY(int MinDataRecords MEMBER MinDataRecords)
    Q_CLASSINFO("Default.CanSplit", "False")
    Q_CLASSINFO("Default.LinkToDetail", "False")
    Q_CLASSINFO("Default.MinDataRecords", "0")
public:
    using TprCustomVBand::TprCustomVBand;
    ~TprCustomVGroupFooterBand() override { SetGroup(nullptr); }
    bool LinkToDetail = false;
    int MinDataRecords = 0;
    TprGroup* Group() const { return group_; }
    void SetGroup(TprGroup* group);
    void CheckUnique(TprCustomPage*) const override {}

    void FillBandInfo(TprGenBandInfo& info) const override;
    int GetDetailDirection() const override { return -1; }

protected:
    std::string DoGetCaption() const override;
    void AddKindMenuItems(QMenu* menu) override;

private:
    QPointer<TprGroup> group_;
};

} // namespace auxreport
