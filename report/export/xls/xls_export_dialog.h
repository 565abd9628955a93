#pragma once
// TfrxXLSExportDialog: the options of the Excel automation export and its file.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

namespace report {

class TfrxXLSExport;

class TfrxXLSExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxXLSExportDialog(TfrxXLSExport& filter);
    ~TfrxXLSExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();
    TfrxPageRangeGroup& PageRange() { return *pageRange_; }

private:
    TfrxXLSExport& filter_;
    std::unique_ptr<TfrxPageRangeGroup> pageRange_;
    QCheckBox* ContinuousCB;
    QCheckBox* PicturesCB;
    QCheckBox* MergeCB;
    QCheckBox* PageBreaksCB;
    QCheckBox* FastExpCB;
    QCheckBox* WCB;
    QCheckBox* AsTextCB;
    QCheckBox* BackgrCB;
    QCheckBox* cbGrid;
    QCheckBox* OpenExcelCB;
};

} // namespace report
