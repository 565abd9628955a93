#include "report/core/preview/preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/graphics/theme_icons.h"
#include "platform/gui/application.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/exceptions.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/page_settings_form.h"
#include "report/core/preview/preview_edit.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/preview/search_dialog.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"

namespace report {

namespace {

// Room the layout leaves beside the pages (the frame and the gaps).
constexpr int kLayoutMargin = 26;
constexpr double kMinZoom = 0.25;
constexpr double kMinWheelZoom = 0.3;
// Pages shown as they arrive while the report is prepared.
constexpr int kPagesShownWhileRunning = 50;

int ScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::string Text(const char* key)
{
    return frxGetResources().Get(key);
}

// What the register's summaries window says when a print is to be edited without a designer.
constexpr const char* kNoDesignerText = "Edycja wydruku jest niedostępna: projektant wydruków nie jest zainstalowany.";

} // namespace

TfrxPreview::TfrxPreview(QWidget* parent) : TfrxCustomPreview(parent)
{
    setObjectName("frxPreview");
    resize(100, 100);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter");
    splitter_->setHandleWidth(4);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);

    outline_ = new QTreeWidget(splitter_);
    outline_->setObjectName("OutlineTree");
    outline_->setHeaderHidden(true);
    outline_->setColumnCount(1);
    outline_->setContextMenuPolicy(Qt::CustomContextMenu);
    outline_->hide();
    connect(outline_, &QTreeWidget::itemClicked, this, [this] { OutlineNodeClick(); });

    outlinePopup_ = new QMenu(this);
    outlinePopup_->setObjectName("OutlinePopup");
    auto addItem = [&](int textId, const char* icon, void (TfrxPreview::*command)()) {
        QAction* action = outlinePopup_->addAction(plat::ThemeIcon({icon}), QString::fromStdString(frxGetResText(textId)));
        connect(action, &QAction::triggered, this, command);
    };
    addItem(601, "list-remove", &TfrxPreview::CollapseOutline);
    addItem(600, "list-add", &TfrxPreview::ExpandOutline);
    connect(outline_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { outlinePopup_->popup(outline_->viewport()->mapToGlobal(at)); });

    thumbnails_ = new TfrxPreviewWorkspace(this, splitter_);
    thumbnails_->setObjectName("Thumbnails");
    thumbnails_->SetIsThumbnail(true);
    thumbnails_->SetZoom(0.1);
    thumbnails_->hide();

    workspace_ = new TfrxPreviewWorkspace(this, splitter_);
    workspace_->setObjectName("Workspace");
    splitter_->setStretchFactor(2, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { UpdateLayout(); });

    messagePanel_ = new QFrame(this);
    messagePanel_->setObjectName("MessagePanel");
    messagePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    messagePanel_->setAutoFillBackground(true);
    messagePanel_->resize(0, 0);
    messagePanel_->hide();
    messageLabel_ = new QLabel(messagePanel_);
    messageLabel_->setObjectName("MessageLabel");
    messageLabel_->setGeometry(4, 20, 255, 20);
    messageLabel_->setAlignment(Qt::AlignCenter);
    cancelB_ = new QPushButton(QString::fromStdString(Text("clCancel")), messagePanel_);
    cancelB_->setObjectName("CancelB");
    cancelB_->setGeometry(92, 44, 75, 25);
    cancelB_->hide();
    connect(cancelB_, &QPushButton::clicked, this, [this] { CancelPreparation(); });
}

TfrxPreview::~TfrxPreview()
{
    if (TfrxReport* report = Report(); report && report->Preview() == this)
        report->SetPreview(nullptr);
}

// --- the report's side ------------------------------------------------------------------------------

