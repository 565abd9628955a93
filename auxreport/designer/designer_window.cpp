#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/designer_window.h"

#include <QAction>
#include <QToolBar>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/text_tools.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

TprDesignerForm::TprDesignerForm(QWidget* parent) : TprCustomDesignerForm(parent)
{
    setObjectName("TprDesignerForm");
    resize(800, 600);
    designerPanel_ = new TprDesignerPanel(this);
    designerPanel_->setObjectName("DesignerPanel");
    designerPanel_->PopupInsertObjectMenu = false;
    designerPanel_->PopupInsertBandMenu = false;
    designerPanel_->OnWhileObjectDrag = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowStatusRect(r); };
    designerPanel_->OnWhileObjectResize = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowStatusRect(r); };
    designerPanel_->OnApplyObjectsProps = [this](TprCustomDesignerPanel*) { UpdateToolbars(); };
    BuildFrame({{80, nullptr}, {175, "SELECTEDTOPLEFT"}, {175, "SELECTEDSIZES"}, {50, nullptr}});
    CreateCommonActions();
    CreateGridActions();
    CreateToolBars();
    CreateMenu({{"aNew", "aOpen", "aSave", "aSaveAs", "-", "aReportParams", "aPageParams", "-", "aPreview", "aPrint",
                 "-", "aClose"},
                {"aCut", "aCopy", "aPaste", "-", "aDelete", "-", "aBringToFront", "aSendToBack", "-",
                 "aAlignToGridLeftTop", "aAlignToGridAll", "-", "aGroups", "aFunc", "aVariables", "-", "aFind"},
                {"aShowGrid", "aAlignToGrid", "aGridSize", "-", "aOptions", "-"},
                {{"tbFile", 255},
                 {"tbObject", 256},
                 {"tbObjects", 257},
                 {"tbText", 258},
                 {"tbBorders", 259},
                 {"tbAlign", 260},
                 {"tbSize", 261},
                 {"tbNudge", 262}}});
    OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
    OnCloseQuery = [this](plat::TForm*, bool& canClose) { canClose = CloseQuery(); };
}

TprDesignerForm::~TprDesignerForm() = default;

TprCustomDesignerPanel* TprDesignerForm::GetDesignerPanel() const
{
    return designerPanel_;
}

TprReport* TprDesignerForm::BandedReport() const
{
    return qobject_cast<TprReport*>(Report());
}

// ---- Construction ----

void TprDesignerForm::CreateGridActions()
{
    TprDesignerPanel* p = designerPanel_;
    AddAction("aClose", 56, "", [this] { Close(); });
    AddAction("aShowGrid", 62, "Ctrl+G", [p] { p->SetShowGrid(!p->GetShowGrid()); })->setCheckable(true);
    AddAction("aAlignToGrid", 63, "", [p] { p->SetUseGrid(!p->GetUseGrid()); })->setCheckable(true);
    AddAction("aGridSize", 75, "", [p] { p->EditGridSize(); });
    AddAction("aAlignToGridLeftTop", 104, "Ctrl+Shift+Alt+G", [p] { p->AlignSelectedObjects(TprSelectionEnums::aacAlignToGridLeftTop); });
    AddAction("aAlignToGridAll", 105, "Ctrl+Alt+G", [p] { p->AlignSelectedObjects(TprSelectionEnums::aacAlignToGridAll); });
}

int TprDesignerForm::NudgeStep() const
{
    return designerPanel_->GetUseGrid() ? designerPanel_->GridSize() : 1;
}

