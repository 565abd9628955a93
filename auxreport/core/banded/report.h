#pragma once
// The banded report: its pages carry paper geometry, its template records the screen's pixels
// per inch ("LOGPIXELSX", "LOGPIXELSY") and is rescaled when read on a screen with another
// density.
#include <QCursor>
#include <QFlags>
#include <functional>
#include <memory>
#include <optional>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/printer.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

class TprPreviewParams : public QObject {
    Q_OBJECT
    Q_PROPERTY(TprPreviewOptionsSet Options READ Options WRITE SetOptions)
    Q_PROPERTY(TprPreviewToolbarsSet ShowToolbars READ ShowToolbars WRITE SetShowToolbars)
    Q_CLASSINFO("Default.Options", "[]")
    Q_CLASSINFO("Default.ShowToolbars", "[prptPreviewCommon]")

public:
    enum TprPreviewOption {
        prpoShowMenu = 1,
        prpoAllowShowHideToolbars = 2,
        prpoAllowDragToolbars = 4,
        prpoAllowChangePreviewMode = 8
    };
    Q_DECLARE_FLAGS(TprPreviewOptionsSet, TprPreviewOption)
    Q_FLAG(TprPreviewOptionsSet)
    enum TprPreviewToolbar {
        prptPreviewCommon = 1,
        prptEdit = 2,
        prptInsertObject = 4,
        prptText = 8,
        prptBorders = 16,
        prptAlign = 32,
        prptSize = 64,
        prptNudge = 128,
        prptObjects = 256,
        prptObject = 512
    };
    Q_DECLARE_FLAGS(TprPreviewToolbarsSet, TprPreviewToolbar)
    Q_FLAG(TprPreviewToolbarsSet)

    TprPreviewOptionsSet Options() const { return options_; }
    void SetOptions(TprPreviewOptionsSet v) { options_ = v; }
    TprPreviewToolbarsSet ShowToolbars() const { return toolbars_; }
    void SetShowToolbars(TprPreviewToolbarsSet v) { toolbars_ = v; }

private:
    TprPreviewOptionsSet options_;
    TprPreviewToolbarsSet toolbars_ = prptPreviewCommon;
};

class TprReport : public TprCustomReport {
    Q_OBJECT
    Q_PROPERTY(int ExportPrecision MEMBER ExportPrecision)
    Q_PROPERTY(int ExportPrecisionLow MEMBER ExportPrecisionLow)
    Q_PROPERTY(int ExportPrecisionNormal MEMBER ExportPrecisionNormal)
    Q_PROPERTY(int ExportPrecisionHigh MEMBER ExportPrecisionHigh)
    Q_PROPERTY(bool ExportDataAsStrings MEMBER ExportDataAsStrings)
    Q_PROPERTY(auxreport::TprPreviewParams* PreviewParams READ PreviewParams)
    Q_PROPERTY(bool UseMMWhenCheckPaperSizes MEMBER UseMMWhenCheckPaperSizes)
    Q_CLASSINFO("Default.ExportPrecision", "1")
    Q_CLASSINFO("Default.ExportPrecisionLow", "10")
    Q_CLASSINFO("Default.ExportPrecisionNormal", "5")
    Q_CLASSINFO("Default.ExportPrecisionHigh", "1")
    Q_CLASSINFO("Default.ExportDataAsStrings", "False")
    Q_CLASSINFO("Default.UseMMWhenCheckPaperSizes", "True")

public:
    explicit TprReport(plat::TComponent* owner = nullptr);

    int ExportPrecision = 1;
    int ExportPrecisionLow = 10;
    int ExportPrecisionNormal = 5;
    int ExportPrecisionHigh = 1;
    bool ExportDataAsStrings = false;
    bool UseMMWhenCheckPaperSizes = true;
    TprPreviewParams* PreviewParams() { return &previewParams_; }

    std::string GetDesignerFormClassName() const override { return "TprDesignerForm"; }
    std::string GetPreviewFormClassName() const override { return "TprPreviewForm"; }
    // The registered name of the class of a band type: "TprHTitleBand" ... "TprVGroupFooterBand".
    static std::string GetBandClass(TprBandType type);
    // The prepared pages of the banded report.
    TprEndPage* GetEndPage(int index) const { return static_cast<TprEndPage*>(TprCustomReport::GetEndPage(index)); }
    std::unique_ptr<TprCustomEndPage> CreateEndPageFromPage(TprCustomPage* page) override;
    std::unique_ptr<TprCustomEndPage> CreateEndPage() override;

