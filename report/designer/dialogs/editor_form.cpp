#include "report/designer/dialogs/editor_form.h"

#include <QKeyEvent>
#include <cmath>

#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxEditorHost& frxEditorHost(TfrxCustomDesigner* designer)
{
    static TfrxEditorHost builtIn;
    if (auto* host = dynamic_cast<TfrxEditorHost*>(designer))
        return *host;
    return builtIn;
}

namespace {

constexpr double kPixelsPerMM = 96 / 25.4;
constexpr double kCharPixelsPerMM = 3.77953;
constexpr double kCharWidth = 9.6;
constexpr double kCharHeight = 17;

} // namespace

double frxMillimetresToUnits(int units, double mm, bool horizontal)
{
    switch (units) {
    case 1:
        return mm / 25.4;
    case 2:
        return mm * kPixelsPerMM;
    case 3:
        return std::round(mm * kCharPixelsPerMM / (horizontal ? kCharWidth : kCharHeight));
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
        return std::round(value) * (horizontal ? kCharWidth : kCharHeight) / kCharPixelsPerMM;
    default:
        return value * 10;
    }
}

TfrxEditorForm::TfrxEditorForm(TfrxCustomDesigner* designer) : plat::TForm(designer), designer_(designer)
{
    setWindowFlag(Qt::Dialog);
}

TfrxReport* TfrxEditorForm::Report() const
{
    return designer_ ? designer_->Report() : nullptr;
}

bool TfrxEditorForm::Execute()
{
    FormShow();
    const int result = ShowModal();
    FormHide(result);
    return result == plat::mrOk;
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

QString frxDesignerText(const char* key)
{
    return QString::fromStdString(frxGetResources().Get(key));
}

} // namespace report
