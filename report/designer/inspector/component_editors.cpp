#include "report/designer/inspector/component_editors.h"

#include <QString>
#include <optional>
#include <vector>

#include "platform/component/properties.h"
#include "platform/rtl/exceptions.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/designer.h"
#include "report/designer/dialogs/databand_editor.h"
#include "report/designer/dialogs/format_editor.h"
#include "report/designer/dialogs/group_editor.h"
#include "report/designer/dialogs/memo_editor.h"
#include "report/designer/dialogs/page_editor.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/dialogs/sys_memo_editor.h"

namespace report {

namespace {

// A tickable item: ticked when the property is true, or equals `on` for an enumeration (then
// unticking sets `off`).
struct TfrxFlagItem {
    const char* caption;
    int tag;
    const char* property;
    const char* on = nullptr;
    const char* off = nullptr;
};

const TfrxFlagItem kViewItems[] = {
    {"mvShift", 50, "ShiftMode", "smAlways", "smDontShift"},
    {"mvShiftOver", 51, "ShiftMode", "smWhenOverlapped", "smDontShift"},
    {"mvVisible", 52, "Visible"},
    {"mvPrintable", 53, "Printable"},
};

const TfrxFlagItem kMemoFlags[] = {
    {"mvAutoWidth", 3, "AutoWidth"},         {"mvWWrap", 4, "WordWrap"},
    {"mvSuppress", 5, "SuppressRepeated"},   {"mvHideZ", 6, "HideZeros"},
    {"mvExpr", 7, "AllowExpressions"},       {"mvHTML", 8, "AllowHTMLTags"},
};
const TfrxFlagItem kMemoStretch[] = {
    {"mvStretch", 40, "StretchMode", "smActualHeight", "smDontStretch"},
    {"mvStretchToMax", 41, "StretchMode", "smMaxHeight", "smDontStretch"},
};
const TfrxFlagItem kLineItems[] = {
    {"lvDiagonal", 0, "Diagonal"},
    {"mvStretch", 1, "StretchMode", "smMaxHeight", "smDontStretch"},
};
const TfrxFlagItem kPictureItems[] = {
    {"pvAutoSize", 0, "AutoSize"}, {"mvStretch", 1, "Stretched"}, {"pvCenter", 2, "Center"},
    {"pvAspect", 3, "KeepAspectRatio"},
};
const TfrxFlagItem kBandItems[] = {
    {"mvStretch", 10, "Stretched"},       {"bvSplit", 11, "AllowSplit"},    {"bvKeepChild", 12, "KeepChild"},
    {"bvPrintChild", 13, "PrintChildIfInvisible"}, {"bvStartPage", 14, "StartNewPage"},
};
const TfrxFlagItem kDataBandItems[] = {
    {"bvPrintIfEmpty", 0, "PrintIfDetailEmpty"}, {"bvFooterAfterEach", 1, "FooterAfterEach"},
    {"bvKeepDetail", 2, "KeepTogether"},         {"bvKeepFooter", 3, "KeepFooter"},
    {"bvKeepHeader", 4, "KeepHeader"},
};
const TfrxFlagItem kHeaderItems[] = {{"bvReprint", 0, "ReprintOnNewPage"}};
const TfrxFlagItem kPageHeaderItems[] = {{"bvOnFirst", 0, "PrintOnFirstPage"}};
const TfrxFlagItem kPageFooterItems[] = {{"bvOnFirst", 0, "PrintOnFirstPage"}, {"bvOnLast", 1, "PrintOnLastPage"}};
const TfrxFlagItem kGroupItems[] = {
    {"bvKeepGroup", 0, "KeepTogether"}, {"bvReprint", 1, "ReprintOnNewPage"}, {"bvDrillDown", 2, "DrillDown"},
    {"bvResetPageNo", 3, "ResetPageNumbers"},
};
const TfrxFlagItem kColumnHeaderItems[] = {{"mvStretch", 10, "Stretched"}};
const TfrxFlagItem kSubreportItems[] = {{"srParent", 0, "PrintOnParent"}};

std::string Text(const char* key)
{
    return frxGetResources().Get(key);
}

// A flag is an object's when the object publishes its property (a system text has no
// AllowExpressions, say): the others neither show it ticked nor take it.
bool HasFlag(const QObject* object, const TfrxFlagItem& item)
{
    return plat::IsPublishedProp(object, item.property);
}

bool Ticked(const QObject* object, const TfrxFlagItem& item)
{
    if (!HasFlag(object, item))
        return false;
    if (item.on)
        return plat::GetPropText(object, item.property) == item.on;
    return plat::GetPropValue(object, item.property).toBool();
}

void SetFlag(QObject* object, const TfrxFlagItem& item, bool checked)
{
    if (item.on)
        plat::SetPropValue(object, item.property, QString::fromLatin1(checked ? item.on : item.off));
    else
        plat::SetPropValue(object, item.property, checked);
}

template <size_t N>
const TfrxFlagItem* FindFlag(const TfrxFlagItem (&items)[N], int tag)
{
    for (const TfrxFlagItem& item : items)
        if (item.tag == tag)
            return &item;
    return nullptr;
}

bool Modifiable(const TfrxComponent* object)
{
    return object && !object->Restrictions().testFlag(TfrxComponent::rfDontModify);
}

// The selected objects the editor works on: the designer's selection, or the edited object alone.
std::vector<TfrxComponent*> Selection(const TfrxComponentEditor& editor)
{
    if (editor.Designer() && !editor.Designer()->SelectedObjects().empty())
        return editor.Designer()->SelectedObjects();
    return {editor.Component()};
}

bool SingleSelection(const TfrxComponentEditor& editor)
{
    return Selection(editor).size() == 1;
}

// Sets the item in every selected object of the class that may be modified.
bool ApplyToSelection(const TfrxComponentEditor& editor, const QMetaObject* cls, const TfrxFlagItem& item,
                      bool checked)
{
    bool changed = false;
    for (TfrxComponent* object : Selection(editor))
        if (object->metaObject()->inherits(cls) && Modifiable(object) && HasFlag(object, item)) {
            SetFlag(object, item, checked);
            changed = true;
        }
    return changed;
}

// Sets the item in the first selected object only.
bool ApplyToFirst(const TfrxComponentEditor& editor, const TfrxFlagItem& item, bool checked)
{
    TfrxComponent* first = Selection(editor).front();
    if (!Modifiable(first) || !HasFlag(first, item))
        return false;
    SetFlag(first, item, checked);
    return true;
}

template <class T>
std::vector<T*> SelectedOf(const TfrxComponentEditor& editor)
{
    std::vector<T*> found;
    for (TfrxComponent* object : Selection(editor))
        if (auto* typed = qobject_cast<T*>(object))
            found.push_back(typed);
    return found;
}

bool IsAnyOf(const QObject* object, std::initializer_list<const QMetaObject*> classes)
{
    for (const QMetaObject* cls : classes)
        if (object->metaObject()->inherits(cls))
            return true;
    return false;
}

void AddFlag(TfrxComponentEditor& editor, const TfrxFlagItem& item)
{
    editor.AddMenuItem(Text(item.caption), item.tag, Ticked(editor.Component(), item));
}

template <size_t N>
void AddFlags(TfrxComponentEditor& editor, const TfrxFlagItem (&items)[N])
{
    for (const TfrxFlagItem& item : items)
        AddFlag(editor, item);
}

void AddSeparator(TfrxComponentEditor& editor)
{
    editor.AddMenuItem("-", -1, false);
}

} // namespace

// --- views ---------------------------------------------------------------------------------------------

void TfrxViewEditor::GetMenuItems()
{
    AddFlags(*this, kViewItems);
}

bool TfrxViewEditor::Execute(int tag, bool checked)
{
    const TfrxFlagItem* item = FindFlag(kViewItems, tag);
    return item && ApplyToSelection(*this, &TfrxView::staticMetaObject, *item, checked);
}

void TfrxCustomMemoEditor::GetMenuItems()
{
    AddMenuItem(Text("mvFormat"), 1, false);
    AddMenuItem(Text("mvClear"), 2, false);
    AddSeparator(*this);
    const bool dotMatrix = qobject_cast<TfrxDMPMemoView*>(Component()) != nullptr;
    for (const TfrxFlagItem& item : kMemoFlags)
        if (!(dotMatrix && item.tag == 8))
            AddFlag(*this, item);
    AddSeparator(*this);
    AddFlags(*this, kMemoStretch);
    TfrxViewEditor::GetMenuItems();
}

bool TfrxCustomMemoEditor::Execute(int tag, bool checked)
{
    if (TfrxViewEditor::Execute(tag, checked))
        return true;
    const std::vector<TfrxCustomMemoView*> memos = SelectedOf<TfrxCustomMemoView>(*this);
    if (tag == 1) {
        if (memos.empty())
            return false;
        TfrxFormatEditorForm form(Designer());
        form.Format().Assign(*memos.front()->DisplayFormat());
        if (!form.Execute())
            return false;
        for (TfrxCustomMemoView* memo : memos)
            if (Modifiable(memo))
                memo->DisplayFormat()->Assign(form.Format());
        return true;
    }
    if (tag == 2) {
        bool changed = false;
        for (TfrxCustomMemoView* memo : memos)
            if (Modifiable(memo)) {
                memo->SetText({});
                changed = true;
            }
        return changed;
    }
    const TfrxFlagItem* item = FindFlag(kMemoFlags, tag);
    if (!item)
        item = FindFlag(kMemoStretch, tag);
    return item && ApplyToSelection(*this, &TfrxCustomMemoView::staticMetaObject, *item, checked);
}

bool TfrxMemoEditor::Edit()
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(Component());
    if (!memo || !Modifiable(memo))
        return false;
    TfrxMemoEditorForm form(Designer(), memo);
    if (!form.Execute())
        return false;
    memo->SetText(form.Text());
    plat::SetPropValue(memo, "DataField", QString());
    return true;
}

