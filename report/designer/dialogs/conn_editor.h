#pragma once
// TfrxConnEditorForm ("Connections"): the named database connection strings kept in the settings
// store under "\Software\Zizo Davedav\Connections" — system connections (machine-wide, read-only
// to this program) and user connections. Close writes each store at once; a store that cannot
// be written is reported and the dialog stays open. TfrxConnectionItemEdit edits one row.
#include <string>
#include <vector>

#include "report/designer/dialogs/editor_form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace report {

// One connection as listed.
struct TfrxConnectionRow {
    std::string Name;
    bool System = false;
    std::string Type = "ADO Database";
    std::string ConnectionString;
};

// The connections of both stores, system ones first (keys that cannot be opened are skipped).
std::vector<TfrxConnectionRow> frxLoadConnections();
// Writes the rows of one store (system or user) over its key; false with the reason when the
// store cannot be written.
bool frxSaveConnections(const std::vector<TfrxConnectionRow>& rows, bool system, std::string& error);

class TfrxConnectionItemEdit : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxConnectionItemEdit(TfrxCustomDesigner* designer);

    QLineEdit* NameE;
    QLineEdit* ConnE;
    QPushButton* ConnB;
    QRadioButton* SystemRB;
    QRadioButton* UserRB;
};

class TfrxConnEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxConnEditorForm(TfrxCustomDesigner* designer);

    // The buttons' actions.
    void NewConnection();
    void EditConnection();
    void DeleteConnection();
    // Close: saves both stores; false (the dialog staying open) when one could not be written.
    bool SaveConnections();

    std::vector<TfrxConnectionRow> Rows() const;

    // The item dialog while it is open (none otherwise).
    static TfrxConnectionItemEdit* ItemDialog();

    QTreeWidget* ConnLV;
    QPushButton* NewB;
    QPushButton* EditB;
    QPushButton* DeleteB;
    QPushButton* TestB;
    QPushButton* CloseB;

protected:
    void FormShow() override;

private:
    bool EditRow(TfrxConnectionRow& row);
    void AddRow(const TfrxConnectionRow& row, int index);
    bool IsDuplicate(const TfrxConnectionRow& row, int exceptIndex) const;
};

} // namespace report
