#pragma once
// The editors of text memos: the properties form of the designer ("TprTxMemoEditorForm": text,
// font, alignment, border characters, layout flags) and the modal editor of a memo's lines with
// a character map. Text is shown in the printer's OEM code page and stored in the Windows one.
#include <array>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/textui/tx_font_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace auxreport {

class TprOemCharSelectButton;
struct TprTxBorderScheme;
class TprTxCharGrid;
class TprTxOEMMemo;
class TprTxReport;

class TprTxMemoEditorForm : public TprObjPropsForm {
    Q_OBJECT
public:
    TprTxMemoEditorForm(QWidget* parent, TprCustomDesignerPanel* panel);

    void UpdateControlsState() override;
    void ApplyToVersion(TprObjRecVersion* version) override;
    void ApplyToVersions(const std::vector<TprObjRecVersion*>& list) override;
    void LoadFromVersion(TprObjRecVersion* version) override;
    void LoadFromVersions(const std::vector<TprObjRecVersion*>& list) override;

    TprTxOEMMemo* Memo() const { return memo_; }
    // The border buttons in the order of the border characters (Left, LeftTop, Top, ...).
    TprOemCharSelectButton* BorderButton(int border) const { return borders_[static_cast<size_t>(border)]; }
    QComboBox* BorderSchemes() const { return edBrdScheme_; }

private:
    TprTxReport* Report() const;
    void FillBorderSchemes();
    void edBrdSchemeClick(int index);
    void SBDBFieldNameClick();
    void bLinesEditorClick();
    void SelectMatchingScheme();

    TprTxOEMMemo* memo_;
    QPushButton* bDBFieldName_;
    QPushButton* bLinesEditor_;
    TprTxFontControls font_;
    QCheckBox* cbDeleteEmptyLines_;
    QCheckBox* cbDeleteEmptyLinesAtEnd_;
    std::array<TprOemCharSelectButton*, 8> borders_{};
    QLabel* lBrdScheme_;
    QComboBox* edBrdScheme_;
    QLabel* lNoSchemes_;
    std::vector<const TprTxBorderScheme*> schemes_;
    // The version's lines as loaded, in UTF-8 and as the memo showed them: lines the user left
    // alone are written back exactly.
    std::vector<std::string> loadedLines_, loadedOemLines_;
};

class TprTxMemoLinesEditorForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxMemoLinesEditorForm(QWidget* parent = nullptr);

    // Edits OEM lines in a modal run; on OK the lines take the memo's; true on OK.
    bool EditLines(TprTxReport* report, std::vector<std::string>& lines);
    // The grid's code goes into the memo unrecoded.
    void InsertSelectedChar();

    TprTxOEMMemo* Memo() const { return memo_; }
    TprTxCharGrid* Grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bExpressionClick();
    TprTxReport* report_ = nullptr;
    TprTxOEMMemo* memo_;
    TprTxCharGrid* grid_;
};

// Registers "TprTxMemoEditorForm" with the property-form registry.
void prRegisterTxMemoEditor();

} // namespace auxreport
