#pragma once
// The band caption strips beside the design surface: the strip along the left edge lists the
// horizontal bands of the active page at their heights, the strip along the top the vertical
// bands at their widths. A cell shows the band's caption, its kind's picture and a menu area;
// it lights up under the mouse with a hint beside it, selects its band on a press, opens the
// band's menu from the menu area and resizes the band when an edge is dragged. Also the hint
// window of the strips and the object-links button of the design surface.
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "auxreport/core/generation/band.h"
#include "platform/graphics/types.h"

class QLabel;
class QMenu;

namespace auxreport {

class TprCustomDesignerPanel;

// The popup beside a band's cell: the kind's picture and the band's caption in bold.
class TprBandHintForm : public QWidget {
    Q_OBJECT
public:
    explicit TprBandHintForm(QWidget* owner);
    // rect: the band's cell in screen coordinates; horizontal: the strip of horizontal bands
    // (the hint goes right of rect), else below it.
    void ShowHint(const QRect& rect, const TprBand* band, bool horizontal);
    void HideHint();
    // Where the hint goes on a screen, for a hint of that size.
    static QPoint HintPosition(const QRect& rect, const QSize& size, bool horizontal, const QRect& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPixmap glyph_;
};

class TprBandCaptions : public QWidget {
    Q_OBJECT
public:
    // Hit kinds.
    enum { hkNone, hkBody, hkTop, hkBottom, hkLeft, hkRight, hkMenu };

    TprBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent);
    ~TprBandCaptions() override;

    // The larger of 22 and 6 plus the height of "W" in Arial 8.
    static int GetStripSize();
    TprCustomDesignerPanel* GetDesignerPanel() const { return panel_; }
    // The band's rectangle in the design box's visible coordinates.
    plat::TRect GetBandRect(const TprBand* band) const;
    // The bands this strip shows, in the page's order.
    std::vector<TprBand*> ShownBands() const;

    virtual void GetHitInfo(int x, int y, int& kind, TprBand*& band) const = 0;
    virtual void PopupBandMenu();
    virtual int GetLinkKind() const = 0;
    virtual void GetHintRect(QRect& rect, bool& horizontal) const = 0;
    virtual bool Horizontal() const = 0;

    TprBand* HighlightedBand() const { return highlighted_; }
    void SetHighlightedBand(TprBand* band);
    TprBand* PopupBand() const { return popupBand_; }
    TprBand* DragBand() const { return dragBand_; }
    int DragMode() const { return dragMode_; }
    QMenu* BandMenu() const { return menu_; }
    TprBandHintForm* HintForm() const { return hint_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The band's rectangle with the dragged edge moved to (x, y).
    plat::TRect DraggedRect(int x, int y) const;
    // Shows the drag outline on the design box (nothing shown when the drag is not an edge).
    void DrawDragFrame(int x, int y);
    void UpdateCursor(int kind);
    void ToggleSelected(TprBand* band);
    // The menu's place on the screen.
    virtual QPoint MenuPoint(const TprBand* band) const = 0;
    // Paints one cell: the fill, edges and menu triangle, picture and caption.
    void PaintCells(QPainter& painter);
    virtual void PaintCell(QPainter& painter, const TprBand* band, const plat::TRect& r) = 0;

    QPointer<TprBand> dragBand_;
    int dragMode_ = hkNone;
    QPoint last_, down_;

private:
    TprCustomDesignerPanel* panel_;
    QPointer<TprBand> highlighted_;
    QPointer<TprBand> popupBand_;
    int cursorKind_ = -1;
    QMenu* menu_;
    TprBandHintForm* hint_;
};

// The strip of horizontal bands along the left edge of the design box.
class TprHorBandCaptions : public TprBandCaptions {
    Q_OBJECT
public:
    TprHorBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent);
    void GetHitInfo(int x, int y, int& kind, TprBand*& band) const override;
    int GetLinkKind() const override { return 3; }
    void GetHintRect(QRect& rect, bool& horizontal) const override;
    bool Horizontal() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QPoint MenuPoint(const TprBand* band) const override;
    void PaintCell(QPainter& painter, const TprBand* band, const plat::TRect& r) override;
};

// The strip of vertical bands along the top edge of the design box.
class TprVerBandCaptions : public TprBandCaptions {
    Q_OBJECT
public:
    TprVerBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent);
    void GetHitInfo(int x, int y, int& kind, TprBand*& band) const override;
    int GetLinkKind() const override { return 2; }
    void GetHintRect(QRect& rect, bool& horizontal) const override;
    bool Horizontal() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QPoint MenuPoint(const TprBand* band) const override;
    void PaintCell(QPainter& painter, const TprBand* band, const plat::TRect& r) override;
};

// The small square button at the top-left corner of the report object under the mouse.
class TprObjectLinksButton : public QPushButton {
    Q_OBJECT
public:
    explicit TprObjectLinksButton(QWidget* parent);
    bool Hot() const { return hot_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hot_ = false;
};

} // namespace auxreport
