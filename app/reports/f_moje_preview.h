#pragma once
// The report preview window: the pages of one report printer, with zoom, page moves, printing,
// printer set-up, saving (prepared-report file or an export format) and loading a prepared
// report. A normal top-level window, maximised; closing it tells the printer, so that the
// report's preview call returns. The preview interface below makes every report preview of
// the program open in this window.
#include <QPointer>
#include <memory>
#include <string>

#include "platform/bandreport/preview.h"
#include "platform/bandreport/report_printer.h"
#include "platform/gui/form.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QStatusBar;
class QToolButton;

namespace app {

class TFlowLayout;

class TfMojePreview : public plat::TForm {
    Q_OBJECT
public:
    // Builds the window for the printer's pages (not shown yet).
    static TfMojePreview* CreatePreview(QWidget* owner, plat::TReportPrinter& printer);
    void ShowPreview();
    void UpdatePageText();

    QWidget* ToolBar1 = nullptr;
    QToolButton* ZoomFit = nullptr;
    QToolButton* Zoom100 = nullptr;
    QToolButton* ZoomToWidth = nullptr;
    QLineEdit* EdZoom = nullptr;
    QSpinBox* UpDownZoom = nullptr;
    QToolButton* FirstPage = nullptr;
    QToolButton* PreviousPage = nullptr;
    QToolButton* NextPage = nullptr;
    QToolButton* LastPage = nullptr;
    QToolButton* PrintSetup = nullptr;
    QToolButton* Print = nullptr;
    QToolButton* SaveReport = nullptr;
    QToolButton* LoadReport = nullptr;
    QToolButton* ExitButton = nullptr;
    plat::TReportPreview* QRPreview = nullptr;
    QStatusBar* StatusBar = nullptr;

    int LastProgress = 0;
    // The status bar's panels: 0 the preparation progress, 1 the page text.
    std::string PanelText(int panel) const;
    plat::TReportPrinter* Printer() const { return printer_; }

    // Handlers.
    void ZoomToFitClick();
    void ZoomTo100Click();
    void ZoomToWidthClick();
    void EdZoomKeyPress();
    void UpDownZoomChangingEx(int value);
    void FirstPageClick();
    void PrevPageClick();
    void NextPageClick();
    void LastPageClick();
    void PrintSetupClick();
    void PrintClick();
    void SaveClick();
    void LoadClick();
    void ExitClick();
    void QRPreviewPageAvailable();
    void QRPreviewProgressUpdate(int progress);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window sees the page keys before the preview control does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TfMojePreview(QWidget* owner);
    QToolButton* Button(const char* name, const char* hint, void (TfMojePreview::*handler)());
    void CopyZoom();
    void GoToPage(int page);
    void ShowError(const std::string& text);

    QPointer<plat::TReportPrinter> printer_;
    TFlowLayout* toolLayout_ = nullptr;   // ToolBar1's
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
};

// Shows every report preview of the program in a TfMojePreview window.
class TQRMDIPreviewInterface : public plat::TReportPreviewInterface {
public:
    void Show(plat::TReportPrinter& printer) override;
    void ShowModal(plat::TReportPrinter& printer) override;
};

} // namespace app