bool TfrxSysMemoEditor::Edit()
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(Component());
    if (!memo || !Modifiable(memo))
        return false;
    TfrxSysMemoEditorForm form(Designer());
    form.SetText(QString::fromStdU16String(memo->Text()).toStdString());
    if (!form.Execute())
        return false;
    memo->SetText(QString::fromStdString(form.Text()).toStdU16String());
    return true;
}

void TfrxLineEditor::GetMenuItems()
{
    for (const TfrxFlagItem& item : kLineItems)
        if (item.tag != 0 || qobject_cast<TfrxLineView*>(Component()))
            AddFlag(*this, item);
    TfrxViewEditor::GetMenuItems();
}

bool TfrxLineEditor::Execute(int tag, bool checked)
{
    if (TfrxViewEditor::Execute(tag, checked))
        return true;
    const TfrxFlagItem* item = FindFlag(kLineItems, tag);
    if (!item)
        return false;
    const QMetaObject* cls = tag == 0 ? &TfrxLineView::staticMetaObject : &TfrxCustomLineView::staticMetaObject;
    return ApplyToSelection(*this, cls, *item, checked);
}

bool TfrxPictureEditor::Edit()
{
    auto* view = qobject_cast<TfrxPictureView*>(Component());
    if (!view || !Modifiable(view))
        return false;
    TfrxPictureEditorForm form(Designer());
    form.Picture().Assign(*view->Picture());
    if (!form.Execute())
        return false;
    view->Picture()->Assign(form.Picture());
    return true;
}

