#pragma once
// The text-mode report: template pages in character cells, a prepared report that is the
// encoded text of its device, raw printing to dot-matrix printers and export to text files.
#include <functional>
#include <memory>

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/text/tx_device.h"
#include "auxreport/text/tx_enums.h"
#include "auxreport/text/tx_export.h"
#include "auxreport/text/tx_page.h"

namespace auxreport {

class TprTxReport : public TprCustomReport {
    Q_OBJECT
    Q_PROPERTY(QString ESCModelName READ QESCModelName WRITE SetQESCModelName)
    Q_PROPERTY(QString RecodeTableName READ QRecodeTableName WRITE SetQRecodeTableName)
    Q_PROPERTY(int LeftSpaces MEMBER LeftSpaces)
    Q_PROPERTY(int WrapAfterColumn MEMBER WrapAfterColumn)
    Q_PROPERTY(bool StartNewLineOnWrap MEMBER StartNewLineOnWrap)
    Q_PROPERTY(bool EjectPageAfterPrint MEMBER EjectPageAfterPrint)
    Q_PROPERTY(auxreport::txenums::TprTxPaperType PaperType MEMBER PaperType)
    Q_PROPERTY(bool UseLinesOnPage MEMBER UseLinesOnPage)
    Q_PROPERTY(int LinesOnPage MEMBER LinesOnPage)
    Q_PROPERTY(bool MakeFormFeedOnRulon MEMBER MakeFormFeedOnRulon)
    Q_PROPERTY(auxreport::txenums::TprTxPrintRulonMode PrintRulonMode MEMBER PrintRulonMode)
    Q_PROPERTY(int FromLine MEMBER FromLine)
    Q_PROPERTY(int ToLine MEMBER ToLine)
    Q_PROPERTY(auxreport::txenums::TprTxExportOptions ExportTxOptions MEMBER ExportTxOptions)
    Q_PROPERTY(int ExportFromLine MEMBER ExportFromLine)
    Q_PROPERTY(int ExportToLine MEMBER ExportToLine)
    Q_PROPERTY(QString ExportESCModelName READ QExportESCModelName WRITE SetQExportESCModelName)
    Q_PROPERTY(auxreport::txenums::TprTxCodePage ExportCodePage MEMBER ExportCodePage)
    Q_CLASSINFO("Default.ESCModelName", "")
    Q_CLASSINFO("Default.RecodeTableName", "")
    Q_CLASSINFO("Default.LeftSpaces", "0")
    Q_CLASSINFO("Default.WrapAfterColumn", "-1")
    Q_CLASSINFO("Default.StartNewLineOnWrap", "False")
    Q_CLASSINFO("Default.EjectPageAfterPrint", "True")
    Q_CLASSINFO("Default.PaperType", "ptPage")
    Q_CLASSINFO("Default.UseLinesOnPage", "False")
    Q_CLASSINFO("Default.LinesOnPage", "60")
    Q_CLASSINFO("Default.MakeFormFeedOnRulon", "False")
    Q_CLASSINFO("Default.PrintRulonMode", "prmAllLines")
    Q_CLASSINFO("Default.FromLine", "-1")
    Q_CLASSINFO("Default.ToLine", "-1")
    Q_CLASSINFO("Default.ExportTxOptions", "[]")
    Q_CLASSINFO("Default.ExportFromLine", "-1")
    Q_CLASSINFO("Default.ExportToLine", "-1")
    Q_CLASSINFO("Default.ExportESCModelName", "")
    Q_CLASSINFO("Default.ExportCodePage", "prtxcpDOS866")

public:
    explicit TprTxReport(plat::TComponent* owner = nullptr);

    int LeftSpaces = 0;
    int WrapAfterColumn = -1;
    bool StartNewLineOnWrap = false;
    bool EjectPageAfterPrint = true;
    TprTxPaperType PaperType = TprTxPaperType::ptPage;
    bool UseLinesOnPage = false;
    int LinesOnPage = 60;
    bool MakeFormFeedOnRulon = false;
    TprTxPrintRulonMode PrintRulonMode = TprTxPrintRulonMode::prmAllLines;
    int FromLine = -1;
    int ToLine = -1;
    TprTxExportOptions ExportTxOptions;
    int ExportFromLine = -1;
    int ExportToLine = -1;
    TprTxCodePage ExportCodePage = TprTxCodePage::prtxcpDOS866;

