#include "report/designer/wizards/wizard_builder.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/styles.h"
#include "platform/rtl/strings.h"

namespace report {

namespace {

// The pixels of 0.1 cm.
constexpr double kWizC = 3.77953;

class TWizardReportBuilder {
public:
    TWizardReportBuilder(TfrxReport& report, const TfrxWizardChoice& choice) : report_(report), choice_(choice) {}

    void Build()
    {
        report_.SetFileName({});
        report_.SetDotMatrixReport(choice_.DotMatrix);
        report_.DataSets().Clear();
        if (choice_.DataSet)
            report_.DataSets().AddDataSet(choice_.DataSet);
        page_ = qobject_cast<TfrxReportPage*>(report_.GetPage(1));
        assert(page_);
        page_->SetOrientation(choice_.Landscape ? TfrxReportPage::poLandscape : TfrxReportPage::poPortrait);
        pageWidth_ = (page_->PaperWidth() - page_->LeftMargin() - page_->RightMargin()) * 96 / 25.4;
        MeasureColumns();
        AddTitle();
        if (!choice_.Columnar)
            AddPageHeader();
        AddGroupHeaders();
        AddMasterData();
        AddGroupFooters();
        AddPageFooter();
        if (!choice_.DotMatrix && choice_.Style)
            report_.SetStyles(choice_.Style);
    }

private:
    const std::string& UserName() const { return choice_.DataSet->UserName(); }

    std::unique_ptr<TfrxCustomMemoView> SampleMemo(const char* styleItem) const
    {
        std::unique_ptr<TfrxCustomMemoView> memo;
        if (choice_.DotMatrix) {
            memo = std::make_unique<TfrxDMPMemoView>(nullptr);
            return memo;
        }
        memo = std::make_unique<TfrxMemoView>(nullptr);
        if (const TfrxStyleItem* item = choice_.Style ? choice_.Style->Find(styleItem) : nullptr) {
            memo->SetColor(item->Color());
            memo->SetFont(item->Font());
            memo->SetFrame(item->Frame());
        }
        return memo;
    }

    void MeasureColumns()
    {
        const std::unique_ptr<TfrxCustomMemoView> head = SampleMemo("Header");
        const std::unique_ptr<TfrxCustomMemoView> data = SampleMemo("Data");
        for (const std::string& field : choice_.Columns) {
            head->SetText(plat::Utf8ToUtf16(field));
            const int digits = choice_.DataSet ? std::max(0, choice_.DataSet->GetDisplayWidth(field)) : 0;
            data->SetText(std::u16string(static_cast<size_t>(digits), u'0'));
            columns_.push_back({head->CalcWidth(), data->CalcWidth(), 0});
        }
        frxFitWizardColumns(columns_, pageWidth_, choice_.FitToWidth);
        for (const TfrxWizardColumn& c : columns_)
            widestHead_ = std::max(widestHead_, c.H);
    }

    TfrxCustomMemoView* NewMemo(TfrxComponent* parent) const
    {
        TfrxCustomMemoView* memo = choice_.DotMatrix ? static_cast<TfrxCustomMemoView*>(new TfrxDMPMemoView(parent))
                                                     : new TfrxMemoView(parent);
        memo->MakeUniqueName();
        return memo;
    }

    template <class Band>
    Band* NewBand(double top, double height)
    {
        auto* band = new Band(page_);
        band->MakeUniqueName();
        band->SetTop(top);
        band->SetHeight(height);
        return band;
    }

    void AddTitle()
    {
        auto* band = NewBand<TfrxReportTitle>(0, 7 * kWizC);
        TfrxCustomMemoView* memo = NewMemo(band);
        memo->SetHeight(6 * kWizC);
        memo->SetAlign(TfrxView::baWidth);
        memo->HAlign = TfrxCustomMemoView::haCenter;
        memo->VAlign = TfrxCustomMemoView::vaCenter;
        memo->SetText(u"Report");
        memo->SetStyle("Title");
        y_ = 30;
    }

    // Lays the memos out in rows of the page width, a row `step` high; the height of the rows.
    double PlaceInRows(const std::vector<TfrxCustomMemoView*>& memos, double step) const
    {
        double x = 0, y = 0;
        for (size_t i = 0; i < memos.size(); ++i) {
            const double w = columns_[i].W;
            // A column that does not fit begins a new row (a first one stays where it is).
            if (x > 0 && x + w > pageWidth_ + 1) {
                x = 0;
                y += step;
            }
            memos[i]->SetBounds(x, y, w, step);
            x += w;
        }
        return y + step;
    }

