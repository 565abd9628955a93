#include "auxreport/designer/custom_designer_panel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTabBar>
#include <cassert>
#include <climits>
#include <unordered_set>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/designer/custom_designer_box.h"
#include "platform/rtl/inifiles.h"

namespace auxreport {

// ---- Tab control ----

TprDesignerTabControl::TprDesignerTabControl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this))
{
    setObjectName("TabControl");
    tabBar_->setObjectName("PageTabs");
    tabBar_->setFocusPolicy(Qt::NoFocus);
    tabBar_->setExpanding(false);
}

QRect TprDesignerTabControl::DisplayRect() const
{
    const int top = tabBar_->height();
    return QRect(2, top + 2, std::max(0, width() - 4), std::max(0, height() - top - 4));
}

void TprDesignerTabControl::Relayout()
{
    tabBar_->setGeometry(0, 0, width(), tabBar_->count() > 0 ? tabBar_->sizeHint().height() : 0);
    if (OnResize)
        OnResize();
}

void TprDesignerTabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

// ---- Panel ----

TprCustomDesignerPanel::TprCustomDesignerPanel(QWidget* parent) : QWidget(parent)
{
    resize(150, 150);
    setFocusPolicy(Qt::StrongFocus);
    NotifyLink.OnNotify = [this](TprDesignComponent* sender) { NotifyReportEvent(sender); };
}

TprCustomDesignerPanel::~TprCustomDesignerPanel()
{
    // The tool windows go with the panel as its children: they keep their settings first.
    prBeforeDestroyChildForms(this);
    if (box_)
        box_->FreeInplaceEditor();
}

void TprCustomDesignerPanel::CreateParts()
{
    assert(!tabControl_);
    tabControl_ = new TprDesignerTabControl(this);
    tabControl_->OnResize = [this] { ArrangeParts(); };
    connect(tabControl_->TabBar(), &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            SetActivePageIndex(index);
    });
    CreateRulers(horRuler_, verRuler_);
    if (horRuler_)
        horRuler_->setParent(tabControl_);
    if (verRuler_)
        verRuler_->setParent(tabControl_);
    box_ = CreateDesignerBox();
    box_->setParent(tabControl_);
    horCaptions_ = new TprHorBandCaptions(this, tabControl_);
    verCaptions_ = new TprVerBandCaptions(this, tabControl_);
    box_->OnVScroll = [this](TprScrollBox&, int) {
        if (verRuler_ && verRuler_->isVisible())
            verRuler_->update();
        horCaptions_->update();
    };
    box_->OnHScroll = [this](TprScrollBox&, int) {
        if (horRuler_ && horRuler_->isVisible())
            horRuler_->update();
        verCaptions_->update();
    };

    ArrangeParts();
}

void TprCustomDesignerPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (tabControl_)
        tabControl_->setGeometry(rect());
}

void TprCustomDesignerPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (box_ && !IsInplaceEditing())
        box_->setFocus(event->reason());
}

void TprCustomDesignerPanel::ArrangeParts()
{
    if (!tabControl_)
        return;
    const QRect d = tabControl_->DisplayRect();
    const int hr = horRuler_ && !horRuler_->isHidden() ? horRuler_->height() : 0;
    const int vr = verRuler_ && !verRuler_->isHidden() ? verRuler_->width() : 0;
    horCaptions_->setVisible(HorBandsCaptionsVisible);
    verCaptions_->setVisible(VerBandsCaptionsVisible);
    const int hc = HorBandsCaptionsVisible ? horCaptions_->width() : 0;
    const int vc = VerBandsCaptionsVisible ? verCaptions_->height() : 0;
    if (hr > 0)
        horRuler_->setGeometry(d.left() + vr + hc + 2, d.top() + vc, d.width() - vr - hc - 2, hr);
    if (vr > 0)
        verRuler_->setGeometry(d.left() + hc, d.top() + hr + vc + 2, vr, d.height() - hr - vc - 2);
    box_->setGeometry(d.left() + hc + vr, d.top() + vc + hr, d.width() - hc - vr, d.height() - vc - hr);
    // The strips lie along the box's visible area, so band coordinates are strip coordinates.
    const QRect view = box_->contentsRect().translated(box_->pos());
    if (hc > 0)
        horCaptions_->setGeometry(d.left(), view.top(), hc, view.height());
    if (vc > 0)
        verCaptions_->setGeometry(view.left(), d.top(), view.width(), vc);
}

