#pragma once
// The shared message window: every question and warning of the program goes through it.
#include <array>
#include <string>

#include "platform/gui/form.h"

class QPushButton;
class QTextEdit;
class QFrame;

namespace app {

// Button bits of ShowMessageWindow.
enum MessageButton : unsigned {
    mbPorzuc = 1,    // "&Porzuć", answers 2
    mbZamknij = 2,   // "&Zamknij", answers 3
    mbTak = 4,       // "&Tak", answers 6
    mbNie = 8,       // "&Nie", answers 7
    mbPowtorz = 16,  // "&Powtórz", answers 4
    mbZignoruj = 32, // "Z&ignoruj", answers 5
};

class TfDialog : public plat::TForm {
    Q_OBJECT
public:
    explicit TfDialog(QWidget* parent = nullptr);

    int Show(const std::string& title, const std::string& text, unsigned buttons, bool modal);

    QTextEdit* TXT = nullptr;
    QFrame* TxtPAN = nullptr;
    QPushButton* BitBtn1 = nullptr; // &Tak
    QPushButton* BitBtn2 = nullptr; // &Nie
    QPushButton* BitBtn3 = nullptr; // &Porzuć
    QPushButton* BitBtn4 = nullptr; // &Powtórz
    QPushButton* BitBtn5 = nullptr; // Z&ignoruj
    QPushButton* BitBtn6 = nullptr; // &Zamknij

    // The buttons in their left-to-right order.
    std::array<QPushButton*, 6> ButtonsInOrder() const;
    // The width the button slots divide: the outer width, or the inside with five or six buttons.
    int ButtonAreaWidth() const;
    void BitBtn6Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* MakeButton(const char* name, const char* caption, int result);
    void LayOutButtons();
    int LayoutWidth(int buttonCount) const;
};

// The one message window of the program (made on first use when start-up has not made it).
TfDialog& fDialog();
void CreateMessageWindow(QWidget* parent = nullptr);
void FreeMessageWindow();

// Shows Text under Title with the buttons of the mask. Modal: waits and returns the pressed
// button's value (2 when the window is closed from its frame). Not modal: returns 0 at once.
// Returns 0 without doing anything while a modal message is waiting for its answer.
int ShowMessageWindow(const std::string& title, const std::string& text, unsigned buttons, bool modal);

} // namespace app