    // Pixel densities: the screen's (the machine's, replaceable for tests) and those stored in
    // the template or prepared report read last. A density read as 0 or not read at all counts
    // as the screen's.
    int ScreenPixelsPerInchX() const { return screenX_; }
    int ScreenPixelsPerInchY() const { return screenY_; }
    void SetScreenPixelsPerInch(int x, int y);
    int StoredPixelsPerInchX() const { return storedX_; }
    int StoredPixelsPerInchY() const { return storedY_; }

    void DefineProperties(TprPropertyDefiner& definer) override;
    // Raises "Report empty" without prepared pages.
    void ExportPreparedReport() override;
    // The export parameters dialog ("TprExportParamsForm", found by class name); True on OK.
    // Raises "Export parameters form class not found" when no such dialog is registered.
    bool SetupExportParams() override;
    // The template pages of the banded report.
    TprPage* GetPage(int index) const;

    // Prepared reports (".pr"): written as version 3 (margins in full, objects in page
    // order); versions 0 to 3 are read. A stream that cannot be read raises and leaves the
    // prepared pages as they were.
    static constexpr int kPreparedVersion = 3;
    void SavePreparedReport(plat::TStream& stream);
    void LoadPreparedReport(plat::TStream& stream);
    void AppendPreparedReport(plat::TStream& stream);
    void SavePreparedReportToFile(const std::string& fileName);
    void LoadPreparedReportFromFile(const std::string& fileName);
    void AppendPreparedReportFromFile(const std::string& fileName);
    int PreparedReportVersion() const { return preparedVersion_; }

    // ---- Printing ----
    // The report's printer, made on first use; it then takes the printer named by
    // PrinterName, if any.
    TprPrinter& Printer();
    std::string GetPrinterName() const override;
    void SetPrinterName(const std::string& name) override;
    // The print dialog over Copies, Collate, the page choice and the printer; true when the
    // user confirmed. OnCloseSetupDialog hears the answer.
    bool SetupPrintParams() override;
    // Prints the prepared pages: the page choice, Copies in the order Collate gives, each page
    // on a paper the printer has. False when the user cancelled (PrintCancelled() then tells
    // it; nothing of the run is printed); other failures abandon the document and raise.
    bool PrintPreparedReport() override;
    bool PrintCancelled() const { return printCancelled_; }
    // The page being printed (1-based) during a print run, else 0.
    int CurrentPrintPage() const { return currentPrintPage_; }
    // Whether a paper is of the size (in whole millimetres with UseMMWhenCheckPaperSizes).
    bool IsPaperOfSize(const TprPageInfo& paper, int width, int height) const;
    std::function<void(TprCustomReport* sender)> OnPrintStart;
    std::function<void(TprCustomReport* sender)> OnPrintComplete;
    std::function<void(TprCustomReport* sender, bool ok)> OnCloseSetupDialog;

    // ---- Preview events (the mouse events are the custom report's) ----
    // After the preview window switched between preview and edit mode; the window is the sender.
    std::function<void(TprPreview* sender)> OnPreviewModeChanged;

protected:
    // One prepared page inside a print run: paper chosen, scaled and fitted, then drawn.
    void PrintEndPage(int pageIndex);
    TprCustomPage* CreatePage() override;
    void BeforeLoad() override;
    void AfterLoad() override;

private:
    TprPreviewParams previewParams_;
    int screenX_ = 96, screenY_ = 96;
    int storedX_ = 96, storedY_ = 96;
    int preparedVersion_ = 0;
    std::vector<std::unique_ptr<TprEndPage>> ReadPreparedPages(plat::TStream& stream);

    std::unique_ptr<TprPrinter> printer_;
    // The paper choices the user asked to remember, for one print run.
    std::vector<TprPaperSubstitution> paperChoices_;
    bool docStarted_ = false;
    bool printCancelled_ = false;
    int currentPrintPage_ = 0;
};

} // namespace auxreport
