#include "auxreport/preview/find_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "auxreport/preview/dialog_buttons.h"

namespace auxreport {

TprPreviewFindForm::TprPreviewFindForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprPreviewFindForm");
    setWindowTitle("Find");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Find what:"));
    text_ = new QLineEdit;
    text_->setObjectName("EDText");
    text_->setMinimumWidth(220);
    row->addWidget(text_);
    layout->addLayout(row);
    auto* options = new QHBoxLayout;
    matchCase_ = new QCheckBox("Match case");
    matchCase_->setObjectName("CBMatchCase");
    options->addWidget(matchCase_);
    auto* direction = new QGroupBox("Direction");
    auto* directionLayout = new QHBoxLayout(direction);
    auto* up = new QRadioButton("Up");
    up->setObjectName("RBUp");
    down_ = new QRadioButton("Down");
    down_->setObjectName("RBDown");
    down_->setChecked(true);
    directionLayout->addWidget(up);
    directionLayout->addWidget(down_);
    options->addWidget(direction);
    layout->addLayout(options);
    prAddOkCancelButtons(this, layout, "Find next", "Cancel");
    // A dialog of its content's size in the middle of the screen.
    resize(sizeHint());
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
}

bool TprPreviewFindForm::Execute(std::string& text, bool& caseSensitive, bool& down)
{
    text_->setText(QString::fromStdString(text));
    matchCase_->setChecked(caseSensitive);
    if (ShowModal() != plat::mrOk || text_->text().isEmpty())
        return false;
    text = text_->text().toStdString();
    caseSensitive = matchCase_->isChecked();
    down = down_->isChecked();
    return true;
}

} // namespace auxreport
