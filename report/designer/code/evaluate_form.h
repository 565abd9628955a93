#pragma once
// TfrxEvaluateForm: evaluates an expression in the running report script and shows its value;
// in watch mode it only takes the expression of a watch (OK and Cancel, no result).
#include <string>

#include "platform/gui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace script {
class TfsScript;
}

namespace report {

// The value of the expression as the debugger shows it: strings in single quotes, "True" or
// "False", "Null", anything else its text form.
std::string frxEvaluateText(script::TfsScript& script, const std::string& expression);

class TfrxEvaluateForm : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxEvaluateForm(QWidget* parent = nullptr);

    script::TfsScript* Script() const { return script_; }
    void SetScript(script::TfsScript* script) { script_ = script; }
    bool WatchMode() const { return watchMode_; }
    void SetWatchMode(bool watchMode) { watchMode_ = watchMode; }

    QLabel* ExpressionL() const { return expressionL_; }
    QLineEdit* ExpressionE() const { return expressionE_; }
    QLabel* ResultL() const { return resultL_; }
    QPlainTextEdit* ResultM() const { return resultM_; }
    QPushButton* OkB() const { return okB_; }
    QPushButton* CancelB() const { return cancelB_; }

    // Evaluates the expression text into the result memo and selects the expression again.
    void EvaluateExpression();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    script::TfsScript* script_ = nullptr;
    bool watchMode_ = false;
    QLabel* expressionL_;
    QLineEdit* expressionE_;
    QLabel* resultL_;
    QPlainTextEdit* resultM_;
    QPushButton* okB_;
    QPushButton* cancelB_;
};

} // namespace report