// ---- Pages ----

TprCustomPage* TprCustomDesignerPanel::GetActivePage() const
{
    TprCustomReport* report = GetReport();
    if (!report || activePageIndex_ < 0 || activePageIndex_ >= report->GetPagesCount())
        return nullptr;
    return report->GetPage(activePageIndex_);
}

void TprCustomDesignerPanel::SetActivePageIndex(int value)
{
    if (value == activePageIndex_)
        return;
    ClearSelection();
    UpdateLinksButton(nullptr);
    activePageIndex_ = value;
    activePage_ = GetActivePage();
    {
        const QSignalBlocker block(tabControl_->TabBar());
        tabControl_->TabBar()->setCurrentIndex(value);
    }
    UpdateDesigner();
    if (OnActivePageChanged)
        OnActivePageChanged(this, activePageIndex_, GetActivePage());
}

void TprCustomDesignerPanel::ReportChanged()
{
    TprCustomReport* report = GetReport();
    if (box_)
        box_->FreeInplaceEditor();
    selected_.clear();
    activePageIndex_ = report && report->GetPagesCount() > 0 ? 0 : -1;
    activePage_ = GetActivePage();
    RefreshPages();
}

void TprCustomDesignerPanel::RelinkReport(TprCustomReport* oldReport, TprCustomReport* newReport)
{
    if (oldReport) {
        oldReport->RemoveTemplateLink(&NotifyLink);
        disconnect(oldReport, &QObject::destroyed, this, nullptr);
    }
    if (newReport) {
        newReport->AddTemplateLink(&NotifyLink);
        connect(newReport, &QObject::destroyed, this, [this] { ReportChanged(); });
    }
    ReportChanged();
}

void TprCustomDesignerPanel::CheckActivePage()
{
    // A template loaded or cleared under the panel leaves none of its pages: page 0 (or none)
    // becomes active and the selection is empty.
    TprCustomPage* page = GetActivePage();
    if (!page || page != activePage_.data()) {
        if (box_)
            box_->FreeInplaceEditor();
        selected_.clear();
        TprCustomReport* report = GetReport();
        activePageIndex_ = report && report->GetPagesCount() > 0 ? 0 : -1;
        activePage_ = GetActivePage();
    }
}

void TprCustomDesignerPanel::NotifyReportEvent(TprDesignComponent* sender)
{
    (void)sender;
    RefreshPages();
    UpdateToolForms();
}

void TprCustomDesignerPanel::RefreshPages()
{
    CheckActivePage();
    UpdatePageTabs();
    UpdateDesigner();
}

std::string TprCustomDesignerPanel::GetPageTabCaption(int index) const
{
    const TprCustomPage* page = GetReport()->GetPage(index);
    const std::string number = std::to_string(index + 1);
    return page->Name().empty() ? number : number + " (" + page->Name() + ")";
}

void TprCustomDesignerPanel::UpdatePageTabs()
{
    QTabBar* tabs = tabControl_->TabBar();
    const QSignalBlocker block(tabs);
    TprCustomReport* report = GetReport();
    const int count = report ? report->GetPagesCount() : 0;
    while (tabs->count() > count)
        tabs->removeTab(tabs->count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString caption = QString::fromStdString(GetPageTabCaption(i));
        if (i < tabs->count())
            tabs->setTabText(i, caption);
        else
            tabs->addTab(caption);
    }
    tabs->setCurrentIndex(activePageIndex_);
    tabControl_->Relayout();
}

