#pragma once
// The designer's own report wizards: the standard and dot-matrix report wizards (the five-step
// TfrxStdWizardForm building a list report from one data set) and the two empty-report
// wizards. Each replaces the designer's report; a modified report is first offered for saving,
// and a wizard that gives up puts the report back as it was.
#include <functional>
#include <string>

#include "report/core/model/services.h"

namespace report {

class TfrxStdWizard : public TfrxCustomWizard {
    Q_OBJECT

public:
    using TfrxCustomWizard::TfrxCustomWizard;
    std::string GetDescription() override;
    // The wizard dialog; true when it was closed with Finish.
    bool Execute() override;
};

class TfrxDotMatrixWizard : public TfrxCustomWizard {
    Q_OBJECT

public:
    using TfrxCustomWizard::TfrxCustomWizard;
    std::string GetDescription() override;
    bool Execute() override;
};

class TfrxStdEmptyWizard : public TfrxCustomWizard {
    Q_OBJECT

public:
    using TfrxCustomWizard::TfrxCustomWizard;
    std::string GetDescription() override;
    // An empty report: a data page "Data" and a report page "Page1".
    bool Execute() override;
};

class TfrxDMPEmptyWizard : public TfrxCustomWizard {
    Q_OBJECT

public:
    using TfrxCustomWizard::TfrxCustomWizard;
    std::string GetDescription() override;
    // An empty dot-matrix report.
    bool Execute() override;
};

// Registers the four wizards in the wizard registry: the standard wizard (image 1), the empty
// standard report (0), the dot-matrix wizard (1), the empty dot-matrix report (0).
void frxRegisterStdWizards();
void frxUnregisterStdWizards();

// Runs what replaces the designer's report through the designer window (which asks to save
// changes first and puts the report back when it gives false); with another designer, runs it.
bool frxReplaceDesignerReport(TfrxCustomDesigner* designer, const std::function<bool()>& replace);

// Empties the report and gives it a data page "Data" and a first page "Page1" (a dot-matrix
// page for dot-matrix reports) reset to the printer's defaults.
void frxMakeWizardPages(TfrxReport& report, bool dotMatrix);

} // namespace report
