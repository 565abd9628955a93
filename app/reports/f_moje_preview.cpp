#include "app/reports/f_moje_preview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/message_service.h"
#include "app/widgets/flow_layout.h"
#include "platform/bandreport/band_report.h"
#include "platform/bandreport/export_filter.h"
#include "platform/gui/application.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {
constexpr int kMinZoom = 20;
constexpr int kMaxZoom = 200;
} // namespace

TfMojePreview::TfMojePreview(QWidget* owner) : plat::TForm(owner)
{
    SetName("fMojePreview");
    SetCaption("Podgląd wydruku");
    setWindowFlag(Qt::Window);

    // The buttons run on in a second row where the window is too narrow for one, so every
    // button stays on the screen.
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    toolLayout_ = new TFlowLayout(ToolBar1);
    auto* zoomGroup = new QButtonGroup(this);
    zoomGroup->setExclusive(true);
    ZoomFit = Button("ZoomFit", "Cała strona", &TfMojePreview::ZoomToFitClick);
    Zoom100 = Button("Zoom100", "100%", &TfMojePreview::ZoomTo100Click);
    ZoomToWidth = Button("ZoomToWidth", "Dopasuj", &TfMojePreview::ZoomToWidthClick);
    for (QToolButton* b : {ZoomFit, Zoom100, ZoomToWidth}) {
        b->setCheckable(true);
        zoomGroup->addButton(b);
    }

    // The zoom edit and its arrows stay together on a row.
    auto* zoomBox = new QWidget(ToolBar1);
    auto* zoomLayout = new QHBoxLayout(zoomBox);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    zoomLayout->setSpacing(0);
    EdZoom = new QLineEdit(zoomBox);
    EdZoom->setObjectName("EdZoom");
    EdZoom->setFixedWidth(40);
    zoomLayout->addWidget(EdZoom);
    UpDownZoom = new QSpinBox(zoomBox);
    UpDownZoom->setObjectName("UpDownZoom");
    UpDownZoom->setRange(kMinZoom, kMaxZoom);
    UpDownZoom->setSingleStep(5);
    UpDownZoom->setValue(kMinZoom);
    UpDownZoom->setWrapping(false);
    UpDownZoom->setGroupSeparatorShown(false);
    UpDownZoom->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDownZoom->setFixedWidth(18);
    zoomLayout->addWidget(UpDownZoom);
    toolLayout_->addWidget(zoomBox);
    EdZoom->setText(QString::number(kMinZoom));
    connect(EdZoom, &QLineEdit::returnPressed, this, &TfMojePreview::EdZoomKeyPress);
    connect(UpDownZoom, &QSpinBox::valueChanged, this, &TfMojePreview::UpDownZoomChangingEx);

    FirstPage = Button("FirstPage", "Pierwsza strona", &TfMojePreview::FirstPageClick);
    PreviousPage = Button("PreviousPage", "Poprzednia strona", &TfMojePreview::PrevPageClick);
    NextPage = Button("NextPage", "Następna strona", &TfMojePreview::NextPageClick);
    LastPage = Button("LastPage", "Ostatnia strona", &TfMojePreview::LastPageClick);
    PrintSetup = Button("PrintSetup", "Opcje drukowania", &TfMojePreview::PrintSetupClick);
    Print = Button("Print", "Drukuj", &TfMojePreview::PrintClick);
    SaveReport = Button("SaveReport", "Zapisz raport", &TfMojePreview::SaveClick);
    LoadReport = Button("LoadReport", "Otwórz raport", &TfMojePreview::LoadClick);
    ExitButton = Button("ExitButton", "&Zamknij", &TfMojePreview::ExitClick);
    ExitButton->setText(QString::fromUtf8("&Zamknij"));
    // Printing waits until the printer has finished the pages.
    PrintSetup->setEnabled(false);
    Print->setEnabled(false);

    QRPreview = new plat::TReportPreview(this);
    QRPreview->installEventFilter(this);
    QRPreview->viewport()->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    panel0_ = new QLabel("0%", StatusBar);
    panel0_->setFixedWidth(40);
    panel0_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel1_ = new QLabel("Page", StatusBar);
    panel1_->setMinimumWidth(50);
    StatusBar->addWidget(panel0_);
    StatusBar->addWidget(panel1_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(QRPreview, 1);
    layout->addWidget(StatusBar);

    SetPosition(plat::poScreenCenter);
    resize(800, 600);

    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        if (printer_)
            printer_->ClosePreview();
        action = plat::caFree;
    };
}

