#pragma once
// TfrxSubreport: prints another report page in its place.
#include <atomic>

#include "report/core/model/views/view.h"

Q_MOC_INCLUDE("report/core/model/pages/report_page.h")

namespace report {

class TfrxReportPage;

class TfrxSubreport : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(report::TfrxReportPage* Page READ Page WRITE SetPage)
    Q_PROPERTY(bool PrintOnParent READ PrintOnParent WRITE SetPrintOnParent)
    Q_CLASSINFO("Default.PrintOnParent", "False")

public:
    explicit TfrxSubreport(plat::TComponent* owner);
    ~TfrxSubreport() override;

    TfrxReportPage* Page() const { return page_; }
    // Also makes the page point back to this subreport.
    void SetPage(TfrxReportPage* page);
    bool PrintOnParent() const { return printOnParent_; }
    void SetPrintOnParent(bool v) { printOnParent_ = v; }

    // How many subreports exist, in any report: with none, no band needs looking through for one.
    static int Count() { return count_.load(std::memory_order_relaxed); }

    std::string GetTypeDescription() const override;
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    void LetGoOfPage();

    TfrxReportPage* page_ = nullptr;
    bool printOnParent_ = false;
    static std::atomic<int> count_;
};

} // namespace report
