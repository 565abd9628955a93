#include "report/designer/code/watch_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "report/core/forms/form_texts.h"
#include "report/designer/code/evaluate_form.h"
#include "script/fs_script.h"

namespace report {

namespace {

constexpr int kAddWatchImage = 96;
constexpr int kDeleteWatchImage = 97;
constexpr int kEditWatchImage = 98;

void* WatchFlag(bool enabled)
{
    return enabled ? reinterpret_cast<void*>(1) : nullptr;
}

QToolButton* WatchButton(QToolBar* bar, const char* name, const char* hint, int image)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(ResQText(hint));
    button->setAutoRaise(true);
    TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
    if (image < images.Count())
        button->setIcon(QIcon(QPixmap::fromImage(images.Image(image))));
    bar->addWidget(button);
    return button;
}

} // namespace

TfrxWatchForm::TfrxWatchForm(QWidget* parent) : plat::TForm(parent)
{
    SetName("frxWatchForm");
    SetBorderStyle(plat::bsSizeToolWin);
    SetClientWidth(250);
    SetClientHeight(100);
    setFont(QFont("Tahoma", 8));
    SetCaption(ResText("5900"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setIconSize(QSize(16, 16));
    addB_ = WatchButton(toolBar_, "AddB", "5901", kAddWatchImage);
    deleteB_ = WatchButton(toolBar_, "DeleteB", "5902", kDeleteWatchImage);
    editB_ = WatchButton(toolBar_, "EditB", "5903", kEditWatchImage);
    layout->addWidget(toolBar_);
    watchLB_ = new QListWidget(this);
    watchLB_->setObjectName("WatchLB");
    watchLB_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(watchLB_);

    connect(addB_, &QToolButton::clicked, this, &TfrxWatchForm::AddWatch);
    connect(deleteB_, &QToolButton::clicked, this, &TfrxWatchForm::DeleteWatch);
    connect(editB_, &QToolButton::clicked, this, &TfrxWatchForm::EditWatch);
    connect(watchLB_, &QListWidget::itemDoubleClicked, this, &TfrxWatchForm::EditWatch);
    connect(watchLB_, &QListWidget::itemChanged, this, &TfrxWatchForm::ItemChanged);
}

bool TfrxWatchForm::AskExpression(std::string& expression)
{
    if (OnAskExpression)
        return OnAskExpression(expression);
    TfrxEvaluateForm form(this);
    form.SetWatchMode(true);
    form.ExpressionE()->setText(QString::fromStdString(expression));
    if (form.ShowModal() != plat::mrOk)
        return false;
    expression = form.ExpressionE()->text().toStdString();
    return true;
}

void TfrxWatchForm::AddWatch()
{
    std::string expression;
    if (!AskExpression(expression))
        return;
    watches_.AddObject(expression, WatchFlag(true));
    UpdateWatches();
}

void TfrxWatchForm::DeleteWatch()
{
    const int index = watchLB_->currentRow();
    if (index < 0 || index >= watches_.Count())
        return;
    watches_.Delete(index);
    UpdateWatches();
}

void TfrxWatchForm::EditWatch()
{
    const int index = watchLB_->currentRow();
    if (index < 0 || index >= watches_.Count())
        return;
    std::string expression = watches_.Get(index);
    if (!AskExpression(expression))
        return;
    watches_.Put(index, expression);
    UpdateWatches();
}

void TfrxWatchForm::ItemChanged(QListWidgetItem* item)
{
    const int index = watchLB_->row(item);
    if (updating_ || index < 0 || index >= watches_.Count())
        return;
    watches_.SetObjects(index, WatchFlag(item->checkState() == Qt::Checked));
    UpdateWatches();
}

std::string TfrxWatchForm::WatchText(int index)
{
    const std::string expression = watches_.Get(index);
    if (!watches_.Objects(index))
        return expression + ": disabled";
    if (!script_ || !scriptRunning_)
        return expression + ": not accessible";
    return expression + ": " + frxEvaluateText(*script_, expression);
}

void TfrxWatchForm::UpdateWatches()
{
    updating_ = true;
    const int current = watchLB_->currentRow();
    watchLB_->clear();
    for (int i = 0; i < watches_.Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(WatchText(i)), watchLB_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(watches_.Objects(i) ? Qt::Checked : Qt::Unchecked);
    }
    if (current >= 0 && current < watchLB_->count())
        watchLB_->setCurrentRow(current);
    updating_ = false;
}

bool TfrxWatchForm::CloseQuery()
{
    return false;
}

void TfrxWatchForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        frxGetResources().Help(this);
        return;
    }
    plat::TForm::keyPressEvent(event);
}

} // namespace report
