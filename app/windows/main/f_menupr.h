#pragma once
// The stored-menu window: writes the main window's menu into toolSysMenu (one row per item,
// keyed by the item's component name, so that rights can be granted on those names) and shows
// the stored menu of this module as a tree.
#include <string>
#include <vector>

#include "app/windows/main/task_window.h"

class QLabel;
class QToolButton;
class QTreeWidget;

namespace plat {
class TADODataSet;
class TADOStoredProc;
} // namespace plat

namespace app {

struct TMenuItem;

class TF_MenuPr : public TTaskWindow {
    Q_OBJECT
public:
    explicit TF_MenuPr(TSession& session);

    QTreeWidget* DMenu = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* btnReload = nullptr;
    QToolButton* btnClose = nullptr;
    QLabel* StatusBar1 = nullptr;
    plat::TADODataSet* Q_SysMenu = nullptr;
    plat::TADODataSet* T_SysMenu = nullptr;
    plat::TADOStoredProc* SP_MinusMenu = nullptr;

    // The module identifier as text (empty: nothing is loaded or written).
    std::string ModuleIdText;

    void LoadMenuTree();
    void WriteMenu(const std::vector<TMenuItem>& menu);
    void btnReloadClick();
    void btnCloseClick();

private:
    void SetStatus(const std::string& text);
    void WriteRow(const TMenuItem& item, int depth, int lp);
    int WriteSubItems(const TMenuItem& item, int counter, int depth);
};

} // namespace app
