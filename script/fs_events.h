#pragma once
// Event adapters: a script procedure as the handler of a host object's event.
//
// Host objects publish their events as Qt signals named like the event (OnClick, OnKeyPress,
// OnCloseQuery, ...), with the sender first and by-reference arguments as non-const
// references, for example
//     void OnCloseQuery(QObject* sender, bool& canClose);
// A script assigns a procedure's name to the event member (Button1.OnClick := 'Button1Click'
// or the grammar's address form); the event member makes an adapter of the class that fits the
// signal, connects it directly to the signal and puts it into the script's item table. When the
// signal fires, the adapter copies the arguments into the procedure's parameters, runs it and
// copies the by-reference arguments back.
//
// One adapter per host event: assigning the event again replaces the previous adapter, and
// assigning nil removes it. No adapter outlives the procedure it runs: before a script frees any
// of its items (cleared, its own items removed before a compile, destroyed), every adapter of the
// script is detached from its host (fsDetachScriptEventAdapters), so that the events its hosts
// fire from then on, those fired while the script's objects are freed included, run nothing; the
// host objects themselves stay as they are. A host object that is destroyed first simply
// disconnects.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "script/fs_items.h"

namespace script {

class TfsProcVariable;
class TfsScript;

class TfsCustomEvent : public QObject, public TfsObject {
    Q_OBJECT
public:
    TfsCustomEvent(QObject* instance, TfsProcVariable* handler);
    ~TfsCustomEvent() override;

    QObject* Instance() const { return instance_.data(); }
    TfsProcVariable* Handler() const { return handler_; }
    // Runs the procedure with the arguments (as many as it has parameters) and reads its
    // parameters back into the arguments it received. False when the procedure is already
    // running (an event fired from inside its own handler), so nothing ran.
    bool CallHandler(std::vector<plat::Variant>& args);

    // Takes the adapter off its host's event: the event runs nothing from now on.
    void Detach();

    // Bookkeeping of the event member (fs_events.cpp).
    std::string EventName;
    TfsScript* OwnerScript = nullptr;
    QMetaObject::Connection Connection;
    bool Running = false;

protected:
    static plat::Variant SenderValue(QObject* sender);

private:
    QPointer<QObject> instance_;
    TfsProcVariable* handler_;
};

class TfsNotifyEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender);
};

// Button: mbLeft 0, mbRight 1, mbMiddle 2; Shift: ssShift 1, ssAlt 2, ssCtrl 4, ssLeft 8,
// ssRight 16, ssMiddle 32, ssDouble 64.
class TfsMouseEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, int button, int shift, int x, int y);
};

class TfsMouseMoveEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, int shift, int x, int y);
};

class TfsKeyEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, int& key, int shift);
};

// Key is one character; an empty text written back leaves it unchanged.
class TfsKeyPressEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, QString& key);
};

// Action: caNone 0, caHide 1, caFree 2, caMinimize 3.
class TfsCloseEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, int& action);
};

class TfsCloseQueryEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, bool& canClose);
};

class TfsCanResizeEvent : public TfsCustomEvent {
    Q_OBJECT
public:
    using TfsCustomEvent::TfsCustomEvent;
public slots:
    void Handle(QObject* sender, int& newWidth, int& newHeight, bool& resize);
};

// Makes the adapter of one event signature.
using TfsEventFactory = std::function<TfsCustomEvent*(QObject* instance, TfsProcVariable* handler)>;
template <class Adapter>
TfsEventFactory fsEventAdapter()
{
    return [](QObject* instance, TfsProcVariable* handler) -> TfsCustomEvent* { return new Adapter(instance, handler); };
}

// An event member of a script class. Reading it gives the empty text; writing a procedure's
// name attaches the procedure, writing nil detaches it.
class TfsEventHelper : public TfsCustomHelper {
public:
    TfsEventHelper(const std::string& name, TfsEventFactory factory);
    plat::Variant ReadValue() override;
    void WriteValue(const plat::Variant& value) override;

private:
    TfsEventFactory factory_;
};

// Registers an event member on a script class.
TfsEventHelper* fsAddEvent(TfsClassVariable* cls, const std::string& name, TfsEventFactory factory);
// The adapter serving an event of an object, or nullptr.
TfsCustomEvent* fsFindEventAdapter(const QObject* instance, const std::string& eventName);
// Takes out of service the adapters of the object's events and of the objects below it (its
// QObject children, theirs ...), before the host frees it on its own: its end runs no script code.
void fsRetireEventAdapters(const QObject* object);
// Detaches every adapter of the script from its host: the adapters its table holds and those of
// the scripts below it (a procedure's local script, where an assignment inside the procedure puts
// its adapter), and those running a procedure of the script or of a script below it. Called by the
// script before it frees any of its items; the adapters stay in their tables until those go.
void fsDetachScriptEventAdapters(const TfsScript* script);

// True while a script procedure runs as the handler of a host object's event on this thread: the
// host is in the middle of its own work (a control telling of a change, a form being shown), and
// what it works on must not end before that work returns.
bool fsInEventHandler();

} // namespace script
