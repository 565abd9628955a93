#pragma once
// The component base: a QObject with an owner, a name and removal notices.
//
// Ownership. A component is created with an owner (or none). The owner keeps the list of the
// components it owns (Components/ComponentCount/FindComponent) and frees them when it is
// destroyed: last inserted first, each taken out of the owner's list before it is freed. The
// owner is also the component's QObject parent, so Qt's findChild works on names as well.
//
// Insertion and removal notices. A component taken into an owner's list gives the owner
// Notification(component, opInsert); the owner keeps that notice to itself. Before a component
// is gone, every component that asked for it through FreeNotification, and its owner (which
// passes the notice on to everything it owns), receive Notification(component, opRemove). The notice is sent from the destructor of this base class,
// so a receiver must only compare the pointer, never call into the dying component. A component
// constructed with takesPassedNotices false is not passed its owner's notices about the owner's
// other components: it keeps its references through FreeNotification instead, so that an owner
// of thousands of such components does not tell each of them about every other one.
//
// Names. The owner keeps an index of its components' names (case-insensitive), kept in step by
// SetName, InsertComponent and RemoveComponent: names change through SetName, never through
// QObject::setObjectName.
//
// Widgets. A QWidget cannot also derive from this class (both would be QObjects), so a
// component may carry a "window": the widget that shows it on screen. SetWindow(widget, owns)
// ties the two together: the widget's objectName follows the component's Name, FromWindow()
// finds the component of a widget, and an owned window is deleted with the component. A form
// (a QWidget) takes part in ownership through the component it carries (TForm::Component()):
// components created with that component as owner are owned by the form and freed with it.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/component/numbered_names.h"
#include "platform/rtl/exceptions.h"

namespace plat {

enum TOperation { opInsert, opRemove };

// Component state flags (combine with |).
enum TComponentStateFlag : unsigned {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
    csDesigning = 0x10,
};
using TComponentState = unsigned;

// True when the text is a valid identifier: a letter or "_" first, then letters, digits or "_".
bool IsValidIdent(std::string_view name);

class TComponent;
using TComponentSet = std::unordered_set<const TComponent*>;

class TComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("Default.Tag", "0")

public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Name: the objectName. Raises EComponentError for an invalid identifier ("'%s' is not a
    // valid component name") or for a name already used among the owner's components
    // ("A component named %s already exists"). The empty name is always allowed.
    std::string Name() const;
    virtual void SetName(const std::string& name);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const; // raises EListError when out of range
    int ComponentIndex() const;               // position in the owner's list, -1 without owner
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(std::string_view name) const;
    // The name stem1, stem2, … with the lowest number that no owned component but `holder` has
    // (as FindComponent finds names). Naming many components in a row costs a look-up or so each.
    std::string FreeNumberedName(const std::string& stem, const TComponent* holder = nullptr) const;

    // Takes a component into this one's list (from its former owner, if any) and sends opInsert.
    void InsertComponent(TComponent* component);
    // Sends opRemove and takes the component out of the list; it is not freed.
    void RemoveComponent(TComponent* component);
    // Takes many owned components out at once, in one pass over the lists: opRemove of each, in
    // the order given, reaches this one and everything it passes notices to (RemovalsNotification,
    // each receiver told of them all before the next) except the components leaving, which are
    // not told of one another. Components it does not own are skipped.
    void RemoveComponents(const std::vector<TComponent*>& leaving);
    // Frees every owned component, last first.
    void DestroyComponents();

    // Asks to be told (Notification(other, opRemove)) when `other` is destroyed.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    TComponentState ComponentState() const { return state_; }
    bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    void SetDesigning(bool designing, bool includeOwned = true);
    // Loading bracket used by readers of stored components: BeginLoading sets csLoading and
    // csReading, EndLoading clears them and calls Loaded().
    void BeginLoading();
    void EndLoading();

    // The widget that shows this component, if any (see the header comment). Kept as a QObject
    // so that this library needs no widgets; qobject_cast it to the widget class.
    QObject* Window() const { return window_.data(); }
    void SetWindow(QObject* window, bool ownsWindow);
    static TComponent* FromWindow(const QObject* window);

    // Qt boundary of Name for the meta-object property.
    QString QName() const { return objectName(); }
    void SetQName(const QString& name) { SetName(name.toStdString()); }

protected:
    // See the header comment for takesPassedNotices.
    TComponent(TComponent* owner, bool takesPassedNotices);

    // Called for opInsert/opRemove of components owned by this one and for opRemove of
    // components this one asked FreeNotification for. For opRemove the base removes the
    // free-notification link and passes the notice on to every other owned component that takes
    // passed notices, last first; opInsert it does not pass on. Overrides call the base.
    virtual void Notification(TComponent* component, TOperation operation);
    // opRemove of the components an owner lets go together (RemoveComponents), to the owner and
    // to what it passes notices to: `removed` in the order given, `gone` the same as a set. By
    // default Notification of each in turn. A class that many receive together, or whose lists
    // are long, overrides it to do for all of them in one pass what its Notification does for
    // each, calling its base's override or, where the base is this class, TakeRemovals; a class
    // that overrides Notification alone keeps the default.
    virtual void RemovalsNotification(const std::vector<TComponent*>& removed, const TComponentSet& gone);
    // What Notification of this class does for each of them, in one pass: the links to them
    // dropped, then RemovalsNotification passed on to every owned component that takes passed
    // notices, last first.
    void TakeRemovals(const std::vector<TComponent*>& removed, const TComponentSet& gone);
    // Called after the component was read from a stream (EndLoading).
    virtual void Loaded();
    // Marks the component (and everything it owns) as being destroyed.
    void Destroying();
    // Tells every component linked to this one by FreeNotification that it goes, and unlinks
    // them. The destructor does it; a class whose own objects may be linked to it does it in its
    // own destructor, while it is still whole.
    void SendFreeNotifications();

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    // Calls tell(receiver) for every owned component that takes passed notices, last first.
    template <class F> void ForEachReceiver(F&& tell);
    // Takes the components leaving (`order`, `gone` as a set) out of this one's QObject children.
    void ReleaseChildren(const std::vector<TComponent*>& order, const TComponentSet& gone);
    void ValidateRename(const TComponent* component, const std::string& newName) const;
    bool LinkedTo(const TComponent* other) const; // by FreeNotification, in either direction
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component);
    bool FindsFirst(const TComponent* holder) const; // FindComponent(holder's name) == holder

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> noticeReceivers_;         // the owned components that take passed notices
    QMultiHash<QString, TComponent*> componentsByName_; // by case-folded name; unnamed ones left out
    mutable TNumberedNames numberedNames_;              // where FreeNumberedName starts, per stem
    bool takesPassedNotices_ = true;
    std::vector<TComponent*> freeNotifies_; // links in both directions: each stands in both lists
    TComponentState state_ = 0;
    int tag_ = 0;
    QPointer<QObject> window_;
    bool ownsWindow_ = false;
};

} // namespace plat
