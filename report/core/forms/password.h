#pragma once
// TfrxPasswordForm: asks for the password of a protected template. The caller shows it modally
// and reads PasswordE's text when the result is mrOk.
#include "platform/gui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace report {

class TfrxPasswordForm : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxPasswordForm(QWidget* parent = nullptr);

    QLabel* PasswordL() const { return passwordL_; }
    QLineEdit* PasswordE() const { return passwordE_; }
    QLabel* Image1() const { return image1_; }
    QPushButton* OkB() const { return okB_; }
    QPushButton* CancelB() const { return cancelB_; }

private:
    QLabel* passwordL_;
    QLineEdit* passwordE_;
    QLabel* image1_;
    QPushButton* okB_;
    QPushButton* cancelB_;
};

} // namespace report
