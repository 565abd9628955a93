#pragma once
// TfrxPDFExportDialog: the options of the PDF export on four tabs (export settings and page
// range, document information, security, viewer preferences) and the file to write.
#include <memory>

#include "report/export/dialogs/export_dialog.h"

class QTabWidget;

namespace report {

class TfrxPDFExport;

class TfrxPDFExportDialog : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxPDFExportDialog(TfrxPDFExport& filter);
    ~TfrxPDFExportDialog() override;

    // Shows the filter's settings, runs modally, and on OK stores them and asks for the file.
    int Execute();

    TfrxPageRangeGroup& PageRange() { return *pageRange_; }

private:
    QWidget* AddTab(const char* name, const char* caption);
    QGroupBox* AddTabGroup(QWidget* tab, const char* name, const char* caption, int height);
    QLineEdit* AddLabeledEdit(QWidget* parent, const char* name, const char* label, int y);
    void Load();
    void Store();

    TfrxPDFExport& filter_;
    QTabWidget* PageControl1;
    std::unique_ptr<TfrxPageRangeGroup> pageRange_;
    QCheckBox* CompressedCB;
    QCheckBox* EmbeddedCB;
    QCheckBox* PrintOptCB;
    QCheckBox* OutlineCB;
    QCheckBox* BackgrCB;
    QCheckBox* OpenCB;
    QLineEdit* TitleE;
    QLineEdit* AuthorE;
    QLineEdit* SubjectE;
    QLineEdit* KeywordsE;
    QLineEdit* CreatorE;
    QLineEdit* ProducerE;
    QLineEdit* OwnerPasswordE;
    QLineEdit* UserPasswordE;
    QCheckBox* PrintCB;
    QCheckBox* ModCB;
    QCheckBox* CopyCB;
    QCheckBox* AnnotCB;
    QCheckBox* HideToolbarCB;
    QCheckBox* HideMenubarCB;
    QCheckBox* HideWindowUICB;
    QCheckBox* FitWindowCB;
    QCheckBox* CenterWindowCB;
    QCheckBox* PrintScalingCB;
};

} // namespace report
