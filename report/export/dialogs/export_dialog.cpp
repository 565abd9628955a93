#include "report/export/dialogs/export_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/gui/file_dialog.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/export/resources/export_texts.h"
#include "report/export/util/export_files.h"

namespace report {

QString frxExportText(const char* key)
{
    frxAddExportTexts();
    return QString::fromStdString(frxGetResources().Get(key));
}

TfrxExportDialog::TfrxExportDialog(const char* name, const char* caption, int width, int height)
{
    SetName(name);
    SetBorderStyle(plat::bsDialog);
    SetClientWidth(width);
    SetClientHeight(height);
    SetPosition(plat::poScreenCenter);
    setFont(QFont("Tahoma", 8));
    setLayoutDirection(QApplication::layoutDirection());
    SetCaption(frxExportText(caption).toStdString());
    OnKeyPress = [this](plat::TForm*, char32_t& key) {
        if (key == 27)
            SetModalResult(plat::mrCancel);
    };
}

void TfrxExportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        frxGetResources().Help(this);
        return;
    }
    plat::TForm::keyPressEvent(event);
}

QCheckBox* TfrxExportDialog::AddCheck(QWidget* parent, const char* name, const char* text, int x, int y, int width)
{
    auto* box = new QCheckBox(frxExportText(text), parent);
    box->setObjectName(name);
    box->setGeometry(x, y, width, 17);
    return box;
}

QRadioButton* TfrxExportDialog::AddRadio(QWidget* parent, const char* name, const char* text, int x, int y, int width)
{
    auto* button = new QRadioButton(frxExportText(text), parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, 17);
    return button;
}

QGroupBox* TfrxExportDialog::AddGroup(const char* name, const char* text, int x, int y, int width, int height)
{
    auto* group = new QGroupBox(frxExportText(text), this);
    group->setObjectName(name);
    group->setGeometry(x, y, width, height);
    return group;
}

QLabel* TfrxExportDialog::AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, width, 16);
    return label;
}

QLineEdit* TfrxExportDialog::AddEdit(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

void TfrxExportDialog::AddButtons(int y, const char* okName, const char* cancelName)
{
    okB_ = new QPushButton(frxExportText("1"), this);
    okB_->setObjectName(okName);
    okB_->setGeometry(ClientWidth() - 168, y, 75, 25);
    okB_->setDefault(true);
    connect(okB_, &QPushButton::clicked, this, [this] {
        if (CanClose())
            SetModalResult(plat::mrOk);
    });
    cancelB_ = new QPushButton(frxExportText("2"), this);
    cancelB_->setObjectName(cancelName);
    cancelB_->setGeometry(ClientWidth() - 86, y, 75, 25);
    connect(cancelB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
}

void TfrxExportDialog::FitWrappedLabels()
{
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!label->wordWrap())
            continue;
        const int extra = label->heightForWidth(label->width()) - label->height();
        if (extra <= 0)
            continue;
        label->resize(label->width(), label->height() + extra);
        MakeRoomBelow(label, extra);
    }
}

// The widget has grown by extra pixels at its bottom: its siblings below it move down and each
// container up to the form grows, the form last.
void TfrxExportDialog::MakeRoomBelow(QWidget* grown, int extra)
{
    for (QWidget* widget = grown; widget != this; widget = widget->parentWidget()) {
        QWidget* parent = widget->parentWidget();
        const int oldBottom = widget->y() + widget->height() - extra;
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (sibling != widget && !sibling->isWindow() && sibling->y() >= oldBottom)
                sibling->move(sibling->x(), sibling->y() + extra);
        if (parent == this) {
            SetClientHeight(ClientHeight() + extra);
            return;
        }
        parent->resize(parent->width(), parent->height() + extra);
    }
}

TfrxPageRangeGroup::TfrxPageRangeGroup(QWidget* parent, int x, int y, int width)
{
    GroupPageRange = new QGroupBox(frxExportText("7"), parent);
    GroupPageRange->setObjectName("GroupPageRange");
    GroupPageRange->setGeometry(x, y, width, 112);
    auto radio = [&](const char* name, const char* key, int top) {
        auto* button = new QRadioButton(frxExportText(key), GroupPageRange);
        button->setObjectName(name);
        button->setGeometry(12, top, width - 24, 17);
        return button;
    };
    AllRB = radio("AllRB", "3", 20);
    CurPageRB = radio("CurPageRB", "4", 40);
    PageNumbersRB = radio("PageNumbersRB", "5", 60);
    PageNumbersRB->setGeometry(12, 60, 110, 17);
    AllRB->setChecked(true);
    PageNumbersE = new QLineEdit(GroupPageRange);
    PageNumbersE->setObjectName("PageNumbersE");
    PageNumbersE->setGeometry(124, 58, width - 136, 21);
    PageNumbersE->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9,\\-]*"), PageNumbersE));
    QObject::connect(PageNumbersE, &QLineEdit::textEdited, PageNumbersRB, [this] { PageNumbersRB->setChecked(true); });
    DescrL = new QLabel(frxExportText("9"), GroupPageRange);
    DescrL->setObjectName("DescrL");
    DescrL->setGeometry(12, 84, width - 24, 26);
    DescrL->setWordWrap(true);
}

void TfrxPageRangeGroup::Load(const TfrxCustomExportFilter& filter)
{
    if (!filter.PageNumbers().empty()) {
        PageNumbersRB->setChecked(true);
        PageNumbersE->setText(QString::fromStdString(filter.PageNumbers()));
    }
}

void TfrxPageRangeGroup::Store(TfrxCustomExportFilter& filter) const
{
    filter.SetPageNumbers({});
    filter.SetCurPage(false);
    if (CurPageRB->isChecked())
        filter.SetCurPage(true);
    else if (PageNumbersRB->isChecked())
        filter.SetPageNumbers(PageNumbersE->text().toStdString());
}

namespace {

// "Text file (*.txt)|*.txt" as Qt writes name filters: "Text file (*.txt)".
QString NameFilters(const QString& text)
{
    const QStringList parts = text.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
    return filters.isEmpty() ? text : filters.join(";;");
}

} // namespace

std::optional<std::string> frxAskExportFileName(QWidget* parent, TfrxCustomExportFilter& filter,
                                                const char* filterKey, const char* extensionKey)
{
    const QString extension = frxExportText(extensionKey);
    std::string first = filter.FileName();
    if (first.empty() && !filter.Slave())
        first = frxReportFileTitle(filter.Report(), extension.toStdString());
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = plat::TFileDialogKind::Save;
    request.name = "SaveDialog1";
    request.folder = QString::fromStdString(filter.DefaultPath());
    request.nameFilters = NameFilters(frxExportText(filterKey)).split(";;", Qt::SkipEmptyParts);
    request.defaultSuffix = extension.mid(extension.startsWith('.') ? 1 : 0);
    request.confirmOverwrite = filter.OverwritePrompt();
    request.fileName = QString::fromStdString(first);
    request.where = filter.DefaultPath().empty() ? plat::TDialogFolder::LastUsed : plat::TDialogFolder::AsGiven;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return std::nullopt;
    return choice.fileName.toStdString();
}

bool frxChooseExportFile(QWidget* parent, TfrxCustomExportFilter& filter, const char* filterKey,
                         const char* extensionKey)
{
    if (filter.Slave())
        return true;
    const std::optional<std::string> name = frxAskExportFileName(parent, filter, filterKey, extensionKey);
    if (!name)
        return false;
    filter.SetFileName(*name);
    return true;
}

} // namespace report
