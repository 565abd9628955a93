// The designer window's dialogs of the report's data: the data sets (or connection) it uses, its
// variables, its styles, and the expression editor the other dialogs open.
#include <QPlainTextEdit>

#include "report/core/model/report.h"
#include "report/designer/dialogs/conn_editor.h"
#include "report/designer/dialogs/expr_editor.h"
#include "report/designer/dialogs/report_data_form.h"
#include "report/designer/dialogs/style_editor.h"
#include "report/designer/dialogs/var_editor.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/window/designer_toolbars.h"

namespace report {

void TfrxDesignerForm::EditReportData()
{
    if (!Allows(TfrxDesigner::drDontEditReportData))
        return;
    TfrxReportDataForm dialog(this);
    if (!dialog.Execute())
        return;
    SetModified(true);
    dataTree_->RebuildItems();
}

void TfrxDesignerForm::EditVariables()
{
    if (!Allows(TfrxDesigner::drDontEditVariables))
        return;
    TfrxVarEditorForm dialog(this);
    if (!dialog.Execute())
        return;
    SetModified(true);
    dataTree_->RebuildItems();
}

void TfrxDesignerForm::EditStyles()
{
    if (!Allows(TfrxDesigner::drDontChangeReportOptions))
        return;
    TfrxStyleEditorForm dialog(this);
    if (!dialog.Execute())
        return;
    SetModified(true);
    toolBars_->UpdateControls();
    RepaintPage();
}

void TfrxDesignerForm::EditConnections()
{
    TfrxConnEditorForm dialog(this);
    dialog.Execute();
}

std::string TfrxDesignerForm::EditExpressionText(const std::string& text)
{
    TfrxExprEditorForm dialog(this);
    dialog.ExprMemo->setPlainText(QString::fromStdString(text));
    return dialog.Execute() ? dialog.ExprMemo->toPlainText().toStdString() : std::string();
}

} // namespace report