void TprCustomDesignerPanel::UpdateDesigner()
{
    CheckActivePage();
    // Entries the report no longer owns go; they are compared, never followed, as they may be
    // freed already.
    if (!selected_.empty()) {
        std::unordered_set<const plat::TComponent*> owned;
        if (TprCustomReport* report = GetReport())
            for (int i = 0; i < report->ComponentCount(); ++i)
                owned.insert(report->Components(i));
        selected_.RemoveIf([&owned](TprDesignComponent* c) { return !owned.contains(c); });
    }
    if (TprCustomPage* page = GetActivePage())
        page->ArrangeBands();
    if (horRuler_)
        horRuler_->update();
    if (verRuler_)
        verRuler_->update();
    box_->UpdateScrollRanges();
    box_->RepaintAll();
    UpdateSelRect();
    UpdateBandCaptions();
    UpdateLinksButton(linksButtonObject_);
    UpdateToolForms();
}

void TprCustomDesignerPanel::InsertPage(int afterIndex)
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    TprCustomPage* page = report->InsertPage(afterIndex + 1);
    page->SetName(prMakeUniqueComponentName(page));
    UpdatePageTabs();
    activePageIndex_ = -2; // the new page becomes active through the setter
    SetActivePageIndex(page->GetIndex());
    NotifyTemplateChanged(true);
}

void TprCustomDesignerPanel::DeletePage(int index)
{
    TprCustomReport* report = GetReport();
    if (!report || index < 0 || index >= report->GetPagesCount())
        return;
    box_->FreeInplaceEditor();
    if (index == activePageIndex_) {
        DeletingPage = true;
        selected_.clear();
        delete report->GetPage(index);
        DeletingPage = false;
        if (activePageIndex_ == report->GetPagesCount())
            --activePageIndex_;
        activePage_ = GetActivePage();
        UpdateDesigner();
    } else {
        if (index < activePageIndex_)
            --activePageIndex_;
        delete report->GetPage(index);
        activePage_ = GetActivePage();
    }
    UpdatePageTabs();
    NotifyTemplateChanged(true);
    if (OnActivePageChanged)
        OnActivePageChanged(this, activePageIndex_, GetActivePage());
}

void TprCustomDesignerPanel::NextPage()
{
    TprCustomReport* report = GetReport();
    if (report && report->GetPagesCount() > 0)
        SetActivePageIndex(activePageIndex_ + 1 >= report->GetPagesCount() ? 0 : activePageIndex_ + 1);
}

void TprCustomDesignerPanel::PriorPage()
{
    TprCustomReport* report = GetReport();
    if (report && report->GetPagesCount() > 0)
        SetActivePageIndex(activePageIndex_ <= 0 ? report->GetPagesCount() - 1 : activePageIndex_ - 1);
}

void TprCustomDesignerPanel::SetFileName(const std::string& value)
{
    if (value == fileName_)
        return;
    fileName_ = value;
    if (OnFileNameChanged)
        OnFileNameChanged(this);
}

void TprCustomDesignerPanel::NotifyTemplateChanged(bool modified)
{
    if (TprCustomReport* report = GetReport())
        report->NotifyTemplateChanged(&NotifyLink, modified);
}

// ---- Selection ----

bool TprCustomDesignerPanel::IsSelected(const TprDesignComponent* component) const
{
    return selected_.Contains(component);
}

void TprCustomDesignerPanel::SelectionAdd(TprDesignComponent* component)
{
    if (component)
        selected_.Add(component);
}

void TprCustomDesignerPanel::SelectionRemove(TprDesignComponent* component)
{
    selected_.Remove(component);
}

void TprCustomDesignerPanel::SelectOnly(TprDesignComponent* component)
{
    box_->HideSelection();
    selected_.clear();
    SelectionAdd(component);
    box_->ShowSelection();
    SelectionChanged();
}

void TprCustomDesignerPanel::AddToSelection(TprDesignComponent* component)
{
    box_->HideSelection();
    SelectionAdd(component);
    box_->ShowSelection();
    SelectionChanged();
}

void TprCustomDesignerPanel::RemoveFromSelection(TprDesignComponent* component)
{
    box_->HideSelection();
    SelectionRemove(component);
    box_->ShowSelection();
    SelectionChanged();
}

void TprCustomDesignerPanel::ClearSelection()
{
    box_->HideSelection();
    selected_.clear();
    box_->ShowSelection();
    SelectionChanged();
}

void TprCustomDesignerPanel::SelectionChanged()
{
    box_->SelectionChosen();
    UpdateSelRect();
    UpdateBandCaptions();
    UpdateToolForms();
    if (OnSelectionChanged)
        OnSelectionChanged(this, GetSelectedCount());
}

