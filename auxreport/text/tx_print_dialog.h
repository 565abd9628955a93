#pragma once
// The text print dialog: printer and printer model, copies, left spaces, parts, sheets (all,
// a range, a list of pages, rows on a page) or roll paper (all, a range of rows), paper feeds.
// Controls are named "ctl" and their number, as the dialog's template numbers them.
#include <functional>
#include <string>

#include <QDialog>

#include "auxreport/text/tx_print.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace auxreport {

class TprTxPrintDialog : public QDialog {
    Q_OBJECT
public:
    TprTxPrintDialog(QWidget* parent, const TprTxReportOptions& options, int pageCount, int lineCount,
                     const TprTxPrintParams& params);

    // The settings as the dialog holds them (valid after an accepted OK).
    const TprTxPrintParams& Params() const { return params_; }
    // Runs the checks; shows the first failure and returns false, else stores the settings.
    bool CheckAndStore();

    void accept() override;

private:
    QRadioButton* Radio(int id, const char* text, int x, int y, int w, int h);
    QLineEdit* Edit(int id, int x, int y, int w, int h, bool digits);
    void Build();
    void Fill();
    void PrinterChanged();
    void ShowPrinterDetails();
    void SelectSheets(QRadioButton* sheetRadio);
    void SelectRoll(QRadioButton* rollRadio);
    bool CheckLines();
    bool CheckPageList();

    const TprTxReportOptions& options_;
    int pageCount_;
    int lineCount_;
    TprTxPrintParams params_;

    QComboBox* printer_ = nullptr;
    QComboBox* model_ = nullptr;
    QLabel *status_ = nullptr, *type_ = nullptr, *where_ = nullptr, *comment_ = nullptr;
    QLineEdit *copies_ = nullptr, *leftSpaces_ = nullptr, *wrap_ = nullptr;
    QRadioButton *sheets_ = nullptr, *all_ = nullptr, *range_ = nullptr, *selection_ = nullptr, *list_ = nullptr;
    QLineEdit *fromPage_ = nullptr, *toPage_ = nullptr, *pageList_ = nullptr, *linesOnPage_ = nullptr;
    QCheckBox* useLines_ = nullptr;
    QRadioButton *roll_ = nullptr, *rollAll_ = nullptr, *rollRows_ = nullptr;
    QLineEdit *fromLine_ = nullptr, *toLine_ = nullptr;
    QCheckBox *formFeeds_ = nullptr, *eject_ = nullptr;
};

// Shows the dialog over the settings; true (settings written back) when confirmed.
bool prTxEditPrintParams(QWidget* parent, const TprTxReportOptions& options, int pageCount, int lineCount,
                         TprTxPrintParams& params);
// Replaces showing the dialog (tests drive it and return its result); nullptr shows it again, as
// a box of the window it is over (plat::ExecBox).
using TprTxPrintDialogHook = std::function<int(TprTxPrintDialog& dialog)>;
void prSetTxPrintDialogHook(TprTxPrintDialogHook hook);

} // namespace auxreport