    // Names of catalogue entries: a name the catalogue lacks (any letter case) leaves the name
    // empty; a found one is kept as it was set.
    const std::string& ESCModelName() const { return escModelName_; }
    void SetESCModelName(const std::string& name);
    const std::string& RecodeTableName() const { return recodeTableName_; }
    void SetRecodeTableName(const std::string& name);
    const std::string& ExportESCModelName() const { return exportESCModelName_; }
    void SetExportESCModelName(const std::string& name);
    const TprESCModel* ESCModel() const { return escModel_; }
    const TprESCModel* ExportESCModel() const { return exportESCModel_; }
    // The report's recode table, else the catalogue's default, else nil.
    const TprTxRecodeTable* EffectiveRecodeTable() const;
    // Recoding with the effective table (unchanged without one).
    std::string WinToOem(std::string_view s) const;
    std::string OemToWin(std::string_view s) const;
    unsigned char OemToWinChar(unsigned char c) const;
    // 255 (the OEM character set) while a recode table is in effect, else 1 (the default).
    int OEMCharset() const { return EffectiveRecodeTable() ? 255 : 1; }

    TprTextDevice& Device() { return *device_; }
    const TprTextDevice& Device() const { return *device_; }
    TprTxPage* GetTxPage(int index) const { return qobject_cast<TprTxPage*>(GetPage(index)); }

    std::string GetDesignerFormClassName() const override { return "TprTxDesignerForm"; }
    std::string GetPreviewFormClassName() const override { return "TprTxPreviewForm"; }
    // The preview shows the device's lines: it needs no prepared pages.
    bool RequiresPagesForPreview() const override { return false; }
    bool IsPreparedReportEmpty() const override { return device_->Lines().empty(); }
    // The registered class of a band type: "TprTx" + the type's name from its third character +
    // "Band" (bthTitle gives TprTxHTitleBand).
    static std::string GetBandClass(TprBandType type);

    // Clears the device, generates into it (every prepared page writes itself there in page
    // order), then frees the prepared pages. False when the user cancelled.
    bool PrepareReport() override;
    std::unique_ptr<TprCustomEndPage> CreateEndPageFromPage(TprCustomPage* page) override;
    std::unique_ptr<TprCustomEndPage> CreateEndPage() override;
    void ClearPreparedReport() override;

    // The prepared text (the device's stream). Loading reads aside: a damaged stream raises
    // and leaves the prepared report as it was.
    void LoadPreparedReport(plat::TStream& stream);
    void AppendPreparedReport(plat::TStream& stream);
    void SavePreparedReport(plat::TStream& stream);

    // ---- Printing ----
    // The print settings of the report as the print routines take them, and back.
    TprTxPrintParams PrintParams() const;
    void SetPrintParams(const TprTxPrintParams& params);
    // Pages of the prepared text with the report's lines-per-page settings.
    int PreparedPagesCount() const;
    // The text print dialog over the report's settings; OnCloseSetupDialog hears the answer.
    bool SetupPrintParams() override;
    // Prints the prepared text as one raw job. False when the user cancelled the progress;
    // printing errors raise.
    bool PrintPreparedReport() override;
    std::function<void(TprCustomReport* sender)> OnPrintStart;
    std::function<void(TprCustomReport* sender)> OnPrintComplete;
    std::function<void(TprCustomReport* sender, bool ok)> OnCloseSetupDialog;
    // Every printed line part: its line, line in page, part and text (which it may change);
    // setting finish drops it and ends the page (roll paper: the job).
    std::function<void(TprCustomReport* sender, int lineNo, int lineNoInPage, int wrapIndex, std::string& lineText,
                       bool& finishPrinting)>
        OnPrintLine;
    int CurrentPrintPage() const { return printProgress_.PageNumber; }

    // ---- Export ----
    // Raises "Report empty" for an empty prepared report.
    void ExportPreparedReport() override;
    // The export parameters dialog over the report's export settings; true on OK.
    bool SetupExportParams() override;
    TprTxExportSettings ExportSettings() const;
    void SetExportSettings(const TprTxExportSettings& settings);
    // The registered formats of this report class.
    std::vector<TprTxExportFormat> ExportFormats() const;

    QString QESCModelName() const { return QString::fromStdString(escModelName_); }
    void SetQESCModelName(const QString& v) { SetESCModelName(v.toStdString()); }
    QString QRecodeTableName() const { return QString::fromStdString(recodeTableName_); }
    void SetQRecodeTableName(const QString& v) { SetRecodeTableName(v.toStdString()); }
    QString QExportESCModelName() const { return QString::fromStdString(exportESCModelName_); }
    void SetQExportESCModelName(const QString& v) { SetExportESCModelName(v.toStdString()); }

protected:
    TprCustomPage* CreatePage() override;

private:
    std::unique_ptr<TprTextDevice> device_;
    std::string escModelName_, recodeTableName_, exportESCModelName_;
    const TprESCModel* escModel_ = nullptr;
    const TprESCModel* exportESCModel_ = nullptr;
    const TprTxRecodeTable* recodeTable_ = nullptr;
    TprTxPrintProgress printProgress_;
};

} // namespace auxreport
