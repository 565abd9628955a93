#include "auxreport/core/forms/pr_form.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "auxreport/core/util/mlres.h"
#include "auxreport/core/util/settings_store.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

bool IsSizeable(plat::TFormBorderStyle style)
{
    return style == plat::bsSizeable || style == plat::bsSizeToolWin;
}

void ApplyFormTexts(plat::TComponent& owner)
{
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto* res = qobject_cast<TprMLRes*>(owner.Components(i)))
            res->ApplyTexts();
}

} // namespace

TprForm::TprForm(QWidget* parent) : plat::TForm(parent) {}

TprForm::~TprForm()
{
    // Deleted without BeforeDestroy: only the base keys can still be written here.
    if (created_ && !saved_) {
        saved_ = true;
        try {
            plat::TIniFile ini(prIniFileName());
            TprForm::SaveToIni(ini, section_);
        } catch (const std::exception&) {
        }
    }
}

std::string TprForm::SectionName() const
{
    const std::string name = metaObject()->className();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void TprForm::AfterCreate()
{
    if (created_)
        return;
    created_ = true;
    section_ = SectionName();
    DoAfterCreate();
}

void TprForm::DoAfterCreate()
{
    ApplyFormTexts(Component());
    plat::TIniFile ini(prIniFileName());
    LoadFromIni(ini, SectionName());
}

void TprForm::BeforeDestroy()
{
    if (!created_ || saved_)
        return;
    saved_ = true;
    try {
        DoBeforeDestroy();
    } catch (const std::exception& e) {
        // A settings file that cannot be written costs the placement, never the window's close.
        qWarning("%s: window settings not saved: %s", SectionName().c_str(), e.what());
    }
}

void TprForm::DoBeforeDestroy()
{
    plat::TIniFile ini(prIniFileName());
    SaveToIni(ini, SectionName());
}

void TprForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    switch (ini.ReadInteger(section, "WindowState", 0)) {
    case 2:
        SetWindowState(plat::wsMaximized);
        break;
    case 0:
        placeRead_ = ini.ValueExists(section, "Left") && ini.ValueExists(section, "Top");
        // A place not stored leaves the window to be placed as it opens.
        if (ini.ValueExists(section, "Left") || ini.ValueExists(section, "Top")) {
            SetLeft(ini.ReadInteger(section, "Left", Left()));
            SetTop(ini.ReadInteger(section, "Top", Top()));
        }
        if (IsSizeable(BorderStyle())) {
            SetWidth(ini.ReadInteger(section, "Width", Width()));
            SetHeight(ini.ReadInteger(section, "Height", Height()));
        }
        break;
    default:
        break;
    }
}

void TprForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    ini.WriteInteger(section, "WindowState", static_cast<int>(WindowState()));
    ini.WriteInteger(section, "Left", Left());
    ini.WriteInteger(section, "Top", Top());
    if (IsSizeable(BorderStyle())) {
        ini.WriteInteger(section, "Width", Width());
        ini.WriteInteger(section, "Height", Height());
    }
}

void TprForm::showEvent(QShowEvent* event)
{
    AfterCreate();
    if (!firstShown_ && !event->spontaneous()) {
        firstShown_ = true;
        if (centreUnlessStored_ && !placeRead_)
            CentreOnActiveWindow();
    }
    plat::TForm::showEvent(event);
}

void TprForm::setVisible(bool visible)
{
    constexpr plat::TBorderIcons kMinMax = plat::biMinimize | plat::biMaximize;
    if (visible && isModal() && (BorderIcons() & kMinMax)) {
        iconsHeldWhileModal_ = BorderIcons() & kMinMax;
        SetBorderIcons(BorderIcons() & ~kMinMax);
    }
    plat::TForm::setVisible(visible);
    if (!visible && iconsHeldWhileModal_ && !isVisible())
        SetBorderIcons(BorderIcons() | std::exchange(iconsHeldWhileModal_, 0));
}

void TprForm::CentreOnActiveWindow()
{
    if (MDIFrame() || WindowState() != plat::wsNormal)
        return;
    QWidget* around = QApplication::activeWindow();
    if (around == this)
        around = nullptr;
    const QScreen* screen = around ? around->screen() : this->screen();
    const QRect area = around ? plat::FrameRect(*around) : screen ? screen->availableGeometry() : QRect();
    if (area.isValid()) {
        SetLeft(area.x() + (area.width() - Width()) / 2);
        SetTop(area.y() + (area.height() - Height()) / 2);
    }
}

bool TprForm::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete)
        BeforeDestroy();
    return plat::TForm::event(event);
}

void TprFormDeleter::operator()(TprForm* form) const
{
    if (form)
        form->BeforeDestroy();
    delete form;
}

void prBeforeDestroyChildForms(QObject* owner)
{
    for (TprForm* form : owner->findChildren<TprForm*>())
        form->BeforeDestroy();
}

// Tool windows.

TprToolWindowForm::TprToolWindowForm(QWidget* parent) : TprForm(parent)
{
    SetBorderStyle(plat::bsSizeToolWin);
}

int TprToolWindowForm::GetOpacity() const
{
    return plat::MulDiv(opacity_, 100, 255);
}

void TprToolWindowForm::SetOpacity(int percent)
{
    const int alpha = std::clamp(plat::MulDiv(percent, 255, 100), 0, 255);
    if (alpha == opacity_)
        return;
    opacity_ = alpha;
    ApplyOpacity();
}

void TprToolWindowForm::ApplyOpacity()
{
    setWindowOpacity(opacity_ / 255.0);
}

void TprToolWindowForm::ActivateFirstControl()
{
    activateWindow();
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    setFocus();
}

void TprToolWindowForm::setVisible(bool visible)
{
    if (visible) {
        // A tool window serving a control of a modal window stays above that window.
        QWidget* control = GetOwnerControl();
        QWidget* owner = control ? control->window() : nullptr;
        if (owner && owner != this && owner->isModal() && parentWidget() != owner)
            setParent(owner, windowFlags() | Qt::Tool);
        ApplyOpacity();
    }
    TprForm::setVisible(visible);
}

// Designer and preview windows.

TprDesignerAndPreviewBaseForm::TprDesignerAndPreviewBaseForm(QWidget* parent) : TprForm(parent) {}

namespace {

void RecordShortCuts(const QList<QAction*>& actions, TprShortCutsList& list)
{
    for (QAction* a : actions) {
        if (!a->shortcut().isEmpty())
            list.push_back({a, a->shortcut()});
        if (QMenu* sub = a->menu())
            RecordShortCuts(sub->actions(), list);
    }
}

} // namespace

void TprDesignerAndPreviewBaseForm::DoAfterCreate()
{
    if (QMenuBar* bar = findChild<QMenuBar*>())
        RecordShortCuts(bar->actions(), shortCuts_);
    TprForm::DoAfterCreate();
}

void TprDesignerAndPreviewBaseForm::DoBeforeDestroy()
{
    shortCuts_.clear();
    TprForm::DoBeforeDestroy();
}

void TprDesignerAndPreviewBaseForm::ClearShortCuts()
{
    for (const TprShortCut& s : shortCuts_)
        if (s.Item)
            s.Item->setShortcut(QKeySequence());
}

void TprDesignerAndPreviewBaseForm::RestoreShortCuts()
{
    for (const TprShortCut& s : shortCuts_)
        if (s.Item)
            s.Item->setShortcut(s.ShortCut);
}

void TprDesignerAndPreviewBaseForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            RestoreShortCuts();
        else
            ClearShortCuts();
    }
    TprForm::changeEvent(event);
}

} // namespace auxreport
