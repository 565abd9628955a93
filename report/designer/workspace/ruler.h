#pragma once
// TfrxRuler: the rulers beside the designer's workspace. A ruler shows the page's units from its
// zero point (Offset) at the workspace's scale, with a pointer line at the mouse position; the
// designer also drags guide lines off it. A ruler aligned left is vertical, any other horizontal.
//
// The drag of a guide is the designer's own, not the system's drag and drop: pressed on the
// ruler, the mouse stays with it, and every move asks the control under the mouse (the first
// TfrxDragTarget among it and its parents in the window) whether it takes the drag; the release
// drops it there. The cursor shows the ruler's split cursor where the drag is taken and the
// forbidden cursor elsewhere.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace plat {
class TCanvas;
}

namespace report {

// A control that takes drags of the designer's controls. Points are in the control's pixels.
class TfrxDragTarget {
public:
    virtual ~TfrxDragTarget() = default;
    // The drag is over the control at the point: whether the control would take it there.
    virtual bool DragOver(QObject* source, QPoint at) = 0;
    // The drag left the control, or ended elsewhere.
    virtual void DragLeave(QObject* source) = 0;
    // The drag was let go over the control where DragOver had taken it.
    virtual void DragDrop(QObject* source, QPoint at) = 0;
};

class TfrxRuler : public QWidget, public TfrxDragTarget {
    Q_OBJECT

public:
    enum TfrxRulerUnits { ruCM, ruInches, ruPixels, ruChars };
    Q_ENUM(TfrxRulerUnits)
    // Where the ruler sits beside the workspace (alLeft makes it vertical).
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

private:
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(double Scale READ Scale WRITE SetScale)
    Q_PROPERTY(int Start READ Start WRITE SetStart)
    Q_PROPERTY(TfrxRulerUnits Units READ Units WRITE SetUnits)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Size READ Size WRITE SetSize)

public:
    explicit TfrxRuler(QWidget* parent = nullptr);
    ~TfrxRuler() override;

    int Offset() const { return offset_; }
    void SetOffset(int v);
    double Scale() const { return scale_; }
    void SetScale(double v);
    int Start() const { return start_; }
    void SetStart(int v);
    TfrxRulerUnits Units() const { return units_; }
    void SetUnits(TfrxRulerUnits v);
    double Position() const { return position_; }
    void SetPosition(double v);
    int Size() const { return size_; }
    void SetSize(int v);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);
    bool Vertical() const { return align_ == alLeft; }

    // Draws the whole ruler onto the canvas (the control's size).
    void PaintRuler(plat::TCanvas& canvas);

    // A guide being dragged off the ruler (between the first move and the release).
    bool Dragging() const { return dragging_; }
    // The cursor of a drag that is taken: north-south split for a horizontal ruler, west-east
    // split for a vertical one.
    Qt::CursorShape DragCursor() const { return Vertical() ? Qt::SplitHCursor : Qt::SplitVCursor; }

    // A ruler takes only drags that come from the workspace.
    bool DragOver(QObject* source, QPoint at) override;
    void DragLeave(QObject*) override {}
    void DragDrop(QObject*, QPoint) override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press and a move of a few pixels start dragging a new guide; the release drops it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int offset_ = 0;
    double scale_ = 1;
    int start_ = 0;
    TfrxRulerUnits units_ = ruPixels;
    double position_ = 0;
    int size_ = 0;
    TAlign align_ = alTop;
    QPoint pressedAt_{-1, -1};

    // The drag of a guide: the target under the global point is asked whether it takes it.
    void DragTo(const QPoint& global);
    // Ends the drag: dropped on the target under the point when it took the drag, else left.
    void Drop(const QPoint& global);
    bool dragging_ = false;
    bool accepted_ = false;
    QPointer<QWidget> target_;
};

} // namespace report
