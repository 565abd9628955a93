#pragma once
// TfrxHighlightEditorForm ("Highlight"): the condition of a memo's highlight and the font and
// background used when it holds. Writes to the highlight only when closed with OK.

#include "platform/graphics/colors.h"
#include "report/designer/dialogs/editor_form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace report {

class TfrxComboEdit;
class TfrxCustomMemoView;

class TfrxHighlightEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    TfrxHighlightEditorForm(TfrxCustomDesigner* designer, TfrxCustomMemoView* memo);

    // Moves the three groups onto the page and fills them at once.
    void EmbedInto(QWidget* page);
    void ShowStep() { FormShow(); }
    void HideStep(int modalResult) { FormHide(modalResult); }

    QGroupBox* ConditionGB;
    TfrxComboEdit* ConditionE;
    QGroupBox* FontGB;
    QCheckBox* BoldCB;
    QCheckBox* ItalicCB;
    QCheckBox* UnderlineCB;
    QPushButton* FontColorB;
    QGroupBox* BackgroundGB;
    QRadioButton* TransparentRB;
    QRadioButton* OtherRB;
    QPushButton* BackColorB;

    plat::TColor BackColor() const { return backColor_; }
    plat::TColor FontColor() const { return fontColor_; }

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void ChooseColor(plat::TColor& color, QPushButton* button);
    void UpdateControls();

    TfrxCustomMemoView* memo_;
    plat::TColor backColor_ = 0;
    plat::TColor fontColor_ = 0;
};

} // namespace report
