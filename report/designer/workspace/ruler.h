#pragma once
// TfrxRuler: the rulers beside the designer's workspace. A ruler shows the page's units from its
// zero point (Offset) at the workspace's scale, with a pointer line at the mouse position; the
// designer also drags guide lines off it. A ruler aligned left is vertical, any other horizontal.
#include <QObject>
#include <QWidget>

namespace plat {
class TCanvas;
}

namespace report {

class TfrxRuler : public QWidget {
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

    // The drag of a new guide off the ruler carries this type with "left" or "top".
    static constexpr const char* kGuideMimeType = "application/x-vuskan-ruler-guide";

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press and a move of a few pixels start dragging a new guide.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int offset_ = 0;
    double scale_ = 1;
    int start_ = 0;
    TfrxRulerUnits units_ = ruPixels;
    double position_ = 0;
    int size_ = 0;
    TAlign align_ = alTop;
    QPoint pressedAt_{-1, -1};
};

} // namespace report
