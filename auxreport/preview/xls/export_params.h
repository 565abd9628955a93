#pragma once
// The export parameters dialog of the banded report: format, file name, pages and precision.
// It edits only the report's export settings, and only when OK passes every check.
#include <functional>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/viewer_forms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace auxreport {

class TprReport;

class TprExportParamsForm : public TprForm, public IprExportParamsEditor {
    Q_OBJECT
public:
    explicit TprExportParamsForm(QWidget* parent = nullptr);

    // Fills the dialog from the report, shows it modally and, on OK, writes the settings back;
    // true then. The dialog frees itself when it closes.
    bool EditExportParams(TprCustomReport* report) override;

    // Stands in for showing the dialog modally (tests drive the controls and return the modal
    // result); nullptr restores ShowModal.
    using TShowHook = std::function<int(TprExportParamsForm& form)>;
    static void SetShowHook(TShowHook hook);

    // The report's settings into the controls.
    void Fill(TprReport* report);
    // The selected precision item (0 Low, 1 Normal, 2 High), -1 when none.
    int PrecisionIndex() const;
    void SetPrecisionIndex(int index);

    // Handlers.
    void bFileNameClick();
    void bOKClick();
    void RBPagesRangeClick();
    void RBPagesListClick();
    void EDExportFromPageChange();
    void EDExportPagesChange();
    void EDExportFilterChange();

    QLabel* Label3 = nullptr;
    QComboBox* EDExportFilter = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EDExportFileName = nullptr;
    QToolButton* bFileName = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RBAll = nullptr;
    QRadioButton* RBPagesRange = nullptr;
    QLineEdit* EDExportFromPage = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EDExportToPage = nullptr;
    QRadioButton* RBPagesList = nullptr;
    QLineEdit* EDExportPages = nullptr;
    QGroupBox* RGExportPrecision = nullptr;
    QCheckBox* CBShowAfterGenerate = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

private:
    struct TFormat {
        std::string FilterClassName;
        std::string Extension;
        std::string Description;
    };
    void BuildControls();
    void BindTexts();
    void FitLabels();
    const TFormat* SelectedFormat() const;
    int FormatOfExtension(const std::string& extension) const;
    // The file name with the format's extension in place of its own.
    static std::string WithExtension(const std::string& fileName, const TFormat& format);
    // False (with the focus and message given) when a check fails.
    bool Refuse(QWidget* focus, int messageId);
    bool CheckPagesRange(int& from, int& to);
    bool ConfirmReplace(const std::string& fileName);
    void Store(int from, int to);

    TprReport* report_ = nullptr;
    std::vector<TFormat> formats_;
    std::string saveFilter_;
    QButtonGroup* precision_ = nullptr;
};

} // namespace auxreport
