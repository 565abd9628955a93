#pragma once
// The dialogs of the text designer, all in character cells: the page parameters, the report
// parameters, the selection's position and size, and the options of the designer panel. The
// start-up of the text windows registers the text editors (prRegisterTxDesignerEditors).
#include <string>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_tool_forms.h"
#include "auxreport/textui/tx_font_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace auxreport {

class TprTxPage;
class TprTxReport;
class TvgrFontComboBox;

// Registers the property forms of the text objects ("TprTxMemoEditorForm",
// "TprTxLineEditorForm", "TprTxCommandEditorForm") by class name; the band editor is the
// banded designer's.
void prRegisterTxDesignerEditors();

class TprTxPageParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxPageParamsForm(QWidget* parent = nullptr);
    // Shows the page; on OK writes type, sizes, default font and visibility; true on OK.
    bool EditPage(TprTxPage* page);

    QSpinBox* ColNum() const { return udColNum_; }
    QSpinBox* LineNum() const { return udLineNum_; }
    QSpinBox* DsgnColNum() const { return udDsgnColNum_; }
    QSpinBox* DsgnLineNum() const { return udDsgnLineNum_; }
    int DsgnColDelta = 0;
    int DsgnLineDelta = 0;

private:
    void EDLineNumChange();
    void EDDsgnColNumChange();
    QComboBox* edPageType_;
    QSpinBox *udColNum_, *udLineNum_, *udDsgnColNum_, *udDsgnLineNum_;
    TprTxFontControls font_;
    QCheckBox* cbVisible_;
    bool linking_ = false;
};

class TprTxReportParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxReportParamsForm(QWidget* parent = nullptr);
    // Title and recode table; true on OK.
    bool EditReportParams(TprTxReport* report);

private:
    QLineEdit* edTitle_;
    QComboBox* edRecodeTable_;
};

// The position and size of the selection in cells; Enter in an edit applies its value.
class TprTxObjectPosSizeForm : public TprCustomPosSizeForm {
    Q_OBJECT
public:
    explicit TprTxObjectPosSizeForm(TprCustomDesignerPanel* panel);
    void UpdateInfo() override;
    QLineEdit* Edit(int index) const { return edits_[index]; }
    QLabel* Label(int index) const { return labels_[index]; }
    // Applies an integer text to the selection (kind = value index); a text that is not an
    // integer is ignored, a value outside the active page is refused with a message. True when
    // applied.
    bool ApplyValue(const QString& text, int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* edits_[kPosSizeValueCount] = {};
    QLabel* labels_[kPosSizeValueCount] = {};
};

// What the options dialog edits of a text designer panel.
struct TprTxDesignerPanelOptions {
    std::string FontName = "Courier New";
    int FontSize = 14;
    int OpacityObjectsPropsForm = 100;
    int OpacityObjectLinksForm = 100;
    int OpacityFindForm = 100;
    int OpacityPosSizeForm = 100;
    bool HorRulerVisible = true;
    int HorRulerStep = 4;
    bool VerRulerVisible = true;
    int VerRulerStep = 4;
    bool HorBandsCaptionsVisible = true;
    bool VerBandsCaptionsVisible = true;
};

class TprTxDesignerPanelOptionsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxDesignerPanelOptionsForm(QWidget* parent = nullptr);
    // Shows the options; on OK they take the dialog's values (the caller writes them into the
    // panel in the order of the fields and runs UpdateDesigner); true on OK. A font the list
    // lacks is kept.
    bool EditOptions(TprTxDesignerPanelOptions& options);

private:
    void Fill(const TprTxDesignerPanelOptions& options);
    void Store(TprTxDesignerPanelOptions& options) const;
    TvgrFontComboBox* edFontName_;
    QSpinBox* udFontSize_;
    QSpinBox* opacity_[4] = {}; // objects properties, object links, position and sizes, find
    QCheckBox *cbHorRulerVisible_, *cbVerRulerVisible_;
    QSpinBox *udHorRulerStep_, *udVerRulerStep_;
    QCheckBox *cbHorCaptions_, *cbVerCaptions_;
};

} // namespace auxreport
