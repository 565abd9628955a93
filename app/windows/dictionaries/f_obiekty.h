#pragma once
// The equipment groups window: the groups as a tree (a group hangs under the nearest group
// whose code begins its own code), found by code, added, renamed, recoded and deleted through
// the groups procedures. Every node reads "code - name".
#include <QString>

#include "app/windows/main/task_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvc { class TKvcSpeedButton; }

namespace plat {
class TADOCommand;
class TADODataSet;
} // namespace plat

namespace app {

class TfObiekty : public TTaskWindow {
    Q_OBJECT
public:
    // Modes of the window.
    enum TMode { mAdding = 0, mDeleting = 1, mEditing = 2, mBrowsing = 3 };

    explicit TfObiekty(TSession& session);

    plat::TADODataSet* Zbior = nullptr;
    plat::TADOCommand* Z_Ins = nullptr;
    plat::TADOCommand* Z_UPD = nullptr;
    plat::TADOCommand* Z_Del = nullptr;

    QTreeWidget* OB = nullptr;
    QWidget* panG = nullptr;
    kvc::TKvcSpeedButton* P1 = nullptr; // "-": collapse all
    kvc::TKvcSpeedButton* P2 = nullptr; // "+": expand all
    QLineEdit* Wyszukaj = nullptr;
    QPushButton* Kl_Wyszukaj = nullptr;
    QWidget* panKl = nullptr;
    QPushButton* kIns = nullptr;
    QPushButton* kDel = nullptr;
    QPushButton* kEdit = nullptr;
    QPushButton* kTak = nullptr;
    QPushButton* kNie = nullptr;
    QPushButton* kKon = nullptr;
    QWidget* panDane = nullptr;
    QLineEdit* Symbol = nullptr;
    QLabel* paUwagi = nullptr;
    QLineEdit* Nazwa = nullptr;

    TMode Mode() const { return mode_; }
    bool Ready() const { return ready_; }

    void P1Click();
    void P2Click();
    void Kl_WyszukajClick();
    void kInsClick();
    void kEditClick();
    void kDelClick();
    void kTakClick();
    void kNieClick();

    void LoadTree();
    void InsertNode(const QString& code, const QString& name);
    void RemoveEditedNode();

    // The code of a node: its text before " - ".
    static QString NodeCode(const QTreeWidgetItem* node);
    // The question asked before a group is deleted.
    static std::string DeleteQuestion(const std::string& nodeText);

private:
    void BuildControls();
    void BuildCommands();
    void EnterEditLayout();
    void LeaveEditLayout();
    void Save();
    QTreeWidgetItem* NodeAt(int absoluteIndex) const;
    int AbsoluteIndex(const QTreeWidgetItem* node) const;
    void SelectNode(QTreeWidgetItem* node);

    TMode mode_ = mBrowsing;
    bool ready_ = true;
    int editedIndex_ = -1;
};

} // namespace app
