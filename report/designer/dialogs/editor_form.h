#pragma once
// The base of the designer's editor dialogs: a modal form made with the designer as owner,
// taking its captions from the report library's text table, opening its help topic on F1 and
// telling its opener whether it was closed with OK. A dialog fills its controls in FormShow and
// writes to the object in FormHide, and only when the result is OK.
//
// What the dialogs ask of the designer window (its unit, expression editor and text box
// settings) is asked of TfrxCustomDesigner.
#include <QIcon>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/gui/form.h"
#include "platform/rtl/sysutils.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QToolBar;
class QToolButton;

namespace report {

class TfrxComboEdit;
class TfrxCustomDesigner;
class TfrxReport;

// Millimetres in the unit (0 to 3, as TfrxCustomDesigner::GetUnits) and back; characters are whole.
double frxMillimetresToUnits(int units, double mm, bool horizontal);
double frxUnitsToMillimetres(int units, double value, bool horizontal);

class TfrxEditorForm : public plat::TForm {
    Q_OBJECT

public:
    // Shows the dialog modally: FormShow, the wait, FormHide with the result; true on OK.
    bool Execute();

    TfrxCustomDesigner* Designer() const { return designer_; }
    // The designer's report (none without a designer).
    TfrxReport* Report() const;

    // The OK and Cancel buttons of the dialogs that have them (made by OkCancelRow).
    QPushButton* OkB = nullptr;
    QPushButton* CancelB = nullptr;

protected:
    explicit TfrxEditorForm(TfrxCustomDesigner* designer);
    // Names the form, gives it its caption from the text table and its border, centred on the
    // screen.
    void Setup(const char* name, int captionId, plat::TFormBorderStyle border = plat::bsDialog);
    // The row of the OK (default) and Cancel buttons at the right, closing with their results
    // (OK only when okCloses: else the caller decides).
    QHBoxLayout* OkCancelRow(QPushButton*& ok, QPushButton*& cancel, bool okCloses = true);
    // The edit's button opens the expression editor on the edit's text and takes a non-empty
    // result.
    void BindExpressionButton(TfrxComboEdit* edit);
    // The keys of a text box that close the dialog: Ctrl+Enter with OK, Escape with Cancel;
    // true when the event was one of them.
    bool HandleCloseKeys(QEvent* event);
    // The dialog keeps its place in the report's settings store under "Form4." and the class
    // name: restored before it is shown, written when it closes.
    void KeepPlace(const char* className) { placeSection_ = std::string("Form4.") + className; }
    // Fills the controls before the dialog is shown.
    virtual void FormShow() {}
    // After the dialog closed, with its modal result.
    virtual void FormHide(int modalResult) {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RestorePlace();
    void SavePlace();

    TfrxCustomDesigner* designer_;
    std::string placeSection_;
};

// A number box of a dialog (a line edit or an editable combo box; none is skipped), named by a
// text of the text table; Integer takes whole numbers only, Blank an empty box too.
struct TfrxNumberBox {
    QWidget* Box;
    int CaptionId;
    bool Integer = false;
    bool Blank = false;
};
// Checks the boxes in order; the first that holds no number is named in an error message and
// gets the focus, and false comes back (so that the dialog stays open and writes nothing).
bool frxCheckNumberBoxes(std::initializer_list<TfrxNumberBox> boxes);

// The numbered text of the designer's text table, for a control.
QString frxDesignerText(int id);
// The text of a named key of the text table.
QString frxDesignerText(const char* key);
// A message of the text table with its blanks filled (Format).
std::string frxDesignerMessage(const char* key, const std::vector<plat::TVarRec>& args);
// The designer's button image of that index (with its disabled look); empty when there is none.
QIcon frxDesignerButtonIcon(int index);
// A flat tool button on the bar with the designer's image and the hint of the text table.
QToolButton* frxAddToolButton(QToolBar* bar, const char* name, int image, int hintId, bool checkable = false);
// The box lists the user names of the report's data sets; none selected.
void frxListDataSetNames(TfrxReport* report, QComboBox* box);
// The box lists the fields of the report's data set of that name (nothing for an unknown name);
// none selected.
void frxListFieldNames(TfrxReport* report, const QString& dataSetName, QComboBox* box);

} // namespace report
