#include "report/designer/window/dock_site.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cassert>

#include "platform/gui/form.h"
#include "platform/gui/frame_hints.h"

namespace report {

namespace {

constexpr int kSplitterWidth = 6;
const char* const kDockOwnerProperty = "frxDockOwner";

} // namespace

void frxSetDockOwner(QWidget* window, QWidget* ownerForm)
{
    window->setProperty(kDockOwnerProperty, QVariant::fromValue(static_cast<QObject*>(ownerForm)));
}

QWidget* frxDockOwner(const QWidget* window)
{
    return qobject_cast<QWidget*>(window->property(kDockOwnerProperty).value<QObject*>());
}

TfrxDockSite* frxDockSiteAt(QWidget* ownerForm, const QPoint& global)
{
    if (!ownerForm)
        return nullptr;
    for (TfrxDockSite* site : ownerForm->findChildren<TfrxDockSite*>()) {
        // A hidden site is found through its splitter, the one place a user can reach it.
        QWidget* target = site->isVisible() ? static_cast<QWidget*>(site) : site->Splitter();
        if (target->isVisible() && QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(global))
            return site;
    }
    return nullptr;
}

// --- the zone ------------------------------------------------------------------------------------

TfrxDockZone::TfrxDockZone(QWidget* window) : window_(window)
{
    assert(window);
    setObjectName(window->objectName() + "Zone");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    caption_ = new QLabel(window->windowTitle(), this);
    caption_->setObjectName("DockCaption");
    caption_->setFixedHeight(16);
    caption_->setAutoFillBackground(true);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::BrightText));
    caption_->setPalette(palette);
    caption_->installEventFilter(this);
    layout->addWidget(caption_);
    setWindowTitle(window->windowTitle());
    window->setParent(this, Qt::Widget);
    layout->addWidget(window, 1);
    window->installEventFilter(this);
}

void TfrxDockZone::ShowCaption()
{
    caption_->setText(window_->windowTitle());
    // Floating, the zone is a window of its own with the same title.
    setWindowTitle(window_->windowTitle());
}

void TfrxDockZone::Float(const QRect& bounds)
{
    if (site_)
        site_->Undock(window_, nullptr);
    const bool shown = !window_->isHidden();
    if (!isWindow() || parentWidget() != frxDockOwner(window_) || windowType() != Qt::Tool) {
        setParent(frxDockOwner(window_), Qt::Tool);
        // It stays a tool window of its form when it shows: the form keeps the keyboard.
        setAttribute(Qt::WA_ShowWithoutActivating);
        SetBorderStyle(plat::bsSizeToolWin);
        SetBorderIcons(plat::biSystemMenu);
    }
    SetLeft(bounds.x());
    SetTop(bounds.y());
    resize(bounds.size());
    setVisible(shown && MayShow());
}

bool TfrxDockZone::MayShow() const
{
    if (site_)
        return true;
    // Floated before its form is on the screen, it waits for the form to show it: a window
    // manager keeps a window above the one it belongs to only when it knew that one first.
    const QWindow* form = parentWidget() ? parentWidget()->windowHandle() : nullptr;
    return form && form->isExposed();
}

void TfrxDockZone::AdvertiseFrame()
{
    if (!isWindow())
        return;
    plat::AdvertiseFrameFunctions(*this, {true, false, false, true});
    if (QWindow* handle = windowHandle(); handle && handle->handle())
        advertisedOn_ = handle->winId();
}

bool TfrxDockZone::DockBack()
{
    TfrxDockSite* site = lastSite_;
    return site && site->Dock(window_);
}

