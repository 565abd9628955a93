#pragma once
// The parameters of one summary run, collected by the summaries window and read by the report
// forms that print it.
#include <string>

#include "platform/rtl/sysutils.h"

namespace app {

struct TSummaryParams {
    int SummaryMode = 0;
    int Unit = -1;               // the session's unit (JK) the run lists
    std::string TemplateBase;    // modes 3, 7, 13: file name stem of the template
    std::string TemplateTitle;
    std::string TemplatePath;    // template file of the run
    std::string VersionText;     // "Vuskan v.<program> / DB v.<database>"
    int DocType = 1;             // document type 1..3
    plat::TDateTime DateFrom = 0;
    plat::TDateTime DateTo = 0;
    std::string DateFromText;    // the dates as shown, "dd-MM-yyyy"
    std::string DateToText;
    std::string GroupCode;       // "" for none
    std::string UserCode;        // "" for none
    std::string SymbolText;      // symbol (modes 6, 12) or document number (mode 7)
    std::string LocationMask;    // mode 13
    int Subgroups = 0;           // 0 or 1
    int NonZero = 0;
    int PrintPerson = 0;
    int SortOrder = 0;
    int PrintChoice = 0;         // 0..2
};

} // namespace app