QToolButton* TfMojePreview::Button(const char* name, const char* hint, void (TfMojePreview::*handler)())
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setText(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    toolLayout_->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

TfMojePreview* TfMojePreview::CreatePreview(QWidget* owner, plat::TReportPrinter& printer)
{
    auto* form = new TfMojePreview(owner);
    form->printer_ = &printer;
    form->SetWindowState(plat::wsMaximized);
    form->QRPreview->SetPrinter(&printer);
    if (!printer.Title().empty())
        form->SetCaption(printer.Title());
    form->LastProgress = 0;
    // Pressed without running its action: the preview starts at its designed zoom.
    form->ZoomToWidth->setChecked(true);
    if (printer.Finished())
        form->Print->setEnabled(true);
    connect(&printer, &plat::TReportPrinter::PageAvailable, form, &TfMojePreview::QRPreviewPageAvailable);
    connect(&printer, &plat::TReportPrinter::ProgressUpdate, form, &TfMojePreview::QRPreviewProgressUpdate);
    connect(form->QRPreview, &plat::TReportPreview::PageChanged, form, &TfMojePreview::UpdatePageText);
    return form;
}

void TfMojePreview::ShowPreview()
{
    showMaximized();
    UpdatePageText();
}

void TfMojePreview::UpdatePageText()
{
    panel1_->setText(QString::fromStdString("Strona  " + std::to_string(QRPreview->PageNumber()) + " z  " +
                                            std::to_string(QRPreview->PageCount())));
}

std::string TfMojePreview::PanelText(int panel) const
{
    return (panel == 0 ? panel0_ : panel1_)->text().toStdString();
}

// ---- zoom

void TfMojePreview::CopyZoom()
{
    const QSignalBlocker block(UpDownZoom);
    UpDownZoom->setValue(QRPreview->Zoom());
    EdZoom->setText(QString::number(UpDownZoom->value()));
}

void TfMojePreview::ZoomToFitClick()
{
    QApplication::processEvents();
    QRPreview->ZoomToFit();
    CopyZoom();
}

void TfMojePreview::ZoomTo100Click()
{
    QApplication::processEvents();
    QRPreview->SetZoom(100);
    CopyZoom();
}

void TfMojePreview::ZoomToWidthClick()
{
    QApplication::processEvents();
    QRPreview->ZoomToWidth();
    CopyZoom();
}

void TfMojePreview::UpDownZoomChangingEx(int value)
{
    EdZoom->setText(QString::number(value));
    QRPreview->SetZoom(value);
}

void TfMojePreview::EdZoomKeyPress()
{
    QApplication::processEvents();
    int zoom = 0;
    if (!plat::TryStrToInt(plat::Trim(EdZoom->text().toStdString()), zoom))
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    {
        const QSignalBlocker block(UpDownZoom);
        UpDownZoom->setValue(zoom);
    }
    EdZoom->setText(QString::number(zoom));
    QRPreview->SetZoom(zoom);
}

void TfMojePreview::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    if (QRPreview) {
        QRPreview->UpdateLayout();
        CopyZoom();
    }
}

// ---- pages

void TfMojePreview::GoToPage(int page)
{
    QRPreview->SetPageNumber(page);
    UpdatePageText();
}

