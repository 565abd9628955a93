#pragma once
// The position and size tool window of the banded designer: the edges, width and height of the
// selection in a chosen unit; Enter in an edit moves or resizes the selection.
#include "auxreport/designer/designer_tool_forms.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace auxreport {

class TprObjectPosSizeForm : public TprCustomPosSizeForm {
    Q_OBJECT
public:
    explicit TprObjectPosSizeForm(TprCustomDesignerPanel* panel);
    void UpdateInfo() override;
    // Reads the text as a number in the chosen unit and sets that value of the selection; a
    // text that is no number is ignored.
    void ApplyValue(const std::string& text, int index);
    // The value index of one of the six edits, 6 for any other control.
    int IndexOfEdit(const QWidget* control) const;
    QComboBox* UnitsBox() const { return edUnits_; }
    QLineEdit* Edit(int index) const { return edits_[index]; }

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* edUnits_;
    QLineEdit* edits_[kPosSizeValueCount] = {};
    QLabel* labels_[kPosSizeValueCount] = {};
};

} // namespace auxreport