void TprDesignerForm::CreateTextToolBars()
{
    QToolBar* text = NewToolBar("tbText", 22, 1);
    QToolBar* borders = NewToolBar("tbBorders", 38, 1);
    TprTextTools::Layout layout;
    layout.FontSizes = {8, 9, 10, 11, 12, 14, 16, 20, 22, 24, 26, 28, 36, 48, 72};
    layout.StyleButtons = {"bBold", "bUnderline", "bItalic"};
    layout.BorderButtons = {"bbTop", "bbBottom", "bbLeft", "bbRight"};
    TprTextTools::Host host;
    host.Owner = this;
    host.Memos = [this] { return SelectedVersions(false); };
    host.Bordered = [this] { return SelectedVersions(true); };
    host.Changed = [this](bool changed) {
        if (changed)
            designerPanel_->NotifyTemplateChanged(true);
        designerPanel_->SelectedObjectsChanged();
    };
    host.ReturnFocus = [this] { designerPanel_->setFocus(); };
    host.MakeButton = [this](QToolBar* bar, const std::string& name, int hintId, bool checkable) {
        return ToolButton(bar, name, hintId, checkable);
    };
    textTools_ = new TprTextTools(text, borders, layout, std::move(host));
}

// ---- The report ----

void TprDesignerForm::ConnectDesignerPanel()
{
    TprCustomReport* report = Report();
    auto* banded = qobject_cast<TprReport*>(report);
    if (report && !banded)
        throw plat::EInvalidCast("Invalid class typecast");
    designerPanel_->SetReport(banded);
    TprCustomDesignerForm::ConnectDesignerPanel();
    BindReport();
}

void TprDesignerForm::ReportBound()
{
    textTools_->SetOtherColor(0);
}

// ---- Actions, tool bars, status ----

void TprDesignerForm::UpdateActions()
{
    TprCustomDesignerForm::UpdateActions();
    TprDesignerPanel* p = designerPanel_;
    const bool free = !p->IsInplaceEditing();
    for (const char* name : {"aClose", "aShowGrid", "aAlignToGrid", "aGridSize"})
        Action(name)->setEnabled(free);
    Action("aShowGrid")->setChecked(p->GetShowGrid());
    Action("aAlignToGrid")->setChecked(p->GetUseGrid());
    for (const char* name : {"aAlignToGridLeftTop", "aAlignToGridAll"})
        Action(name)->setEnabled(
            p->AlignActionAllowed(static_cast<TprAlignActionCode>(prAlignActionCodeByName(name))));
}

std::vector<QObject*> TprDesignerForm::SelectedVersions(bool withRich) const
{
    std::vector<QObject*> result;
    for (TprDesignComponent* c : designerPanel_->SelectedObjects())
        if (qobject_cast<TprMemoObj*>(c) || (withRich && qobject_cast<TprRichObj*>(c)))
            if (QObject* version = static_cast<TprObj*>(c)->GetDefaultVersion())
                result.push_back(version);
    return result;
}

void TprDesignerForm::SelectionChanged()
{
    SetStatusText(3, QString::fromStdString(GetSelectionInfo()));
    TprCustomDesignerForm::SelectionChanged();
}

void TprDesignerForm::UpdateToolbars()
{
    textTools_->Update(!designerPanel_->IsInplaceEditing());
    UpdateActions();
}

void TprDesignerForm::ShowStatusRect(const plat::TRect& r)
{
    auto text = [](int x, int y) {
        return QString::fromStdString(plat::Format("%d,%d (%s,%smm)",
                                                   {x, y, prPixelsToPosSizeUnitsText(x, prpsuMM, true),
                                                    prPixelsToPosSizeUnitsText(y, prpsuMM, false)}));
    };
    SetStatusText(1, text(r.Left, r.Top));
    SetStatusText(2, text(r.Right - r.Left, r.Bottom - r.Top));
}

void TprDesignerForm::UpdateStatusBar()
{
    if (designerPanel_->GetSelectedCount() == 0) {
        SetStatusText(1, QString());
        SetStatusText(2, QString());
        return;
    }
    ShowStatusRect(designerPanel_->SelRect());
}

void prInitDesigner()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitPreview();
    prRegisterViewerForm<TprDesignerForm>("TprDesignerForm");
}

} // namespace auxreport
