#pragma once
// Small building blocks shared by the dictionary and settings windows: server datasets on the
// program's connection, labelled data-aware edits, the warning window, and running a window's
// own handler the way an event would (an error goes to the application's error handler).
#include <QPushButton>
#include <functional>
#include <string>

#include "app/core/run_guarded.h"
#include "app/widgets/vusk_improved_controls.h"

class QGridLayout;
class QLabel;

namespace plat {
class TADOConnection;
class TADODataSet;
class TComponent;
class TForm;
} // namespace plat

namespace app {

// Sets up a text dataset on the connection with its name, text and command time-out.
void SetUpServerDataSet(plat::TADODataSet& ds, plat::TADOConnection* connection, const std::string& name,
                        const std::string& text, int timeout);
// A new such dataset, of the kind `DataSet` of text dataset, owned by `owner`.
template <class DataSet = plat::TADODataSet>
DataSet* MakeServerDataSet(plat::TComponent& owner, plat::TADOConnection* connection, const std::string& name,
                           const std::string& text, int timeout = 30)
{
    auto* ds = new DataSet(&owner);
    SetUpServerDataSet(*ds, connection, name, text, timeout);
    return ds;
}

// A data-aware edit bound to `field` of `source`, placed in `grid` at `row` under or beside a
// label with `caption` (label in column `column`, edit in column `column` + 1).
TVusk_DBEdit* AddDBEdit(QGridLayout* grid, int row, int column, const std::string& caption,
                        const std::string& name, plat::TDataSource* source, const std::string& field,
                        int maxLength = 0, TEditCharCase charCase = ecNormal);

// Turns what is typed into the edit into upper case.
void MakeUpperCase(QLineEdit* edit);

QPushButton* MakeButton(QWidget* parent, const std::string& name, const std::string& caption);

// The warning of a refused action: the modal message window " U W A G A !!!" with "&Zamknij".
void ShowWarning(const std::string& text);

} // namespace app
