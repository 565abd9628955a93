#pragma once
// TfrxOptionsEditor ("Designer Options"): the designer's grid units and steps, grid display and
// snapping, code window and memo editor fonts, workspace and tool-window colours and workspace
// switches. It reads the designer's options when shown and sets them on OK; it keeps nothing
// itself. OK first checks every number box: a box that holds no number is named, nothing is
// written and the dialog stays open. "Restore defaults" fills the controls with the defaults of
// the built-in layout; OK then restores that layout and writes them.
#include <QPixmap>

#include "platform/graphics/colors.h"
#include "report/designer/dialogs/editor_form.h"
#include "report/designer/window/designer_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace report {

class TfrxOptionsEditor : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxOptionsEditor(TfrxDesignerForm* designer);

    // The colours the buttons chose so far (written on OK).
    plat::TColor WorkspaceColor() const { return workspaceColor_; }
    plat::TColor ToolsColor() const { return toolsColor_; }
    void RestoreDefaults();

    QRadioButton* CMRB;
    QRadioButton* InchesRB;
    QRadioButton* PixelsRB;
    QLineEdit* CME;
    QLineEdit* InchesE;
    QLineEdit* PixelsE;
    QLineEdit* DialogFormE;
    QCheckBox* ShowGridCB;
    QCheckBox* AlignGridCB;
    QComboBox* CodeFontCB;
    QComboBox* CodeSizeCB;
    QComboBox* MemoFontCB;
    QComboBox* MemoSizeCB;
    QCheckBox* ObjectFontCB;
    QPushButton* WorkspaceB;
    QPushButton* ToolsB;
    QLabel* WorkspaceSample;
    QLabel* ToolsSample;
    QCheckBox* LCDCB;
    QCheckBox* EditAfterInsertCB;
    QCheckBox* FreeBandsCB;
    QLineEdit* GapE;
    QCheckBox* BandCaptionsCB;
    QCheckBox* DropFieldsCB;
    QCheckBox* StartupCB;
    QPushButton* RestoreDefaultsB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    TfrxDesignerForm* Form() const { return form_; }
    QGroupBox* BuildGrid();
    QGroupBox* BuildFonts();
    QGroupBox* BuildColors();
    QGroupBox* BuildOther();
    void ShowOptions(const TfrxDesignerOptions& options);
    void ChooseColor(plat::TColor& color, QLabel* sample);
    void OkClick();
    bool UnitsEnabled() const;

    TfrxDesignerForm* form_;
    plat::TColor workspaceColor_ = 0;
    plat::TColor toolsColor_ = 0;
    bool restoreDefaults_ = false;
};

// The colour sample of the options: 161 × 21 pixels, a grey outline filled with the colour.
QPixmap frxColorSample(plat::TColor color);

// The View menu's Options command: the dialog over the designer; on OK the workspace and the
// code window show the new options.
void frxDesignerOptionsCommand(TfrxDesignerForm& designer);

} // namespace report
