#pragma once
// The report component: the root of a template's object tree and the object through which a
// program loads, saves, prepares and shows a report.
#include <string>

#include "platform/rtl/stringlist.h"
#include "report/core/model/component.h"

namespace report {

class TfrxReport : public TfrxComponent {
    Q_OBJECT

public:
    explicit TfrxReport(plat::TComponent* owner = nullptr);
    ~TfrxReport() override;

    // Errors met while loading, compiling and running: sorted, each text once.
    plat::TStringList& Errors() { return errors_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }

    // The report's children in order (report, dialog and data pages alike).
    int GetPageCount() const { return static_cast<int>(Objects().size()); }
    TfrxPage* GetPage(int index) const;
    using TfrxComponent::GetPage;

    TfrxDataSet* FindDataSet(const std::string& name) override;
    std::string GetTypeDescription() const override;

private:
    plat::TStringList errors_;
    std::string fileName_;
};

} // namespace report
