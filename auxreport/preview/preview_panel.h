#pragma once
// The preview of the banded report: prepared pages laid out at a zoom in a scroll box, painted
// with their objects, searched for a text, and, when the report allows it, edited (objects
// selected, moved, resized, inserted, deleted, copied and pasted; pages added, deleted and
// given other paper).
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/selection.h"


namespace auxreport {

class TprReport;
class TprEndPage;
class TprPreviewPanel;
class TprCustomPreviewObjectsPropsForm;

// The find state the drawing of text objects reads: Mode 0 no find, 1 results shown,
// 2 searching (occurrences are recorded in Found).
using TprPreviewFindInfo = TprDrawFindInfo;

// The layout record of one prepared page.
struct TprPreviewPage {
    plat::TRect PageRect; // in view space
    // Scales (ZoomX, ZoomY) and the panel's find state, handed to each object's drawing.
    TprDrawInfo DrawInfo;
    double ScaleX() const { return DrawInfo.ZoomX; }
    double ScaleY() const { return DrawInfo.ZoomY; }
};

// A prepared page's size in screen pixels and its printable right and bottom edges.
int prEndPagePixelWidth(const TprEndPage& page);
int prEndPagePixelHeight(const TprEndPage& page);
int prEndPagePrintableRight(const TprEndPage& page);
int prEndPagePrintableBottom(const TprEndPage& page);

class TprPreviewBox : public TprCustomPreviewBox {
    Q_OBJECT
public:
    enum TprPreviewBoxState { pbsNone, pbsSelectRect, pbsResize, pbsMove, pbsInsertObject };

    explicit TprPreviewBox(TprPreviewPanel* panel);
    TprPreviewPanel* Panel() const;

    struct THit {
        int Handle = 0;
        int Kind = 0; // 1 inside, 2 on a resize handle
        TprPreviewPage* PreviewPage = nullptr;
        TprEndPage* Page = nullptr;
        TprExObjRecVersion* Object = nullptr;
    };
    THit HitTest(int x, int y) const;

    // Paints the part of the view in the region (client coordinates) with the painter.
    void PaintRegion(QPainter& painter, const QRegion& region);

    TprExObjRecVersion* HighlightedObject = nullptr;
    TprEndPage* HighlightedPage = nullptr;
    TprPreviewBoxState State = pbsNone;

    // The changes of one command collect the client rectangles to repaint.
    void BeginUpdateRegion();
    void AddToUpdateRegion(const plat::TRect& clientRect);
    void EndUpdateRegion();
    // Repaints a client rectangle with the handles around it.
    void InvalidateClientRect(const plat::TRect& clientRect);
    const TprSelectionDrawObject& SelectionDrawer() const { return selectionDrawer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void HandleKey(QKeyEvent* event);
    void PaintPage(QPainter& painter, const QRegion& region, const plat::TRect& updateRect, int index);
    void UpdateHighlight(const THit& hit, bool highlight);
    void EditMouseDown(QMouseEvent* event, const THit& hit);
    void EditMouseMove(QMouseEvent* event);
    void EditMouseUp(QMouseEvent* event);
    // The feedback of the gesture at a point (drawn as an overlay) and its area.
    void SetFeedback(const QPoint& point, bool show);
    QRegion FeedbackRegion() const;
    void PaintFeedback(QPainter& painter) const;
    void ComputeStick(const QPoint& point, int handle);
    plat::TRect ResizedRect(const QPoint& point) const;
    bool StickActive(Qt::KeyboardModifiers modifiers) const;

    TprSelectionDrawObject selectionDrawer_;
    QRegion updateRegion_;
    int updateDepth_ = 0;

    THit pressHit_;
    bool notMoved_ = true;
    QPoint lastPoint_, startPoint_, rawStartPoint_, dragPoint_;
    int stickDX_ = 0, stickDY_ = 0;
    bool ignoreNextMouseDown_ = false;
    bool viewDragging_ = false;
    bool feedbackShown_ = false;
};

class TprPreviewPanel : public TprCustomPreviewPanel {
    Q_OBJECT
    Q_PROPERTY(bool UseGrid READ UseGrid WRITE SetUseGrid)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
    Q_PROPERTY(int GridSize READ GridSize WRITE SetGridSize)
    Q_PROPERTY(auxreport::TprSelectionEnums::TprStuckMode StuckMode MEMBER StuckMode)
    Q_PROPERTY(auxreport::TprSelectionEnums::TprPreviewStuckOptionsSet StuckOptions MEMBER StuckOptions)
    Q_PROPERTY(int StuckOffs MEMBER StuckOffs)
    Q_PROPERTY(TprScaleMode ScaleMode READ ScaleMode WRITE SetScaleMode)
    Q_PROPERTY(int PagesPerWidth READ PagesPerWidth WRITE SetPagesPerWidth)
    Q_PROPERTY(int PagesPerHeight READ PagesPerHeight WRITE SetPagesPerHeight)
    Q_PROPERTY(int ScalePercent READ ScalePercent WRITE SetScalePercent)
    Q_PROPERTY(int OpacityObjectsPropsForm READ OpacityObjectsPropsForm WRITE SetOpacityObjectsPropsForm)
    Q_PROPERTY(bool PopupInsertObjectMenu MEMBER PopupInsertObjectMenu)
    Q_PROPERTY(bool PopupMainMenu MEMBER PopupMainMenu)
public:
    enum TprScaleMode : uint8_t { smPageWidth, smOnePagePercent, smPages };
    Q_ENUM(TprScaleMode)