void TfrxPreview::InitFromReport()
{
    workspace_->SetPreviewPages(PreviewPages());
    thumbnails_->SetPreviewPages(PreviewPages());
    workspace_->Search().Found = false;
    workspace_->Search().LastMatched = -1;
    workspace_->SetSearchPage(0);
    findNextAllowed_ = false;
    if (TfrxReport* report = Report()) {
        TfrxPreviewOptions& options = *report->PreviewOptions();
        SetOutlineWidth(options.OutlineWidth());
        SetOutlineVisible(options.OutlineVisible());
        SetThumbnailVisible(options.ThumbnailVisible());
        zoomMode_ = options.ZoomMode();
        zoom_ = options.Zoom();
    }
    UpdateLayout();
    RebuildOutlineTree();
    GoFirst();
}

void TfrxPreview::LockUpdates()
{
    locked_ = true;
    workspace_->SetLocked(true);
    thumbnails_->SetLocked(true);
}

void TfrxPreview::UnlockUpdates()
{
    HideMessage();
    locked_ = false;
    workspace_->SetLocked(false);
    thumbnails_->SetLocked(false);
    UpdateLayout();
    workspace_->Repaint();
    thumbnails_->Repaint();
}

void TfrxPreview::RebuildReport()
{
    TfrxReport* report = Report();
    if (!report)
        return;
    const int offsetX = workspace_->OffsetX(), offsetY = workspace_->OffsetY();
    const int page = currentPage_;
    LockUpdates();
    refreshing_ = true;
    {
        const auto done = qScopeGuard([&] {
            refreshing_ = false;
            workspace_->SetOffsets(offsetX, offsetY);
            workspace_->SetLocked(false);
            workspace_->Repaint();
            thumbnails_->Repaint();
        });
        report->BuildPreparedReport(true);
        locked_ = false;
        thumbnails_->SetLocked(false);
        currentPage_ = PageTotal() >= page ? page : 1;
        UpdateLayout();
        RebuildOutlineTree();
    }
    if (PageTotal() < page)
        GoToPage(1);
}

void TfrxPreview::BeginProgress(QObject*, int, int)
{
    if (refreshing_)
        return;
    ClearPreview();
    if (TfrxReport* report = Report())
        report->DrillState().Clear();
    running_ = true;
    if (form_)
        form_->UpdateControls();
}

void TfrxPreview::StepProgress(QObject*, int, int index)
{
    if (refreshing_) {
        NotifyPageChanged();
        return;
    }
    const bool finalPass = FinalPass();
    // The page before the new one is finished: shown now, no longer as a blank sheet.
    if (PreviewPages())
        workspace_->RepaintPage(PreviewPages()->CurPage() - 1);
    if (finalPass && index < kPagesShownWhileRunning && PreviewPages()) {
        int width = 0, height = 0;
        PreviewPages()->GetPageSize(index, width, height);
        workspace_->AddPageSize(width, height);
        workspace_->LayoutPages(AvailableWidth(*workspace_));
    }
    if (index == 0) {
        GoToPage(1);
        if (finalPass)
            UpdateLayout();
        if (form_)
            form_->SetCancelCaption(Text("clCancel"));
        progressInterval_ = plat::GetTickCount();
    } else if (index == 1) {
        const std::int64_t elapsed = plat::GetTickCount() - progressInterval_;
        progressInterval_ = elapsed < 5 ? 50 : elapsed < 10 ? 20 : 5;
        GoToPage(1);
        if (finalPass)
            UpdateLayout();
    } else if (progressInterval_ > 0 && index % progressInterval_ == 0) {
        NotifyPageChanged();
        if (finalPass)
            workspace_->UpdateScrollRanges();
    }
    plat::Application().ProcessMessages();
}

void TfrxPreview::EndProgress(QObject*, int, int)
{
    if (refreshing_)
        return;
    running_ = false;
    NotifyPageChanged();
    workspace_->UpdateScrollRanges();
    thumbnails_->UpdateScrollRanges();
    UpdateLayout();
    RebuildOutlineTree();
    if (form_) {
        form_->SetCancelCaption(Text("clClose"));
        form_->ShowProgressText({}, true);
        form_->UpdateControls();
    }
}

