#pragma once
// The bases of the control library: TKvcObject for property objects and TKvcCustomComponent /
// TKvcComponent for non-visual components. Both give one change notification with an update
// bracket: Change calls OnChange unless an update is open (a flag, not a counter).
#include "platform/component/component.h"

#include <QObject>

#include <functional>
#include <string>

namespace kvc {

using TNotifyEvent = std::function<void(QObject* Sender)>;

class TKvcObject : public QObject {
    Q_OBJECT

public:
    TKvcObject() = default;

    TNotifyEvent OnChange;

    void BeginUpdate() { updating_ = true; }
    void EndUpdate(bool DoChange);
    bool Updating() const { return updating_; }
    virtual void Change();
    // A notify handler for owned sub-objects: it calls Change.
    void SubObjectChanged(QObject* Sender) { Change(); }

private:
    bool updating_ = false;
};

class TKvcCustomComponent : public plat::TComponent {
    Q_OBJECT

public:
    explicit TKvcCustomComponent(plat::TComponent* Owner = nullptr) : plat::TComponent(Owner) {}

    std::string About; // at most 10 characters; no effect on behaviour
    TNotifyEvent OnChange;

    void BeginUpdate() { updating_ = true; }
    void EndUpdate(bool DoChange);
    bool Updating() const { return updating_; }
    virtual void Change();
    virtual void SubObjectChanged(QObject* Sender) { Change(); }

private:
    bool updating_ = false;
};

class TKvcComponent : public TKvcCustomComponent {
    Q_OBJECT

public:
    using TKvcCustomComponent::TKvcCustomComponent;
};

} // namespace kvc