void TfrxPictureEditor::GetMenuItems()
{
    AddFlags(*this, kPictureItems);
    AddSeparator(*this);
    TfrxViewEditor::GetMenuItems();
}

bool TfrxPictureEditor::Execute(int tag, bool checked)
{
    if (TfrxViewEditor::Execute(tag, checked))
        return true;
    const TfrxFlagItem* item = FindFlag(kPictureItems, tag);
    return item && ApplyToSelection(*this, &TfrxPictureView::staticMetaObject, *item, checked);
}

// --- bands ---------------------------------------------------------------------------------------------

void TfrxBandEditor::GetMenuItems()
{
    if (!SingleSelection(*this))
        return;
    const TfrxComponent* band = Component();
    const bool vertical = plat::GetPropValue(band, "Vertical").toBool();
    const bool pageHeader = IsAnyOf(band, {&TfrxPageHeader::staticMetaObject, &TfrxColumnHeader::staticMetaObject});
    const bool pageFooter = IsAnyOf(band, {&TfrxPageFooter::staticMetaObject, &TfrxColumnFooter::staticMetaObject});
    const bool footer = IsAnyOf(band, {&TfrxFooter::staticMetaObject, &TfrxGroupFooter::staticMetaObject});
    for (const TfrxFlagItem& item : kBandItems) {
        const bool shown = (item.tag == 10 && !vertical) || (item.tag == 11 && !vertical && !pageHeader && !pageFooter) ||
                           (item.tag == 12 && !vertical && !pageHeader) || item.tag == 13 ||
                           (item.tag == 14 && !pageHeader && !pageFooter && !footer);
        if (shown)
            AddFlag(*this, item);
    }
}

bool TfrxBandEditor::Execute(int tag, bool checked)
{
    const TfrxFlagItem* item = FindFlag(kBandItems, tag);
    return item && ApplyToFirst(*this, *item, checked);
}

