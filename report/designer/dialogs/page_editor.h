#pragma once
// TfrxPageEditorForm ("Page Options"): paper, orientation, margins, trays, columns and the other
// options of the designer's current page, in the designer's unit. OK first checks every number
// box: a box that holds no number is named, nothing is written and the dialog stays open.
// Written to the page and to the pages of the subreports on it.
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace report {

class TfrxReportPage;

class TfrxPageEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    // Edits the designer's current page (which must be a report page).
    explicit TfrxPageEditorForm(TfrxCustomDesigner* designer);

    TfrxReportPage* Page() const { return page_; }

    QTabWidget* PageControl;
    QComboBox* SizeCB;
    QLineEdit* WidthE;
    QLineEdit* HeightE;
    QRadioButton* PortraitRB;
    QRadioButton* LandscapeRB;
    QLabel* PortraitImg;
    QLabel* LandscapeImg;
    QLineEdit* MarginLeftE;
    QLineEdit* MarginTopE;
    QLineEdit* MarginRightE;
    QLineEdit* MarginBottomE;
    QComboBox* Tray1CB;
    QComboBox* Tray2CB;
    QSpinBox* ColumnsNumberE;
    QLineEdit* ColumnWidthE;
    QPlainTextEdit* ColumnPositionsM;
    QComboBox* DuplexCB;
    QCheckBox* PrintOnPrevCB;
    QCheckBox* MirrorMarginsCB;
    QCheckBox* LargeHeightCB;
    QCheckBox* EndlessWidthCB;
    QCheckBox* EndlessHeightCB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void OrientationChanged();
    void PaperChanged();
    void SizeTyped();
    void ColumnsChanged();
    void RecomputeSize();
    void OkClick();
    // Every number box read in millimetres; false with the first bad box named.
    bool CheckNumbers(std::string& badBox) const;
    void WriteTo(TfrxReportPage& page) const;
    QString ShowUnits(double mm, bool horizontal) const;
    double ReadUnits(const QLineEdit* box, bool horizontal) const;

    TfrxReportPage* page_;
    bool updating_ = false;
};

} // namespace report
