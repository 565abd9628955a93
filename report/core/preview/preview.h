#pragma once
// TfrxPreview: the control that shows a report's prepared pages. It holds the main workspace,
// a thumbnail strip and an outline tree beside it (one of the two at a time, with a splitter),
// and a message panel for saving and loading. The report drives it through the abstract
// preview (bind, lock and unlock, progress while pages are being made, rebuild for drill-down);
// the user through its commands (paging, zoom, find, print, export, open and save, page
// settings, page editing), its keys and the mouse wheel. The preview window is one form that
// holds it; the control keeps that window's buttons, zoom text and status line up to date.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/colors.h"
#include "report/core/model/options.h"
#include "report/core/model/services.h"

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace report {

class TfrxPreviewWorkspace;
class TfrxPreviewForm;
class TfrxReportPage;

using TfrxZoomMode = TfrxPreviewOptions::TfrxZoomMode;

class TfrxPreview : public TfrxCustomPreview {
    Q_OBJECT
    Q_PROPERTY(bool OutlineVisible READ OutlineVisible WRITE SetOutlineVisible)
    Q_PROPERTY(int OutlineWidth READ OutlineWidth WRITE SetOutlineWidth)
    Q_PROPERTY(bool ThumbnailVisible READ ThumbnailVisible WRITE SetThumbnailVisible)

public:
    explicit TfrxPreview(QWidget* parent = nullptr);
    ~TfrxPreview() override;

    // --- the report's side ---
    void InitFromReport() override;
    void LockUpdates() override;
    void UnlockUpdates() override;
    void RebuildReport() override;
    void BeginProgress(QObject* sender, int progressType, int progress) override;
    void StepProgress(QObject* sender, int progressType, int progress) override;
    void EndProgress(QObject* sender, int progressType, int progress) override;
    void PreparingChanged() override;

    // --- commands ---
    void GoToPage(int page);
    void GoFirst() { GoToPage(1); }
    void GoNext() { GoToPage(currentPage_ + 1); }
    void GoPrior() { GoToPage(currentPage_ - 1); }
    void GoLast() { GoToPage(PageTotal()); }
    int PageTotal() const;
    int PageNo() const { return currentPage_; }
    double Zoom() const { return zoom_; }
    // Below 0.25 the zoom is 0.25; the zoom mode becomes zmDefault.
    void SetZoom(double zoom);
    TfrxZoomMode ZoomMode() const { return zoomMode_; }
    void SetZoomMode(TfrxZoomMode mode);
    void PrintPrepared();
    void ExportWith(TfrxCustomExportFilter& filter);
    void SaveWithDialog();
    void SaveToPreparedFile(const std::string& fileName);
    void LoadWithDialog();
    // False for a missing file, or with failIfMissing the file-open error; a damaged file raises.
    // Either way the pages shown stay.
    bool LoadFromPreparedFile(const std::string& fileName, bool failIfMissing = false);
    void ClearPreview();
    void InsertEmptyPage();
    void RemoveCurrentPage();
    void EditPageSettings();
    void EditCurrentPage();
    void DesignSourcePages();
    void FindWithDialog();
    void FindNext();
    void ScrollToOutlinePos(int page, int position);
    void CancelPreparation();
    void CancelIfRunning();
    void CollapseOutline();
    void ExpandOutline();
    void OutlineNodeClick();
    // One wheel notch: scrolls by 20 pixels, or with the zoom key zooms by 0.1 (not below 0.3).
    void MouseWheelScroll(int delta, bool horizontal, bool zoomKey);
    // Zoom, page sizes and rows again, after every change of zoom, pages, size or side pane.
    void UpdateLayout();
    void RebuildOutlineTree();

    // --- state ---
    bool Running() const { return running_; }
    // Pages are being made: the engine runs, or the report's preparation around it goes on (its
    // script compiles, a refresh). The commands on the pages shown wait for its end.
    bool Busy() const;
    bool Locked() const { return locked_; }
    bool Refreshing() const { return refreshing_; }
    bool FindNextAllowed() const { return findNextAllowed_; }
    TfrxPreviewWorkspace* Workspace() const { return workspace_; }
    TfrxPreviewWorkspace* Thumbnails() const { return thumbnails_; }
    QTreeWidget* OutlineTree() const { return outline_; }
    QFrame* MessagePanel() const { return messagePanel_; }
    QLabel* MessageLabel() const { return messageLabel_; }
    QPushButton* CancelButton() const { return cancelB_; }
    QMenu* OutlinePopup() const { return outlinePopup_; }
    bool OutlineVisible() const;
    void SetOutlineVisible(bool v);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool v);
    int OutlineWidth() const;
    void SetOutlineWidth(int w);
    plat::TColor OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(plat::TColor c);
    plat::TColor BackColor() const;
    void SetBackColor(plat::TColor c);
    plat::TColor FrameColor() const;
    void SetFrameColor(plat::TColor c);
    plat::TColor ActiveFrameColor() const;
    void SetActiveFrameColor(plat::TColor c);
    // The preview window holding the control (its buttons and texts follow the control).
    TfrxPreviewForm* PreviewForm() const { return form_; }
    void SetPreviewForm(TfrxPreviewForm* form) { form_ = form; }
    // The status texts of the object under the mouse (link and long hint) for the window.
    void ShowStatusTexts(const std::string& url, const std::string& longHint);

    // --- events ---
    std::function<void(TfrxPreview& sender, int page)> OnPageChanged;
    std::function<void(TfrxPreview& sender)> OnClick;
    std::function<void(TfrxPreview& sender)> OnDblClick;
    std::function<void(TfrxPreview& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)>
        OnMouseDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void NotifyPageChanged();
    void ShowMessage(const std::string& text, bool cancelButton);
    void HideMessage();
    int AvailableWidth(const TfrxPreviewWorkspace& workspace) const;
    bool HasButton(TfrxPreviewOptions::TfrxPreviewButton button) const;
    // The engine is in its last pass (or there is none).
    bool FinalPass() const;
    void AddOutlineLevel(QTreeWidgetItem* parent);
    // Reports an error of a command to the user; the pages stay as they are.
    void ShowError(const std::string& text);

    TfrxPreviewForm* form_ = nullptr;
    QSplitter* splitter_;
    QTreeWidget* outline_;
    QMenu* outlinePopup_;
    TfrxPreviewWorkspace* thumbnails_;
    TfrxPreviewWorkspace* workspace_;
    QFrame* messagePanel_;
    QLabel* messageLabel_;
    QPushButton* cancelB_;
    plat::TColor outlineColor_ = plat::clWindow;
    bool findNextAllowed_ = false;
    bool locked_ = false;
    bool refreshing_ = false;
    bool running_ = false;
    int currentPage_ = 1;
    std::int64_t progressInterval_ = 0;
    double zoom_ = 1.0;
    TfrxZoomMode zoomMode_ = TfrxPreviewOptions::zmDefault;
};

} // namespace report