namespace {

// The band kinds' own items (after the band items), for a single selection only.
template <size_t N>
void AddBandKindItems(TfrxComponentEditor& editor, const TfrxFlagItem (&items)[N])
{
    if (SingleSelection(editor))
        AddFlags(editor, items);
}

template <size_t N>
bool ExecuteBandKind(TfrxComponentEditor& editor, const TfrxFlagItem (&items)[N], int tag, bool checked)
{
    const TfrxFlagItem* item = FindFlag(items, tag);
    return item && ApplyToFirst(editor, *item, checked);
}

} // namespace

bool TfrxDataBandEditor::Edit()
{
    auto* band = qobject_cast<TfrxDataBand*>(Component());
    if (!band || !Modifiable(band))
        return false;
    TfrxDataBandEditorForm form(Designer(), band);
    return form.Execute();
}

void TfrxDataBandEditor::GetMenuItems()
{
    TfrxBandEditor::GetMenuItems();
    if (!SingleSelection(*this))
        return;
    const bool vertical = plat::GetPropValue(Component(), "Vertical").toBool();
    for (const TfrxFlagItem& item : kDataBandItems)
        if (item.tag < 2 || !vertical)
            AddFlag(*this, item);
}

bool TfrxDataBandEditor::Execute(int tag, bool checked)
{
    if (tag >= 10)
        return TfrxBandEditor::Execute(tag, checked);
    return ExecuteBandKind(*this, kDataBandItems, tag, checked);
}

void TfrxHeaderEditor::GetMenuItems()
{
    TfrxBandEditor::GetMenuItems();
    AddBandKindItems(*this, kHeaderItems);
}

bool TfrxHeaderEditor::Execute(int tag, bool checked)
{
    if (tag >= 10)
        return TfrxBandEditor::Execute(tag, checked);
    return ExecuteBandKind(*this, kHeaderItems, tag, checked);
}

void TfrxPageHeaderEditor::GetMenuItems()
{
    TfrxBandEditor::GetMenuItems();
    AddBandKindItems(*this, kPageHeaderItems);
}

bool TfrxPageHeaderEditor::Execute(int tag, bool checked)
{
    if (tag >= 10)
        return TfrxBandEditor::Execute(tag, checked);
    return ExecuteBandKind(*this, kPageHeaderItems, tag, checked);
}

void TfrxPageFooterEditor::GetMenuItems()
{
    AddBandKindItems(*this, kPageFooterItems);
}

bool TfrxPageFooterEditor::Execute(int tag, bool checked)
{
    return ExecuteBandKind(*this, kPageFooterItems, tag, checked);
}

bool TfrxGroupHeaderEditor::Edit()
{
    auto* header = qobject_cast<TfrxGroupHeader*>(Component());
    if (!header || !Modifiable(header))
        return false;
    TfrxGroupEditorForm form(Designer(), header);
    return form.Execute();
}

void TfrxGroupHeaderEditor::GetMenuItems()
{
    TfrxBandEditor::GetMenuItems();
    AddBandKindItems(*this, kGroupItems);
}

bool TfrxGroupHeaderEditor::Execute(int tag, bool checked)
{
    if (tag >= 10)
        return TfrxBandEditor::Execute(tag, checked);
    if (!ExecuteBandKind(*this, kGroupItems, tag, checked))
        return false;
    if (tag == 3 && checked)
        plat::SetPropValue(Selection(*this).front(), "StartNewPage", true);
    return true;
}

void TfrxColumnHeaderEditor::GetMenuItems()
{
    AddBandKindItems(*this, kColumnHeaderItems);
}

bool TfrxColumnHeaderEditor::Execute(int tag, bool checked)
{
    return ExecuteBandKind(*this, kColumnHeaderItems, tag, checked);
}

// --- pages, subreports, dialog controls ---------------------------------------------------------------

bool TfrxPageEditor::Edit()
{
    auto* page = qobject_cast<TfrxReportPage*>(Component());
    if (!page || page->Subreport() || !Designer())
        return false;
    TfrxPageEditorForm form(Designer());
    return form.Execute();
}

bool TfrxSubreportEditor::Edit()
{
    auto* subreport = qobject_cast<TfrxSubreport*>(Component());
    if (subreport && subreport->Page() && Designer())
        Designer()->SetCurrentPage(subreport->Page());
    return false;
}

void TfrxSubreportEditor::GetMenuItems()
{
    AddBandKindItems(*this, kSubreportItems);
}

bool TfrxSubreportEditor::Execute(int tag, bool checked)
{
    return ExecuteBandKind(*this, kSubreportItems, tag, checked);
}