void TfrxPreview::PreparingChanged()
{
    if (form_)
        form_->UpdateControls();
}

bool TfrxPreview::Busy() const
{
    const TfrxReport* report = Report();
    return running_ || (report && report->Preparing());
}

// --- layout -----------------------------------------------------------------------------------------

int TfrxPreview::AvailableWidth(const TfrxPreviewWorkspace& workspace) const
{
    return workspace.width() - ScrollBarWidth() - kLayoutMargin;
}

void TfrxPreview::UpdateLayout()
{
    if (locked_ || PageTotal() == 0)
        return;
    findNextAllowed_ = false;
    workspace_->DropSearchCache();
    int width = 0, height = 0;
    PreviewPages()->GetPageSize(currentPage_ - 1, width, height);
    if (height == 0 || width == 0)
        return;
    if (zoomMode_ == TfrxPreviewOptions::zmWholePage) {
        const QSize client = size();
        if (client.height() > 0 && client.width() > 0 &&
            static_cast<double>(height) / client.height() >= static_cast<double>(width) / client.width())
            zoom_ = (workspace_->height() - kLayoutMargin) / static_cast<double>(height);
        else
            zoom_ = (workspace_->width() - ScrollBarWidth() - kLayoutMargin) / static_cast<double>(width);
    } else if (zoomMode_ == TfrxPreviewOptions::zmPageWidth) {
        zoom_ = (workspace_->width() - ScrollBarWidth() - kLayoutMargin) / static_cast<double>(width);
    }
    // A window too small for a page still shows it, at the smallest zoom.
    if (zoom_ <= 0)
        zoom_ = kMinZoom;

    // The current page keeps its place in the view (a new zoom shows the same part of it).
    const double pagePart = workspace_->PagePart(currentPage_);
    workspace_->SetZoom(zoom_);
    thumbnails_->SetZoom(0.1);
    workspace_->ClearPages();
    thumbnails_->ClearPages();
    for (int i = 0; i < PageTotal(); ++i) {
        PreviewPages()->GetPageSize(i, width, height);
        workspace_->AddPageSize(width, height);
        if (!running_)
            thumbnails_->AddPageSize(width, height);
    }
    workspace_->LayoutPages(AvailableWidth(*workspace_));
    if (!running_)
        thumbnails_->LayoutPages(AvailableWidth(*thumbnails_));
    workspace_->UpdateScrollRanges();
    thumbnails_->UpdateScrollRanges();
    workspace_->SetHorzPosition(workspace_->HorzPosition());
    workspace_->ScrollToPagePart(currentPage_, pagePart);
    if (zoomMode_ == TfrxPreviewOptions::zmWholePage)
        ScrollToOutlinePos(currentPage_, 0);
    if (!refreshing_) {
        workspace_->Repaint();
        thumbnails_->Repaint();
    }
    if (form_)
        form_->UpdateZoomText();
}

// --- commands -----------------------------------------------------------------------------------------

int TfrxPreview::PageTotal() const
{
    return PreviewPages() ? PreviewPages()->GetCount() : 0;
}

void TfrxPreview::GoToPage(int page)
{
    page = std::min(std::max(page, 1), PageTotal());
    const bool changed = page != currentPage_;
    currentPage_ = page;
    workspace_->SetCurrentPage(page);
    thumbnails_->SetCurrentPage(page);
    if (changed) {
        workspace_->Repaint(true);
        thumbnails_->Repaint(true);
    }
    workspace_->ScrollToPage(page);
    thumbnails_->ScrollToPage(page);
    NotifyPageChanged();
}

void TfrxPreview::SetZoom(double zoom)
{
    zoom_ = std::max(zoom, kMinZoom);
    zoomMode_ = TfrxPreviewOptions::zmDefault;
    UpdateLayout();
}

void TfrxPreview::SetZoomMode(TfrxZoomMode mode)
{
    zoomMode_ = mode;
    UpdateLayout();
}

