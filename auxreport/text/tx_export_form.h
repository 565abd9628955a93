#pragma once
// The export parameters dialog of text reports: format, file, printer model, code page and the
// part of the text (all, a range or a list of pages, a range of lines).
#include <functional>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/text/tx_export.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace auxreport {

class TprTxReport;

class TprTxExportParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprTxExportParamsForm(QWidget* parent = nullptr);

    // Shows the dialog over the report's export settings; true (settings written back) on OK.
    bool EditExportParams(TprTxReport* report);
    // The same over settings of a text: the formats offered, the lines exported.
    bool Edit(const TprTxReportOptions& options, const std::vector<TprTxExportFormat>& formats,
              const std::vector<std::string>& lines, TprTxExportSettings& settings);

    // Fills the controls (done by Edit before showing).
    void Fill(const TprTxReportOptions& options, const std::vector<TprTxExportFormat>& formats,
              const std::vector<std::string>& lines, const TprTxExportSettings& settings);
    // The OK checks: the first failure focuses its control, shows its message and gives false;
    // else the settings are stored.
    bool CheckAndStore();
    const TprTxExportSettings& Settings() const { return settings_; }

    QLabel* Label6 = nullptr;
    QComboBox* EDExportFilter = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EDExportFileName = nullptr;
    QToolButton* bFileName = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* EDExportESCModelName = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* EDExportCodePage = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RBAll = nullptr;
    QRadioButton* RBPagesRange = nullptr;
    QLineEdit* EDExportFromPage = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EDExportToPage = nullptr;
    QRadioButton* RBPagesList = nullptr;
    QLineEdit* EDExportPages = nullptr;
    QRadioButton* RBLinesRange = nullptr;
    QLineEdit* EDExportFromLine = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* EDExportToLine = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

private:
    void Build();
    void FormatChanged();
    void FileNameClick();
    bool CheckRange(QLineEdit* from, QLineEdit* to, int count, const std::string& message);
    bool CheckPageList();
    const TprTxExportFormat* CurrentFormat() const;

    std::vector<TprTxExportFormat> formats_;
    int pageCount_ = 0;
    int lineCount_ = 0;
    TprTxExportSettings settings_;
};

// Replaces showing the dialog (tests drive it and return its result); nullptr restores it.
using TprTxExportParamsFormHook = std::function<int(TprTxExportParamsForm& form)>;
void prSetTxExportParamsFormHook(TprTxExportParamsFormHook hook);

} // namespace auxreport