void TprCustomDesignerPanel::UpdateBandCaptions()
{
    // The options or the settings may have shown or hidden a strip.
    if (horCaptions_ && (horCaptions_->isHidden() == HorBandsCaptionsVisible ||
                         verCaptions_->isHidden() == VerBandsCaptionsVisible))
        ArrangeParts();
    if (horCaptions_)
        horCaptions_->update();
    if (verCaptions_)
        verCaptions_->update();
}

void TprCustomDesignerPanel::SelectedObjectsChanged()
{
    UpdateSelRect();
    box_->RepaintAll();
    UpdateToolForms();
    if (OnApplyObjectsProps)
        OnApplyObjectsProps(this);
}

void TprCustomDesignerPanel::UpdateSelRect()
{
    // The empty selection's bounds sit at the ends of the int range: moved by the scroll
    // position they would overflow, and they name no place anyway.
    const plat::TRect bounds = GetSelectionBounds();
    selRect_ = selected_.empty() ? bounds
                                 : PixelsRectToUnits(plat::OffsetRect(bounds, GetHorzScrollPos(), GetVertScrollPos()));
}

TprObj* TprCustomDesignerPanel::GetSingleSelectedObject() const
{
    return selected_.size() == 1 ? qobject_cast<TprObj*>(selected_[0]) : nullptr;
}

bool TprCustomDesignerPanel::SelectionHasObjects() const
{
    return std::any_of(selected_.begin(), selected_.end(), [](auto* c) { return qobject_cast<TprObj*>(c); });
}

plat::TRect TprCustomDesignerPanel::GetSelectedComponentRect(int index) const
{
    return GetComponentRect(GetSelectedObject(index));
}

plat::TRect TprCustomDesignerPanel::GetSelectionBounds() const
{
    plat::TRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    for (const TprDesignComponent* c : selected_) {
        const plat::TRect b = GetComponentRect(c);
        r = plat::TRect{std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right),
                        std::max(r.Bottom, b.Bottom)};
    }
    return r;
}

plat::TRect TprCustomDesignerPanel::GetComponentPageRect(const TprDesignComponent* component) const
{
    if (auto* obj = qobject_cast<const TprObj*>(component)) {
        const TprObjRec* r = obj->DRec();
        const TprBand* band = obj->Band();
        const int bl = band ? band->Left : 0, bt = band ? band->Top : 0;
        return plat::TRect{r->Left + bl, r->Top + bt, r->Right + bl, r->Bottom + bt};
    }
    if (auto* band = qobject_cast<const TprBand*>(component))
        return band->Rect();
    return plat::TRect{-1, -1, -1, -1};
}

plat::TRect TprCustomDesignerPanel::GetComponentRect(const TprDesignComponent* component) const
{
    if (!qobject_cast<const TprObj*>(component) && !qobject_cast<const TprBand*>(component))
        return plat::TRect{-1, -1, -1, -1};
    return plat::OffsetRect(UnitsRectToPixels(GetComponentPageRect(component)), -GetHorzScrollPos(),
                            -GetVertScrollPos());
}

void TprCustomDesignerPanel::ShowComponent(TprDesignComponent* component)
{
    TprCustomPage* page = nullptr;
    if (auto* obj = qobject_cast<TprObj*>(component))
        page = obj->Band() ? obj->Band()->Page() : nullptr;
    else if (auto* band = qobject_cast<TprBand*>(component))
        page = band->Page();
    if (!page)
        return;
    SetActivePageIndex(page->GetIndex());
    box_->ScrollIntoView(component);
}

int TprCustomDesignerPanel::GetHorzScrollPos() const
{
    return box_ ? box_->horizontalScrollBar()->value() : 0;
}

int TprCustomDesignerPanel::GetVertScrollPos() const
{
    return box_ ? box_->verticalScrollBar()->value() : 0;
}

void TprCustomDesignerPanel::SetScrollPos(const QPoint& position)
{
    box_->horizontalScrollBar()->setValue(position.x());
    box_->verticalScrollBar()->setValue(position.y());
}

