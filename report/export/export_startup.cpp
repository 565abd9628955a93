#include "report/export/export_startup.h"

#include "report/core/model/classes.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/resources/export_texts.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"

namespace report {

void frxExportStartUp()
{
    static const bool done = [] {
        frxAddExportTexts();
        frxRegisterClass<TfrxXMLExport>();
        frxRegisterClass<TfrxSimpleTextExport>();
        frxRegisterClass<TfrxTXTExport>();
        frxRegisterClass<TfrxXLSExport>();
        frxRegisterClass<TfrxPDFExport>();
        frxRegisterClass<TfrxRTFExport>();
        return true;
    }();
    (void)done;
}

} // namespace report
