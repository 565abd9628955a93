#pragma once
// The shared message window: the window of the program's message service
// (app/core/message_service.h), through which every question and warning goes.
#include <array>
#include <string>
#include <vector>

#include "app/core/message_service.h"
#include "platform/gui/form.h"

class QPushButton;
class QTextEdit;
class QFrame;

namespace app {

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
    // The width the button slots divide: the width the window is laid out to.
    int ButtonAreaWidth() const;
    void BitBtn6Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* MakeButton(const char* name, const char* caption, int result);
    std::vector<QPushButton*> VisibleButtons() const;
    // Sizes the window for its buttons, then places them.
    void LayOutButtons();
    // Places the text and the buttons in the window as it is laid out now.
    void PlaceButtons();
};

// The one message window of the program (made on first use when start-up has not made it).
TfDialog& fDialog();
void CreateMessageWindow(QWidget* parent = nullptr);
void FreeMessageWindow();

} // namespace app
