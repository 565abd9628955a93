#pragma once
// TfrxTXTExportDialog: the options of the dot-matrix export (page breaks, OEM code page, empty
// lines, leading blanks, pages, scales, frames, printing after the export) with a live preview
// of one page, made by a second export filter of the dialog's own.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace report {

class TfrxTXTExport;

class TfrxTXTExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxTXTExportDialog(TfrxTXTExport& filter);
    ~TfrxTXTExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();
    // Exports the page of EPage through the preview filter into the memo.
    void RefreshPreview();
    void SetPreviewShown(bool shown);

protected:
    bool CanClose() override;

private:
    void OemClicked(bool refresh);
    // The scale edits as factors; false (after a message) when one is no positive number.
    bool ReadScales(double& x, double& y);

    TfrxTXTExport& filter_;
    std::unique_ptr<TfrxTXTExport> preview_;
    bool refreshing_ = false;
    QToolButton* BtnPreview;
    QCheckBox* CB_PageBreaks;
    QCheckBox* CB_OEM;
    QCheckBox* CB_EmptyLines;
    QCheckBox* CB_LeadSpaces;
    QLineEdit* E_Range;
    QLineEdit* E_ScaleX;
    QLineEdit* E_ScaleY;
    QSpinBox* UpDown1;
    QSpinBox* UpDown2;
    QRadioButton* RB_NoneFrames;
    QRadioButton* RB_Simple;
    QRadioButton* RB_Graph;
    QCheckBox* CB_PrintAfter;
    QWidget* Panel2;
    QLabel* PgWidth;
    QLabel* PgHeight;
    QLineEdit* EPage;
    QSpinBox* PageUpDown;
    QPlainTextEdit* Preview;
};

} // namespace report
