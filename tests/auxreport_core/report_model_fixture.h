#pragma once
// A small object kind for the model tests: a record with one content property, registered
// under the stem "TprTestObj", and a report with one band to put such objects on.
#include <memory>
#include <string>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/obj_rec.h"
#include "auxreport/core/generation/report_obj.h"

namespace testsupport {

class TprTestObjRecVersion : public auxreport::TprObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(QString Text READ QText WRITE SetQText)
public:
    using auxreport::TprObjRecVersion::TprObjRecVersion;
    std::string Text;
    QString QText() const { return QString::fromStdString(Text); }
    void SetQText(const QString& v) { Text = v.toStdString(); }
    void Assign(const auxreport::TprObjRecVersion* source) override;
};

class TprTestObjRec : public auxreport::TprObjRec {
    Q_OBJECT
public:
    explicit TprTestObjRec(auxreport::IprReportContainer* container = nullptr, auxreport::TprObj* owner = nullptr)
        : auxreport::TprObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprTestObjRecVersion"; }
};

class TprTestObj : public auxreport::TprObj {
    Q_OBJECT
public:
    explicit TprTestObj(plat::TComponent* owner = nullptr);
    // Gives the generation record the design rectangle grown by `grow` pixels at the bottom.
    void FirstPass() override;
    int Grow = 0;

protected:
    std::unique_ptr<auxreport::TprObjRec> CreateDesignRec() override;
};

// Registers the three classes and the test band (once).
void RegisterTestKind();

// A report with one page and one band; objects are owned by the report, as templates make them.
struct TestReport {
    TestReport();
    auxreport::TprObj* AddObj(const std::string& name, int left, int top, int right, int bottom);
    std::unique_ptr<auxreport::TprCustomReport> Report;
    auxreport::TprCustomPage* Page = nullptr;
    auxreport::TprBand* Band = nullptr;
};

} // namespace testsupport
