#pragma once
// Previews of prepared pages.
//
// A report's preview call shows its printer through the preview interface. The program may
// put its own preview window in place (SetPreviewInterface); the window must call the
// printer's ClosePreview when it closes, which is when the report's preview call returns.
// Without one, a plain default window is shown.
#include <QScrollArea>
#include <QWidget>
#include <memory>
#include <string>

class QLabel;

namespace plat {

class TReportPrinter;

class TReportPreviewInterface {
public:
    virtual ~TReportPreviewInterface() = default;
    // Shows a preview window for the printer and returns at once (the pages may still be
    // being prepared: the window follows the printer's PageAvailable and ProgressUpdate).
    virtual void Show(TReportPrinter& printer) = 0;
    // Shows a preview window for finished pages and returns when it is closed.
    virtual void ShowModal(TReportPrinter& printer) = 0;
};

// nullptr puts the default preview back.
void SetPreviewInterface(std::shared_ptr<TReportPreviewInterface> preview);
void ShowPreview(TReportPrinter& printer, bool modal);

// Asks where to save a printer's pages ("Zapisz raport": the prepared-report file first, then
// every registered export filter) through plat::RunFileDialog, so a test answers it through
// the file-dialog hook. False when nothing was chosen; `filterIndex` is the chosen entry as
// SaveOrExport takes it.
bool ChooseSaveFile(QWidget* parent, std::string& fileName, int& filterIndex);

// The preview control: one page of a printer at a zoom, in a scrolling area.
class TReportPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TReportPreview(QWidget* parent = nullptr);

    TReportPrinter* Printer() const { return printer_; }
    void SetPrinter(TReportPrinter* printer);
    // 1-based; kept within 1 .. page count.
    int PageNumber() const { return pageNumber_; }
    void SetPageNumber(int page);
    int PageCount() const;
    // Percent of the paper's size on the screen.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void ZoomToFit();    // 95 % of the zoom that shows the whole page
    void ZoomToWidth();  // 90 % of the zoom that fits the page's width
    // Lays the page out again at the current zoom (after the pages or the size changed).
    void UpdateLayout();

signals:
    void PageChanged(int page);

private:
    QSizeF PagePixelsAt100() const;
    class PageWidget;
    TReportPrinter* printer_ = nullptr;
    PageWidget* page_;
    int pageNumber_ = 1;
    int zoom_ = 100;
};

// The default preview window: page and zoom buttons, print, printer set-up, save (the
// prepared-report file and every export filter) and close; the status line shows
// "Strona  <page> z  <count>".
class TDefaultPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TDefaultPreviewWindow(TReportPrinter& printer, QWidget* parent = nullptr);
    TReportPreview& PreviewControl() { return *preview_; }
    void UpdatePageText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Save();
    TReportPrinter& printer_;
    TReportPreview* preview_;
    QLabel* status_;
};

} // namespace plat
