#pragma once
// Small controls of the tool bars and editor forms: the font combo box, the push button that
// drops a small form down under itself, and the colour button with its palette of twenty
// colours, an "Other..." entry (the colour dialog) and a "Transparent" entry.
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"
#include "platform/gui/form.h"

namespace plat {
class TCanvas;
}

namespace auxreport {

constexpr plat::TColor kvgrTransparent = static_cast<plat::TColor>(0x1FFFFFFF);
constexpr plat::TColor kvgrValuesDiffer = static_cast<plat::TColor>(0x20000000);

class TvgrFontComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TvgrFontComboBox(QWidget* parent = nullptr);
    int ListFontSize = 12;
    bool FixedOnly = false;
    // Fills the list with the installed font families (fixed-pitch ones only with FixedOnly).
    void FillFonts();
    // Selects the font name (none for an empty one). A name the list does not hold, such as a
    // name the font map stands for ("Arial", "Courier New"), is added in its sorted place, with
    // FixedOnly only when the font it gives is of fixed pitch.
    void SelectFontName(const QString& name);

private:
    void SetItemFace(int index);
};

class TvgrBaseButton;

// A form dropped down under a button (TvgrBaseButton::DropDown): a pop-up without a caption bar
// that closes, and frees itself, on a click outside it or on Esc without shift keys. Button() is
// the button that dropped it down (nullptr for one shown otherwise); closing or freeing the form
// clears the button's reference.
class TvgrDropDownForm : public plat::TForm {
    Q_OBJECT
public:
    explicit TvgrDropDownForm(QWidget* owner = nullptr);
    ~TvgrDropDownForm() override;
    TvgrBaseButton* Button() const { return button_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TvgrBaseButton;
    void Unlink();
    QPointer<TvgrBaseButton> button_;
};

// The kind of form a button drops down: makes one for its owner.
using TvgrDropDownFormClass = TvgrDropDownForm* (*)(QWidget* owner);

// Where a form of the size goes under an anchor rectangle (screen coordinates): at the anchor's
// bottom-left corner; left by its own width when its right edge would pass the work area's
// right; above the anchor (its top minus the form's height) when it would pass the bottom.
QPoint vgrDropDownPosition(const QRect& anchor, const QSize& size, const QRect& workArea);
// The desktop work area of the screen at a point (the primary screen's when none is there).
QRect vgrWorkArea(const QPoint& at);

class TvgrColorPaletteForm : public TvgrDropDownForm {
    Q_OBJECT
public:
    explicit TvgrColorPaletteForm(QWidget* owner);
    // Cell (column, row) of the grid; row 4 holds system colours.
    static plat::TColor PaletteColor(int column, int row);
    void SetSelectedColor(plat::TColor color);
    plat::TColor SelectedColor() const { return selected_; }
    plat::TColor OtherColor = plat::clWhite;
    std::string OtherString = "Other...";
    std::string TransparentString = "Transparent";
    // Called with the chosen colour as RGB (transparent as 0x1FFFFFFF).
    std::function<void(TvgrColorPaletteForm*, plat::TColor)> OnSelected;

    // Kind: 0 none, 1 cell, 2 swatch, 3 "Other...", 4 "Transparent".
    int HitTest(const QPoint& p, int& column, int& row) const;
    void ClickAt(const QPoint& p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Choose(plat::TColor color);
    bool AskOtherColor(plat::TColor& color);
    plat::TColor selected_ = kvgrTransparent;
    QPoint hot_{-1, -1};
};

// Opens the palette at a screen point, kept in the work area; it frees itself when it closes.
TvgrColorPaletteForm* vgrShowColorPalette(QWidget* owner, int x, int y, plat::TColor selected, plat::TColor other,
                                          std::function<void(TvgrColorPaletteForm*, plat::TColor)> onSelected,
                                          const std::string& otherString, const std::string& transparentString);

// A push button that can drop a form down under itself. While the form is open the button stays
// down and DropDownForm() holds it. It paints itself: a raised push-button frame, or with Flat
// (QPushButton's flat) a frame only while the mouse is over it (hot) or it is down; the focus
// rectangle; the drop-down arrow with its separator; then PaintContent in what is left.
class TvgrBaseButton : public QPushButton {
    Q_OBJECT
public:
    explicit TvgrBaseButton(QWidget* parent = nullptr);
    ~TvgrBaseButton() override;
    bool DropDownArrow = false;
    // The mouse is over the button.
    bool Hot() const { return hot_; }
    TvgrDropDownForm* DropDownForm() const { return dropDownForm_; }
    // Drops a form of GetDropDownFormClass down under the button (nothing when there is no
    // class); an open one is closed first.
    virtual void DropDown();

protected:
    virtual TvgrDropDownFormClass GetDropDownFormClass() const { return nullptr; }
    virtual bool ShowFocusRect() const { return true; }
    // Frame, focus rectangle and arrow, then PaintContent with the rectangle left inside them.
    virtual void PaintButton(plat::TCanvas& canvas, bool disabled, bool pressed, bool focused, bool hot);
    // The button's own content (nothing here).
    virtual void PaintContent(plat::TCanvas& canvas, bool disabled, const plat::TRect& rect, bool pressed,
                              bool focused, bool hot);
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TvgrDropDownForm;
    void SetHot(bool hot);
    QPointer<TvgrDropDownForm> dropDownForm_;
    bool hot_ = false;
};

class TvgrColorButton : public TvgrBaseButton {
    Q_OBJECT
public:
    explicit TvgrColorButton(QWidget* parent = nullptr);
    plat::TColor SelectedColor() const { return selected_; }
    void SetSelectedColor(plat::TColor color);
    plat::TColor OtherColor = plat::clWhite;
    std::string OtherString = "Other...";
    std::string TransparentString = "Transparent";
    std::function<void(TvgrColorButton*, plat::TColor)> OnColorSelected;
    // The palette dropped down under the button (nullptr when closed).
    TvgrColorPaletteForm* Palette() const;
    // Drops the palette down with the button's colours and captions.
    void DropDown() override;

protected:
    TvgrDropDownFormClass GetDropDownFormClass() const override;
    // The selected colour as a swatch with a sunken frame (nothing for transparent or differing
    // values).
    void PaintContent(plat::TCanvas& canvas, bool disabled, const plat::TRect& rect, bool pressed, bool focused,
                      bool hot) override;

private:
    plat::TColor selected_ = plat::clBlack;
};

} // namespace auxreport
