#pragma once
// TfrxSearchDialog ("Find Text"): the text to find with two options (case sensitive, from the
// beginning), and a replacement text for callers that show ReplacePanel. The text confirmed
// last is kept for the whole process and offered again by the next dialog.
#include <string>

#include "report/core/preview/preview_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace report {

class TfrxSearchDialog : public TfrxPreviewDialog {
    Q_OBJECT

public:
    explicit TfrxSearchDialog(QWidget* parent = nullptr);

    // The last text confirmed with OK in any search dialog.
    static std::string& LastSearchText();

    void FormShow() override;
    void FormHide() override;

    QWidget* ReplacePanel;
    QLabel* ReplaceL;
    QLineEdit* ReplaceE;
    QWidget* Panel2;
    QLabel* TextL;
    QLineEdit* TextE;
    QWidget* Panel3;
    QPushButton* OkB;
    QPushButton* CancelB;
    QGroupBox* SearchL;
    QCheckBox* CaseCB;
    QCheckBox* TopCB;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace report
