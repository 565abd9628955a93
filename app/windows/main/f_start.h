#pragma once
// The splash window shown while the program loads. It frees itself when its timer fires.
#include <string>

#include "platform/gui/form.h"

class QLabel;
class QTimer;

namespace app {

class TfStart : public plat::TForm {
    Q_OBJECT
public:
    explicit TfStart(QWidget* parent = nullptr);
    ~TfStart() override;

    void SetStatus(const std::string& text);
    std::string Status() const;

    QLabel* Obraz = nullptr; // the picture above the status line
    QLabel* PNapis = nullptr; // the status line
    QTimer* Czas = nullptr;   // closes the window; enabled once loading is done

    void CzasTimer();
    void FormKeyPress();
    void FormClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace app