bool TfrxDialogControlEditor::Edit()
{
    QObject* control = Component();
    if (!Designer() || !plat::IsPublishedProp(control, "OnClick"))
        return false;
    return frxEditEventHandler(
        Designer(), control, "OnClick",
        [control](const std::string& name) { plat::SetPropValue(control, "OnClick", QString::fromStdString(name)); },
        false, false);
}

// --- event handlers --------------------------------------------------------------------------------

bool frxEditEventHandler(TfrxCustomDesigner* designer, QObject* object, const std::string& eventName,
                         const std::function<void(const std::string&)>& setHandler, bool checkRestrictions,
                         bool raiseOnFailure)
{
    Q_ASSERT(designer && object);
    auto* component = qobject_cast<TfrxComponent*>(object);
    TfrxReport* report = component ? component->GetReport() : designer->Report();
    const std::optional<plat::TPropInfo> prop = plat::FindPropInfo(object->metaObject(), eventName);
    if (!report || !prop)
        return false;
    if (TfrxDesigner* settings = frxDesignerComponent();
        checkRestrictions && settings && settings->Restrictions().testFlag(TfrxDesigner::drDontEditReportScript))
        return false;
    plat::TStrings& lines = designer->GetScriptLines();
    const std::string& language = report->ScriptLanguage();
    const std::string current = prop->Meta.read(object).toString().toStdString();
    if (!current.empty()) {
        const int heading = frxFindHandlerLine(lines, language, current);
        designer->SetCurrentPage(nullptr);
        if (heading >= 0)
            designer->SetCodeCursor(heading + 3, 1);
        return false;
    }
    const auto* named = qobject_cast<const plat::TComponent*>(object);
    const std::string name = (named ? named->Name() : std::string()) + prop->Name;
    setHandler(name);
    const int heading = frxFindHandlerLine(lines, language, name);
    const std::string type = plat::GetPropTypeName(object->metaObject(), *prop);
    const int body = heading >= 0 ? heading + 3 : frxInsertHandlerStub(lines, language, type, name);
    if (body < 0) {
        if (!raiseOnFailure)
            return false;
        setHandler({});
        throw plat::Exception(frxGetResources().Get("dsCantFindProc"));
    }
    designer->SetCurrentPage(nullptr);
    designer->SetCodeCursor(body, 3);
    return true;
}

// --- registration ------------------------------------------------------------------------------------

namespace {

template <class Editor>
void RegisterEditor(const QMetaObject* cls)
{
    frxGetComponentEditorRegistry().Register(
        cls, [](TfrxComponent* component, TfrxCustomDesigner* designer, QMenu* menu) {
            return std::make_unique<Editor>(component, designer, menu);
        });
}

} // namespace

void frxRegisterComponentEditors()
{
    RegisterEditor<TfrxPageEditor>(&TfrxReportPage::staticMetaObject);
    RegisterEditor<TfrxViewEditor>(&TfrxView::staticMetaObject);
    RegisterEditor<TfrxMemoEditor>(&TfrxMemoView::staticMetaObject);
    RegisterEditor<TfrxSysMemoEditor>(&TfrxSysMemoView::staticMetaObject);
    RegisterEditor<TfrxMemoEditor>(&TfrxDMPMemoView::staticMetaObject);
    RegisterEditor<TfrxLineEditor>(&TfrxLineView::staticMetaObject);
    RegisterEditor<TfrxLineEditor>(&TfrxDMPLineView::staticMetaObject);
    RegisterEditor<TfrxPictureEditor>(&TfrxPictureView::staticMetaObject);
    RegisterEditor<TfrxBandEditor>(&TfrxBand::staticMetaObject);
    RegisterEditor<TfrxDataBandEditor>(&TfrxDataBand::staticMetaObject);
    RegisterEditor<TfrxHeaderEditor>(&TfrxHeader::staticMetaObject);
    RegisterEditor<TfrxPageHeaderEditor>(&TfrxPageHeader::staticMetaObject);
    RegisterEditor<TfrxPageFooterEditor>(&TfrxPageFooter::staticMetaObject);
    RegisterEditor<TfrxGroupHeaderEditor>(&TfrxGroupHeader::staticMetaObject);
    RegisterEditor<TfrxColumnHeaderEditor>(&TfrxColumnHeader::staticMetaObject);
    RegisterEditor<TfrxColumnFooterEditor>(&TfrxColumnFooter::staticMetaObject);
    RegisterEditor<TfrxOverlayEditor>(&TfrxOverlay::staticMetaObject);
    RegisterEditor<TfrxDialogControlEditor>(&TfrxDialogControl::staticMetaObject);
    RegisterEditor<TfrxSubreportEditor>(&TfrxSubreport::staticMetaObject);
}

} // namespace report
