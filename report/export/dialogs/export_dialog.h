#pragma once
// What the export filters' option dialogs share: the form (F1 opens its help, right-to-left
// layouts mirror it), the page-range group, texts from the resource table and the save dialog.
#include <QString>
#include <optional>
#include <string>

#include "platform/gui/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {

class TfrxCustomExportFilter;

// A text of the resource table by its key ("8100", "SimpleTextExport").
QString frxExportText(const char* key);

class TfrxExportDialog : public plat::TForm {
    Q_OBJECT

public:
    // name: the form's objectName; caption: a resource key.
    TfrxExportDialog(const char* name, const char* caption, int width, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QCheckBox* AddCheck(QWidget* parent, const char* name, const char* text, int x, int y, int width = 200);
    QRadioButton* AddRadio(QWidget* parent, const char* name, const char* text, int x, int y, int width = 200);
    QGroupBox* AddGroup(const char* name, const char* text, int x, int y, int width, int height);
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width = 200);
    QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int width);
    // OK (mrOk through the accept check) and Cancel at the bottom right.
    void AddButtons(int y, const char* okName = "OkB", const char* cancelName = "CancelB");
    // OK asks this first; false keeps the dialog open.
    virtual bool CanClose() { return true; }
    // Every word-wrapped label grows to the height its text needs at its width (the hint of the
    // page range takes three lines); what lies below it moves down, and the groups around it and
    // the form grow by as much. Called once the form's controls are made.
    void FitWrappedLabels();

    QPushButton* okB_ = nullptr;
    QPushButton* cancelB_ = nullptr;

private:
    void MakeRoomBelow(QWidget* grown, int extra);
};

// The page-range group of the export dialogs: all pages, the current page, or page numbers
// (digits, "," and "-" only; typing there selects the choice).
class TfrxPageRangeGroup {
public:
    TfrxPageRangeGroup(QWidget* parent, int x, int y, int width);

    // A page-number text of the filter selects the numbers choice and fills the edit.
    void Load(const TfrxCustomExportFilter& filter);
    // The choice back into the filter (current-page flag or page-number text).
    void Store(TfrxCustomExportFilter& filter) const;

    QGroupBox* GroupPageRange;
    QRadioButton* AllRB;
    QRadioButton* CurPageRB;
    QRadioButton* PageNumbersRB;
    QLineEdit* PageNumbersE;
    QLabel* DescrL;
};

// Asks for the export file: the filter's FileName, else the report's file title with the
// extension, as the first choice; DefaultPath as the first folder; the overwrite question as
// OverwritePrompt says. The file dialog's filter text and extension are resource keys. Nothing
// when cancelled.
std::optional<std::string> frxAskExportFileName(QWidget* parent, TfrxCustomExportFilter& filter,
                                                const char* filterKey, const char* extensionKey);

// After OK of an export dialog: a filter that writes its own file asks for it and takes the
// chosen name; false when the user cancels there. A slave filter's file is made for it.
bool frxChooseExportFile(QWidget* parent, TfrxCustomExportFilter& filter, const char* filterKey,
                         const char* extensionKey);

} // namespace report
