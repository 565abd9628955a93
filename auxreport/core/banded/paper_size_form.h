#pragma once
// The question the print run asks about a page whose paper the printer lacks: scale the page
// onto a paper of the printer (or a size of its own) in either orientation, or skip it; the
// answer may hold for every page of that size until the run ends.
#include <string>

#include "auxreport/core/banded/printer.h"
#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace auxreport {

class TprEndPage;
class TprReport;

class TprSelectPrintPaperSizeForm : public TprForm {
    Q_OBJECT
public:
    explicit TprSelectPrintPaperSizeForm(QWidget* parent = nullptr);

    // Asks about the page; true on OK with the answer stored (the page size it already holds
    // is kept). Cancel leaves the answer as it was.
    static bool Execute(TprReport* report, const TprEndPage* page, TprPaperSubstitution& answer);

    // Fills the form for the report's printer and the page.
    void Fill(TprReport* report, const TprEndPage* page);
    // The answer the controls give now (action, paper, orientation, size, remember).
    void Store(TprPaperSubstitution& answer) const;
    // A size edit's millimetres ("." or "," before the decimals, a trailing one ignored) in
    // tenths of a millimetre; -1 when it is not a positive number.
    static int ParseMM(const std::string& text);

    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QRadioButton* RBScale = nullptr;
    QRadioButton* RBSkip = nullptr;
    QGroupBox* GBOrientation = nullptr;
    QRadioButton* RBPortrait = nullptr;
    QRadioButton* RBLandscape = nullptr;
    QLabel* iPagePortrait = nullptr;
    QLabel* iPageLandscape = nullptr;
    QGroupBox* GBSizes = nullptr;
    QComboBox* EDPaperSize = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* EDPageWidth = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* EDPageHeight = nullptr;
    QCheckBox* CBDontAsk = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

private:
    void CBOtherClick();
    void RBPortraitClick();
    void EDPaperSizeClick();
    void EDPageWidthChange();
    void UpdateOK();
    bool OtherSelected() const;
    void SelectPaper(int code);
    void SetEdits(int width, int height);
    void ShowPaperSize();

    TprPrinter* printer_ = nullptr;
    bool updating_ = false; // stops the handlers from re-entering each other
};

} // namespace auxreport
