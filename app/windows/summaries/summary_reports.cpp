#include "app/windows/summaries/summary_reports.h"

#include <algorithm>
#include <filesystem>

#include "app/core/baza_danych.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/windows/summaries/summary_mode.h"
#include "app/reports/summary_params.h"
#include "platform/component/properties.h"
#include "platform/data/ado_dataset.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/designer/designer.h"
#include "report/designer/startup.h"
#include "report/export/export_startup.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"

namespace app {

namespace {

constexpr const char* kWarningCaption = " U W A G A !!!";

// The report library, its export filters and its designer start once, when the first summaries
// window makes its report.
void StartReportLibrary()
{
    static const bool started = [] {
        report::frxStartUp();
        report::frxExportStartUp();
        report::frxStartUpDesigner();
        return true;
    }();
    (void)started;
}

report::TfrxDBDataset* Adapter(plat::TComponent* owner, const char* name, plat::TDataSet* dataSet)
{
    auto* adapter = new report::TfrxDBDataset(owner);
    adapter->SetName(name);
    adapter->SetUserName(name);
    adapter->SetDataSet(dataSet);
    adapter->CloseDataSource = false;
    adapter->SetBCDToCurrency(false);
    return adapter;
}

// The export components of the window only have to exist: each registers itself with the
// report library, and the preview's export menu offers them. Their settings as designed.
void MakeExports(plat::TComponent* owner)
{
    auto set = [](QObject* filter, std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, text] : values)
            if (plat::IsPublishedProp(filter, name))
                plat::SetPropText(filter, name, text);
    };
    const std::initializer_list<std::pair<const char*, const char*>> common = {
        {"UseFileCache", "True"}, {"ShowProgress", "True"}, {"OverwritePrompt", "False"}, {"DataOnly", "False"}};
    auto* xls = new report::TfrxXLSExport(owner);
    xls->SetName("frxXLSExport1");
    set(xls, common);
    set(xls, {{"ExportEMF", "True"}, {"AsText", "False"}, {"Background", "True"}, {"FastExport", "True"},
              {"PageBreaks", "True"}, {"EmptyLines", "True"}, {"SuppressPageHeadersFooters", "False"}});
    auto* txt = new report::TfrxTXTExport(owner);
    txt->SetName("frxTXTExport1");
    set(txt, common);
    set(txt, {{"Borders", "False"}, {"Pseudogrpahic", "False"}, {"PageBreaks", "True"}, {"OEMCodepage", "False"},
              {"EmptyLines", "False"}, {"LeadSpaces", "False"}, {"PrintAfter", "False"}, {"PrinterDialog", "True"},
              {"UseSavedProps", "True"}});
    auto* text = new report::TfrxSimpleTextExport(owner);
    text->SetName("frxSimpleTextExport1");
    set(text, common);
    set(text, {{"Frames", "False"}, {"EmptyLines", "False"}, {"OEMCodepage", "False"}, {"DeleteEmptyColumns", "True"}});
    auto* xml = new report::TfrxXMLExport(owner);
    xml->SetName("frxXMLExport1");
    set(xml, common);
    set(xml, {{"Background", "True"}, {"Creator", "DovaVavudo"}, {"EmptyLines", "True"},
              {"SuppressPageHeadersFooters", "False"}, {"RowsCount", "0"}, {"Split", "ssNotSplit"}});
    auto* pdf = new report::TfrxPDFExport(owner);
    pdf->SetName("frxPDFExport1");
    set(pdf, common);
    set(pdf, {{"PrintOptimized", "False"}, {"Outline", "False"}, {"Background", "False"}, {"HTMLTags", "True"},
              {"Author", "DovaVavudo"}, {"Subject", "DovaVavudo PDF export"},
              {"ProtectionFlags", "[ePrint,eModify,eCopy,eAnnot]"}, {"HideToolbar", "False"}, {"HideMenubar", "False"},
              {"HideWindowUI", "False"}, {"FitWindow", "False"}, {"CenterWindow", "False"}, {"PrintScaling", "False"}});
    auto* rtf = new report::TfrxRTFExport(owner);
    rtf->SetName("frxRTFExport1");
    set(rtf, common);
    set(rtf, {{"PictureType", "gpPNG"}, {"Wysiwyg", "True"}, {"Creator", "DovaVavudo"},
              {"SuppressPageHeadersFooters", "False"}, {"HeaderFooterMode", "hfText"}, {"AutoSize", "False"}});
}

template <class DataSet>
void SetParam(DataSet* ds, const char* name, const plat::Variant& value)
{
    ds->Parameters().ParamByName(name).SetValue(value);
}

