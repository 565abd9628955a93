#include "platform/component/component.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <cassert>
#include <iterator>
#include <unordered_set>

namespace plat {

namespace {

const char* const WindowComponentProperty = "vkComponent";

// Takes out the last occurrence (the lists hold each component once; the most recent ones are
// the likeliest to go).
void EraseLast(std::vector<TComponent*>& list, TComponent* item)
{
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend())
        list.erase(std::next(it).base());
}

QString NameKey(const QString& name)
{
    // ASCII names, nearly all, fold to lower case letter by letter; Unicode's folding of the
    // other characters goes through Qt.
    const QChar* begin = name.constData();
    const QChar* end = begin + name.size();
    if (std::any_of(begin, end, [](QChar c) { return c.unicode() >= 0x80; }))
        return name.toCaseFolded();
    const QChar* upper = std::find_if(begin, end, [](QChar c) { return c >= u'A' && c <= u'Z'; });
    if (upper == end)
        return name;
    QString key(name.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar* c = begin; c != end; ++c, ++out)
        *out = *c >= u'A' && *c <= u'Z' ? QChar(c->unicode() + 32) : *c;
    return key;
}

bool Contains(const std::vector<TComponent*>& list, const TComponent* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool IsValidIdent(std::string_view name)
{
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !isAlpha(name.front()))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) : TComponent(owner, true) {}

TComponent::TComponent(TComponent* owner, bool takesPassedNotices) : takesPassedNotices_(takesPassedNotices)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    SendFreeNotifications();
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
    if (window_) {
        window_->setProperty(WindowComponentProperty, QVariant());
        if (ownsWindow_)
            delete window_.data();
    }
}

std::string TComponent::Name() const
{
    return objectName().toStdString();
}

void TComponent::SetName(const std::string& name)
{
    if (name == Name())
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_) {
        owner_->ValidateRename(this, name);
        owner_->UnindexName(this);
    }
    setObjectName(QString::fromStdString(name));
    if (owner_)
        owner_->IndexName(this);
    if (window_)
        window_->setObjectName(objectName());
}

