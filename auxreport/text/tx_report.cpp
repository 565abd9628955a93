#include "auxreport/text/tx_report.h"

#include <QApplication>
#include <cctype>

#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/text/tx_export_form.h"
#include "auxreport/text/tx_print_dialog.h"

namespace auxreport {

namespace {

// A catalogue name as set: kept when the catalogue finds it, else empty.
template <class T>
void SetCatalogueName(const std::string& name, std::string& stored, const T*& found, const T* lookedUp)
{
    found = lookedUp;
    stored = lookedUp ? name : std::string();
}

} // namespace

TprTxReport::TprTxReport(plat::TComponent* owner) : TprCustomReport(owner), device_(std::make_unique<TprTextDevice>())
{
    device_->SetUserDataOwner([this](std::unique_ptr<TprPreviewUserData> data) {
        TprPreviewUserData* kept = data.get();
        AddPreviewUserData(std::move(data));
        return kept;
    });
    // Values from data print as text: they never carry printer commands or raw segments.
    Parser().ValueFilter = [](std::string& value) { value = prTxBlankControlBytes(std::move(value)); };
}

void TprTxReport::SetESCModelName(const std::string& name)
{
    if (name != escModelName_)
        SetCatalogueName(name, escModelName_, escModel_, prTxReportOptions().FindESCModel(name));
}

void TprTxReport::SetExportESCModelName(const std::string& name)
{
    if (name != exportESCModelName_)
        SetCatalogueName(name, exportESCModelName_, exportESCModel_, prTxReportOptions().FindESCModel(name));
}

void TprTxReport::SetRecodeTableName(const std::string& name)
{
    if (name != recodeTableName_)
        SetCatalogueName(name, recodeTableName_, recodeTable_, prTxReportOptions().FindRecodeTable(name));
}

const TprTxRecodeTable* TprTxReport::EffectiveRecodeTable() const
{
    return recodeTable_ ? recodeTable_ : prTxReportOptions().DefaultRecodeTable();
}

std::string TprTxReport::WinToOem(std::string_view s) const
{
    const TprTxRecodeTable* table = EffectiveRecodeTable();
    return table ? table->WinToOem(s) : std::string(s);
}

std::string TprTxReport::OemToWin(std::string_view s) const
{
    const TprTxRecodeTable* table = EffectiveRecodeTable();
    return table ? table->OemToWin(s) : std::string(s);
}

unsigned char TprTxReport::OemToWinChar(unsigned char c) const
{
    const TprTxRecodeTable* table = EffectiveRecodeTable();
    return table ? table->OemToWinChar(c) : c;
}

std::string TprTxReport::GetBandClass(TprBandType type)
{
    const std::string name = prBandTypeName(type); // "bthTitle"
    return std::string("TprTx") + static_cast<char>(std::toupper(name[2])) + name.substr(3) + "Band";
}

TprCustomPage* TprTxReport::CreatePage()
{
    auto* page = new TprTxPage(this);
    page->SetReport(this);
    return page;
}

std::unique_ptr<TprCustomEndPage> TprTxReport::CreateEndPageFromPage(TprCustomPage* page)
{
    auto* text = qobject_cast<TprTxPage*>(page);
    return text ? std::make_unique<TprTxEndPage>(this, *text) : CreateEndPage();
}

std::unique_ptr<TprCustomEndPage> TprTxReport::CreateEndPage()
{
    return std::make_unique<TprTxEndPage>(this);
}

// ---- Prepared text ----

bool TprTxReport::PrepareReport()
{
    device_->Clear();
    device_->SetRecodeTable(EffectiveRecodeTable());
    const bool done = TprCustomReport::PrepareReport();
    ClearEndPages();
    if (!done)
        device_->Clear();
    return done;
}

void TprTxReport::ClearPreparedReport()
{
    device_->Clear();
    TprCustomReport::ClearPreparedReport();
}

void TprTxReport::LoadPreparedReport(plat::TStream& stream)
{
    // Read into a device of its own: a damaged stream leaves the prepared report as it was.
    TprTextDevice read;
    std::vector<std::unique_ptr<TprPreviewUserData>> userData;
    read.SetUserDataOwner([&userData](std::unique_ptr<TprPreviewUserData> data) {
        userData.push_back(std::move(data));
        return userData.back().get();
    });
    read.LoadFromStream(stream);
    // The preview the file was chosen in stays and shows the loaded pages.
    device_->Clear();
    ClearPreparedPages();
    for (auto& data : userData)
        AddPreviewUserData(std::move(data));
    device_->TakeContent(read);
    NotifyPreparedReportChanged(nullptr);
}

void TprTxReport::AppendPreparedReport(plat::TStream& stream)
{
    device_->AppendFromStream(stream);
    NotifyPreparedReportChanged(nullptr);
}

void TprTxReport::SavePreparedReport(plat::TStream& stream)
{
    device_->SaveToStream(stream);
}

// ---- Printing ----

TprTxPrintParams TprTxReport::PrintParams() const
{
    TprTxPrintParams p;
    p.PrinterName = GetPrinterName();
    p.ESCModelName = escModelName_;
    p.Title = Title;
    p.Copies = Copies;
    p.WrapAfterColumn = WrapAfterColumn;
    p.LeftSpaces = LeftSpaces;
    p.PaperType = PaperType;
    p.MakeFormFeedOnRulon = MakeFormFeedOnRulon;
    p.RulonMode = PrintRulonMode;
    p.FromLine = FromLine;
    p.ToLine = ToLine;
    p.PagesMode = static_cast<TprTxPrintPagesMode>(PrintPagesMode);
    p.UseLinesOnPage = UseLinesOnPage;
    p.LinesOnPage = LinesOnPage;
    p.FromPage = FromPage;
    p.ToPage = ToPage;
    p.PageListText = PrintPages();
    p.PageList = PrintPagesList();
    p.StartNewLineOnWrap = StartNewLineOnWrap;
    p.EjectPageAfterPrint = EjectPageAfterPrint;
    return p;
}

void TprTxReport::SetPrintParams(const TprTxPrintParams& p)
{
    SetPrinterName(p.PrinterName);
    SetESCModelName(p.ESCModelName);
    Copies = p.Copies;
    WrapAfterColumn = p.WrapAfterColumn;
    LeftSpaces = p.LeftSpaces;
    PaperType = p.PaperType;
    MakeFormFeedOnRulon = p.MakeFormFeedOnRulon;
    PrintRulonMode = p.RulonMode;
    FromLine = p.FromLine;
    ToLine = p.ToLine;
    PrintPagesMode = static_cast<TprPrintPagesMode>(p.PagesMode);
    UseLinesOnPage = p.UseLinesOnPage;
    LinesOnPage = p.LinesOnPage;
    FromPage = p.FromPage;
    ToPage = p.ToPage;
    SetPrintPages(p.PageListText);
    EjectPageAfterPrint = p.EjectPageAfterPrint;
}

int TprTxReport::PreparedPagesCount() const
{
    return prTxReportOptions().SplitPages(device_->Lines(), UseLinesOnPage, nullptr, LinesOnPage);
}

bool TprTxReport::SetupPrintParams()
{
    TprTxPrintParams params = PrintParams();
    const bool ok = prTxEditPrintParams(QApplication::activeWindow(), prTxReportOptions(), PreparedPagesCount(),
                                        static_cast<int>(device_->Lines().size()), params);
    if (ok)
        SetPrintParams(params);
    if (OnCloseSetupDialog)
        OnCloseSetupDialog(this, ok);
    return ok;
}

bool TprTxReport::PrintPreparedReport()
{
    if (ShowProgress)
        BeginProgress(prLoadStr(-74), 0);
    TprTxPrintParams params = PrintParams();
    if (params.PrinterName.empty() || params.PrinterName == prLoadStr(-97))
        params.PrinterName = prGetDefaultPrinterName();
    if (OnPrintStart)
        OnPrintStart(this);
    const int pages = PreparedPagesCount();
    int shownPage = 0, shownCopy = 0;
    const TprTxLineHandler handler = [&](int line, int lineInPage, int part, std::string& text, bool& finish) {
        CurrentCopy = printProgress_.CopyNumber;
        if (ProgressForm() && (printProgress_.PageNumber != shownPage || printProgress_.CopyNumber != shownCopy)) {
            shownPage = printProgress_.PageNumber;
            shownCopy = printProgress_.CopyNumber;
            UpdateProgress(prLoadStrFmt(-76, {shownPage, shownCopy, pages, Copies}));
        }
        finish = false;
        if (OnPrintLine)
            OnPrintLine(this, line, lineInPage, part, text, finish);
        if (!finish)
            ReplacePrintVariables(text);
    };
    bool printed = false;
    try {
        printed = prTxPrintLines(prTxReportOptions(), device_->Lines(), params, handler, printProgress_);
    } catch (const EActionCanceled&) {
        EndProgress();
        return false;
    } catch (...) {
        EndProgress();
        throw;
    }
    EndProgress();
    if (printed && OnPrintComplete)
        OnPrintComplete(this);
    return printed;
}

// ---- Export ----

void TprTxReport::ExportPreparedReport()
{
    if (IsPreparedReportEmpty())
        throw plat::Exception(prLoadStr(-177));
    TprCustomReport::ExportPreparedReport();
}

std::vector<TprTxExportFormat> TprTxReport::ExportFormats() const
{
    std::vector<TprTxExportFormat> formats;
    for (int i : prExportFilterIndexes(this)) {
        const TprExportFilterRegInfo& info = prExportFilterRegInfos()[static_cast<size_t>(i)];
        formats.push_back({info.ClassName, info.DefaultExtension, info.Description});
    }
    return formats;
}

TprTxExportSettings TprTxReport::ExportSettings() const
{
    TprTxExportSettings s;
    s.ExportFilter = ExportFilter;
    TprTxExportParams& p = s.Params;
    p.FileName = ExportFileName;
    p.LinesRange = ExportTxOptions.testFlag(txenums::prtxeoLinesRange);
    p.UseESCModel = ExportTxOptions.testFlag(txenums::prtxeoUseESCModel);
    p.ESCModelName = exportESCModelName_;
    p.PagesMode = static_cast<TprTxPrintPagesMode>(ExportPagesMode);
    p.FromPage = ExportFromPage;
    p.ToPage = ExportToPage;
    p.Pages = ExportPages;
    p.FromLine = ExportFromLine;
    p.ToLine = ExportToLine;
    p.CodePage = ExportCodePage;
    p.RecodeTable = EffectiveRecodeTable();
    return s;
}

void TprTxReport::SetExportSettings(const TprTxExportSettings& s)
{
    const TprTxExportParams& p = s.Params;
    ExportFilter = s.ExportFilter;
    ExportFileName = p.FileName;
    ExportTxOptions.setFlag(txenums::prtxeoLinesRange, p.LinesRange);
    ExportTxOptions.setFlag(txenums::prtxeoUseESCModel, p.UseESCModel);
    SetExportESCModelName(p.ESCModelName);
    ExportPagesMode = static_cast<TprPrintPagesMode>(p.PagesMode);
    ExportFromPage = p.FromPage;
    ExportToPage = p.ToPage;
    ExportPages = p.Pages;
    ExportFromLine = p.FromLine;
    ExportToLine = p.ToLine;
    ExportCodePage = p.CodePage;
}

bool TprTxReport::SetupExportParams()
{
    auto form = prCreateForm<TprTxExportParamsForm>();
    return form->EditExportParams(this);
}

} // namespace auxreport
