#pragma once
// TfrxRTFExportDialog: the options of the RTF export (page range, pictures, WYSIWYG, page
// breaks, continuous, where page headers and footers go, opening the file) and its file.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

class QComboBox;

namespace report {

class TfrxRTFExport;

class TfrxRTFExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxRTFExportDialog(TfrxRTFExport& filter);
    ~TfrxRTFExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();

    TfrxPageRangeGroup& PageRange() { return *pageRange_; }

private:
    void Load();
    void Store();

    TfrxRTFExport& filter_;
    std::unique_ptr<TfrxPageRangeGroup> pageRange_;
    QCheckBox* PicturesCB;
    QCheckBox* WCB;
    QCheckBox* PageBreaksCB;
    QCheckBox* ContinuousCB;
    QLabel* HeadFootL;
    QComboBox* PColontitulCB;
    QCheckBox* OpenCB;
};

} // namespace report
