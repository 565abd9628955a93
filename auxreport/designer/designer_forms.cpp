#include "auxreport/designer/designer_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auxreport/core/banded/printer.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/preview/dialog_buttons.h"

namespace auxreport {

namespace {

QString Text(int id)
{
    return QString::fromStdString(prLoadStr(id));
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high)
{
    auto* spin = prNamed(new QSpinBox(parent), name);
    spin->setRange(low, high);
    return spin;
}

QComboBox* UnitsCombo(QWidget* parent, const char* name)
{
    auto* combo = prNamed(new QComboBox(parent), name);
    for (int id : {-250, -251, -252, -253, -254}) // pixels, mm, cm, inches, metres
        combo->addItem(Text(id));
    return combo;
}

// A group box with a form layout.
QFormLayout* Group(QVBoxLayout* page, QWidget* parent, int titleId)
{
    auto* box = new QGroupBox(Text(titleId).trimmed(), parent);
    auto* form = new QFormLayout(box);
    page->addWidget(box);
    return form;
}

} // namespace

TprDesignerPanelOptionsForm::TprDesignerPanelOptionsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprDesignerPanelOptionsForm");
    setWindowTitle(Text(308));
    SetBorderStyle(plat::bsDialog);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = prNamed(new QTabWidget(this), "PageControl");
    layout->addWidget(tabs);

    auto* grid = new QWidget(tabs);
    auto* gridPage = new QVBoxLayout(grid);
    QFormLayout* g = Group(gridPage, grid, 309);
    g->addRow(showGrid_ = prNamed(new QCheckBox(Text(62), grid), "CBShowGrid"));
    g->addRow(useGrid_ = prNamed(new QCheckBox(Text(63), grid), "CBUseGrid"));
    g->addRow(Text(116), gridSize_ = Spin(grid, "UDGridSize", 2, 100));
    QFormLayout* s = Group(gridPage, grid, 311);
    stuckMode_ = prNamed(new QComboBox(grid), "CBStuckMode");
    for (int id : {-450, -451, -452})
        stuckMode_->addItem(Text(id));
    s->addRow(Text(312), stuckMode_);
    s->addRow(Text(313), stuckOffs_ = Spin(grid, "UDStuckOffs", 2, 100));
    s->addRow(stuckToBands_ = prNamed(new QCheckBox(Text(314), grid), "CBStuckToBands"));
    s->addRow(stuckToObjects_ = prNamed(new QCheckBox(Text(315), grid), "CBStuckToObjects"));
    s->addRow(stuckOver_ = prNamed(new QCheckBox(Text(316), grid), "CBStuckOver"));
    tabs->addTab(grid, Text(310));

    auto* popup = new QWidget(tabs);
    auto* popupPage = new QVBoxLayout(popup);
    QFormLayout* o = Group(popupPage, popup, 322);
    const std::pair<int, const char*> opacities[] = {
        {323, "UDObjectsPropsOpacity"}, {324, "UDObjectLinksOpacity"}, {326, "UDPosSizeOpacity"}, {465, "UDFindOpacity"}};
    for (int i = 0; i < 4; ++i)
        o->addRow(Text(opacities[i].first), opacity_[i] = Spin(popup, opacities[i].second, 0, 100));
    popupPage->addStretch();
    tabs->addTab(popup, Text(321));

    auto* other = new QWidget(tabs);
    auto* otherPage = new QVBoxLayout(other);
    QFormLayout* h = Group(otherPage, other, 317);
    h->addRow(horRulerVisible_ = prNamed(new QCheckBox(Text(253), other), "CBHorRulerVisible"));
    h->addRow(Text(270), horRulerUnits_ = UnitsCombo(other, "CBHorRulerUnits"));
    QFormLayout* v = Group(otherPage, other, 318);
    v->addRow(verRulerVisible_ = prNamed(new QCheckBox(Text(253), other), "CBVerRulerVisible"));
    v->addRow(Text(270), verRulerUnits_ = UnitsCombo(other, "CBVerRulerUnits"));
    Group(otherPage, other, 319)->addRow(horCaptionsVisible_ =
                                             prNamed(new QCheckBox(Text(253), other), "CBHorBandsCaptionsVisible"));
    Group(otherPage, other, 320)->addRow(verCaptionsVisible_ =
                                             prNamed(new QCheckBox(Text(253), other), "CBVerBandsCaptionsVisible"));
    tabs->addTab(other, Text(265));

    prAddOkCancelButtons(this, layout, prLoadStr(113), prLoadStr(114));
}