    explicit TprPreviewPanel(QWidget* parent = nullptr);
    ~TprPreviewPanel() override;

    TprReport* Report() const;
    TprPreviewBox* Box() const { return box_; }

    // ---- Published settings ----
    bool UseGrid() const { return useGrid_; }
    void SetUseGrid(bool value) { useGrid_ = value; }
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool value);
    int GridSize() const { return gridSize_; }
    void SetGridSize(int value);
    const QPixmap& GridBitmap() const { return gridBitmap_; }
    TprStuckMode StuckMode = TprSelectionEnums::prsmCtrlButton;
    TprPreviewStuckOptionsSet StuckOptions = TprSelectionEnums::prpsoStuckOver;
    int StuckOffs = 10;
    int OpacityObjectsPropsForm() const;
    void SetOpacityObjectsPropsForm(int value);
    bool PopupInsertObjectMenu = true;
    bool PopupMainMenu = false;

    // ---- Layout and zoom ----
    TprScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(TprScaleMode value);
    int PagesPerWidth() const { return pagesPerWidth_; }
    void SetPagesPerWidth(int value);
    int PagesPerHeight() const { return pagesPerHeight_; }
    void SetPagesPerHeight(int value);
    void SetPagesLayout(int pagesPerHeight, int pagesPerWidth);
    int ScalePercent() const;
    void SetScalePercent(int value);
    int ScaleNum() const { return scaleNum_; }
    int ScaleDen() const { return scaleDen_; }
    int MaxPageWidth() const { return maxPageWidth_; }
    int MaxPageHeight() const { return maxPageHeight_; }
    int ScrollWidth() const { return scrollWidth_; }
    int ScrollHeight() const { return scrollHeight_; }
    void ArrangePages();
    void ResetLayout();
    int PreviewPageCount() const { return static_cast<int>(previewPages_.size()); }
    // The pages laid out that the report still has (it may have changed without telling).
    int LaidOutCount() const { return std::min(PreviewPageCount(), EndPageCount()); }
    TprPreviewPage* PreviewPage(int index) const { return previewPages_.at(static_cast<size_t>(index)).get(); }
    TprPreviewPage* GetPreviewPage(const TprEndPage* page) const;
    // The page whose object list holds the version (both nil when none).
    bool FindObjectPage(const TprExObjRecVersion* object, TprEndPage*& page, TprPreviewPage*& record) const;
    plat::TRect GetPageClientRect(const TprPreviewPage& record) const;
    plat::TRect GetObjectClientRect(const TprExObjRecVersion* object) const;
    plat::TRect ObjectClientRect(const TprExObjRecVersion* object, const TprPreviewPage& record) const;
    int EndPageCount() const;
    TprEndPage* EndPage(int index) const;

