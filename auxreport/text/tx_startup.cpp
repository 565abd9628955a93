#include "auxreport/text/tx_startup.h"

#include "auxreport/core/startup.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_export_filter.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_report.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

// An object kind: its three classes, and its entry for the text report.
template <class Obj, class Rec, class Version>
void RegisterTxObject(const char* name, int caption, int hint, const char* editorForm)
{
    const std::string objName = name;
    plat::RegisterClass<Obj>(objName);
    plat::RegisterPersistentClass<Rec>(objName + "Rec");
    plat::RegisterCollectionItemClass<Version>(objName + "RecVersion");
    prRegisterObject(objName, objName + "Rec", &TprTxReport::staticMetaObject, caption, hint, editorForm, "");
}

} // namespace

void prInitTextReports()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitReportCore();
    plat::RegisterClass<TprTxReport>("TprTxReport");
    plat::RegisterClass<TprTxPage>("TprTxPage");
    prRegisterTxBands();
    RegisterTxObject<TprTxMemoObj, TprTxMemoObjRec, TprTxMemoObjRecVersion>("TprTxMemoObj", -304, -304,
                                                                             "TprTxMemoEditorForm");
    RegisterTxObject<TprTxCommandObj, TprTxCommandObjRec, TprTxCommandObjRecVersion>("TprTxCommandObj", -308, -308,
                                                                                      "TprTxCommandEditorForm");
    RegisterTxObject<TprTxHLineObj, TprTxHLineObjRec, TprTxHLineObjRecVersion>("TprTxHLineObj", -310, -310,
                                                                               "TprTxLineEditorForm");
    RegisterTxObject<TprTxVLineObj, TprTxVLineObjRec, TprTxVLineObjRecVersion>("TprTxVLineObj", -312, -312,
                                                                               "TprTxLineEditorForm");
    prRegisterExportFilter(
        "TprTxTXTExportFilter", []() -> std::unique_ptr<TprCustomExportFilter> { return std::make_unique<TprTxTXTExportFilter>(); },
        &TprTxReport::staticMetaObject, "txt", prLoadStr(-422));
    prTxInitReportOptions();
}

} // namespace auxreport