    void AddPageHeader()
    {
        auto* band = NewBand<TfrxPageHeader>(y_, 7 * kWizC);
        TfrxCustomMemoView* line = NewMemo(band);
        line->SetWidth(pageWidth_);
        line->SetStyle("Header line");
        std::vector<TfrxCustomMemoView*> heads;
        for (const std::string& field : choice_.Columns) {
            TfrxCustomMemoView* memo = NewMemo(band);
            memo->SetText(plat::Utf8ToUtf16(field));
            memo->SetStyle("Header");
            heads.push_back(memo);
        }
        band->SetHeight(PlaceInRows(heads, 6 * kWizC));
        line->SetHeight(band->Height());
        if (choice_.DotMatrix)
            delete line;
        y_ += band->Height();
    }

    void AddGroupHeaders()
    {
        for (const std::string& field : choice_.Groups) {
            auto* band = NewBand<TfrxGroupHeader>(y_, 7 * kWizC);
            band->SetCondition(choice_.DataSet ? UserName() + ".\"" + field + "\"" : field);
            y_ += 30;
            TfrxCustomMemoView* memo = NewMemo(band);
            memo->SetHeight(6 * kWizC);
            memo->SetAlign(TfrxView::baWidth);
            memo->VAlign = TfrxCustomMemoView::vaCenter;
            memo->SetDataSet(choice_.DataSet);
            memo->SetDataField(field);
            memo->SetStyle("Group header");
        }
    }

    void AddMasterData()
    {
        auto* band = NewBand<TfrxMasterData>(y_, 0);
        band->SetDataSet(choice_.DataSet);
        y_ += 30;
        std::vector<TfrxCustomMemoView*> values;
        double y = 0;
        for (size_t i = 0; i < choice_.Columns.size(); ++i) {
            if (choice_.Columnar) {
                TfrxCustomMemoView* label = NewMemo(band);
                label->SetBounds(0, y, widestHead_, 5 * kWizC);
                label->SetText(plat::Utf8ToUtf16(choice_.Columns[i]));
                label->SetStyle("Header");
            }
            TfrxCustomMemoView* value = NewMemo(band);
            value->SetDataSet(choice_.DataSet);
            value->SetDataField(choice_.Columns[i]);
            value->SetStyle("Data");
            if (choice_.Columnar) {
                value->SetBounds(widestHead_ + 5 * kWizC, y, columns_[i].D, 5 * kWizC);
                y += 5 * kWizC;
            }
            values.push_back(value);
        }
        band->SetHeight(choice_.Columnar ? y + 5 * kWizC : PlaceInRows(values, 5 * kWizC));
        y_ += band->Height();
    }

    void AddGroupFooters()
    {
        double top = 1000;
        for (size_t i = 0; i < choice_.Groups.size(); ++i, top -= 30)
            NewBand<TfrxGroupFooter>(top, 0);
    }

    void AddPageFooter()
    {
        auto* band = NewBand<TfrxPageFooter>(1000, 7 * kWizC);
        TfrxCustomMemoView* line = NewMemo(band);
        line->SetAlign(TfrxView::baWidth);
        line->Frame()->SetTyp(TfrxFrameStyles::ftTop);
        line->Frame()->SetWidth(2);
        TfrxCustomMemoView* date = NewMemo(band);
        date->SetBounds(0, 1, 0, 6 * kWizC);
        date->AutoWidth = true;
        date->SetText(u"[Date] [Time]");
        TfrxCustomMemoView* page = NewMemo(band);
        page->SetBounds(100, 1, 2 * 37.7953, 6 * kWizC);
        page->SetAlign(TfrxView::baRight);
        page->HAlign = TfrxCustomMemoView::haRight;
        page->SetText(u"Page [Page#]");
    }

    TfrxReport& report_;
    const TfrxWizardChoice& choice_;
    TfrxReportPage* page_ = nullptr;
    double pageWidth_ = 0;
    std::vector<TfrxWizardColumn> columns_;
    double widestHead_ = 0;
    double y_ = 0;
};

} // namespace

void frxFitWizardColumns(std::vector<TfrxWizardColumn>& columns, double pageWidth, bool fitToWidth)
{
    double total = 0, heads = 0, excess = 0;
    for (TfrxWizardColumn& c : columns) {
        if (c.D >= c.H) {
            c.W = c.D;
            excess += c.D - c.H;
        } else {
            c.W = c.H;
        }
        total += c.W;
        heads += c.H;
    }
    if (!fitToWidth || total <= pageWidth)
        return;
    for (TfrxWizardColumn& c : columns) {
        if (heads > pageWidth)
            c.W = c.H * pageWidth / heads;
        else if (c.D > c.H)
            c.W -= (c.D - c.H) / excess * (total - pageWidth);
    }
}

void frxBuildWizardReport(TfrxReport& report, const TfrxWizardChoice& choice)
{
    TWizardReportBuilder(report, choice).Build();
}

} // namespace report
