#pragma once
// TfrxPageSettingsForm ("Page Settings"): paper size, orientation and margins of one prepared
// page, in the units the designer is set to (centimetres or inches), and whether the change is
// for that page only or for every page of the template. OK checks the numbers first: a value
// that is no number, or a paper of no size, is named and the dialog stays open with the page
// unchanged.
#include <QPixmap>

#include "report/core/preview/preview_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {

class TfrxReport;
class TfrxReportPage;

// A sheet drawn upright or lying, for the pictures of a page's orientation.
QPixmap frxSheetPicture(bool landscape);

class TfrxPageSettingsForm : public TfrxPreviewDialog {
    Q_OBJECT

public:
    // The page is changed in place on OK; the report gives the designer's units.
    TfrxPageSettingsForm(TfrxReportPage* page, TfrxReport* report, QWidget* parent = nullptr);

    bool ApplyToAll() const;
    // 0 centimetres, 1 inches, 2 pixels, 3 characters (the designer's "Units").
    int Units() const { return units_; }

    void FormShow() override;
    void FormHide() override;

    QPushButton* OKB;
    QPushButton* CancelB;
    QGroupBox* SizeL;
    QLabel* WidthL;
    QLabel* HeightL;
    QLabel* UnitL1;
    QLabel* UnitL2;
    QLineEdit* WidthE;
    QLineEdit* HeightE;
    QComboBox* SizeCB;
    QGroupBox* OrientationL;
    QLabel* PortraitImg;
    QLabel* LandscapeImg;
    QRadioButton* PortraitRB;
    QRadioButton* LandscapeRB;
    QGroupBox* MarginsL;
    QLabel* LeftL;
    QLabel* TopL;
    QLabel* RightL;
    QLabel* BottomL;
    QLabel* UnitL3;
    QLabel* UnitL4;
    QLabel* UnitL5;
    QLabel* UnitL6;
    QLineEdit* MarginLeftE;
    QLineEdit* MarginTopE;
    QLineEdit* MarginRightE;
    QLineEdit* MarginBottomE;
    QGroupBox* OtherL;
    QRadioButton* ApplyToCurRB;
    QRadioButton* ApplyToAllRB;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void PortraitRBClick();
    void SizeCBClick();
    void WidthEChange();
    void OKBClick();
    double ToUnits(double mm) const;
    double FromUnits(double value) const;
    // The edit's value in millimetres; false (with the field named) when it is no number.
    bool ReadMM(QLineEdit* edit, double& mm, std::string& error) const;

    TfrxReportPage* page_;
    TfrxReport* report_;
    int units_ = 0;
    bool updating_ = false;
};

} // namespace report
