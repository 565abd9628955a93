#pragma once
// TfrxXMLExportDialog: the options of the Excel XML export (page range, continuous, page
// breaks, WYSIWYG, background, splitting into worksheets, opening the file) and its file.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

namespace report {

class TfrxXMLExport;

class TfrxXMLExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxXMLExportDialog(TfrxXMLExport& filter);
    ~TfrxXMLExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();

    TfrxPageRangeGroup& PageRange() { return *pageRange_; }

protected:
    bool CanClose() override;

private:
    void Load();
    void Store();

    TfrxXMLExport& filter_;
    std::unique_ptr<TfrxPageRangeGroup> pageRange_;
    QCheckBox* ContinuousCB;
    QCheckBox* PageBreaksCB;
    QCheckBox* WCB;
    QCheckBox* BackgrCB;
    QRadioButton* NotSplitRB;
    QRadioButton* RPagesRB;
    QRadioButton* PrintOnPrevRB;
    QRadioButton* RowsCountRB;
    QLineEdit* ERows;
    QCheckBox* OpenExcelCB;
};

} // namespace report
