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
};

class TvgrColorPaletteForm : public QWidget {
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
    // The colour dialog, replaceable (tests): true with the chosen colour.
    static std::function<bool(plat::TColor& color)> ColorDialogHook;

    // Kind: 0 none, 1 cell, 2 swatch, 3 "Other...", 4 "Transparent".
    int HitTest(const QPoint& p, int& column, int& row) const;
    void ClickAt(const QPoint& p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Choose(plat::TColor color);
    plat::TColor selected_ = kvgrTransparent;
    QPoint hot_{-1, -1};
};

// Opens the palette at a screen point, kept on the screen; it frees itself when it closes.
TvgrColorPaletteForm* vgrShowColorPalette(QWidget* owner, int x, int y, plat::TColor selected, plat::TColor other,
                                          std::function<void(TvgrColorPaletteForm*, plat::TColor)> onSelected,
                                          const std::string& otherString, const std::string& transparentString);

class TvgrBaseButton : public QPushButton {
    Q_OBJECT
public:
    explicit TvgrBaseButton(QWidget* parent = nullptr);
    bool DropDownArrow = false;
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
    TvgrColorPaletteForm* Palette() const { return palette_; }
    void DropDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    plat::TColor selected_ = plat::clBlack;
    QPointer<TvgrColorPaletteForm> palette_;
};

} // namespace auxreport
