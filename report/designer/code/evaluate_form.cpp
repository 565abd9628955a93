#include "report/designer/code/evaluate_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "report/core/forms/form_texts.h"
#include "script/fs_script.h"

namespace report {

std::string frxEvaluateText(script::TfsScript& script, const std::string& expression)
{
    const plat::Variant value = script.Evaluate(expression);
    switch (value.VarType() & plat::varTypeMask) {
    case plat::varNull:
        return "Null";
    case plat::varBoolean:
        return value.AsBoolean() ? "True" : "False";
    case plat::varString:
    case plat::varOleStr:
        return "'" + value.AsString() + "'";
    default:
        return plat::VarToStr(value);
    }
}

TfrxEvaluateForm::TfrxEvaluateForm(QWidget* parent) : plat::TForm(parent)
{
    SetName("frxEvaluateForm");
    SetBorderStyle(plat::bsDialog);
    SetClientWidth(330);
    SetClientHeight(200);
    SetPosition(plat::poScreenCenter);
    setFont(QFont("Tahoma", 8));
    setLayoutDirection(QApplication::layoutDirection());
    SetCaption(ResText("5500"));

    expressionL_ = new QLabel(ResQText("5501"), this);
    expressionL_->setObjectName("ExpressionL");
    expressionL_->setGeometry(8, 8, 314, 16);
    expressionE_ = new QLineEdit(this);
    expressionE_->setObjectName("ExpressionE");
    expressionE_->setGeometry(8, 26, 314, 21);
    expressionE_->installEventFilter(this);

    resultL_ = new QLabel(ResQText("5502"), this);
    resultL_->setObjectName("ResultL");
    resultL_->setGeometry(8, 56, 314, 16);
    resultM_ = new QPlainTextEdit(this);
    resultM_->setObjectName("ResultM");
    resultM_->setGeometry(8, 74, 314, 118);
    resultM_->setReadOnly(true);

    okB_ = new QPushButton(ResQText("1"), this);
    okB_->setObjectName("OkB");
    okB_->setGeometry(166, 56, 75, 25);
    connect(okB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    cancelB_ = new QPushButton(ResQText("2"), this);
    cancelB_->setObjectName("CancelB");
    cancelB_->setGeometry(247, 56, 75, 25);
    connect(cancelB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    setTabOrder(expressionE_, resultM_);
    expressionE_->setFocus();
}

void TfrxEvaluateForm::EvaluateExpression()
{
    resultM_->setPlainText(
        script_ ? QString::fromStdString(frxEvaluateText(*script_, expressionE_->text().toStdString()))
                : QString());
    expressionE_->selectAll();
}

void TfrxEvaluateForm::showEvent(QShowEvent* event)
{
    okB_->setVisible(watchMode_);
    cancelB_->setVisible(watchMode_);
    okB_->setDefault(watchMode_);
    resultL_->setVisible(!watchMode_);
    resultM_->setVisible(!watchMode_);
    if (watchMode_)
        SetClientHeight(okB_->y() + okB_->height() + 4);
    resultM_->clear();
    expressionE_->selectAll();
    expressionE_->setFocus();
    plat::TForm::showEvent(event);
}

void TfrxEvaluateForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(plat::mrCancel);
        Close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        frxGetResources().Help(this);
        return;
    }
    plat::TForm::keyPressEvent(event);
}

bool TfrxEvaluateForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == expressionE_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watchMode_)
                SetModalResult(plat::mrOk);
            else
                EvaluateExpression();
            return true;
        }
    }
    return plat::TForm::eventFilter(watched, event);
}

} // namespace report
