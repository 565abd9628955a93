#include "platform/bandreport/band_report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

#include "platform/bandreport/preview.h"
#include "platform/data/dataset.h"

namespace plat {

namespace {
constexpr double kFitTolerance = 0.001;  // mm
}

TBandReport::TBandReport(TComponent* owner)
    : TComponent(owner), printer_(std::make_unique<TReportPrinter>(this))
{
}

TBandReport::~TBandReport()
{
    for (TReportBand* b : bands_)
        b->report_ = nullptr;
    bands_.clear();
    DestroyComponents();
}

void TBandReport::AddBand(TReportBand* band) { bands_.push_back(band); }

void TBandReport::RemoveBand(TReportBand* band)
{
    bands_.erase(std::remove(bands_.begin(), bands_.end(), band), bands_.end());
    for (TReportBand* b : bands_)
        if (auto* g = dynamic_cast<TReportGroup*>(b); g && g->FooterBand() == band)
            g->SetFooterBand(nullptr);
}

TReportBand* TBandReport::BandOfType(TReportBandType type) const
{
    for (TReportBand* b : bands_)
        if (b->BandType() == type)
            return b;
    return nullptr;
}

std::vector<TReportGroup*> TBandReport::Groups() const
{
    std::vector<TReportGroup*> groups;
    for (TReportBand* b : bands_)
        if (auto* g = dynamic_cast<TReportGroup*>(b))
            groups.push_back(g);
    return groups;
}

std::vector<TReportExpr*> TBandReport::Aggregates() const
{
    std::vector<TReportExpr*> list;
    for (TReportBand* b : bands_)
        for (TReportControl* c : b->Controls())
            if (auto* e = dynamic_cast<TReportExpr*>(c); e && e->HasAggregate())
                list.push_back(e);
    return list;
}

// ---- recording

void TBandReport::RecordOp(TDrawOp op)
{
    auto& pages = printer_->Pages();
    if (pages.Empty())
        return;
    pages.Page(pages.Count() - 1).Add(std::move(op));
}

void TBandReport::RecordPageCountText(TDrawOp op)
{
    auto& pages = printer_->Pages();
    if (pages.Empty())
        return;
    auto& page = pages.Page(pages.Count() - 1);
    pageCountTexts_.emplace_back(pages.Count() - 1, page.Ops().size());
    page.Add(std::move(op));
}

// ---- page layout

double TBandReport::BodyBottom() const
{
    double bottom = PageSizeMM().height() - BottomMargin;
    if (TReportBand* footer = BandOfType(TReportBandType::rbPageFooter); footer && footer->Enabled())
        bottom -= footer->Height();
    return bottom;
}

void TBandReport::PlaceBand(TReportBand& band, double top)
{
    const QPointF origin(LeftMargin, top);
    for (TReportControl* c : band.Controls())
        if (c->Enabled())
            c->Print(*this, origin);
}

// The band's height with its stretching texts as they print now.
double TBandReport::PrintHeight(TReportBand& band)
{
    double growth = 0;
    for (TReportControl* c : band.Controls())
        if (c->Enabled())
            growth = std::max(growth, c->PrintHeight(*this) - c->Bounds().height());
    return band.Height() + growth;
}

// Runs the band's events and, when it prints, places it (and then its child band) at the
// current position, on a new page when it does not fit. `placed` runs once the band's page
// is settled, just before its controls print. Returns whether the band printed.
bool TBandReport::PrintBand(TReportBand* band, bool body, const std::function<void()>& placed)
{
    if (!band)
        return false;
    bool print = band->Enabled();
    if (print && band->BeforePrint)
        band->BeforePrint(*band, print);
    if (print) {
        const double height = PrintHeight(*band);
        if (!inPageBand_ && y_ + height > BodyBottom() + kFitTolerance && bodyOnPage_)
            NewPage();
        if (placed)
            placed();
        PlaceBand(*band, y_);
        y_ += height;
        bodyOnPage_ = bodyOnPage_ || body;
    } else if (placed) {
        placed();
    }
    if (band->AfterPrint)
        band->AfterPrint(*band, print);
    if (print && band->ChildBand())
        PrintBand(band->ChildBand(), body);
    return print;
}

void TBandReport::StartPage()
{
    ++pageNumber_;
    printer_->Pages().AddPage(PageSizeMM());
    pageOpen_ = true;
    bodyOnPage_ = false;
    y_ = TopMargin;
    inPageBand_ = true;
    if (pageNumber_ > 1 || FirstPageHeader)
        PrintBand(BandOfType(TReportBandType::rbPageHeader), false);
    if (pageNumber_ == 1)
        PrintBand(BandOfType(TReportBandType::rbTitle), false);
    PrintBand(BandOfType(TReportBandType::rbColumnHeader), false);
    inPageBand_ = false;
}

void TBandReport::FinishPage(bool lastPage)
{
    if (!pageOpen_)
        return;
    TReportBand* footer = BandOfType(TReportBandType::rbPageFooter);
    if (footer && (!lastPage || LastPageFooter)) {
        inPageBand_ = true;
        y_ = PageSizeMM().height() - BottomMargin - footer->Height();
        PrintBand(footer, false);
        inPageBand_ = false;
    }
    pageOpen_ = false;
    printer_->NotifyPageAvailable();
    if (processMessages_)
        QCoreApplication::processEvents();
}

void TBandReport::NewPage()
{
    if (!preparing_)
        return;
    FinishPage(false);
    StartPage();
}

// ---- records and groups

void TBandReport::PrintGroupHeaders(const std::vector<TReportGroup*>& groups, size_t from)
{
    for (size_t i = from; i < groups.size(); ++i) {
        TReportGroup* g = groups[i];
        if (g->ForceNewPage() && bodyOnPage_)
            NewPage();
        PrintBand(g, true);
    }
}

void TBandReport::PrintGroupFooters(const std::vector<TReportGroup*>& groups, size_t from)
{
    for (size_t i = groups.size(); i-- > from;)
        PrintBand(groups[i]->FooterBand(), true);
}

void TBandReport::PrintDetail(const std::vector<TReportExpr*>& aggregates)
{
    ++detailNumber_;
    auto accumulate = [&aggregates] {
        for (TReportExpr* e : aggregates)
            e->Accumulate();
    };
    TReportBand* detail = BandOfType(TReportBandType::rbDetail);
    if (detail)
        PrintBand(detail, true, accumulate);
    else
        accumulate();
}

void TBandReport::RunRecords()
{
    TDataSet* ds = dataSet_;
    const auto groups = Groups();
    const auto aggregates = Aggregates();
    std::vector<Variant> keys(groups.size());
    auto changedLevel = [&]() -> size_t {
        for (size_t i = 0; i < groups.size(); ++i)
            if (VarCompare(groups[i]->GroupExpression().Value(), keys[i]) != 0)
                return i;
        return groups.size();
    };
    auto takeKeys = [&] {
        for (size_t i = 0; i < groups.size(); ++i)
            keys[i] = groups[i]->GroupExpression().Value();
    };

    const int total = std::max(1, ds->RecordCount());
    int done = 0;
    ds->First();
    takeKeys();
    size_t headerLevel = 0;
    while (!ds->Eof() && !printer_->Cancelled()) {
        PrintGroupHeaders(groups, headerLevel);
        PrintDetail(aggregates);
        printer_->NotifyProgress(++done * 100 / total);
        ds->Next();
        size_t footerLevel = 0;
        if (!ds->Eof()) {
            footerLevel = changedLevel();
            if (footerLevel < groups.size()) {
                // The footers print with the group's last record current.
                ds->Prior();
                PrintGroupFooters(groups, footerLevel);
                ds->Next();
                takeKeys();
            }
        } else {
            PrintGroupFooters(groups, 0);
        }
        headerLevel = footerLevel;
    }
}

// ---- a run

void TBandReport::BeginRun()
{
    printer_->BeginPreparation();
    printer_->Pages().Title = ReportTitle;
    pageNumber_ = 0;
    detailNumber_ = 0;
    pageCountTexts_.clear();
    pageOpen_ = false;
    printedAt_ = Now();
    if (dataSet_ && !dataSet_->Active())
        dataSet_->Open();
    for (TReportBand* b : bands_) {
        if (auto* g = dynamic_cast<TReportGroup*>(b))
            g->GroupExpression().Bind(dataSet_);
        for (TReportControl* c : b->Controls())
            c->BeginPrepare(*this);
    }
}

void TBandReport::EndRun()
{
    auto& pages = printer_->Pages();
    const std::string count = std::to_string(pages.Count());
    for (const auto& [page, index] : pageCountTexts_) {
        std::string& text = pages.Page(page).Ops()[index].Text;
        text = StringReplaceAll(text, std::string(1, kPageCountMarker), count);
    }
    pageCountTexts_.clear();
}

void TBandReport::Prepare()
{
    if (preparing_)
        return;
    preparing_ = true;
    struct Done {
        TBandReport& r;
        ~Done()
        {
            r.preparing_ = false;
            if (r.dataSet_ && r.dataSet_->ControlsDisabled())
                r.dataSet_->EnableControls();
            r.printer_->EndPreparation();
        }
    } done{*this};

    BeginRun();
    const bool hasRecords = dataSet_ && !dataSet_->IsEmpty();
    if (!hasRecords && !PrintIfEmpty)
        return;
    if (hasRecords)
        dataSet_->DisableControls();
    StartPage();
    if (hasRecords)
        RunRecords();
    if (printer_->Cancelled()) {
        FinishPage(false);
    } else {
        PrintBand(BandOfType(TReportBandType::rbSummary), true);
        FinishPage(true);
    }
    EndRun();
}

void TBandReport::WaitForPreview()
{
    if (printer_->PreviewClosed())
        return;
    QEventLoop loop;
    QObject::connect(printer_.get(), &TReportPrinter::PreviewClose, &loop, &QEventLoop::quit);
    if (!printer_->PreviewClosed())
        loop.exec();
}

void TBandReport::Preview()
{
    // The window is shown before the pages are made: it takes its caption from the title.
    printer_->Pages().Title = ReportTitle;
    printer_->SetPreviewOpen();
    ShowPreview(*printer_, false);
    processMessages_ = true;
    try {
        Prepare();
    } catch (...) {
        processMessages_ = false;
        throw;
    }
    processMessages_ = false;
    WaitForPreview();
}

void TBandReport::PreviewModal()
{
    Prepare();
    printer_->SetPreviewOpen();
    ShowPreview(*printer_, true);
    WaitForPreview();
}

std::string TBandReport::Print()
{
    if (!printer_->Finished())
        Prepare();
    return printer_->Print();
}

} // namespace plat
