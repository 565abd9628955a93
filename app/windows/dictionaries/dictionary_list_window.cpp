#include "app/windows/dictionaries/dictionary_list_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/core/procedure_delete.h"
#include "app/core/session.h"
#include "app/windows/dictionaries/dictionary_writer.h"
#include "app/widgets/dict_tools.h"
#include "app/windows/main/task_windows.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"

namespace app {

TDictionaryListWindow::TDictionaryListWindow(TSession& session, const std::string& className, const std::string& sql, int timeout,
                                             const std::string& panelName, const std::string& navigatorName,
                                             const std::string& deleteProcedure, const std::string& deleteParam,
                                             const std::string& keyField, const std::string& table)
    : TTaskWindow(session, className)
{
    if (const TaskWindowInfo* info = FindTaskWindow(className)) {
        SetName(info->formName);
        SetCaption(info->caption);
    }
    SetBorderIcons(0);

    auto* list = MakeServerDataSet<TWrittenByFunction<TDeletedByProcedure<plat::TADODataSet>>>(
        Component(), session_.Connection(), "qTabela", sql, timeout);
    list->DeleteThrough(deleteProcedure, deleteParam, keyField);
    list->WriteThrough(table);
    qTabela = list;
    dsTabela = new plat::TDataSource(&Component());
    dsTabela->SetName("dsTabela");
    dsTabela->SetDataSet(qTabela);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    DBGrid1 = new TVuskDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetDataSource(dsTabela);
    layout->addWidget(DBGrid1, 1);

    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QString::fromStdString(panelName));
    EditGrid = new QGridLayout(EditPanel);
    layout->addWidget(EditPanel);

    Navigator = new TVusk_DBNav(this);
    Navigator->setObjectName(QString::fromStdString(navigatorName));
    Navigator->SetDataSource(dsTabela);
    Navigator->SetButtons(kAllNavButtons);
    Navigator->SetEditEnable(EditPanel);
    Navigator->SetBrowseFocus(DBGrid1);
    layout->addWidget(Navigator);
    EditPanel->setEnabled(false);
}

void TDictionaryListWindow::FormCreate()
{
    qTabela->Close();
    qTabela->Open();
}

} // namespace app
