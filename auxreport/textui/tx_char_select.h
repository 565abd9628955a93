#pragma once
// The picker of one OEM character code (0 to 255): a drop-down form with the character grid and
// the code in hexadecimal and decimal, and the button that drops it down and shows the chosen
// character.
#include <functional>

#include "auxreport/preview/vgr_buttons.h"

class QLineEdit;
class QPushButton;

namespace auxreport {

class TprTxCharGrid;

class TprOemCharSelectForm : public TvgrDropDownForm {
    Q_OBJECT
public:
    explicit TprOemCharSelectForm(QWidget* owner = nullptr);

    int GetSelectedCode() const;
    void SetSelectedCode(int code);
    // Fired by OK (and a double click in the grid) before the form closes.
    std::function<void(TprOemCharSelectForm*)> OnCharSelected;

    TprTxCharGrid* Grid() const { return grid_; }
    QLineEdit* CodeHex() const { return edCodeHex_; }
    QLineEdit* CodeDec() const { return edCodeDec_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void GridClick();
    void edCodeDecChange();
    void edCodeHexChange();
    void bOkClick();
    // Shows the code in the boxes and the grid, each control's reaction suspended meanwhile.
    void ShowCode(int code, bool grid, bool hex, bool dec);

    TprTxCharGrid* grid_;
    QLineEdit* edCodeHex_;
    QLineEdit* edCodeDec_;
    bool syncing_ = false;
};

class TprOemCharSelectButton : public TvgrBaseButton {
    Q_OBJECT
public:
    explicit TprOemCharSelectButton(QWidget* parent = nullptr);

    unsigned char SelectedChar() const { return selectedChar_; }
    // Assigns the character (HasChar) and repaints unless it was assigned already.
    void SetSelectedChar(unsigned char value);
    bool HasChar() const { return hasChar_; }
    void SetHasChar(bool value);
    // Code 0 is drawn as nothing.
    bool ZeroIsEmpty() const { return zeroIsEmpty_; }
    void SetZeroIsEmpty(bool value);

    TprOemCharSelectForm* SelectForm() const;
    // Drops the picker down on the button's character; its choice becomes the button's.
    void DropDown() override;

protected:
    TvgrDropDownFormClass GetDropDownFormClass() const override;
    // The character in the OEM font, one pixel right and down while pressed.
    void PaintContent(plat::TCanvas& canvas, bool disabled, const plat::TRect& rect, bool pressed, bool focused,
                      bool hot) override;

private:
    unsigned char selectedChar_ = 0;
    bool hasChar_ = false;
    bool zeroIsEmpty_ = false;
};

} // namespace auxreport