void TfrxPreview::PrintPrepared()
{
    if (Busy() || !PreviewPages())
        return;
    PreviewPages()->SetCurPreviewPage(currentPage_);
    const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
    PreviewPages()->Print();
}

void TfrxPreview::ExportWith(TfrxCustomExportFilter& filter)
{
    if (Busy() || !PreviewPages())
        return;
    PreviewPages()->SetCurPreviewPage(currentPage_);
    const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
    PreviewPages()->Export(filter);
}

namespace {

// The file name to open or save that the preview asks the user for ("" when cancelled).
std::string AskFileName(QWidget* parent, bool save)
{
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.nameFilters = {QString::fromStdString(frxGetResources().Get("clZP3files") + " (*.zp3)")};
    request.confirmOverwrite = false;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    return choice.chosen ? choice.fileName.toStdString() : std::string();
}

} // namespace

void TfrxPreview::SaveWithDialog()
{
    if (Busy())
        return;
    std::string name = AskFileName(this, true);
    if (name.empty())
        return;
    workspace_->Repaint();
    const QFileInfo info(QString::fromStdString(name));
    name = (info.path() + "/" + info.completeBaseName() + ".zp3").toStdString();
    try {
        SaveToPreparedFile(name);
    } catch (const plat::Exception& e) {
        ShowError(e.Message());
    }
}

void TfrxPreview::SaveToPreparedFile(const std::string& fileName)
{
    if (Busy() || !PreviewPages())
        return;
    LockUpdates();
    ShowMessage(Text("clSaving"), false);
    const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
    PreviewPages()->SaveToFile(fileName);
}

void TfrxPreview::LoadWithDialog()
{
    if (Busy())
        return;
    const std::string name = AskFileName(this, false);
    if (name.empty())
        return;
    workspace_->Repaint();
    try {
        // A file that is not there is named, as one that cannot be read.
        LoadFromPreparedFile(name, true);
    } catch (const plat::Exception& e) {
        ShowError(e.Message());
    }
}

bool TfrxPreview::LoadFromPreparedFile(const std::string& fileName, bool failIfMissing)
{
    if (Busy() || !PreviewPages())
        return false;
    LockUpdates();
    ShowMessage(Text("clLoading"), false);
    // The store reads the file aside: a damaged one leaves the pages shown as they were.
    const auto restore = qScopeGuard([this] {
        GoToPage(1);
        RebuildOutlineTree();
        UnlockUpdates();
    });
    return PreviewPages()->LoadFromFile(fileName, failIfMissing);
}

void TfrxPreview::ClearPreview()
{
    if (running_ || !PreviewPages())
        return;
    LockUpdates();
    {
        const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
        PreviewPages()->Clear();
    }
    workspace_->ClearPages();
    thumbnails_->ClearPages();
    RebuildOutlineTree();
    GoToPage(1);
    workspace_->SetHScrollRange(0);
    workspace_->SetVScrollRange(0);
    if (thumbnails_->isVisible()) {
        thumbnails_->SetHScrollRange(0);
        thumbnails_->SetVScrollRange(0);
    }
}

void TfrxPreview::InsertEmptyPage()
{
    if (Busy() || !PreviewPages())
        return;
    PreviewPages()->AddEmptyPage(currentPage_ - 1);
    UpdateLayout();
    GoToPage(currentPage_);
}

void TfrxPreview::RemoveCurrentPage()
{
    if (Busy() || !PreviewPages() || PageTotal() == 0)
        return;
    PreviewPages()->DeletePage(currentPage_ - 1);
    if (currentPage_ >= PageTotal())
        GoToPage(currentPage_ - 1);
    UpdateLayout();
    NotifyPageChanged();
}