void TprCustomDesignerPanel::SnapBoxPointToGrid(int& x, int& y) const
{
    const int h = GetHorzScrollPos(), v = GetVertScrollPos();
    x += h;
    y += v;
    SnapToGrid(x, y);
    x -= h;
    y -= v;
}

void TprCustomDesignerPanel::DoObjectDrag(TprDesignComponent* component)
{
    UpdateSelRect();
    UpdateToolForms();
    // Only objects are dragged, and an object moved keeps its band: the strips show the bands,
    // their captions and what is selected, none of which a drag changes.
    assert(qobject_cast<TprObj*>(component));
    if (OnObjectDrag)
        OnObjectDrag(this, component);
}

void TprCustomDesignerPanel::DoObjectResized(TprDesignComponent* component)
{
    UpdateSelRect();
    UpdateToolForms();
    UpdateBandCaptions();
    if (OnObjectResized)
        OnObjectResized(this, component);
}

// ---- Settings ----

void TprCustomDesignerPanel::SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const
{
    ini.WriteBool(section, "HorBandsCaptionsOptionsVisible", HorBandsCaptionsVisible);
    ini.WriteBool(section, "VerBandsCaptionsOptionsVisible", VerBandsCaptionsVisible);
    ini.WriteInteger(section, "OpacityObjectsPropsForm", OpacityObjectsPropsForm());
    ini.WriteInteger(section, "OpacityObjectLinksForm", OpacityObjectLinksForm());
    ini.WriteInteger(section, "OpacityPosSizeForm", OpacityPosSizeForm());
    ini.WriteInteger(section, "OpacityFindForm", OpacityFindForm());
}

void TprCustomDesignerPanel::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    HorBandsCaptionsVisible = ini.ReadBool(section, "HorBandsCaptionsOptionsVisible", HorBandsCaptionsVisible);
    VerBandsCaptionsVisible = ini.ReadBool(section, "VerBandsCaptionsOptionsVisible", VerBandsCaptionsVisible);
    SetOpacityObjectsPropsForm(ini.ReadInteger(section, "OpacityObjectsPropsForm", OpacityObjectsPropsForm()));
    SetOpacityObjectLinksForm(ini.ReadInteger(section, "OpacityObjectLinksForm", OpacityObjectLinksForm()));
    SetOpacityPosSizeForm(ini.ReadInteger(section, "OpacityPosSizeForm", OpacityPosSizeForm()));
    SetOpacityFindForm(ini.ReadInteger(section, "OpacityFindForm", OpacityFindForm()));
}

// ---- In-place editing ----

bool TprCustomDesignerPanel::IsInplaceEditing() const
{
    return box_ && box_->InplaceEditor();
}

bool TprCustomDesignerPanel::CanInplaceEdit() const
{
    return !IsInplaceEditing() && selected_.size() == 1 && selected_[0]->DsgnAllowInplaceEdit();
}

void TprCustomDesignerPanel::InplaceEditObject(TprObj* object)
{
    box_->StartInplaceEdit(object);
    if (box_->InplaceEditor() && OnInplaceEditObject)
        OnInplaceEditObject(this, object);
}

void TprCustomDesignerPanel::SaveInplaceEdit()
{
    TprObj* object = box_->InplaceObject();
    QWidget* editor = box_->InplaceEditor();
    if (!object || !editor)
        return;
    object->DsgnSaveInplaceEditor(editor);
    EndInplaceEdit();
    NotifyTemplateChanged(true);
    box_->PaintRegion(QRegion(plat::ToQRect(GetComponentRect(object))));
    if (OnSaveInplaceEditObject)
        OnSaveInplaceEditObject(this);
}

void TprCustomDesignerPanel::EndInplaceEdit()
{
    if (endPosted_)
        return;
    endPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { FinishInplaceEdit(); }, Qt::QueuedConnection);
}

void TprCustomDesignerPanel::FinishInplaceEdit()
{
    endPosted_ = false;
    if (!box_->InplaceEditor())
        return;
    box_->FreeInplaceEditor();
    box_->setFocus();
    if (OnEndInplaceEditObject)
        OnEndInplaceEditObject(this);
}

} // namespace auxreport
