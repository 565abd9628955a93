#pragma once
// TfrxPrnInit: the printer dialog of the dot-matrix export: the printer (chosen in the report
// library's printer list at once; Cancel goes back to the one chosen before), the number of
// copies, and the printer type with the commands that make the initialisation bytes, which
// ".fpi" templates load and save.
#include "report/export/dialogs/export_dialog.h"

class QComboBox;
class QListWidget;
class QSpinBox;

namespace report {

class TfrxTXTExport;

class TfrxPrnInit : public TfrxExportDialog {
    Q_OBJECT

public:
    explicit TfrxPrnInit(TfrxTXTExport& filter);
    ~TfrxPrnInit() override;

    // The copies typed (valid after OK).
    int Copies() const { return copies_; }

    void LoadTemplate(const std::string& fileName);
    void SaveTemplate(const std::string& fileName);

protected:
    bool CanClose() override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillCommands();

    TfrxTXTExport& filter_;
    int oldPrinter_ = -1;
    int copies_ = 1;
    QComboBox* CB1;
    QLineEdit* E1;
    QSpinBox* UpDown1;
    QComboBox* ComboBox1;
    QListWidget* CheckListBox1;
};

} // namespace report