void TfrxPreview::EditPageSettings()
{
    if (Busy() || !PreviewPages())
        return;
    const std::shared_ptr<TfrxReportPage> page = PreviewPages()->GetPage(currentPage_ - 1);
    if (!page)
        return;
    TfrxPageSettingsForm dialog(page.get(), Report());
    if (frxShowPreviewDialog(dialog) != plat::mrOk)
        return;
    if (dialog.ApplyToAll()) {
        if (TfrxReport* report = Report()) {
            for (int i = 0; i < report->GetPageCount(); ++i)
                if (auto* templatePage = qobject_cast<TfrxReportPage*>(report->GetPage(i)))
                    frxCopyPageGeometry(*page, *templatePage);
            report->BuildPreparedReport(true);
        }
        return;
    }
    LockUpdates();
    const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
    PreviewPages()->ModifyPage(currentPage_ - 1, page.get());
}

namespace {

// Says that pages cannot be edited here; false when there is no designer.
bool DesignerInstalled()
{
    if (frxDesignerClass())
        return true;
    frxMessageBox(kNoDesignerText, plat::Application().Title(), MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

void TfrxPreview::EditCurrentPage()
{
    if (Busy() || !PreviewPages() || !DesignerInstalled())
        return;
    const std::shared_ptr<TfrxReportPage> source = PreviewPages()->GetPage(currentPage_ - 1);
    if (!source)
        return;
    try {
        std::unique_ptr<TfrxReport> edited = frxMakeEditCopy(*source);
        if (!edited->DesignPreparedPage())
            return;
        auto* page = qobject_cast<TfrxReportPage*>(edited->GetPage(0));
        if (!page)
            return;
        LockUpdates();
        const auto unlock = qScopeGuard([this] { UnlockUpdates(); });
        PreviewPages()->ModifyPage(currentPage_ - 1, page);
    } catch (const plat::Exception& e) {
        // The page stays as it was; the user learns why the edit was not taken.
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void TfrxPreview::DesignSourcePages()
{
    TfrxReport* report = Report();
    if (!report || Busy() || !PreviewPages() || !DesignerInstalled())
        return;
    frxDesignSourcePages(*report, *PreviewPages());
    // The pages are shown again from the edited template.
    LockUpdates();
    UnlockUpdates();
}

void TfrxPreview::FindWithDialog()
{
    TfrxSearchDialog dialog;
    const auto allowNext = qScopeGuard([this] { findNextAllowed_ = true; });
    if (frxShowPreviewDialog(dialog) != plat::mrOk)
        return;
    TfrxSearchState& search = workspace_->Search();
    search.Text = dialog.TextE->text();
    search.CaseSensitive = dialog.CaseCB->isChecked();
    workspace_->SetSearchPage(dialog.TopCB->isChecked() ? 0 : std::max(currentPage_ - 1, 0));
    search.LastMatched = -1;
    workspace_->FindNextText();
}

void TfrxPreview::FindNext()
{
    if (findNextAllowed_)
        workspace_->FindNextText();
}

void TfrxPreview::ScrollToOutlinePos(int page, int position)
{
    page = std::max(std::min(page, PageTotal()), 1);
    workspace_->ScrollToPosition(page, position);
}

void TfrxPreview::CancelPreparation()
{
    if (TfrxReport* report = Report())
        report->SetTerminated(true);
}

void TfrxPreview::CancelIfRunning()
{
    if (running_)
        CancelPreparation();
}

void TfrxPreview::CollapseOutline()
{
    outline_->collapseAll();
    workspace_->setFocus();
}

void TfrxPreview::ExpandOutline()
{
    outline_->expandAll();
    if (outline_->topLevelItemCount() > 0)
        outline_->scrollToItem(outline_->topLevelItem(0));
    workspace_->setFocus();
}

namespace {
// The outline node carries its page (0-based) and position.
constexpr int kPageRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;
} // namespace

void TfrxPreview::OutlineNodeClick()
{
    QTreeWidgetItem* node = outline_->currentItem();
    if (!node)
        return;
    ScrollToOutlinePos(node->data(0, kPageRole).toInt() + 1, node->data(0, kTopRole).toInt());
    setFocus();
}

void TfrxPreview::RebuildOutlineTree()
{
    outline_->setUpdatesEnabled(false);
    outline_->clear();
    if (PreviewPages() && PreviewPages()->Outline()) {
        TfrxCustomOutline& outline = *PreviewPages()->Outline();
        outline.LevelRoot();
        AddOutlineLevel(nullptr);
        if (TfrxReport* report = Report(); report && report->PreviewOptions()->OutlineExpand())
            outline_->expandAll();
        if (outline_->topLevelItemCount() > 0)
            outline_->scrollToItem(outline_->topLevelItem(0));
    }
    outline_->setUpdatesEnabled(true);
}

void TfrxPreview::AddOutlineLevel(QTreeWidgetItem* parent)
{
    TfrxCustomOutline& outline = *PreviewPages()->Outline();
    const int count = outline.GetCount();
    for (int i = 0; i < count; ++i) {
        std::string text;
        int page = 0, top = 0;
        outline.ReadItem(i, text, page, top);
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(outline_);
        node->setText(0, QString::fromStdString(text));
        node->setData(0, kPageRole, page);
        node->setData(0, kTopRole, top);
        outline.LevelToChild(i);
        AddOutlineLevel(node);
        outline.LevelUp();
    }
}

void TfrxPreview::MouseWheelScroll(int delta, bool horizontal, bool zoomKey)
{
    if (delta == 0)
        return;
    const int step = delta > 0 ? 1 : -1;
    if (zoomKey) {
        SetZoom(std::max(zoom_ + step / 10.0, kMinWheelZoom));
        return;
    }
    if (horizontal)
        workspace_->SetHorzPosition(workspace_->HorzPosition() - step * 20);
    else
        workspace_->SetVertPosition(workspace_->VertPosition() - step * 20);
}

// --- side panes and colours -------------------------------------------------------------------------------

bool TfrxPreview::OutlineVisible() const
{
    return !outline_->isHidden();
}

void TfrxPreview::SetOutlineVisible(bool v)
{
    const bool changed = v != OutlineVisible();
    outline_->setVisible(v);
    if (v)
        thumbnails_->hide();
    if (form_)
        form_->SetSideButtons(OutlineVisible(), ThumbnailVisible());
    if (changed)
        UpdateLayout();
}

bool TfrxPreview::ThumbnailVisible() const
{
    return !thumbnails_->isHidden();
}

void TfrxPreview::SetThumbnailVisible(bool v)
{
    const bool changed = v != ThumbnailVisible();
    thumbnails_->setVisible(v);
    if (v) {
        outline_->hide();
        thumbnails_->SetHorzPosition(thumbnails_->HorzPosition());
        thumbnails_->SetVertPosition(thumbnails_->VertPosition());
    }
    if (form_)
        form_->SetSideButtons(OutlineVisible(), ThumbnailVisible());
    if (changed)
        UpdateLayout();
}

int TfrxPreview::OutlineWidth() const
{
    return outline_->width();
}

void TfrxPreview::SetOutlineWidth(int w)
{
    QList<int> sizes = splitter_->sizes();
    const int total = std::max(splitter_->width(), w + 100);
    splitter_->setSizes({w, w, total - w});
    outline_->resize(w, outline_->height());
    thumbnails_->resize(w, thumbnails_->height());
}

void TfrxPreview::SetOutlineColor(plat::TColor c)
{
    outlineColor_ = c;
    QPalette colours = outline_->palette();
    colours.setColor(QPalette::Base, plat::ToQColor(c));
    outline_->setPalette(colours);
}

plat::TColor TfrxPreview::BackColor() const { return workspace_->BackColor(); }
void TfrxPreview::SetBackColor(plat::TColor c) { workspace_->SetBackColor(c); }
plat::TColor TfrxPreview::FrameColor() const { return workspace_->FrameColor(); }
void TfrxPreview::SetFrameColor(plat::TColor c) { workspace_->SetFrameColor(c); }
plat::TColor TfrxPreview::ActiveFrameColor() const { return workspace_->ActiveFrameColor(); }
void TfrxPreview::SetActiveFrameColor(plat::TColor c) { workspace_->SetActiveFrameColor(c); }

// --- helpers ------------------------------------------------------------------------------------------------

void TfrxPreview::NotifyPageChanged()
{
    if (OnPageChanged)
        OnPageChanged(*this, currentPage_);
}

void TfrxPreview::ShowStatusTexts(const std::string& url, const std::string& longHint)
{
    if (!form_)
        return;
    form_->ShowProgressText(url, false);
    form_->ShowProgressText(longHint, true);
}

void TfrxPreview::ShowMessage(const std::string& text, bool cancelButton)
{
    messageLabel_->setText(QString::fromStdString(text));
    cancelB_->setVisible(cancelButton);
    messagePanel_->resize(264, cancelButton ? 78 : 64);
    messagePanel_->move((width() - messagePanel_->width()) / 2, (height() - messagePanel_->height()) / 3);
    messagePanel_->show();
    messagePanel_->raise();
    messagePanel_->repaint();
}

void TfrxPreview::HideMessage()
{
    messagePanel_->hide();
    cancelB_->hide();
}

void TfrxPreview::ShowError(const std::string& text)
{
    frxShowErrorMessage(text);
}

bool TfrxPreview::HasButton(TfrxPreviewOptions::TfrxPreviewButton button) const
{
    TfrxReport* report = Report();
    return report && report->PreviewOptions()->Buttons().testFlag(button);
}

bool TfrxPreview::FinalPass() const
{
    TfrxCustomEngine* engine = PreviewPages() ? PreviewPages()->Engine() : nullptr;
    return !engine || engine->FinalPass();
}

// --- keys, wheel, size --------------------------------------------------------------------------------------

void TfrxPreview::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: workspace_->SetVertPosition(workspace_->VertPosition() - 8); break;
    case Qt::Key_Down: workspace_->SetVertPosition(workspace_->VertPosition() + 8); break;
    case Qt::Key_Left: workspace_->SetHorzPosition(workspace_->HorzPosition() - 8); break;
    case Qt::Key_Right: workspace_->SetHorzPosition(workspace_->HorzPosition() + 8); break;
    case Qt::Key_PageUp:
        ctrl ? GoToPage(currentPage_ - 1) : workspace_->SetVertPosition(workspace_->VertPosition() - 300);
        break;
    case Qt::Key_PageDown:
        ctrl ? GoToPage(currentPage_ + 1) : workspace_->SetVertPosition(workspace_->VertPosition() + 300);
        break;
    case Qt::Key_Home: GoFirst(); break;
    case Qt::Key_End: GoLast(); break;
    case Qt::Key_F3:
        if (HasButton(TfrxPreviewOptions::pbFind))
            FindNext();
        break;
    case Qt::Key_P:
        if (ctrl && HasButton(TfrxPreviewOptions::pbPrint))
            PrintPrepared();
        break;
    case Qt::Key_S:
        if (ctrl && HasButton(TfrxPreviewOptions::pbSave))
            SaveWithDialog();
        break;
    case Qt::Key_F:
        if (ctrl && HasButton(TfrxPreviewOptions::pbFind))
            FindWithDialog();
        break;
    case Qt::Key_O:
        if (ctrl && HasButton(TfrxPreviewOptions::pbLoad))
            LoadWithDialog();
        break;
    default: TfrxCustomPreview::keyPressEvent(event); return;
    }
    event->accept();
}

void TfrxPreview::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.y() == 0 && delta.x() != 0;
    MouseWheelScroll(horizontal ? delta.x() : delta.y(), horizontal, event->modifiers() & Qt::ControlModifier);
    event->accept();
}

void TfrxPreview::resizeEvent(QResizeEvent* event)
{
    TfrxCustomPreview::resizeEvent(event);
    if (PreviewPages())
        UpdateLayout();
}

} // namespace report
