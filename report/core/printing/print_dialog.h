#pragma once
// The print dialog shown before a prepared report is printed: printer (with its properties and
// printing to a file), pages, copies and collation, odd or even pages, order, duplex and the
// print mode with its sheet. The printer is chosen in the process-wide printer list at once;
// Cancel chooses again the printer that was selected when the dialog was made. OK checks the
// copies and the page range first and keeps the dialog open, with a message, when either is
// wrong; then it writes the print options.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/core/printing/print_options.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace report {

// The pictures of the print modes (default, split big pages, join small pages, scale), by
// the mode's index.
class TfrxPrintModeImages : public QObject {
    Q_OBJECT
public:
    explicit TfrxPrintModeImages(QObject* parent);
    int Count() const { return static_cast<int>(images_.size()); }
    const QPixmap& Image(int index) const { return images_.at(static_cast<size_t>(index)); }

private:
    std::vector<QPixmap> images_;
};

class TfrxPrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrxPrintDialog(QWidget* parent = nullptr);
    ~TfrxPrintDialog() override;

    // The options shown and, on OK, written (not owned; set before showing).
    void SetOptions(TfrxPrintOptionValues* options) { options_ = options; }
    // The page shown in the preview (1-based), for "Current page"; the number of pages, for
    // checking a page range.
    void SetCurrentPage(int page) { currentPage_ = page; }
    void SetPageCount(int count) { pageCount_ = count; }

    void done(int result) override;

    // The handlers, run by the controls and by tests.
    void PrintersCBClick();
    void PropButtonClick();
    void PrintModeCBClick();
    void CollateCBClick();
    void PageNumbersRBClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FormShow();
    // Checks the copies and the range; false (after saying why) when OK must not close.
    bool CheckEntries();
    bool AskPrintFile();
    void WriteOptions();
    int SheetIndexOfCode(int code) const;
    void FillSheetSizes();
    void StepCopies(int delta);

    TfrxPrintOptionValues* options_ = nullptr;
    int currentPage_ = 1;
    int pageCount_ = 0;
    int oldPrinter_ = -1;

    QPushButton* OkB = nullptr;
    QPushButton* CancelB = nullptr;
    QGroupBox* Label12 = nullptr;
    QLabel* WhereL = nullptr;
    QLabel* WhereL1 = nullptr;
    QLabel* NameL = nullptr;
    QComboBox* PrintersCB = nullptr;
    QPushButton* PropButton = nullptr;
    QCheckBox* FileCB = nullptr;
    QGroupBox* Label1 = nullptr;
    QLabel* DescrL = nullptr;
    QRadioButton* AllRB = nullptr;
    QRadioButton* CurPageRB = nullptr;
    QRadioButton* PageNumbersRB = nullptr;
    QLineEdit* PageNumbersE = nullptr;
    QGroupBox* Label2 = nullptr;
    QLabel* CopiesL = nullptr;
    // The pictures of collated and uncollated copies (hidden); CopiesPB shows one of them.
    QLabel* CollateImg = nullptr;
    QLabel* NonCollateImg = nullptr;
    QLabel* CopiesPB = nullptr;
    QLineEdit* CopiesE = nullptr;
    QCheckBox* CollateCB = nullptr;
    QToolButton* UpB = nullptr;
    QToolButton* DownB = nullptr;
    QGroupBox* ScaleGB = nullptr;
    QComboBox* PrintModeCB = nullptr;
    // One picture per print mode, by item index, shown beside the mode's name.
    TfrxPrintModeImages* PrintModeIL = nullptr;
    QLabel* PagSizeL = nullptr;
    QComboBox* PagPageSizeCB = nullptr;
    QGroupBox* OtherGB = nullptr;
    QLabel* PrintL = nullptr;
    QComboBox* PrintPagesCB = nullptr;
    QLabel* DuplexL = nullptr;
    QComboBox* DuplexCB = nullptr;
    QLabel* OrderL = nullptr;
    QComboBox* OrderCB = nullptr;
};

// Shows the dialog for the options; true when the user pressed OK (and a print file, when
// asked for, was chosen).
bool frxPrintDialog(TfrxPrintOptionValues& options, int currentPage, int pageCount, QWidget* parent = nullptr);

// What printing a prepared report asks the user with (frxPrintDialog unless replaced, as tests
// and batch runs do): true to print with the options as changed.
using TfrxPrintDialogHook = std::function<bool(TfrxPrintOptionValues& options, int currentPage, int pageCount)>;
TfrxPrintDialogHook& frxPrintDialogHook();

} // namespace report
