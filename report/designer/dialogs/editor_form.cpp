#include "report/designer/dialogs/editor_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/numbers.h"
#include "report/designer/dialogs/form_position.h"

namespace report {

namespace {

constexpr double kPixelsPerMM = 96 / 25.4;
constexpr double kCharPixelsPerMM = 3.77953;
constexpr double kCharCellWidth = 9.6;
constexpr double kCharCellHeight = 17;

} // namespace

double frxMillimetresToUnits(int units, double mm, bool horizontal)
{
    switch (units) {
    case 1:
        return mm / 25.4;
    case 2:
        return mm * kPixelsPerMM;
    case 3:
        return std::round(mm * kCharPixelsPerMM / (horizontal ? kCharCellWidth : kCharCellHeight));
    default:
        return mm / 10;
    }
}

double frxUnitsToMillimetres(int units, double value, bool horizontal)
{
    switch (units) {
    case 1:
        return value * 25.4;
    case 2:
        return value / kPixelsPerMM;
    case 3:
        return std::round(value) * (horizontal ? kCharCellWidth : kCharCellHeight) / kCharPixelsPerMM;
    default:
        return value * 10;
    }
}

TfrxEditorForm::TfrxEditorForm(TfrxCustomDesigner* designer) : plat::TForm(designer), designer_(designer)
{
    setWindowFlag(Qt::Dialog);
}

void TfrxEditorForm::Setup(const char* name, int captionId, plat::TFormBorderStyle border)
{
    SetName(name);
    SetBorderStyle(border);
    SetPosition(plat::poScreenCenter);
    SetCaption(frxGetResText(captionId));
}

QHBoxLayout* TfrxEditorForm::OkCancelRow(QPushButton*& ok, QPushButton*& cancel, bool okCloses)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton(frxDesignerText(1), this);
    ok->setObjectName("OkB");
    ok->setDefault(true);
    cancel = new QPushButton(frxDesignerText(2), this);
    cancel->setObjectName("CancelB");
    row->addWidget(ok);
    row->addWidget(cancel);
    if (okCloses)
        connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    return row;
}

void TfrxEditorForm::BindExpressionButton(TfrxComboEdit* edit)
{
    edit->OnButtonClick = [this](TfrxComboEdit& sender) {
        if (!designer_)
            return;
        const std::string result = designer_->EditExpressionText(sender.currentText().toStdString());
        if (!result.empty())
            sender.setEditText(QString::fromStdString(result));
    };
}

bool TfrxEditorForm::HandleCloseKeys(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
        SetModalResult(plat::mrOk);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        SetModalResult(plat::mrCancel);
        return true;
    }
    return false;
}

TfrxReport* TfrxEditorForm::Report() const
{
    return designer_ ? designer_->Report() : nullptr;
}

bool TfrxEditorForm::Execute()
{
    FormShow();
    RestorePlace();
    const int result = ShowModal();
    SavePlace();
    FormHide(result);
    return result == plat::mrOk;
}

void TfrxEditorForm::RestorePlace()
{
    if (!placeSection_.empty())
        frxRestoreFormPosition(*this, Report(), placeSection_);
}

void TfrxEditorForm::SavePlace()
{
    if (!placeSection_.empty())
        frxSaveFormPosition(*this, Report(), placeSection_);
}

bool frxCheckNumberBoxes(std::initializer_list<TfrxNumberBox> boxes)
{
    for (const TfrxNumberBox& number : boxes) {
        if (!number.Box)
            continue;
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(number.Box))
            text = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(number.Box))
            text = combo->currentText();
        if (number.Blank && text.trimmed().isEmpty())
            continue;
        try {
            if (number.Integer)
                plat::StrToInt(text.trimmed().toStdString());
            else
                frxParseFloat(text.toStdString());
        } catch (const plat::Exception&) {
            QString caption = frxDesignerText(number.CaptionId);
            while (caption.endsWith(':') || caption.endsWith(' '))
                caption.chop(1);
            frxShowErrorMessage(frxDesignerMessage("dsBadNumber", {caption.toStdString()}));
            number.Box->setFocus();
            return false;
        }
    }
    return true;
}

void TfrxEditorForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        frxGetResources().Help(this);
        return;
    }
    plat::TForm::keyPressEvent(event);
}

QString frxDesignerText(int id)
{
    return QString::fromStdString(frxGetResText(id));
}

QIcon frxDesignerButtonIcon(int index)
{
    QIcon icon;
    TfrxResources& resources = frxGetResources();
    if (index >= 0 && index < resources.GetDesignerButtonImages().Count()) {
        icon.addPixmap(QPixmap::fromImage(resources.GetDesignerButtonImages().Image(index)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(resources.GetDisabledButtonImages().Image(index)), QIcon::Disabled);
    }
    return icon;
}

QToolButton* frxAddToolButton(QToolBar* bar, const char* name, int image, int hintId, bool checkable)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(frxDesignerButtonIcon(image));
    button->setToolTip(frxDesignerText(hintId));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

void frxListDataSetNames(TfrxReport* report, QComboBox* box)
{
    box->clear();
    if (report) {
        plat::TStringList names;
        report->ListDataSets(names);
        for (int i = 0; i < names.Count(); ++i)
            box->addItem(QString::fromStdString(names.Strings(i)));
    }
    box->setCurrentIndex(-1);
}

void frxListFieldNames(TfrxReport* report, const QString& dataSetName, QComboBox* box)
{
    box->clear();
    if (report)
        if (auto* dataSet = qobject_cast<TfrxDataSet*>(report->GetDataset(dataSetName.toStdString()))) {
            plat::TStringList fields;
            dataSet->GetFieldList(fields);
            for (int i = 0; i < fields.Count(); ++i)
                box->addItem(QString::fromStdString(fields.Strings(i)));
        }
    box->setCurrentIndex(-1);
}

QString frxDesignerText(const char* key)
{
    return QString::fromStdString(frxGetResources().Get(key));
}

std::string frxDesignerMessage(const char* key, const std::vector<plat::TVarRec>& args)
{
    return plat::Format(frxGetResources().Get(key), args);
}

} // namespace report
