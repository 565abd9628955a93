#include "report/core/model/bands/band.h"

#include <cmath>

#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// Character cells of dot-matrix pages.
constexpr double kDotMatrixColumn = 9.6;
constexpr double kDotMatrixRow = 17;

double Snap(double value, double step) { return static_cast<double>(plat::Round(value / step)) * step; }

} // namespace

TfrxBand::TfrxBand(plat::TComponent* owner) : TfrxReportComponent(owner) {}

TfrxBand::~TfrxBand() = default;

void TfrxBand::SetChild(TfrxChild* band)
{
    for (TfrxBand* b = band; b; b = b->Child())
        if (b == this) throw plat::Exception(frxGetResources().Get("clCirRefNotAllow"));
    if (child_) RemoveFreeNotification(child_);
    child_ = band;
    if (child_) FreeNotification(child_);
}

void TfrxBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxReportComponent::Notification(component, operation);
    if (operation == plat::opRemove && component == child_) child_ = nullptr;
}

bool TfrxBand::OnDotMatrixPage()
{
    if (!Parent())
        return false;
    // The answer depends on the page's class alone, and bands are placed many times per page:
    // the last class asked about is remembered.
    thread_local const QMetaObject* lastClass = nullptr;
    thread_local bool lastAnswer = false;
    const QMetaObject* pageClass = Parent()->metaObject();
    if (pageClass != lastClass) {
        // By name: a page class of that name from elsewhere counts as a dot-matrix page too.
        lastAnswer = frxInheritsFrom(pageClass, "TfrxDMPPage");
        lastClass = pageClass;
    }
    return lastAnswer;
}

void TfrxBand::SetLeft(double value)
{
    TfrxReportComponent::SetLeft(OnDotMatrixPage() ? Snap(value, kDotMatrixColumn) : value);
}

void TfrxBand::SetTop(double value)
{
    TfrxReportComponent::SetTop(OnDotMatrixPage() ? Snap(value, kDotMatrixRow) : value);
}

void TfrxBand::SetHeight(double value)
{
    TfrxReportComponent::SetHeight(OnDotMatrixPage() ? Snap(value, kDotMatrixRow) : value);
}

std::string TfrxBand::GetKindName() const
{
    std::string name = frxClassName(this);
    if (auto p = name.find("Tfrx"); p != std::string::npos) name.erase(p, 4);
    if (auto p = name.find("Band"); p != std::string::npos) name.erase(p, 4);
    return name;
}

std::string TfrxBand::GetTypeDescription() const { return frxGetResources().Get("obBand"); }

// --- data bands --------------------------------------------------------------------------------

TfrxDataBand::TfrxDataBand(plat::TComponent* owner) : TfrxBand(owner) {}

TfrxDataBand::~TfrxDataBand() = default;

TfrxUserDataSet* TfrxDataBand::VirtualDataSet() const
{
    if (!virtualDataSet_) {
        virtualDataSet_ = std::make_unique<TfrxUserDataSet>(nullptr);
        virtualDataSet_->SetRangeEnd(TfrxDataSet::reCount);
        virtualDataSet_->SetRangeEndCount(rowCount_);
    }
    return virtualDataSet_.get();
}

void TfrxDataBand::SetDataSet(TfrxDataSet* v)
{
    dataSetLink_.SetDataSet(v);
}

std::string TfrxDataBand::DataSetName() const { return dataSetLink_.Name(); }

void TfrxDataBand::SetDataSetName(const std::string& v) { dataSetLink_.SetName(v); }

void TfrxDataBand::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxBand::Notification(component, operation);
    if (operation == plat::opRemove) dataSetLink_.Removed(component);
}

void TfrxDataBand::SetRowCount(int v)
{
    rowCount_ = v;
    if (virtualDataSet_)
        virtualDataSet_->SetRangeEndCount(v);
}

void TfrxDataBand::SetCurColumn(int n)
{
    if (n > columns_) n = 1;
    curColumn_ = n;
    if (n == 1) ColumnValue = 0;
    TfrxComponent::SetLeft((n - 1) * (columnWidth_ + columnGap_));
}

std::string TfrxDataBand::GetTypeDescription() const { return frxGetResources().Get("obDataBand"); }

std::string TfrxGroupHeader::DiffAttributes(TfrxComponent* reference)
{
    std::string s = TfrxBand::DiffAttributes(reference);
    if (DrillDown()) s += frxAttr("DrillName", drillName_);
    return s;
}

int frxBandKindIndex(const TfrxBand* band)
{
    static const QMetaObject* const kinds[] = {
        &TfrxReportTitle::staticMetaObject,  &TfrxReportSummary::staticMetaObject,
        &TfrxPageHeader::staticMetaObject,   &TfrxPageFooter::staticMetaObject,
        &TfrxHeader::staticMetaObject,       &TfrxFooter::staticMetaObject,
        &TfrxMasterData::staticMetaObject,   &TfrxDetailData::staticMetaObject,
        &TfrxSubdetailData::staticMetaObject, &TfrxDataBand4::staticMetaObject,
        &TfrxDataBand5::staticMetaObject,    &TfrxDataBand6::staticMetaObject,
        &TfrxGroupHeader::staticMetaObject,  &TfrxGroupFooter::staticMetaObject,
        &TfrxChild::staticMetaObject,        &TfrxColumnHeader::staticMetaObject,
        &TfrxColumnFooter::staticMetaObject, &TfrxOverlay::staticMetaObject};
    if (!band) return 0;
    for (int i = 17; i >= 0; --i)
        if (band->metaObject()->inherits(kinds[i])) return i;
    return 0;
}

} // namespace report

#include "report/core/model/bands/subreport.h"

namespace report {

void frxRegisterBandClasses()
{
    frxRegisterClass<TfrxReportTitle>();
    frxRegisterClass<TfrxReportSummary>();
    frxRegisterClass<TfrxPageHeader>();
    frxRegisterClass<TfrxPageFooter>();
    frxRegisterClass<TfrxHeader>();
    frxRegisterClass<TfrxFooter>();
    frxRegisterClass<TfrxMasterData>();
    frxRegisterClass<TfrxDetailData>();
    frxRegisterClass<TfrxSubdetailData>();
    frxRegisterClass<TfrxDataBand4>();
    frxRegisterClass<TfrxDataBand5>();
    frxRegisterClass<TfrxDataBand6>();
    frxRegisterClass<TfrxGroupHeader>();
    frxRegisterClass<TfrxGroupFooter>();
    frxRegisterClass<TfrxChild>();
    frxRegisterClass<TfrxColumnHeader>();
    frxRegisterClass<TfrxColumnFooter>();
    frxRegisterClass<TfrxOverlay>();
    frxRegisterClass<TfrxNullBand>();
    frxRegisterClass<TfrxSubreport>();
}

} // namespace report
