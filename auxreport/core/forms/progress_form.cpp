#include "auxreport/core/forms/progress_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "auxreport/core/util/mlres.h"
#include "auxreport/core/util/ui_texts.h"

namespace auxreport {

TprProgressForm::TprProgressForm(QWidget* parent) : plat::TForm(parent)
{
    SetName("prProgressForm");
    SetClientWidth(411);
    SetClientHeight(78);
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetPosition(plat::poScreenCenter);

    description_ = new QLabel(this);
    description_->setObjectName("STDesc");
    description_->setGeometry(8, 8, 393, 33);
    QFont bold = description_->font();
    bold.setBold(true);
    description_->setFont(bold);
    description_->setWordWrap(true);

    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    bar_->setGeometry(8, 45, 313, 25);
    bar_->setTextVisible(false);

    cancelButton_ = new QPushButton("&Cancel", this);
    cancelButton_->setObjectName("bCancel");
    cancelButton_->setGeometry(328, 45, 75, 25);
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { bCancelClick(); });

    auto* texts = new TprMLRes(&Component());
    texts->AddLink(cancelButton_, "Caption", 114);
    texts->ApplyTexts();

    // Closing the window (the window system's close request) asks to stop as Cancel does; the
    // window goes with the run.
    OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        bCancelClick();
        canClose = false;
    };
}

void TprProgressForm::Start(const std::string& caption, int max)
{
    SetCaption(caption.empty() ? prLoadStr(-53) : caption);
    barShown_ = max >= 1;
    bar_->setVisible(barShown_);
    if (barShown_) {
        bar_->setRange(1, max);
        bar_->setValue(1);
    }
    description_->clear();
    // Over a modal window (a modal designer or preview that started the run) the progress window
    // is that window's own, or its Cancel and its close would be out of reach.
    KeepOverModalWindow();
    Show();
}

void TprProgressForm::Step(const std::string& description, int delta)
{
    description_->setText(QString::fromStdString(description));
    if (barShown_)
        bar_->setValue(std::min(bar_->maximum(), bar_->value() + (delta == 0 ? 1 : delta)));
    QCoreApplication::processEvents();
    if (cancel_)
        throw EActionCanceled(prLoadStr(-54));
}

void TprProgressForm::bCancelClick()
{
    cancel_ = true;
}

} // namespace auxreport
