#pragma once
// TfrxReportEditorForm ("Report Settings"): the options of the report being designed on three
// pages: General (printer, copies, collation, double pass, printing when empty, password),
// Inheritance (keep, detach the base report, or inherit from a template of the designer's
// template folder) and Description (name, author, description, picture, version, dates).
// The report is read when the dialog is shown and written on OK only; OK first checks the number
// boxes (copies, version numbers): a bad one is named, nothing is written and the dialog stays.
#include <memory>

#include "platform/rtl/stringlist.h"
#include "report/designer/dialogs/editor_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace report {

class TfrxDesignerForm;
class TfrxPicture;

class TfrxReportEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxReportEditorForm(TfrxDesignerForm* designer);
    ~TfrxReportEditorForm() override;

    // The picture as the dialog shows it (written on OK).
    TfrxPicture& Picture() const { return *picture_; }
    // The template files offered for inheritance, sorted (full paths).
    const plat::TStringList& Templates() const { return templates_; }
    // The Browse... buttons.
    void BrowsePicture();
    void BrowseTemplateFolder();

    QTabWidget* PageControl;
    // General.
    QListWidget* PrintersLB;
    QLineEdit* CopiesE;
    QCheckBox* CollateCB;
    QCheckBox* DoublePassCB;
    QCheckBox* PrintIfEmptyCB;
    QLineEdit* PasswordE;
    // Inheritance.
    QLabel* InheritStateL;
    QRadioButton* DontChangeRB;
    QRadioButton* DetachRB;
    QRadioButton* InheritRB;
    QListWidget* TemplatesLV;
    QLineEdit* PathE;
    QToolButton* PathB;
    // Description.
    QLineEdit* NameE;
    QLineEdit* AuthorE;
    QPlainTextEdit* DescriptionE;
    QLabel* PictureImg;
    QPushButton* PictureB;
    QLineEdit* MajorE;
    QLineEdit* MinorE;
    QLineEdit* ReleaseE;
    QLineEdit* BuildE;
    QLabel* CreatedL;
    QLabel* ModifiedL;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    QWidget* BuildGeneral();
    QWidget* BuildInheritance();
    QWidget* BuildDescription();
    void FillPrinters();
    void FillTemplates();
    void ShowPicture();
    void PathEntered();
    void OkClick();
    void ApplyInheritance();

    TfrxDesignerForm* form_;
    std::unique_ptr<TfrxPicture> picture_;
    plat::TStringList templates_;
};

// The Report menu's Options command: the dialog over the designer's report; on OK the report
// counts as modified.
void frxReportOptionsCommand(TfrxDesignerForm& designer);

} // namespace report