    // ---- Navigation ----
    int GetActivePageIndex() const override;
    void SetActivePageIndex(int index) override;
    int GetPageCount() const override;
    void ShowPage(TprEndPage* page);
    TprEndPage* ShownPage() const { return shownPage_; }
    TprEndPage* CurrentPage() const { return currentPage_; }
    void SetCurrentPage(TprEndPage* page);

    void UpdatePreview() override;
    void LoadPreparedReportFromFile(const std::string& fileName) override;
    void SavePreparedReportToFile(const std::string& fileName) override;
    void PopupMenuOpening(QMenu* menu) override;
    void PopupMenuClick(int tag);
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section) override;
    bool ShowOptionsDialog() override;

    // ---- Find ----
    TprPreviewFindInfo& FindInfo() { return findInfo_; }
    const TprPreviewFindInfo& FindInfo() const { return findInfo_; }
    int FoundIndex() const { return foundIndex_; }
    bool SearchText();
    // What the find dialog does with its text, match-case option and direction.
    void Find(const std::string& text, bool caseSensitive, bool down = true);
    void FindNext();
    void FindPrior();
    void CancelFind();
    void ShowFindDialog();
    void SetStatusBar(QStatusBar* bar, QLabel* findPanel) { statusBar_ = bar, findPanel_ = findPanel; }
    void SetProgressBar(QProgressBar* bar) { progressBar_ = bar; }
    QProgressBar* GetProgressBar() const { return progressBar_; }

    // ---- Edit mode ----
    bool IsEditMode() const;
    const std::vector<TprExObjRecVersion*>& Selection() const { return selection_; }
    int GetSelCount() const { return static_cast<int>(selection_.size()); }
    TprExObjRecVersion* GetSelected(int index) const { return selection_.at(static_cast<size_t>(index)); }
    bool IsSelected(const TprExObjRecVersion* object) const;
    void AddToSelection(TprExObjRecVersion* object);
    void SelectOnly(TprExObjRecVersion* object);
    void AddSelection(TprExObjRecVersion* object);
    void Deselect(TprExObjRecVersion* object);
    void ClearSelection();
    void ClearSelectionSilently();
    plat::TRect GetSelectionBounds() const;
    void DoSelectionChanged();
    void RepaintSelection();
    void ApplyObjectsProps();

    // The object class inserted by the next click ("TprMemoObj" ...), kept only when its
    // version class is registered; empty for none.
    void SetInsertObjectClass(const std::string& className);
    const std::string& InsertObjectClass() const { return insertObjectClass_; }

    bool CanCopy() const;
    bool CanCut() const { return CanCopy(); }
    bool CanDelete() const { return CanCopy(); }
    bool CanBringToFront() const { return CanCopy(); }
    bool CanSendToBack() const { return CanCopy(); }
    bool CanPaste() const;
    bool CanInsertPage() const { return IsEditMode(); }
    bool CanDeletePage() const { return IsEditMode() && currentPage_; }
    bool CanEditPageParams() const { return CanDeletePage(); }

    // The two basic changes; false when refused (the object would leave every page, or its
    // own page, or get a negative size).
    bool MoveObject(TprExObjRecVersion* object, int dx, int dy);
    bool ResizeObjectBy(TprExObjRecVersion* object, int dTop, int dRight, int dBottom, int dLeft);
    // A new object of the class on the page whose client rectangle holds the client rectangle.
    TprExObjRecVersion* InsertObject(const std::string& objClassName, const plat::TRect& clientRect);

    void CopySelection();
    void CutSelection();
    void PasteFromClipboard();
    void DeleteSelection();
    void BringToFront();
    void SendToBack();
    TprEndPage* InsertPage(int afterIndex);
    void NewPage();
    void DeletePageAt(int index);
    void DeleteCurrentPage();
    bool EditPageParams(int index);
    bool EditCurrentPageParams();

