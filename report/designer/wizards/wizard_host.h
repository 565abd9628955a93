#pragma once
// What the New Item dialog and the report wizards need of the designer window beyond the
// designer's common interface: replacing its report as New Report does, the window's defaults
// for a new report, and the templates it offers. The designer window implements it; a designer
// that is not the window (a stand-in of tests) has none, and the wizards then do without.
#include <functional>

#include "platform/rtl/stringlist.h"
#include "report/core/model/services.h"

namespace report {

class TfrxWizardHost {
public:
    virtual ~TfrxWizardHost() = default;

    // The designer whose report the wizards replace.
    virtual TfrxCustomDesigner& HostDesigner() = 0;
    // Runs what replaces the report, first asking whether to save the changes (nothing runs when
    // the user cancels or the save fails); when it gives false, the report is put back as it
    // stood. Whether the report was replaced.
    virtual bool ReplaceReport(const std::function<bool()>& replace) = 0;
    // The defaults of a new report: the designer component's script language, margins, paper
    // and orientation, and an empty script.
    virtual void ApplyReportDefaults() = 0;
    // The templates offered for new reports, with their full paths.
    virtual void GetTemplateList(plat::TStrings& list) = 0;
};

// The window behind a designer, when the designer is one (else nullptr).
inline TfrxWizardHost* frxWizardHostOf(TfrxCustomDesigner* designer)
{
    return dynamic_cast<TfrxWizardHost*>(designer);
}

} // namespace report
