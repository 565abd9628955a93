#pragma once
// The main window: the multiple-document frame in which every task window opens. It holds
// the menu with one action per task, the choice of the current database and organisational
// unit, the status panel, the units the login may use, the error handler and the search window.
// It serves one session, which it tells about itself while it exists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"
#include "platform/gui/form.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;

namespace kvc {
class TKvcBack;
class TKvcSpeedButton;
class TKvcSysInfo;
} // namespace kvc

namespace plat {
class TCanvas;
class TADOStoredProc;
class TDataSource;
} // namespace plat

namespace app {

class TfSearch;
class TSession;
class TSysExceptions;

// One item of the main menu: its component name, caption, and the task action it runs
// (nullptr for items outside the rights: "Zakończ", "1. O programie...", "3. Pomoc").
struct TMenuItem {
    std::string Name;
    std::string Caption;
    QAction* Action = nullptr;   // the task action of WykazAkcji, if any
    QAction* Item = nullptr;     // the entry in the menu
    std::vector<TMenuItem> Items;
};

class TfGlowny : public plat::TForm {
    Q_OBJECT
public:
    explicit TfGlowny(TSession& session, QWidget* parent = nullptr);
    ~TfGlowny() override;

    QMdiArea* MDIArea = nullptr;     // holds the child windows
    QLabel* PanelGlowny = nullptr;   // the status panel
    QWidget* CoolBAR = nullptr;
    QToolBar* ToolBAR = nullptr;
    kvc::TKvcSpeedButton* btnEXIT = nullptr;
    kvc::TKvcSpeedButton* btnGetAllRecords = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QComboBox* WybrBaza = nullptr;   // the current database
    QComboBox* WybrJK = nullptr;     // the current unit: shows Nazwa, keeps JK
    QMenuBar* MenuGlowne = nullptr;
    QObject* WykazAkcji = nullptr;   // owns one action per task
    plat::TADOStoredProc* SP_JK = nullptr;   // the units the login may use
    plat::TDataSource* ds_JK = nullptr;
    plat::TADOStoredProc* SP_Menu = nullptr; // the login's rights rows
    kvc::TKvcSysInfo* Kvc_SysInfo = nullptr;  // facts of this computer (its name names the log)
    kvc::TKvcBack* RysujNapis = nullptr;      // paints the area behind the child windows

    std::string ProgramVersion;
    std::string DatabaseVersion;

    // The menu tree (top-level menus with their items).
    const std::vector<TMenuItem>& MenuItems() const { return menu_; }
    // The task actions, in menu order.
    std::vector<QAction*> Actions() const;
    QAction* FindAction(const std::string& name) const;
    static int ActionTag(const QAction* action);
    static void SetActionTag(QAction* action, int tag);

    // The unit combo's key (JK), empty for none.
    std::optional<int> UnitKeyValue() const;
    void SetUnitKeyValue(std::optional<int> jk);

    // Session.
    void WybrBazaChange();
    void WybrJKClick();
    void ApplyUnitChoice();
    // Fills the unit combo again from SP_JK (after the units dictionary changed it).
    void FillUnits();
    void UserLoggedIN();
    bool ConfirmClose();
    void ShowSummaries(int mode);
    void ExecuteActionByName(const std::string& name);
    void SetQueryForAllRecords() {}
    // The window's colour, which the area behind the child windows shows.
    static plat::TColor Color();

    // Rights.
    void ApplyMenuRights(int moduleId, const std::string& login);
    void SetMenuRight(const std::string& name, bool allowed);
    void EnableActions(bool flag);
    // Every action back to allowed (before the rights of another database apply).
    void ResetMenuRights();

    TSysExceptions* SysExceptions() const { return sysExceptions_.get(); }
    // The complex search window (made on first use, freed with the main window).
    TfSearch& SearchWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void GiveTheKeysBackWhenClosed(QMenu& menu);
    void BuildBackground();
    void BuildToolBars();
    void BuildDataSets();
    void RunAction(const std::string& actionName);
    bool SetMenuItemRight(std::vector<TMenuItem>& items, const std::string& name, bool allowed);
    void FormShow();
    void ExitClick();
    void RysujNapisPaint(plat::TCanvas& canvas, const plat::TRect& dest);

    TSession& session_;
    std::unique_ptr<TSysExceptions> sysExceptions_;
    std::unique_ptr<TfSearch> search_;
    std::vector<TMenuItem> menu_;
};

} // namespace app