bool TfrxDockZone::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        // The zone shows and hides with its window.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            setVisible(!window_->isHidden() && MayShow());
            if (site_)
                site_->UpdateSize();
        } else if (event->type() == QEvent::WindowTitleChange) {
            ShowCaption();
        }
        return plat::TForm::eventFilter(watched, event);
    }
    // A floating zone's platform window may be made anew as it shows (a change of its flags to
    // stay on top does that), without what the form told the window manager at the show: the new
    // one is told as soon as it is on the screen.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->handle() &&
        windowHandle()->winId() != advertisedOn_)
        AdvertiseFrame();
    // The caption's mouse events drag the zone; the rest go on (the form hears of its frame).
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (watched != caption_ || !mouse)
        return plat::TForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        pressed_ = dragging_ = false;
        if (site_) {
            const QPoint at = mapToGlobal(QPoint(0, 0)) + QPoint(20, 20);
            Float(QRect(at, QSize(std::max(width(), 160), std::max(height(), 200))));
        } else if (DockHook) {
            DockHook(nullptr);
        } else {
            DockBack();
        }
        return true;
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            pressed_ = true;
            dragging_ = false;
            pressAt_ = mouse->globalPosition().toPoint();
        }
        return true;
    case QEvent::MouseMove:
        if (pressed_ && (mouse->globalPosition().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        return true;
    case QEvent::MouseButtonRelease:
        if (pressed_ && dragging_)
            CaptionReleased(mouse->globalPosition().toPoint());
        pressed_ = dragging_ = false;
        return true;
    default:
        return false;
    }
}

void TfrxDockZone::CaptionReleased(const QPoint& global)
{
    if (DockHook && !site_) {
        if (!DockHook(&global))
            Float(FloatingBounds().translated(global - pressAt_));
        return;
    }
    QWidget* owner = frxDockOwner(window_);
    TfrxDockSite* target = frxDockSiteAt(owner ? owner : window(), global);
    if (target && target != site_ && target->CanDock(window_)) {
        target->Dock(window_);
        return;
    }
    if (target == site_ && site_)
        return;
    const QPoint offset = global - pressAt_;
    if (site_)
        Float(QRect(mapToGlobal(QPoint(0, 0)) + offset, size()));
    else
        Float(FloatingBounds().translated(offset));
}

// --- the splitter --------------------------------------------------------------------------------

TDockSplitter::TDockSplitter(TfrxDockSite* site, QWidget* parent) : QWidget(parent), site_(site)
{
    setObjectName(site->objectName() + "Splitter");
    setMouseTracking(true);
    if (Horizontal())
        setFixedHeight(kSplitterWidth);
    else
        setFixedWidth(kSplitterWidth);
}

bool TDockSplitter::Horizontal() const { return site_->Align() == TfrxDockSite::alBottom; }

bool TDockSplitter::OnGrip(const QPoint& point) const
{
    const int middle = Horizontal() ? width() / 2 : height() / 2;
    return std::abs((Horizontal() ? point.x() : point.y()) - middle) <= 20;
}

void TDockSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const int middle = Horizontal() ? width() / 2 : height() / 2;
    // The grip: a blue-grey bar 29 pixels long with seven raised dots.
    const QColor grip(208, 208, 192);
    const QRect bar = Horizontal() ? QRect(middle - 14, 0, 30, kSplitterWidth) : QRect(0, middle - 14, kSplitterWidth, 30);
    painter.fillRect(bar, grip);
    for (int i = 0; i < 7; ++i) {
        const int along = middle - 9 + i * 3;
        const QPoint dot = Horizontal() ? QPoint(along, 1) : QPoint(1, along);
        painter.setPen(QColor(128, 128, 128));
        painter.drawPoint(dot + QPoint(1, 0));
        painter.drawPoint(dot + QPoint(0, 1));
        painter.drawPoint(dot + QPoint(1, 1));
        painter.setPen(Qt::white);
        painter.drawPoint(dot);
    }
}

void TDockSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (OnGrip(event->position().toPoint())) {
        site_->ToggleCollapsed();
        return;
    }
    dragging_ = true;
    lastPoint_ = event->globalPosition().toPoint();
}

void TDockSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        setCursor(OnGrip(event->position().toPoint()) ? Qt::PointingHandCursor
                  : Horizontal()                      ? Qt::SplitVCursor
                                                      : Qt::SplitHCursor);
        return;
    }
    const QPoint now = event->globalPosition().toPoint();
    const QPoint delta = now - lastPoint_;
    lastPoint_ = now;
    int size = site_->SiteSize();
    switch (site_->Align()) {
    case TfrxDockSite::alLeft: size += delta.x(); break;
    case TfrxDockSite::alRight: size -= delta.x(); break;
    case TfrxDockSite::alBottom: size -= delta.y(); break;
    }
    site_->SetSiteSize(size);
}

void TDockSplitter::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

// --- the site ------------------------------------------------------------------------------------

TfrxDockSite::TfrxDockSite(const QString& name, TAlign align, QWidget* parent, int maxSize)
    : QWidget(parent), align_(align), maxSize_(maxSize)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QSplitter(align == alBottom ? Qt::Horizontal : Qt::Vertical, this);
    stack_->setObjectName(name + "Stack");
    stack_->setChildrenCollapsible(false);
    layout->addWidget(stack_);
    // Sizes the user chose by the stack's own handles replace the loaded ones.
    connect(stack_, &QSplitter::splitterMoved, this, [this] { loadedSizes_.clear(); });
    splitter_ = new TDockSplitter(this, parent);
    splitter_->hide();
    size_ = align == alBottom ? 100 : 160;
    hide();
}

bool TfrxDockSite::CanDock(const QWidget* window) const
{
    if (!window || qobject_cast<const QToolBar*>(window))
        return false;
    if (!ownerForm_)
        return true;
    const QWidget* owner = frxDockOwner(window);
    return owner && owner->objectName() == ownerForm_->objectName();
}

TfrxDockZone* TfrxDockSite::ZoneOf(const QWidget* window) const
{
    return window ? qobject_cast<TfrxDockZone*>(window->parentWidget()) : nullptr;
}

bool TfrxDockSite::Holds(const QWidget* window) const
{
    const TfrxDockZone* zone = ZoneOf(window);
    return zone && zone->site_ == this;
}

std::vector<QWidget*> TfrxDockSite::DockedWindows() const
{
    std::vector<QWidget*> windows;
    for (int i = 0; i < stack_->count(); ++i)
        if (auto* zone = qobject_cast<TfrxDockZone*>(stack_->widget(i)))
            windows.push_back(zone->Window());
    return windows;
}

bool TfrxDockSite::Dock(QWidget* window, int index)
{
    if (!CanDock(window))
        return false;
    TfrxDockZone* zone = ZoneOf(window);
    if (!zone)
        zone = new TfrxDockZone(window);
    else if (zone->site_ && zone->site_ != this && !zone->site_->Undock(window, this))
        return false;
    // A site narrower than the window grows to it.
    const int wanted = align_ == alBottom ? window->height() : window->width();
    Place(zone, index);
    if (wanted > size_ && wanted < 2000)
        SetSiteSize(wanted);
    splitter_->show();
    UpdateSize();
    return true;
}

void TfrxDockSite::Place(TfrxDockZone* zone, int index)
{
    // A window already here stays where it is unless another place is asked for.
    const int at = stack_->indexOf(zone);
    if (at >= 0 && (index < 0 || index == at))
        return;
    const bool shown = !zone->window_->isHidden();
    if (zone->isWindow())
        zone->hide();
    zone->setParent(stack_, Qt::Widget);
    if (index < 0 || index >= stack_->count())
        stack_->addWidget(zone);
    else
        stack_->insertWidget(index, zone);
    zone->site_ = this;
    zone->lastSite_ = this;
    zone->setVisible(shown);
}

bool TfrxDockSite::Undock(QWidget* window, TfrxDockSite* target)
{
    if (target && ownerForm_ && target->ownerForm_ != ownerForm_)
        return false;
    TfrxDockZone* zone = ZoneOf(window);
    if (!zone || zone->site_ != this)
        return false;
    const bool last = stack_->count() <= 1;
    zone->hide();
    zone->setParent(nullptr);
    zone->site_ = nullptr;
    if (last)
        splitter_->hide();
    UpdateSize();
    return true;
}

