#pragma once
// The preview window of the one-memo report (export_pages.h) with the export filters made before
// it, so that it lists them in its export menu; and the choice of a filter's item in that menu,
// as a user makes it. The report library is started with it and shut down after it. Header only.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

#include "export_pages.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"

namespace exportfixture {

class TPreviewWithExports {
public:
    // The window is set up from the report's options, not yet shown.
    TPreviewWithExports()
    {
        report::frxStartUp();
        report = OneMemoPreparedReport();
        pdf = std::make_unique<report::TfrxPDFExport>(nullptr);
        rtf = std::make_unique<report::TfrxRTFExport>(nullptr);
        xls = std::make_unique<report::TfrxXLSExport>(nullptr);
        xml = std::make_unique<report::TfrxXMLExport>(nullptr);
        txt = std::make_unique<report::TfrxTXTExport>(nullptr);
        text = std::make_unique<report::TfrxSimpleTextExport>(nullptr);
        form = std::make_unique<report::TfrxPreviewForm>();
        report->SetPreview(form->Preview());
        form->SetupFromOptions();
    }
    ~TPreviewWithExports()
    {
        form.reset();
        pdf.reset();
        rtf.reset();
        xls.reset();
        xml.reset();
        txt.reset();
        text.reset();
        report->SetPreview(nullptr);
        report.reset();
        report::frxShutDown();
    }
    TPreviewWithExports(const TPreviewWithExports&) = delete;
    TPreviewWithExports& operator=(const TPreviewWithExports&) = delete;

    // Chooses the filter's item in the window's export menu.
    void ChooseExport(report::TfrxCustomExportFilter& filter)
    {
        for (QAction* item : form->ExportPopup->actions())
            if (form->ExportFilterOf(item) == &filter) {
                item->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no menu item for " << filter.GetDescription();
    }

    std::unique_ptr<report::TfrxReport> report;
    std::unique_ptr<report::TfrxPDFExport> pdf;
    std::unique_ptr<report::TfrxRTFExport> rtf;
    std::unique_ptr<report::TfrxXLSExport> xls;
    std::unique_ptr<report::TfrxXMLExport> xml;
    std::unique_ptr<report::TfrxTXTExport> txt;
    std::unique_ptr<report::TfrxSimpleTextExport> text;
    std::unique_ptr<report::TfrxPreviewForm> form;
};

} // namespace exportfixture
