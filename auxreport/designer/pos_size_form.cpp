#include "auxreport/designer/pos_size_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_panel.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// Left, Right and Width are horizontal distances.
bool HorizontalValue(int index)
{
    return index == prpsvLeft || index == prpsvRight || index == prpsvWidth;
}

} // namespace

TprObjectPosSizeForm::TprObjectPosSizeForm(TprCustomDesignerPanel* panel) : TprCustomPosSizeForm(panel)
{
    setObjectName("TprObjectPosSizeForm");
    SetCaption(prLoadStr(277));
    SetBorderStyle(plat::bsToolWindow);
    SetBorderIcons(plat::biSystemMenu);
    auto* layout = new QFormLayout(this);
    edUnits_ = new QComboBox(this);
    edUnits_->setObjectName("EDUnits");
    for (int id : {-250, -251, -252, -253, -254})
        edUnits_->addItem(QString::fromStdString(prLoadStr(id)));
    edUnits_->setCurrentIndex(0);
    layout->addRow(QString::fromStdString(prLoadStr(270)), edUnits_);
    connect(edUnits_, &QComboBox::currentIndexChanged, this, [this] { UpdateInfo(); });
    const struct {
        const char* name;
        int label;
    } edits[kPosSizeValueCount] = {{"EDLeft", 271}, {"EDRight", 273}, {"EDTop", 272},
                                   {"EDBottom", 274}, {"EDWidth", 275}, {"EDHeight", 276}};
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(edits[i].name);
        labels_[i] = new QLabel(QString::fromStdString(prLoadStr(edits[i].label)), this);
        labels_[i]->setBuddy(edits_[i]);
        layout->addRow(labels_[i], edits_[i]);
    }
    // Its design size, or more where the texts need it: the border keeps the size.
    const QSize size = QSize(220, 230).expandedTo(layout->sizeHint());
    SetClientWidth(size.width());
    SetClientHeight(size.height());
}

void TprObjectPosSizeForm::UpdateInfo()
{
    TprCustomPosSizeForm::UpdateInfo();
    const auto units = static_cast<TprPosSizeUnits>(std::max(0, edUnits_->currentIndex()));
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        const bool enabled = EnabledValues & (1 << i);
        edits_[i]->setEnabled(enabled);
        labels_[i]->setEnabled(enabled);
        edits_[i]->setText((EqualValues & (1 << i)) ? QString::fromStdString(prPixelsToPosSizeUnitsText(
                                                          Values[i], units, HorizontalValue(i)))
                                                    : QString());
    }
}

void TprObjectPosSizeForm::ApplyValue(const std::string& text, int index)
{
    double value = 0;
    TprCustomDesignerPanel* panel = DesignerPanel();
    if (!panel || index < 0 || index >= kPosSizeValueCount || !plat::TryStrToFloat(plat::Trim(text), value))
        return;
    const auto units = static_cast<TprPosSizeUnits>(std::max(0, edUnits_->currentIndex()));
    panel->SetSelectedObjectsPosSize(index, prPosSizeUnitsToPixels(units, HorizontalValue(index), value));
    UpdateInfo();
}

int TprObjectPosSizeForm::IndexOfEdit(const QWidget* control) const
{
    for (int i = 0; i < kPosSizeValueCount; ++i)
        if (edits_[i] == control)
            return i;
    return kPosSizeValueCount;
}

void TprObjectPosSizeForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
        const int index = IndexOfEdit(focusWidget());
        if (index < kPosSizeValueCount) {
            ApplyValue(edits_[index]->text().toStdString(), index);
            return;
        }
    }
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    TprCustomPosSizeForm::keyPressEvent(event);
}

void TprObjectPosSizeForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomPosSizeForm::LoadFromIni(ini, section);
    edUnits_->setCurrentIndex(std::clamp(ini.ReadInteger(section, "CurrentUnits", 0), 0, edUnits_->count() - 1));
}

void TprObjectPosSizeForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomPosSizeForm::SaveToIni(ini, section);
    ini.WriteInteger(section, "CurrentUnits", std::max(0, edUnits_->currentIndex()));
}

// The banded panel's position and size window.

TprToolWindowForm* TprDesignerPanel::CreatePosSizeForm()
{
    auto* form = new TprObjectPosSizeForm(this);
    form->AfterCreate();
    form->SetOpacity(OpacityPosSizeForm());
    return form;
}

} // namespace auxreport