void TComponent::ValidateRename(const TComponent* component, const std::string& newName) const
{
    if (newName.empty())
        return;
    const QString wanted = QString::fromStdString(newName);
    const auto [first, last] = componentsByName_.equal_range(NameKey(wanted));
    for (auto it = first; it != last; ++it)
        if (it.value() != component && it.value()->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::IndexName(TComponent* component)
{
    if (!component->objectName().isEmpty())
        componentsByName_.insert(NameKey(component->objectName()), component);
}

void TComponent::UnindexName(TComponent* component)
{
    if (component->objectName().isEmpty())
        return;
    const QString key = NameKey(component->objectName());
    componentsByName_.remove(key, component);
    numberedNames_.Freed(key);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[size_t(index)];
}

int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
    return int(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const auto [first, last] = componentsByName_.equal_range(NameKey(wanted));
    if (first == last)
        return nullptr;
    if (std::next(first) == last && first.value()->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
        return first.value();
    // Several of that name (possible only for names given outside SetName): the first in order.
    for (TComponent* c : components_)
        if (c->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

std::string TComponent::FreeNumberedName(const std::string& stem, const TComponent* holder) const
{
    const QString stemKey = NameKey(QString::fromStdString(stem));
    int n = numberedNames_.FirstCandidate(stemKey);
    // Every number below n is taken, but the holder's own one counts as free.
    if (holder && n > 1) {
        const QString own = holder->objectName();
        const QString ownNumber = own.mid(stem.size());
        bool numeric = false;
        const int k = ownNumber.toInt(&numeric);
        if (numeric && k >= 1 && k < n && ownNumber == QString::number(k) &&
            own.left(qsizetype(stem.size())).compare(QString::fromStdString(stem), Qt::CaseInsensitive) == 0 &&
            FindsFirst(holder))
            return stem + std::to_string(k);
    }
    for (;; ++n) {
        const std::string name = stem + std::to_string(n);
        const TComponent* found = FindComponent(name);
        if (!found || found == holder) {
            numberedNames_.TakenBelow(stemKey, n);
            return name;
        }
    }
}

bool TComponent::FindsFirst(const TComponent* holder) const
{
    // What FindComponent of the holder's name returns, searched from the end of the list, where
    // a component named afresh usually stands.
    const QString wanted = holder->objectName();
    std::vector<const TComponent*> namesakes;
    const auto [first, last] = componentsByName_.equal_range(NameKey(wanted));
    for (auto it = first; it != last; ++it)
        if (it.value() != holder && it.value()->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            namesakes.push_back(it.value());
    size_t after = 0;
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (*it == holder)
            return after == namesakes.size();
        if (std::find(namesakes.begin(), namesakes.end(), *it) != namesakes.end())
            ++after;
    }
    return false;
}

void TComponent::Insert(TComponent* component)
{
    components_.push_back(component);
    if (component->takesPassedNotices_)
        noticeReceivers_.push_back(component);
    IndexName(component);
    component->owner_ = this;
    component->setParent(this);
}

void TComponent::Remove(TComponent* component)
{
    UnindexName(component);
    EraseLast(components_, component);
    if (component->takesPassedNotices_)
        EraseLast(noticeReceivers_, component);
    component->owner_ = nullptr;
    component->setParent(nullptr);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this)
        return;
    ValidateRename(component, component->Name());
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    Insert(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->owner_ != this)
        return;
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::RemoveComponents(const std::vector<TComponent*>& leaving)
{
    TComponentSet gone;
    std::vector<TComponent*> order;
    for (TComponent* component : leaving)
        if (component && component->owner_ == this && gone.insert(component).second)
            order.push_back(component);
    const auto isGone = [&](const TComponent* c) { return gone.count(c) != 0; };
    std::erase_if(noticeReceivers_, isGone);
    RemovalsNotification(order, gone);
    std::erase_if(components_, isGone);
    for (TComponent* component : order) {
        assert(component->owner_ == this);
        UnindexName(component);
        component->owner_ = nullptr;
    }
    ReleaseChildren(order, gone);
}

void TComponent::ReleaseChildren(const std::vector<TComponent*>& order, const TComponentSet& gone)
{
    // Qt finds a child by a search from the front of its parent's list and closes the gap behind
    // it, so that many children taken out one by one cost their number times the list's length.
    // Past a few hundred, every child leaves front first, where each is found and taken out at
    // once, and those that stay come back in their order (two moves of every child cost about as
    // much as a few hundred searches of the list).
    constexpr size_t kOneByOne = 256;
    const QObjectList children = this->children();
    const bool anyWidget =
        std::any_of(children.begin(), children.end(), [](const QObject* child) { return child->isWidgetType(); });
    if (order.size() <= kOneByOne || anyWidget) {
        for (TComponent* component : order)
            component->setParent(nullptr);
        return;
    }
    for (QObject* child : children)
        child->setParent(nullptr);
    for (QObject* child : children) {
        const auto* component = qobject_cast<const TComponent*>(child);
        if (!component || !gone.count(component))
            child->setParent(this);
    }
    assert(this->children().size() == children.size() - qsizetype(order.size()));
}

void TComponent::DestroyComponents()
{
    // Qt looks a child up in its parent's list from the front: the components leave that list
    // front first, where each is found at once, before they are freed last first.
    for (TComponent* component : components_)
        component->setParent(nullptr);
    while (!components_.empty()) {
        TComponent* last = components_.back();
        Remove(last);
        delete last;
    }
}

bool TComponent::LinkedTo(const TComponent* other) const
{
    // Links stand in both lists, so the shorter one tells.
    return freeNotifies_.size() <= other->freeNotifies_.size() ? Contains(freeNotifies_, other)
                                                                : Contains(other->freeNotifies_, this);
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this || LinkedTo(other))
        return;
    other->freeNotifies_.push_back(this);
    freeNotifies_.push_back(other);
}

void TComponent::RemoveFreeNotification(TComponent* other)
{
    if (!other || !LinkedTo(other))
        return;
    EraseLast(freeNotifies_, other);
    EraseLast(other->freeNotifies_, this);
}

void TComponent::SendFreeNotifications()
{
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        EraseLast(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // An insertion concerns the owner alone: nothing it owns keeps a reference to a component
    // that is only now arriving, so the notice is not passed on (passing it made reading n
    // components take n * n calls).
    if (operation == opInsert)
        return;
    if (component)
        RemoveFreeNotification(component);
    ForEachReceiver([&](TComponent* receiver) {
        if (receiver != component)
            receiver->Notification(component, operation);
    });
}

template <class F> void TComponent::ForEachReceiver(F&& tell)
{
    // Owned components may be removed by a receiver, so walk by index from the end.
    for (int i = int(noticeReceivers_.size()) - 1; i >= 0; --i)
        if (i < int(noticeReceivers_.size()))
            tell(noticeReceivers_[size_t(i)]);
}

void TComponent::RemovalsNotification(const std::vector<TComponent*>& removed, const TComponentSet&)
{
    for (TComponent* component : removed)
        Notification(component, opRemove);
}

void TComponent::TakeRemovals(const std::vector<TComponent*>& removed, const TComponentSet& gone)
{
    // What Notification does for each of them: the links to them dropped, the notice passed on.
    for (TComponent* other : freeNotifies_)
        if (gone.count(other))
            EraseLast(other->freeNotifies_, this);
    std::erase_if(freeNotifies_, [&](const TComponent* other) { return gone.count(other) != 0; });
    ForEachReceiver([&](TComponent* receiver) {
        if (!gone.count(receiver))
            receiver->RemovalsNotification(removed, gone);
    });
}

void TComponent::Loaded()
{
}

void TComponent::Destroying()
{
    if (state_ & csDestroying)
        return;
    state_ |= csDestroying;
    for (TComponent* c : components_)
        c->Destroying();
}

void TComponent::SetDesigning(bool designing, bool includeOwned)
{
    state_ = designing ? (state_ | csDesigning) : (state_ & ~unsigned(csDesigning));
    if (includeOwned)
        for (TComponent* c : components_)
            c->SetDesigning(designing, true);
}

void TComponent::BeginLoading()
{
    state_ |= csLoading | csReading;
}

void TComponent::EndLoading()
{
    state_ &= ~unsigned(csLoading | csReading);
    Loaded();
}

void TComponent::SetWindow(QObject* window, bool ownsWindow)
{
    if (window_ && window_ != window) {
        window_->setProperty(WindowComponentProperty, QVariant());
        if (ownsWindow_)
            delete window_.data();
    }
    window_ = window;
    ownsWindow_ = window && ownsWindow;
    if (window) {
        window->setProperty(WindowComponentProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        if (!objectName().isEmpty())
            window->setObjectName(objectName());
    }
}

TComponent* TComponent::FromWindow(const QObject* window)
{
    if (!window)
        return nullptr;
    return qobject_cast<TComponent*>(window->property(WindowComponentProperty).value<QObject*>());
}

} // namespace plat
