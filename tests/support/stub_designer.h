#pragma once
// A report designer for tests: it answers the designer's calls with nothing, runs Started() when
// its start-up message arrives (the report then shows it, modally or not) and closes itself.
#include <QEvent>
#include <QTimer>
#include <string>

#include "platform/rtl/stringlist.h"
#include "report/core/model/services.h"

namespace testsupport {

class TStubDesigner : public report::TfrxCustomDesigner {
public:
    TStubDesigner(report::TfrxReport* report, bool previewDesigner)
        : TfrxCustomDesigner(nullptr, report, previewDesigner)
    {
    }
    plat::TStrings& GetScriptLines() override { return lines_; }
    std::string InsertExpression(const std::string& e) override { return e; }
    void ResetSelection() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void RepaintPage() override {}

protected:
    // What the test looks at while the designer is open.
    virtual void Started() {}
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User + 1) {
            Started();
            QTimer::singleShot(0, this, [this] { Close(); });
        }
        return TfrxCustomDesigner::event(e);
    }

private:
    plat::TStringList lines_;
};

} // namespace testsupport