void TprDesignerPanelOptionsForm::Fill(TprDesignerPanel* p)
{
    using O = TprDesignerEnums;
    showGrid_->setChecked(p->GetShowGrid());
    useGrid_->setChecked(p->GetUseGrid());
    gridSize_->setValue(p->GridSize());
    stuckMode_->setCurrentIndex(p->StuckMode);
    stuckOffs_->setValue(p->StuckOffs);
    stuckToBands_->setChecked(p->StuckOptions.testFlag(O::prsoStuckToBands));
    stuckToObjects_->setChecked(p->StuckOptions.testFlag(O::prsoStuckToObjects));
    stuckOver_->setChecked(p->StuckOptions.testFlag(O::prsoStuckOver));
    opacity_[0]->setValue(p->OpacityObjectsPropsForm());
    opacity_[1]->setValue(p->OpacityObjectLinksForm());
    opacity_[2]->setValue(p->OpacityPosSizeForm());
    opacity_[3]->setValue(p->OpacityFindForm());
    horRulerVisible_->setChecked(p->HorRulerOptions().Visible());
    horRulerUnits_->setCurrentIndex(p->HorRulerOptions().RulerUnits());
    verRulerVisible_->setChecked(p->VerRulerOptions().Visible());
    verRulerUnits_->setCurrentIndex(p->VerRulerOptions().RulerUnits());
    horCaptionsVisible_->setChecked(p->HorBandsCaptionsVisible);
    verCaptionsVisible_->setChecked(p->VerBandsCaptionsVisible);
}

void TprDesignerPanelOptionsForm::Store(TprDesignerPanel* p) const
{
    using O = TprDesignerEnums;
    p->SetShowGrid(showGrid_->isChecked());
    p->SetUseGrid(useGrid_->isChecked());
    p->SetGridSize(gridSize_->value());
    p->StuckMode = static_cast<TprStuckMode>(stuckMode_->currentIndex());
    p->StuckOffs = stuckOffs_->value();
    TprStuckOptionsSet options;
    options.setFlag(O::prsoStuckToBands, stuckToBands_->isChecked());
    options.setFlag(O::prsoStuckToObjects, stuckToObjects_->isChecked());
    options.setFlag(O::prsoStuckOver, stuckOver_->isChecked());
    p->StuckOptions = options;
    p->SetOpacityObjectsPropsForm(opacity_[0]->value());
    p->SetOpacityObjectLinksForm(opacity_[1]->value());
    p->SetOpacityPosSizeForm(opacity_[2]->value());
    p->SetOpacityFindForm(opacity_[3]->value());
    p->HorRulerOptions().SetVisible(horRulerVisible_->isChecked());
    p->HorRulerOptions().SetRulerUnits(static_cast<TprPosSizeUnits>(horRulerUnits_->currentIndex()));
    p->VerRulerOptions().SetVisible(verRulerVisible_->isChecked());
    p->VerRulerOptions().SetRulerUnits(static_cast<TprPosSizeUnits>(verRulerUnits_->currentIndex()));
    p->HorBandsCaptionsVisible = horCaptionsVisible_->isChecked();
    p->VerBandsCaptionsVisible = verCaptionsVisible_->isChecked();
}

bool TprDesignerPanelOptionsForm::EditOptions(TprDesignerPanel* panel)
{
    Fill(panel);
    if (ShowModal() != plat::mrOk)
        return false;
    Store(panel);
    return true;
}

TprReportParamsForm::TprReportParamsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprReportParamsForm");
    setWindowTitle(Text(200));
    SetBorderStyle(plat::bsDialog);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = prNamed(new QTabWidget(this), "PageControl");
    auto* common = new QWidget(tabs);
    auto* form = new QFormLayout(common);
    form->addRow(Text(201), printer_ = prNamed(new QComboBox(common), "CBPrinter"));
    form->addRow(Text(202), title_ = prNamed(new QLineEdit(common), "EDTitle"));
    tabs->addTab(common, Text(0));
    layout->addWidget(tabs);
    prAddOkCancelButtons(this, layout, prLoadStr(113), prLoadStr(114));
}

bool TprReportParamsForm::EditReportParams(TprReport* report)
{
    TprPrinter& printer = report->Printer();
    for (const std::string& name : printer.PrinterNames())
        printer_->addItem(QString::fromStdString(name));
    printer_->setCurrentIndex(printer.PrinterIndex());
    title_->setText(QString::fromStdString(report->Title));
    if (ShowModal() != plat::mrOk)
        return false;
    if (printer_->currentIndex() >= 0)
        printer.SetPrinterIndex(printer_->currentIndex());
    report->Title = title_->text().toStdString();
    return true;
}

} // namespace auxreport
