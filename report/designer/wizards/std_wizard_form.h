#pragma once
// TfrxStdWizardForm ("Report Wizard"): five steps that build a list report from one data set of
// the report: the data set, the fields shown, the group fields, page orientation and layout,
// and the style (no style step for dot-matrix reports). Showing the dialog empties the report;
// Finish builds it (frxBuildWizardReport).
#include <memory>
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace report {

class TfrxDataSet;
class TfrxReport;
class TfrxStyleSheet;
class TfrxStyles;
struct TfrxWizardChoice;

class TfrxStdWizardForm : public TfrxEditorForm {
    Q_OBJECT

public:
    TfrxStdWizardForm(TfrxCustomDesigner* designer, bool dotMatrix);
    ~TfrxStdWizardForm() override;

    bool DotMatrix() const { return dotMatrix_; }
    TfrxReport& LayoutReport() const { return *layoutReport_; }
    TfrxReport& StyleReport() const { return *styleReport_; }
    TfrxStyleSheet& StyleSheet() const { return *styleSheet_; }
    // The wizard's answers as the controls stand.
    TfrxWizardChoice Choice() const;

    // Steps.
    void GoNext();
    void GoBack();
    // The Fields page.
    void AddFields();
    void AddAllFields();
    void RemoveFields();
    void RemoveAllFields();
    // The Groups page.
    void AddGroup();
    void RemoveGroup();

    QTabWidget* Pages = nullptr;
    QComboBox* DatasetsCB = nullptr;
    QPushButton* NewTableB = nullptr;
    QPushButton* NewQueryB = nullptr;
    QListWidget* FieldsLB = nullptr;
    QListWidget* SelectedFieldsLB = nullptr;
    QPushButton* AddFieldB = nullptr;
    QPushButton* AddAllFieldsB = nullptr;
    QPushButton* RemoveFieldB = nullptr;
    QPushButton* RemoveAllFieldsB = nullptr;
    QPushButton* FieldUpB = nullptr;
    QPushButton* FieldDownB = nullptr;
    QListWidget* AvailableFieldsLB = nullptr;
    QListWidget* GroupsLB = nullptr;
    QPushButton* AddGroupB = nullptr;
    QPushButton* RemoveGroupB = nullptr;
    QPushButton* GroupUpB = nullptr;
    QPushButton* GroupDownB = nullptr;
    QRadioButton* PortraitRB = nullptr;
    QRadioButton* LandscapeRB = nullptr;
    QLabel* OrientationImage = nullptr;
    QRadioButton* TabularRB = nullptr;
    QRadioButton* ColumnarRB = nullptr;
    QCheckBox* FitWidthCB = nullptr;
    QWidget* LayoutPB = nullptr;
    QListWidget* StyleLB = nullptr;
    QWidget* StylePB = nullptr;
    QPushButton* BackB = nullptr;
    QPushButton* NextB = nullptr;
    QPushButton* FinishB = nullptr;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    QWidget* BuildDataPage();
    QWidget* BuildFieldsPage();
    QWidget* BuildGroupsPage();
    QWidget* BuildLayoutPage();
    QWidget* BuildStylePage();
    void PageChanged();
    void FillDataSets();
    TfrxDataSet* CurrentDataSet() const;
    void DataSetChosen();
    void ListAvailableFields();
    void ResetGroups();
    // Moves the selected entries of one list to the end of the other.
    void MoveSelected(QListWidget* from, QListWidget* to);
    // Swaps the current entry with its neighbour (step -1 or 1).
    void SwapCurrent(QListWidget* list, int step);
    void RunDataWizard(const char* className);
    void LayoutChosen();
    void StyleChosen();
    void OrientationChosen();
    void Finish();

    bool dotMatrix_;
    std::unique_ptr<TfrxReport> layoutReport_;
    std::unique_ptr<TfrxReport> styleReport_;
    std::unique_ptr<TfrxStyleSheet> styleSheet_;
};

} // namespace report
