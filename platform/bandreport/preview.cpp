#include "platform/bandreport/preview.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/bandreport/export_filter.h"
#include "platform/bandreport/report_printer.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/modal_window.h"

namespace plat {

// ---- the save choice

bool ChooseSaveFile(QWidget* parent, std::string& fileName, int& filterIndex)
{
    TFileDialogRequest request;
    request.owner = parent;
    request.kind = TFileDialogKind::Save;
    request.name = "SaveDialog";
    request.caption = QString::fromUtf8("Zapisz raport");
    request.ownDialog = true;
    const QStringList filters = QString::fromStdString(SaveDialogFilter()).split(";;");
    request.nameFilters = filters;
    request.defaultSuffix = kPreparedReportExtension;
    const TFileChoice choice = RunFileDialog(request);
    if (!choice.chosen)
        return false;
    fileName = choice.fileName.toStdString();
    filterIndex = static_cast<int>(std::max<qsizetype>(0, filters.indexOf(choice.nameFilter))) + 1;
    return true;
}

// ---- the preview interface

namespace {

// A print or a save that failed, told in a box over the preview.
void Warn(QWidget& preview, const std::exception& error)
{
    QMessageBox box(QMessageBox::Warning, preview.windowTitle(), QString::fromStdString(error.what()), QMessageBox::Ok);
    ExecBox(box, &preview);
}

class DefaultPreview : public TReportPreviewInterface {
public:
    void Show(TReportPrinter& printer) override { Open(printer)->show(); }
    void ShowModal(TReportPrinter& printer) override
    {
        QPointer<TDefaultPreviewWindow> window = Open(printer);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (window)
            loop.exec();
    }

private:
    static TDefaultPreviewWindow* Open(TReportPrinter& printer)
    {
        auto* window = new TDefaultPreviewWindow(printer);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }
};

std::shared_ptr<TReportPreviewInterface>& Interface()
{
    static std::shared_ptr<TReportPreviewInterface> preview;
    return preview;
}

} // namespace

void SetPreviewInterface(std::shared_ptr<TReportPreviewInterface> preview) { Interface() = std::move(preview); }

void ShowPreview(TReportPrinter& printer, bool modal)
{
    static DefaultPreview fallback;
    TReportPreviewInterface& preview = Interface() ? *Interface() : fallback;
    if (modal)
        preview.ShowModal(printer);
    else
        preview.Show(printer);
}

// ---- the preview control

class TReportPreview::PageWidget : public QWidget {
public:
    explicit PageWidget(TReportPreview& owner) : owner_(owner) { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        TReportPrinter* printer = owner_.Printer();
        if (!printer || owner_.PageNumber() > printer->PageCount())
            return;
        const double scale = owner_.Zoom() / 100.0 * logicalDpiX() / 25.4;
        printer->Pages().Render(owner_.PageNumber() - 1, painter, scale);
    }

private:
    TReportPreview& owner_;
};

TReportPreview::TReportPreview(QWidget* parent) : QScrollArea(parent), page_(new PageWidget(*this))
{
    setObjectName("QRPreview");
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(page_);
}

void TReportPreview::SetPrinter(TReportPrinter* printer)
{
    if (printer_)
        disconnect(printer_, nullptr, this, nullptr);
    printer_ = printer;
    if (printer_)
        connect(printer_, &TReportPrinter::PageAvailable, this, [this] { UpdateLayout(); });
    pageNumber_ = 1;
    UpdateLayout();
}

int TReportPreview::PageCount() const { return printer_ ? printer_->PageCount() : 0; }

void TReportPreview::SetPageNumber(int page)
{
    page = std::clamp(page, 1, std::max(1, PageCount()));
    if (page == pageNumber_)
        return;
    pageNumber_ = page;
    page_->update();
    emit PageChanged(page);
}

QSizeF TReportPreview::PagePixelsAt100() const
{
    QSizeF mm(210, 297);
    if (printer_ && printer_->PageCount() > 0)
        mm = printer_->Pages().Page(std::min(pageNumber_, PageCount()) - 1).SizeMM();
    return mm * (logicalDpiX() / 25.4);
}

void TReportPreview::SetZoom(int percent)
{
    zoom_ = std::max(1, percent);
    UpdateLayout();
}

void TReportPreview::ZoomToFit()
{
    const QSizeF page = PagePixelsAt100();
    const double fit = std::min(viewport()->width() / page.width(), viewport()->height() / page.height());
    SetZoom(static_cast<int>(fit * 95));
}

void TReportPreview::ZoomToWidth()
{
    SetZoom(static_cast<int>(viewport()->width() / PagePixelsAt100().width() * 90));
}

void TReportPreview::UpdateLayout()
{
    const QSizeF size = PagePixelsAt100() * (zoom_ / 100.0);
    page_->resize(size.toSize());
    page_->update();
}

// ---- the default window

TDefaultPreviewWindow::TDefaultPreviewWindow(TReportPrinter& printer, QWidget* parent)
    : QWidget(parent), printer_(printer), preview_(new TReportPreview(this)), status_(new QLabel(this))
{
    setObjectName("ReportPreviewWindow");
    setWindowTitle(QString::fromStdString(printer.Title().empty() ? std::string("Podgląd wydruku") : printer.Title()));
    auto* bar = new QToolBar(this);
    auto add = [bar](const char* text, auto slot) { bar->addAction(QString::fromUtf8(text), slot); };
    add("Cała strona", [this] { preview_->ZoomToFit(); });
    add("100%", [this] { preview_->SetZoom(100); });
    add("Dopasuj", [this] { preview_->ZoomToWidth(); });
    add("|<", [this] { preview_->SetPageNumber(1); });
    add("<", [this] { preview_->SetPageNumber(preview_->PageNumber() - 1); });
    add(">", [this] { preview_->SetPageNumber(preview_->PageNumber() + 1); });
    add(">|", [this] { preview_->SetPageNumber(preview_->PageCount()); });
    add("Opcje drukowania", [this] { printer_.PrinterSetup(this); });
    add("Drukuj", [this] {
        try {
            printer_.Print();
        } catch (const std::exception& e) {
            Warn(*this, e);
        }
    });
    add("Zapisz raport", [this] { Save(); });
    add("Zamknij", [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);
    preview_->SetPrinter(&printer_);
    connect(preview_, &TReportPreview::PageChanged, this, &TDefaultPreviewWindow::UpdatePageText);
    connect(&printer_, &TReportPrinter::PageAvailable, this, &TDefaultPreviewWindow::UpdatePageText);
    resize(900, 700);
    UpdatePageText();
}

void TDefaultPreviewWindow::UpdatePageText()
{
    status_->setText(QString::fromStdString("Strona  " + std::to_string(preview_->PageNumber()) + " z  " +
                                            std::to_string(preview_->PageCount())));
}

void TDefaultPreviewWindow::Save()
{
    std::string name;
    int filterIndex = 0;
    if (!ChooseSaveFile(this, name, filterIndex))
        return;
    try {
        SaveOrExport(printer_.Pages(), filterIndex, name);
    } catch (const std::exception& e) {
        Warn(*this, e);
    }
}

void TDefaultPreviewWindow::closeEvent(QCloseEvent* event)
{
    printer_.ClosePreview();
    QWidget::closeEvent(event);
}

} // namespace plat