void TfMojePreview::FirstPageClick() { GoToPage(1); }
void TfMojePreview::PrevPageClick() { GoToPage(QRPreview->PageNumber() - 1); }
void TfMojePreview::NextPageClick() { GoToPage(QRPreview->PageNumber() + 1); }
void TfMojePreview::LastPageClick() { GoToPage(QRPreview->PageCount()); }

void TfMojePreview::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        Close();
        return;
    case Qt::Key_PageUp:
        ctrl ? FirstPageClick() : PrevPageClick();
        return;
    case Qt::Key_Home:
        FirstPageClick();
        return;
    case Qt::Key_PageDown:
        ctrl ? LastPageClick() : NextPageClick();
        return;
    case Qt::Key_End:
        LastPageClick();
        return;
    default:
        plat::TForm::keyPressEvent(event);
    }
}

bool TfMojePreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            keyPressEvent(key);
            return true;
        default:
            break;
        }
    }
    return plat::TForm::eventFilter(watched, event);
}

// ---- printer events

void TfMojePreview::QRPreviewPageAvailable()
{
    UpdatePageText();
    if (printer_ && printer_->Finished()) {
        PrintSetup->setEnabled(true);
        Print->setEnabled(true);
    }
}

void TfMojePreview::QRPreviewProgressUpdate(int progress)
{
    if (progress >= LastProgress + 5) {
        panel0_->setText(QString::number(progress) + "%");
        LastProgress = progress;
    }
    if (progress == 0 || progress == 100)
        panel0_->setText("");
    if (progress == 100)
        CopyZoom();
}

// ---- printing, saving, loading

void TfMojePreview::ShowError(const std::string& text)
{
    ShowMessageWindow(" U W A G A !!!", text, mbZamknij, true);
}

void TfMojePreview::PrintClick()
{
    if (!printer_)
        return;
    if (printer_->Report() && printer_->Report()->Preparing())
        return;
    try {
        printer_->Print();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void TfMojePreview::PrintSetupClick()
{
    if (printer_)
        printer_->PrinterSetup(this);
}

void TfMojePreview::SaveClick()
{
    if (!printer_)
        return;
    std::string fileName;
    int filterIndex = 0;
    if (!plat::ChooseSaveFile(this, fileName, filterIndex))
        return;
    try {
        plat::SaveOrExport(printer_->Pages(), filterIndex, fileName);
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void TfMojePreview::LoadClick()
{
    if (!printer_)
        return;
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::OpenAnyName;
    request.name = "LoadDialog";
    request.caption = QString::fromUtf8("Ładuj raport");
    request.ownDialog = true;
    request.nameFilters = {QString::fromStdString(std::string(plat::kPreparedReportDescription) + " (*." +
                                                  plat::kPreparedReportExtension + ")")};
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    const QString fileName = choice.fileName;
    if (!QFileInfo(fileName).isFile()) {
        ShowMessageWindow(plat::Application().Title(), "Zbiór nie istnieje", mbZamknij, true);
        return;
    }
    try {
        printer_->Load(fileName.toStdString());
    } catch (const std::exception& e) {
        ShowError(e.what());
        return;
    }
    QRPreview->SetPageNumber(1);
    QRPreview->UpdateLayout();
    UpdatePageText();
    PrintSetup->setEnabled(false);
    Print->setEnabled(true);
}

void TfMojePreview::ExitClick() { Close(); }

// ---- the preview interface

void TQRMDIPreviewInterface::Show(plat::TReportPrinter& printer)
{
    TfMojePreview::CreatePreview(nullptr, printer)->ShowPreview();
}

void TQRMDIPreviewInterface::ShowModal(plat::TReportPrinter& printer)
{
    QPointer<TfMojePreview> window = TfMojePreview::CreatePreview(nullptr, printer);
    window->setWindowModality(Qt::ApplicationModal);
    window->ShowPreview();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (window)
        loop.exec();
}

} // namespace app
