#pragma once
// The base of the dictionary windows that edit one list through the record navigator: the
// list `qTabela` in a read-only grid, a panel of edit fields enabled only while editing, and
// the navigator at the bottom with all ten buttons. The list is read when the window is made; a
// row is written through the register's dictionary writer and deleted through the register's
// delete procedure of the dictionary.
#include <string>

#include "app/windows/main/task_window.h"

class QGridLayout;

namespace plat {
class TADODataSet;
class TDataSource;
} // namespace plat

namespace app {

class TVuskDBGrid;
class TVusk_DBNav;
class TVusk_DBEdit;

class TDictionaryListWindow : public TTaskWindow {
    Q_OBJECT
public:
    // A row is deleted through the register's procedure `deleteProcedure` ("name;1"), whose one
    // parameter `deleteParam` takes the row's `keyField`; rows are inserted and changed through
    // the register's dictionary writer, for the dictionary's `table`.
    TDictionaryListWindow(TSession& session, const std::string& className, const std::string& sql, int timeout,
                          const std::string& panelName, const std::string& navigatorName,
                          const std::string& deleteProcedure, const std::string& deleteParam,
                          const std::string& keyField, const std::string& table);

    plat::TADODataSet* qTabela = nullptr;
    plat::TDataSource* dsTabela = nullptr;
    TVuskDBGrid* DBGrid1 = nullptr;
    QWidget* EditPanel = nullptr;   // enabled only while editing
    QGridLayout* EditGrid = nullptr;
    TVusk_DBNav* Navigator = nullptr;

protected:
    // Reopens the list (the window's creation).
    void FormCreate();
};

} // namespace app
