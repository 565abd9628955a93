#include "auxreport/preview/custom_preview.h"

#include <QFileInfo>
#include <QScrollBar>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/pr_form.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

void prRunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const plat::Exception& e) {
        prShowError(e.Message());
    } catch (const std::exception& e) {
        prShowError(e.what());
    }
}

const QCursor& crPRScroll()
{
    static const QCursor cursor(Qt::OpenHandCursor);
    return cursor;
}

const QCursor& crPRScrollDrag()
{
    static const QCursor cursor(Qt::ClosedHandCursor);
    return cursor;
}

// ---- TprCustomPreviewBox ----

TprCustomPreviewBox::TprCustomPreviewBox(TprCustomPreviewPanel* panel) : TprScrollBox(panel), panel_(panel)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The view moves while a thumb is dragged.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
}

int TprCustomPreviewBox::HorzPosition() const { return horizontalScrollBar()->value(); }
int TprCustomPreviewBox::VertPosition() const { return verticalScrollBar()->value(); }
void TprCustomPreviewBox::SetHorzPosition(int value) { horizontalScrollBar()->setValue(value); }
void TprCustomPreviewBox::SetVertPosition(int value) { verticalScrollBar()->setValue(value); }
int TprCustomPreviewBox::ClientWidth() const { return viewport()->width(); }
int TprCustomPreviewBox::ClientHeight() const { return viewport()->height(); }

void TprCustomPreviewBox::SetScrollRanges(int width, int height)
{
    rangeWidth_ = width;
    rangeHeight_ = height;
    UpdateBars();
}

void TprCustomPreviewBox::UpdateBars()
{
    auto set = [](QScrollBar* bar, int range, int page) {
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(std::max(1, page / 10));
        bar->setRange(0, std::max(0, range - page));
    };
    set(horizontalScrollBar(), rangeWidth_, ClientWidth());
    set(verticalScrollBar(), rangeHeight_, ClientHeight());
}

void TprCustomPreviewBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

// ---- TprCustomPreviewPanel ----

TprCustomPreviewPanel::TprCustomPreviewPanel(QWidget* parent) : QWidget(parent), popupMenu_(std::make_unique<QMenu>())
{
    resize(150, 150);
    setFocusPolicy(Qt::TabFocus);
    notifyLink_.OnNotify = [this](TprDesignComponent* source) { NotifyReportEvent(source); };
    connect(popupMenu_.get(), &QMenu::aboutToShow, this, [this] { PopupMenuOpening(popupMenu_.get()); });
}

TprCustomPreviewPanel::~TprCustomPreviewPanel()
{
    // The panel's tool windows go with it as its children: they keep their settings first.
    prBeforeDestroyChildForms(this);
    if (report_) {
        disconnect(reportDestroyed_);
        report_->RemovePreviewLink(&notifyLink_);
    }
}

void TprCustomPreviewPanel::InstallPreviewBox(TprCustomPreviewBox* box)
{
    Q_ASSERT(!box_ && box && box->parentWidget() == this);
    box_ = box;
    // The panel passes its focus to the box; in the tab chain the box stands for it.
    setFocusProxy(box);
    AlignPreviewBox();
}

void TprCustomPreviewPanel::SetReport(TprCustomReport* report)
{
    if (report == report_)
        return;
    if (report_) {
        disconnect(reportDestroyed_);
        report_->RemovePreviewLink(&notifyLink_);
    }
    report_ = report;
    if (report_) {
        report_->AddPreviewLink(&notifyLink_);
        // A report freed while linked leaves the panel without a report.
        reportDestroyed_ = connect(report_, &QObject::destroyed, this, [this] {
            report_ = nullptr;
            UpdatePreview();
        });
    }
    UpdatePreview();
}

bool TprCustomPreviewPanel::IsReportEmpty() const
{
    return !report_ || report_->IsPreparedReportEmpty();
}

void TprCustomPreviewPanel::AlignPreviewBox()
{
    if (box_)
        box_->setGeometry(0, 0, width(), height());
}

void TprCustomPreviewPanel::PopupMenuOpening(QMenu*) {}

void TprCustomPreviewPanel::PopupAt(const QPoint& globalPos)
{
    if (showPopupMenu_)
        popupMenu_->popup(globalPos);
}

void TprCustomPreviewPanel::NotifyReportEvent(TprDesignComponent*)
{
    UpdatePreview();
}

void TprCustomPreviewPanel::SaveToIni(plat::TCustomIniFile&, const std::string&) {}
void TprCustomPreviewPanel::LoadFromIni(const plat::TCustomIniFile&, const std::string&) {}
bool TprCustomPreviewPanel::ShowOptionsDialog() { return false; }

void TprCustomPreviewPanel::NotifyReportChanged()
{
    if (report_)
        report_->NotifyPreparedReportChanged(&notifyLink_);
}

void TprCustomPreviewPanel::Print()
{
    if (IsReportEmpty())
        return;
    if (report_->SetupPrintParams())
        report_->PrintPreparedReport();
}

void TprCustomPreviewPanel::Export()
{
    if (!IsReportEmpty())
        report_->ExportPreparedReport();
}

bool TprCustomPreviewPanel::RunFileDialog(bool save, std::string& fileName)
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.nameFilters = {"Reports (*.pr)", "All files (*)"};
    request.confirmOverwrite = false;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return false;
    const QString name = choice.fileName;
    fileName = name.toStdString();
    // The default extension.
    if (save && QFileInfo(name).suffix().isEmpty())
        fileName += ".pr";
    return true;
}

void TprCustomPreviewPanel::OpenPreparedReportFile()
{
    std::string fileName;
    if (RunFileDialog(false, fileName))
        LoadPreparedReportFromFile(fileName);
}

void TprCustomPreviewPanel::SavePreparedReportFile()
{
    if (IsReportEmpty())
        return;
    std::string fileName;
    if (!RunFileDialog(true, fileName))
        return;
    if (QFileInfo::exists(QString::fromStdString(fileName)) &&
        prMessageBox("File " + fileName + " already exists. Replace it?", prLoadStr(-38), 36) != 6)
        return;
    SavePreparedReportToFile(fileName);
}

void TprCustomPreviewPanel::PriorPage()
{
    const int index = GetActivePageIndex();
    if (index > 0)
        SetActivePageIndex(index - 1);
}

void TprCustomPreviewPanel::NextPage()
{
    const int index = GetActivePageIndex();
    if (index < GetPageCount())
        SetActivePageIndex(index + 1);
}

void TprCustomPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignPreviewBox();
}

} // namespace auxreport
