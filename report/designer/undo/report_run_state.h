#pragma once
// TfrxReportRunState: what a run of the report may change of it besides its template, kept before
// the designer runs the report (its Preview, a debug run) and put back afterwards, together with
// the template the undo history puts back (TfrxUndoBuffer::RestoreAfterRun). A script that loads
// another template into its report (a drill-down) gives the report that file's name, and a save
// would then write over that file; a script may switch the settings that are the program's rather
// than the template's (engine and preview options, the progress switches, StoreInDFM), which
// reading the template back leaves as the run set them; the preview's drill-down state, the
// accepted password, the variables, and what the scripts that ran made of the report (its
// generation, its write rights) are the report's own state as well.
#include <string>

#include "platform/rtl/stringlist.h"
#include "report/core/model/options.h"
#include "report/core/model/report.h"
#include "report/core/model/variables.h"

namespace report {

class TfrxReportRunState {
public:
    // Keeps the report's state as it stands.
    explicit TfrxReportRunState(TfrxReport& report);

    // Puts the kept state back into the report it was kept of. Before the template is read back:
    // an ancestor template is looked for beside the report's own file.
    void PutBack(TfrxReport& report) const;
    // Gives a report made from the kept template (a copy of it to save) what belongs to the
    // template's report outside its template: its file and the program's settings.
    void PutBackIntoCopy(TfrxReport& copy) const;

    // The report's file as it was before the run; a save during the run changes it (Save As).
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }

private:
    std::string fileName_;
    plat::TStringList drillState_;
    TfrxEngineOptions engineOptions_;
    bool destroyForms_;
    TfrxPreviewOptions previewOptions_;
    std::string iniFile_;
    bool oldStyleProgress_, showProgress_, storeInDFM_;
    std::string acceptedPassword_;
    TfrxVariables variables_;
    TfrxReport::TScriptMaking scriptMaking_;
};

} // namespace report