void TfrxDockSite::SetSiteSize(int size)
{
    size = std::max(size, 0);
    if (maxSize_ > 0)
        size = std::min(size, maxSize_);
    if (size == 0) {
        if (!collapsed_)
            ToggleCollapsed();
        return;
    }
    size_ = size;
    collapsed_ = false;
    UpdateSize();
}

void TfrxDockSite::ToggleCollapsed()
{
    if (!collapsed_) {
        remembered_ = size_;
        collapsed_ = true;
    } else {
        collapsed_ = false;
        if (remembered_ > 0)
            size_ = maxSize_ > 0 ? std::min(remembered_, maxSize_) : remembered_;
    }
    UpdateSize();
}

void TfrxDockSite::UpdateSize()
{
    bool anyShown = false;
    for (int i = 0; i < stack_->count(); ++i)
        anyShown = anyShown || !stack_->widget(i)->isHidden();
    if (align_ == alBottom)
        setFixedHeight(size_);
    else
        setFixedWidth(size_);
    setVisible(anyShown && !collapsed_);
    splitter_->setVisible(stack_->count() > 0 && (anyShown || collapsed_));
}

QByteArray TfrxDockSite::SaveLayout() const
{
    QStringList entries;
    const QList<int> sizes = stack_->sizes();
    for (int i = 0; i < stack_->count(); ++i)
        if (auto* zone = qobject_cast<TfrxDockZone*>(stack_->widget(i)))
            entries << zone->Window()->objectName() + ":" + QString::number(sizes.value(i));
    return entries.join(';').toUtf8();
}

QWidget* TfrxDockSite::LayoutWindow(const QString& name) const
{
    if (ownerForm_)
        for (QWidget* candidate : ownerForm_->findChildren<plat::TForm*>())
            if (frxDockOwner(candidate) && candidate->objectName().contains(name))
                return candidate;
    // The application's own windows answer to their exact name.
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    return nullptr;
}

void TfrxDockSite::LoadLayout(const QByteArray& data)
{
    const QStringList entries = QString::fromUtf8(data).split(';', Qt::SkipEmptyParts);
    QList<int> sizes;
    for (const QString& entry : entries) {
        const QString name = entry.section(':', 0, 0);
        if (name.isEmpty())
            continue;
        QWidget* window = LayoutWindow(name);
        if (!window || !Dock(window, static_cast<int>(sizes.size())))
            continue;
        sizes << entry.section(':', 1, 1).toInt();
    }
    if (sizes.size() != stack_->count() || std::none_of(sizes.begin(), sizes.end(), [](int s) { return s > 0; }))
        return;
    // A stored size of 0 takes what the others leave, now and as the site grows or shrinks.
    for (int i = 0; i < sizes.size(); ++i)
        stack_->setStretchFactor(i, sizes[i] == 0 ? 1 : 0);
    loadedSizes_ = sizes;
    ApplyLoadedSizes();
}

void TfrxDockSite::ApplyLoadedSizes()
{
    // The stack shares out only the room it has: the sizes are given again whenever the site
    // is laid out anew, until the user moves a handle of the stack or the windows change.
    if (loadedSizes_.isEmpty())
        return;
    if (loadedSizes_.size() != stack_->count()) {
        loadedSizes_.clear();
        return;
    }
    const int room = stack_->orientation() == Qt::Vertical ? stack_->height() : stack_->width();
    if (room <= 0)
        return;
    int fixed = 0;
    for (int size : loadedSizes_)
        fixed += size;
    QList<int> sizes = loadedSizes_;
    for (int& size : sizes)
        if (size == 0)
            size = std::max(room - fixed, 1);
    stack_->setSizes(sizes);
}

void TfrxDockSite::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyLoadedSizes();
}

} // namespace report