// What both summaries share: frxZest over the mode's procedure, the variables "Dzien" and
// "Ograniczenia" (quoted texts), and the procedure's unit, day, user, group and subgroups; the
// caller adds its own parameters and opens it.
plat::TADOStoredProc* PrepareSummary(TSummaryReports& reports, plat::TADOStoredProc* q, const TSummaryParams& p,
                                     int unit, const plat::Variant& day)
{
    reports.frxZest->SetDataSet(q);
    reports.frxReport1->Variables().SetVariable("Dzien", plat::Variant(plat::QuotedStr(p.DateToText)));
    reports.frxReport1->Variables().SetVariable("Ograniczenia", plat::Variant(TemplateRestrictions(p)));
    q->Close();
    SetParam(q, "@JK", plat::Variant(unit));
    SetParam(q, "@DataNa", day);
    SetParam(q, "@Uz", plat::Variant(p.UserCode));
    SetParam(q, "@Grupa", plat::Variant(p.GroupCode));
    SetParam(q, "@Podgrupy", plat::Variant(p.Subgroups));
    return q;
}

} // namespace

TSummaryReports::TSummaryReports(TBazaDanych& data, plat::TComponent* owner) : plat::TComponent(owner), data_(data)
{
    SetName("SummaryReports");
    StartReportLibrary();
    frxReport1 = new report::TfrxReport(this);
    frxReport1->SetName("frxReport1");
    // The designer's defaults for new reports as the window sets them (the component's own).
    frxDesigner1 = new report::TfrxDesigner(this);
    frxDesigner1->SetName("frxDesigner1");
    frxDok = Adapter(this, "frxDok", data.qDokument);
    frxPar = Adapter(this, "frxPar", data.qPar);
    frxZest = Adapter(this, "frxZest", data.qStanUz);
    MakeExports(this);
}

TSummaryReports::~TSummaryReports() = default;

bool TSummaryReports::RunReportTemplate(int summaryMode, bool design, const TSummaryParams& params, int unit)
{
    const bool exists = frxReport1->LoadFromFile(params.TemplatePath, false);
    if (!exists && !design) {
        ShowMessageWindow(kWarningCaption, std::string(kTemplateMissing) + "\r\n" + params.TemplatePath, mbZamknij,
                          true);
        return false;
    }
    if (design && !report::frxDesignerClass()) {
        ShowMessageWindow(kWarningCaption, kDesignerMissing, mbZamknij, true);
        return false;
    }
    frxReport1->Variables().Clear();

    data_.qPar->Close();
    SetParam(data_.qPar, "wWersja", plat::Variant(params.VersionText));
    SetParam(data_.qPar, "wJK", plat::Variant(unit));
    data_.qPar->Open();
    if (const TSummaryModeInfo* mode = FindSummaryMode(summaryMode); mode && mode->templateData)
        if (!mode->templateData(*this, params, unit, design))
            return false;

    if (design)
        frxReport1->DesignReport(true, false);
    else
        frxReport1->ShowReport(true);
    return true;
}

bool BindStockAtUsers(TSummaryReports& reports, const TSummaryParams& p, int unit, bool)
{
    plat::TADOStoredProc* q = PrepareSummary(reports, reports.Data().qStanUz, p, unit, plat::Variant(p.DateToText));
    SetParam(q, "@NieZero", plat::Variant(p.NonZero));
    SetParam(q, "@Osoba", plat::Variant(p.PrintPerson));
    q->Open();
    return true;
}

bool BindDocument(TSummaryReports& reports, const TSummaryParams& p, int unit, bool design)
{
    plat::TADOStoredProc* q = reports.Data().qDokument;
    q->Close();
    SetParam(q, "@JK", plat::Variant(unit));
    SetParam(q, "@TypOperacji", plat::Variant(p.DocType));
    SetParam(q, "@DataDokumentu", plat::VarFromDateTime(p.DateFrom));
    SetParam(q, "@NumerDokumentu", plat::Variant(p.SymbolText));
    q->Open();
    if (design || !q->IsEmpty())
        return true;
    ShowMessageWindow(kWarningCaption, std::string(kDocumentMissing) + "\r\n" + kDocumentTypeNames[std::clamp(p.DocType, 1, 3) - 1] + " nr " +
                                           p.SymbolText + " z dnia " + p.DateFromText,
                      mbZamknij, true);
    return false;
}

bool BindStockByLocation(TSummaryReports& reports, const TSummaryParams& p, int unit, bool)
{
    plat::TADOStoredProc* q = PrepareSummary(reports, reports.Data().qStanLok, p, unit, plat::VarFromDateTime(p.DateTo));
    SetParam(q, "@Lokalizacja", plat::Variant(p.LocationMask));
    SetParam(q, "@Sort", plat::Variant(p.SortOrder));
    q->Open();
    return true;
}

} // namespace app
