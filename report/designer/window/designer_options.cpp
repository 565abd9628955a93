// The designer's options as one value (read and set by the options dialog) and the template
// folder with its templates.
#include <QAction>
#include <QDir>
#include <QToolBar>

#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

namespace report {

TfrxDesignerOptions TfrxDesignerForm::Options() const
{
    TfrxDesignerOptions o;
    o.Units = savedUnits_;
    o.Grid = grid_;
    o.ShowGrid = workspace_->ShowGrid();
    o.GridAlign = workspace_->AlignToGrid;
    o.ScriptFontName = settings_.ScriptFontName;
    o.ScriptFontSize = settings_.ScriptFontSize;
    o.MemoFontName = settings_.MemoFontName;
    o.MemoFontSize = settings_.MemoFontSize;
    o.UseObjectFont = settings_.UseObjectFont;
    o.WorkspaceColor = settings_.WorkspaceColor;
    o.ToolsColor = settings_.ToolsColor;
    o.GridLCD = workspace_->LCDGrid;
    o.EditAfterInsert = settings_.EditAfterInsert;
    o.FreeBands = workspace_->FreeBands;
    o.BandsGap = workspace_->BandGap;
    o.ShowBandCaptions = workspace_->ShowBandCaptions();
    o.DropFields = dropFields_;
    o.ShowStartup = showStartup_;
    return o;
}

void TfrxDesignerForm::SetOptions(const TfrxDesignerOptions& o, bool withUnits)
{
    for (size_t i = 0; i < o.Grid.size(); ++i)
        SetGridStep(static_cast<int>(i), o.Grid[i]);
    TfrxPage* page = Page();
    const bool plainReportPage = !page || (qobject_cast<TfrxReportPage*>(page) && !qobject_cast<TfrxDMPPage*>(page));
    if (withUnits) {
        // Dot-matrix pages, dialog forms and the data page keep the units they show.
        savedUnits_ = o.Units;
        if (plainReportPage)
            SetUnits(o.Units);
    }
    if (page && !qobject_cast<TfrxReportPage*>(page))
        workspace_->GridX = workspace_->GridY = grid_[3];
    settings_.ShowGrid = o.ShowGrid;
    workspace_->SetShowGrid(o.ShowGrid);
    workspace_->AlignToGrid = o.GridAlign;
    if (QAction* showGrid = standardTB_->findChild<QAction*>("ShowGridB"))
        showGrid->setChecked(o.ShowGrid);
    if (QAction* alignToGrid = standardTB_->findChild<QAction*>("AlignToGridB"))
        alignToGrid->setChecked(o.GridAlign);
    settings_.EditAfterInsert = o.EditAfterInsert;
    workspace_->SetShowBandCaptions(o.ShowBandCaptions);
    dropFields_ = o.DropFields;
    showStartup_ = o.ShowStartup;
    workspace_->FreeBands = o.FreeBands;
    workspace_->BandGap = o.BandsGap;
    settings_.ScriptFontName = o.ScriptFontName;
    settings_.ScriptFontSize = o.ScriptFontSize;
    codeEditor_->SetTextFont(QFont(QString::fromStdString(o.ScriptFontName), o.ScriptFontSize));
    settings_.MemoFontName = o.MemoFontName;
    settings_.MemoFontSize = o.MemoFontSize;
    settings_.UseObjectFont = o.UseObjectFont;
    settings_.WorkspaceColor = o.WorkspaceColor;
    if (!qobject_cast<TfrxDialogPage*>(page))
        workspace_->SetPaperColor(o.WorkspaceColor);
    settings_.ToolsColor = o.ToolsColor;
    inspector_->SetListColor(o.ToolsColor);
    dataTree_->SetTreeColor(o.ToolsColor);
    reportTree_->SetTreeColor(o.ToolsColor);
    workspace_->LCDGrid = o.GridLCD;
    if (page)
        workspace_->RefreshSelection();
    workspace_->Redraw();
    codeEditor_->update();
}

void TfrxDesignerForm::GetTemplateList(plat::TStrings& list)
{
    list.Clear();
    if (TfrxDesigner* component = frxDesignerComponent(); component && component->OnGetTemplateList) {
        component->OnGetTemplateList(list);
        return;
    }
    std::string folder = templateDir_;
    if (folder.empty() || folder == ".")
        folder = Report()->GetBaseFolder();
    if (folder.back() != '/')
        folder += '/';
    const QDir dir(QString::fromStdString(folder));
    const QStringList files =
        dir.entryList({"*." + QString::fromStdString(templateExt_)}, QDir::Files | QDir::Readable, QDir::Unsorted);
    for (const QString& file : files)
        list.Add(folder + file.toStdString());
}

} // namespace report
