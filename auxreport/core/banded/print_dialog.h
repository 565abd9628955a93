#pragma once
// The banded report's print dialog: printer, copies, collation and the pages to print (all, a
// range, or a list of pages such as "1,3-5"). Controls are named "ctl" and the number the
// system's print dialog gives them (the page list's radio button 1000 and edit 1001 added).
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace auxreport {

class TprReport;

class TprPrintDialog : public QDialog {
    Q_OBJECT
public:
    TprPrintDialog(QWidget* parent, TprReport* report);

    QComboBox* Printer = nullptr;       // 1139
    QSpinBox* Copies = nullptr;         // 1154
    QCheckBox* Collate = nullptr;       // 1041
    QRadioButton* AllPages = nullptr;   // 1056
    QRadioButton* PageRange = nullptr;  // 1058
    QSpinBox* FromPage = nullptr;       // 1152
    QSpinBox* ToPage = nullptr;         // 1153
    QRadioButton* PageList = nullptr;   // 1000
    QLineEdit* PageListEdit = nullptr;  // 1001
    QPushButton* bOK = nullptr;         // 1
    QPushButton* bCancel = nullptr;     // 2

    int MinPage() const { return 1; }
    int MaxPage() const { return maxPage_; }
    // The page choice on OK: a page list must be a valid list within the pages ("Enter list of
    // pages that need to print", "List of pages that you entered is invalid, valid range is
    // from %d to %d", titled "Attention"); a refused list keeps the dialog open. An accepted
    // choice is stored in the report.
    bool CheckPages();
    void accept() override;

private:
    TprReport* report_;
    int maxPage_;
};

// Replaces showing the dialog (tests drive it and return its result); nullptr shows it again, as
// a box of the window it is over (plat::ExecBox).
using TprPrintDialogHook = std::function<int(TprPrintDialog& dialog)>;
void prSetPrintDialogHook(TprPrintDialogHook hook);
// Shows the dialog; the answer of a confirmed dialog is in the returned settings.
int prExecPrintDialog(TprPrintDialog& dialog);

} // namespace auxreport
