#pragma once
// The drop-down choosers of the designer's tool bars: TfrxColorSelector, a palette of 48 colours
// (one table for the whole program, whose last row keeps the custom colours chosen through
// "Other..."), and TfrxLineSelector, the six frame styles. Each lives on a TfrxPopupForm that it
// opens under the control that asked for it; after a choice it fires its change notice and the
// popup goes away.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "platform/graphics/colors.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxPopupForm;

class TfrxCustomSelector : public QWidget {
    Q_OBJECT

public:
    // Called with the selector after a choice.
    std::function<void(TfrxCustomSelector* sender)> OnChange;

    // The Tag of the control that opened the selector (its dynamic property "Tag", 0 when none).
    int Tag() const { return tag_; }
    TfrxPopupForm* Popup() const { return popup_; }
    // Frames the item under the point (pressed: the mouse button is down) at the next paint.
    void HighlightItem(int x, int y, bool pressed);

protected:
    // Makes the popup window without owner, sized to the selector, under the opener's
    // bottom-left corner (2 pixels lower) and shows it.
    TfrxCustomSelector(QWidget* opener, int width, int height);
    // Draws the hover frame of the item under (x, y).
    virtual void DrawHighlight(plat::TCanvas& canvas, int x, int y, bool pressed) {}
    virtual void PaintItems(plat::TCanvas& canvas) = 0;
    // After a choice: repaints, fires the notice and hides the popup (which then frees itself).
    void Chosen();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointer<TfrxPopupForm> popup_;
    int tag_ = 0;
    bool highlighted_ = false;
    int highlightX_ = 0, highlightY_ = 0;
    bool highlightPressed_ = false;
};

// The program's colour palette: 6 rows of 8, row-major. The first place is transparent
// (clNone); the last eight are free places for custom colours, each clBtnFace until used.
constexpr int frxPaletteSize = 48;
std::array<plat::TColor, frxPaletteSize>& frxColorPalette();
// Adds a colour chosen through "Other...": nothing when a place holds it already; else into the
// first place from 38 on that is still free (clBtnFace); when none is, places 40 to 46 take the
// colours of 41 to 47 and the new colour goes into 47.
void frxAddCustomColor(plat::TColor color);

class TfrxColorSelector : public TfrxCustomSelector {
    Q_OBJECT

public:
    explicit TfrxColorSelector(QWidget* opener);
    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor color) { color_ = color; }
    const std::string& BtnCaption() const { return btnCaption_; }

protected:
    void PaintItems(plat::TCanvas& canvas) override;
    void DrawHighlight(plat::TCanvas& canvas, int x, int y, bool pressed) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ChooseOther();
    plat::TColor color_ = plat::clNone;
    std::string btnCaption_ = "Other...";
};

class TfrxLineSelector : public TfrxCustomSelector {
    Q_OBJECT

public:
    explicit TfrxLineSelector(QWidget* opener);
    // The chosen frame style (the order of TfrxFrameStyle: 0 solid ... 5 double).
    int Style() const { return style_; }

protected:
    void PaintItems(plat::TCanvas& canvas) override;
    void DrawHighlight(plat::TCanvas& canvas, int x, int y, bool pressed) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int style_ = 0;
};

} // namespace report
