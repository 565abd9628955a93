#pragma once
// TfrxSimpleTextExportDialog: the options of the plain text export (page range, page breaks,
// frames, empty lines, OEM code page, opening the file) and its file.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

namespace report {

class TfrxSimpleTextExport;

class TfrxSimpleTextExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxSimpleTextExportDialog(TfrxSimpleTextExport& filter);
    ~TfrxSimpleTextExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();
    TfrxPageRangeGroup& PageRange() { return *pageRange_; }

private:
    TfrxSimpleTextExport& filter_;
    std::unique_ptr<TfrxPageRangeGroup> pageRange_;
    QCheckBox* PageBreaksCB;
    QCheckBox* FramesCB;
    QCheckBox* EmptyLinesCB;
    QCheckBox* OEMCB;
    QCheckBox* OpenCB;
};

} // namespace report
