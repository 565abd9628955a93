#pragma once
// Bands of a banded report. A band belongs to one report (which lays the bands out by type)
// and may be owned by any component (by default the report). Heights are millimetres.
// A new band takes the report's font.
//
// Events: BeforePrint runs before a band is printed and may clear `printBand` to leave the
// band out; AfterPrint runs afterwards and is told whether the band was printed.
#include <functional>
#include <string>
#include <vector>

#include "platform/bandreport/expression.h"
#include "platform/bandreport/page_store.h"
#include "platform/component/component.h"

namespace plat {

class TBandReport;
class TReportControl;
class TReportChildBand;

enum class TReportBandType {
    rbTitle,         // once, at the top of the first page
    rbPageHeader,    // at the top of every page (the first one as the report's option says)
    rbColumnHeader,  // under the page header (and the title) on every page
    rbDetail,        // once per record
    rbGroupHeader,   // when the group's expression changes (TReportGroup)
    rbGroupFooter,   // after the last record of a group (a group's FooterBand)
    rbSummary,       // once, after the last record
    rbPageFooter,    // at the bottom of every page (the last one as the report's option says)
    rbChild,         // right after its parent band (TReportChildBand)
};

class TReportBand : public TComponent {
    Q_OBJECT
public:
    TReportBand(TBandReport* report, TReportBandType type, TComponent* owner = nullptr);
    ~TReportBand() override;

    TBandReport* Report() const { return report_; }
    TReportBandType BandType() const { return type_; }
    double Height() const { return height_; }
    void SetHeight(double mm) { height_ = mm; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    TReportFont& Font() { return font_; }
    const TReportFont& Font() const { return font_; }

    const std::vector<TReportControl*>& Controls() const { return controls_; }
    // The band printed right after this one, when it has one.
    TReportChildBand* ChildBand() const { return child_; }

    std::function<void(TReportBand& sender, bool& printBand)> BeforePrint;
    std::function<void(TReportBand& sender, bool bandPrinted)> AfterPrint;

private:
    friend class TBandReport;
    friend class TReportControl;
    friend class TReportChildBand;
    TBandReport* report_;
    TReportBandType type_;
    double height_ = 10;
    bool enabled_ = true;
    TReportFont font_;
    std::vector<TReportControl*> controls_;
    TReportChildBand* child_ = nullptr;
};

// A group header: printed before the first record and whenever Expression changes value from
// one record to the next; its FooterBand prints after the group's last record. Groups nest in
// the order they were created (the first is the outermost).
class TReportGroup : public TReportBand {
    Q_OBJECT
public:
    explicit TReportGroup(TBandReport* report, TComponent* owner = nullptr);
    ~TReportGroup() override;

    const std::string& Expression() const { return expression_.Text(); }
    void SetExpression(const std::string& s) { expression_.SetText(s); }
    // Start every group (except one at the top of a page) on a new page.
    bool ForceNewPage() const { return forceNewPage_; }
    void SetForceNewPage(bool v) { forceNewPage_ = v; }
    TReportBand* FooterBand() const { return footer_; }
    void SetFooterBand(TReportBand* footer);

    TReportExpression& GroupExpression() { return expression_; }

private:
    TReportExpression expression_;
    bool forceNewPage_ = false;
    TReportBand* footer_ = nullptr;
};

// A band printed right after its parent band, when the parent was printed.
class TReportChildBand : public TReportBand {
    Q_OBJECT
public:
    explicit TReportChildBand(TReportBand* parent, TComponent* owner = nullptr);
    ~TReportChildBand() override;
    TReportBand* ParentBand() const { return parent_; }

private:
    friend class TReportBand;
    TReportBand* parent_;
};

} // namespace plat
