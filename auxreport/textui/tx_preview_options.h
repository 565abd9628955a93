#pragma once
// The options dialog of the text preview: the cell font (fixed-pitch fonts only) and the six
// colours of the panel.
#include "auxreport/core/forms/pr_form.h"

class QGridLayout;
class QSpinBox;

namespace auxreport {

class TprTxPreviewPanel;
class TvgrColorButton;
class TvgrFontComboBox;

class TprTxPreviewPanelOptionsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxPreviewPanelOptionsForm(QWidget* parent = nullptr);
    // Shows the panel's values; on OK writes them back and returns true, else leaves the panel.
    bool EditOptions(TprTxPreviewPanel* panel);

private:
    TvgrColorButton* AddColor(QGridLayout* grid, int row, int column, const char* caption, const char* name);

    TvgrFontComboBox* fontName_;
    QSpinBox* fontSize_;
    TvgrColorButton* backColor_;
    TvgrColorButton* textColor_;
    TvgrColorButton* findedBackColor_;
    TvgrColorButton* findedTextColor_;
    TvgrColorButton* selectionBackColor_;
    TvgrColorButton* selectionTextColor_;
};

} // namespace auxreport
