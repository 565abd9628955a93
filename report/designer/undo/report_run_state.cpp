#include "report/designer/undo/report_run_state.h"

namespace report {

TfrxReportRunState::TfrxReportRunState(TfrxReport& report)
    : fileName_(report.FileName()),
      destroyForms_(report.EngineOptions()->DestroyForms()),
      iniFile_(report.IniFile()),
      oldStyleProgress_(report.OldStyleProgress()),
      showProgress_(report.ShowProgress()),
      storeInDFM_(report.StoreInDFM()),
      acceptedPassword_(report.ReportOptions()->AcceptedPassword()),
      scriptMaking_(report.ScriptMaking())
{
    drillState_.Assign(report.DrillState());
    engineOptions_.Assign(*report.EngineOptions());
    previewOptions_.Assign(*report.PreviewOptions());
    variables_.Assign(report.Variables());
}

void TfrxReportRunState::PutBackIntoCopy(TfrxReport& copy) const
{
    copy.SetFileName(fileName_);
    copy.EngineOptions()->Assign(engineOptions_);
    copy.EngineOptions()->SetDestroyForms(destroyForms_);
    copy.PreviewOptions()->Assign(previewOptions_);
    copy.SetIniFile(iniFile_);
    copy.SetOldStyleProgress(oldStyleProgress_);
    copy.SetShowProgress(showProgress_);
    copy.SetStoreInDFM(storeInDFM_);
    copy.ReportOptions()->SetAcceptedPassword(acceptedPassword_);
}

void TfrxReportRunState::PutBack(TfrxReport& report) const
{
    PutBackIntoCopy(report);
    report.DrillState().Assign(drillState_);
    report.Variables().Assign(variables_);
    report.SetScriptMaking(scriptMaking_);
}

} // namespace report
