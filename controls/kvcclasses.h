#pragma once
// The bases of the control library: TKvcObject for property objects and TKvcCustomComponent /
// TKvcComponent for non-visual components. Both give one change notification with an update
// bracket: Change calls OnChange unless an update is open (a flag, not a counter).
#include "platform/component/component.h"
#include "platform/rtl/exceptions.h"

#include <QObject>

#include <functional>
#include <string>

namespace kvc {

using TNotifyEvent = std::function<void(QObject* Sender)>;

// The system has run out of a resource it hands out (timers and the like).
using KvcException = plat::Exception;
VK_DECLARE_EXCEPTION(EOutOfResources, KvcException)

// The text that stands for a value the system does not give.
inline constexpr const char* KvcUnknownText = "(Nieznany)";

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

protected:
    // Stores a property value; true when it differed from the old one.
    template <class T>
    static bool Store(T& field, T value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    // The common property setter: a changed value is stored and reported through Change.
    template <class T>
    void Set(T& field, T value)
    {
        if (Store(field, value))
            Change();
    }

private:
    bool updating_ = false;
};

class TKvcCustomComponent : public plat::TComponent {
    Q_OBJECT

public:
    explicit TKvcCustomComponent(plat::TComponent* Owner = nullptr) : plat::TComponent(Owner) {}

    // A short note of at most 10 characters (longer texts are cut); no effect on behaviour.
    // Descendants publish it.
    std::string About() const { return about_; }
    void SetAbout(const std::string& Value);
    TNotifyEvent OnChange;

    void BeginUpdate() { updating_ = true; }
    void EndUpdate(bool DoChange);
    bool Updating() const { return updating_; }
    virtual void Change();
    virtual void SubObjectChanged(QObject* Sender) { Change(); }

    // True at design time (the component is being edited, not run).
    bool Designing() const { return HasState(plat::csDesigning); }
    bool Loading() const { return HasState(plat::csLoading); }

    QString QAbout() const { return QString::fromStdString(about_); }
    void SetQAbout(const QString& Value) { SetAbout(Value.toStdString()); }

private:
    std::string about_;
    bool updating_ = false;
};

class TKvcComponent : public TKvcCustomComponent {
    Q_OBJECT
    Q_PROPERTY(QString About READ QAbout WRITE SetQAbout)

public:
    using TKvcCustomComponent::TKvcCustomComponent;
};

} // namespace kvc