    // ---- Alignment, nudge and size ----
    bool AlignActionAllowed(int code) const;
    void AlignSelection(int code);
    void NudgeSelection(int dx, int dy);
    void SizeSelection(int dw, int dh);
    // What: 0 left, 1 right, 2 top, 3 bottom, 4 width, 5 height; value in page pixels.
    void SetSelectionBounds(int what, int value);

    // ---- Tool window ----
    TprCustomPreviewObjectsPropsForm* ObjectsPropsForm() const { return objectsPropsForm_; }
    void ShowObjectsPropsForm(bool visible);
    bool IsObjectsPropsFormVisible() const;

    // ---- Events (Sender is the panel) ----
    std::function<void(TprPreviewPanel*, int selCount)> OnSelectionChanged;
    std::function<void(TprPreviewPanel*, TprExObjRecVersion*)> OnObjectResized;
    std::function<void(TprPreviewPanel*, TprExObjRecVersion*)> OnObjectDrag;
    std::function<void(TprPreviewPanel*)> OnApplyObjectsProps;
    std::function<void(TprPreviewPanel*, const plat::TRect&)> OnWhileObjectDrag;
    std::function<void(TprPreviewPanel*, const plat::TRect&)> OnWhileObjectResize;
    std::function<void(TprPreviewPanel*, TprPreviewUserData*, int x, int y, Qt::KeyboardModifiers)> OnMouseDown;
    std::function<void(TprPreviewPanel*, TprPreviewUserData*, int x, int y)> OnDblClick;
    // cursor: leave it unset for no choice.
    std::function<void(TprPreviewPanel*, TprPreviewUserData*, int x, int y, std::optional<QCursor>& cursor,
                       bool& highlightObject)>
        OnMouseMove;
    std::function<void(TprPreviewPanel*)> OnScalePercentChanged;
    std::function<void(TprPreviewPanel*, TprEndPage*)> OnPageInserted;
    std::function<void(TprPreviewPanel*, TprEndPage*)> OnPageDeleted; // the page is already freed
    std::function<void(TprPreviewPanel*, TprEndPage*)> OnPageParamsChanged;
    std::function<void(TprPreviewPanel*)> OnShowPageChanged;

    // Replaceable dialogs (tests): the find dialog's text, match case and direction; the
    // page-parameters dialog; the options dialog.
    std::function<bool(std::string& text, bool& caseSensitive)> FindDialogHook;
    std::function<bool(TprEndPage& page)> PageParamsDialogHook;

private:
    void UpdateMaxPageSize();
    void ScrollToFound();
    void ClampFoundIndex();
    void FireShowPageChanged(TprEndPage* old);
    void PageRemoved(TprEndPage* page);
    TprPreviewBox* box_;
    std::vector<std::unique_ptr<TprPreviewPage>> previewPages_;
    TprScaleMode scaleMode_ = smPageWidth;
    int pagesPerWidth_ = 2, pagesPerHeight_ = 1;
    int scaleNum_ = 100, scaleDen_ = 100;
    int maxPageWidth_ = 0, maxPageHeight_ = 0;
    int scrollWidth_ = 0, scrollHeight_ = 0;
    bool useGrid_ = false, showGrid_ = false;
    int gridSize_ = 8;
    QPixmap gridBitmap_;
    int opacity_ = 100;
    TprEndPage* shownPage_ = nullptr;
    TprEndPage* currentPage_ = nullptr;
    TprPreviewFindInfo findInfo_;
    int foundIndex_ = -1;
    // Bumped by every rebuild of the view; a search in progress stops when it changes.
    int generation_ = 0;
    bool arranging_ = false;
    QPointer<QStatusBar> statusBar_;
    QPointer<QLabel> findPanel_;
    QPointer<QProgressBar> progressBar_;
    std::vector<TprExObjRecVersion*> selection_;
    std::string insertObjectClass_;
    TprCustomPreviewObjectsPropsForm* objectsPropsForm_ = nullptr; // child tool window
    friend class TprPreviewBox;
};

} // namespace auxreport
