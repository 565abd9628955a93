#pragma once
// The property form of bands in both designers: seven pages whose controls are enabled by the
// kind of the selected bands; Apply writes what the bands share or what was edited to every
// selected band. A detail band's groups and child bands are reordered at once.
#include <cstdint>

#include "auxreport/designer/props_form.h"

class QListWidget;
class QPushButton;

namespace auxreport {

class TprBand;

class TprBandEditorForm : public TprPropsForm {
    Q_OBJECT
public:
    TprBandEditorForm(QWidget* parent, TprCustomDesignerPanel* panel);

    void LoadFromSelection() override;
    void Apply() override;
    // The first selected component, nullptr when nothing is selected.
    TprBand* GetEditedBand() const;

private:
    void UpdateControlsEnabled(int kind, int count);
    void FillReferenceLists(TprBand* band, int kind, int count);
    void LoadCommonValues();
    void UpdateMoveButtons();
    void MoveGroup(int delta);
    void MoveChild(int delta);
    void Reordered();
    std::vector<QObject*> Bands() const;

    QLineEdit* name_;
    QComboBox* dataSet_;
    QComboBox* group_;
    QComboBox* detailBand_;
    QComboBox* parent_;
    QComboBox* subReport_;
    QComboBox* printWithBand_;
    QComboBox* printWithChildDetail_;
    QSpinBox* colCount_;
    QSpinBox* minDataRecords_;
    QListWidget* groups_;
    QListWidget* childs_;
    QPushButton *groupUp_, *groupDown_, *childUp_, *childDown_;
    struct Rule {
        QWidget* Control;
        uint32_t Kinds; // bit per band kind
    };
    std::vector<Rule> rules_;
};

// Registers the band editor with the property-form registry.
void prRegisterBandEditor();

} // namespace auxreport
