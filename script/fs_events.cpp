#include "script/fs_events.h"

#include <QMetaMethod>
#include <QScopedValueRollback>
#include <map>
#include <vector>

#include "platform/rtl/strings.h"
#include "script/fs_messages.h"
#include "script/fs_run_guard.h"
#include "script/fs_script.h"

namespace script {

namespace {

// The adapters by host object and event (upper-case name).
std::map<std::pair<const QObject*, std::string>, TfsCustomEvent*>& Adapters()
{
    static std::map<std::pair<const QObject*, std::string>, TfsCustomEvent*> adapters;
    return adapters;
}

QMetaMethod FindMethod(const QMetaObject* meta, const std::string& name, QMetaMethod::MethodType type)
{
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == type && plat::SameText(method.name().toStdString(), name))
            return method;
    }
    return {};
}

// Takes an adapter out of service: disconnected and out of its script's table at once, freed
// now or, when its handler is running (the handler replaced its own event), after the run.
void Retire(TfsCustomEvent* adapter)
{
    adapter->Detach();
    std::unique_ptr<TfsCustomEvent> owned(adapter);
    if (adapter->OwnerScript)
        (void)adapter->OwnerScript->RemoveItem(adapter).release(); // owned above
    if (owned->Running)
        owned.release()->deleteLater();
}

thread_local int eventHandlers = 0; // handlers running on this thread

} // namespace

bool fsInEventHandler() { return eventHandlers > 0; }

TfsCustomEvent::TfsCustomEvent(QObject* instance, TfsProcVariable* handler) : instance_(instance), handler_(handler) {}

TfsCustomEvent::~TfsCustomEvent()
{
    auto& adapters = Adapters();
    for (auto it = adapters.begin(); it != adapters.end(); ++it)
        if (it->second == this) {
            adapters.erase(it);
            break;
        }
}

plat::Variant TfsCustomEvent::SenderValue(QObject* sender) { return plat::Variant(fsObjectHandle(sender)); }

void TfsCustomEvent::Detach()
{
    QObject::disconnect(Connection);
    handler_ = nullptr;
}

bool TfsCustomEvent::CallHandler(std::vector<plat::Variant>& args)
{
    // The procedure stays while it runs (its script is not cleared under it), also when the
    // handler detaches this adapter by assigning the event anew.
    TfsProcVariable* handler = handler_;
    if (!handler || handler->Executing)
        return false;
    const int count = std::min(handler->Count(), static_cast<int>(args.size()));
    for (int i = 0; i < count; ++i)
        handler->GetParam(i)->WriteValue(args[static_cast<size_t>(i)]);
    const QScopedValueRollback running(Running, true);
    const QScopedValueRollback inHandler(eventHandlers, eventHandlers + 1);
    try {
        handler->ReadValue();
    } catch (...) {
        fsRaiseHandlerError(handler->Prog()); // named by its line, wherever it is shown
    }
    // Only parameters the procedure declares come back; other arguments keep their values.
    for (int i = 0; i < count; ++i)
        args[static_cast<size_t>(i)] = handler->GetParam(i)->ReadValue();
    return true;
}

void TfsNotifyEvent::Handle(QObject* sender)
{
    std::vector<plat::Variant> args{SenderValue(sender)};
    CallHandler(args);
}

void TfsMouseEvent::Handle(QObject* sender, int button, int shift, int x, int y)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(button), plat::Variant(shift), plat::Variant(x),
                                    plat::Variant(y)};
    CallHandler(args);
}

void TfsMouseMoveEvent::Handle(QObject* sender, int shift, int x, int y)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(shift), plat::Variant(x), plat::Variant(y)};
    CallHandler(args);
}

void TfsKeyEvent::Handle(QObject* sender, int& key, int shift)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(key), plat::Variant(shift)};
    if (CallHandler(args))
        key = args[1].AsInteger();
}

void TfsKeyPressEvent::Handle(QObject* sender, QString& key)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(key.left(1).toStdString())};
    if (!CallHandler(args))
        return;
    const QString text = QString::fromStdString(plat::VarToStr(args[1]));
    if (!text.isEmpty())
        key = text.left(1);
}

void TfsCloseEvent::Handle(QObject* sender, int& action)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(action)};
    if (CallHandler(args))
        action = args[1].AsInteger();
}

void TfsCloseQueryEvent::Handle(QObject* sender, bool& canClose)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(canClose)};
    if (CallHandler(args))
        canClose = args[1].AsBoolean();
}

void TfsCanResizeEvent::Handle(QObject* sender, int& newWidth, int& newHeight, bool& resize)
{
    std::vector<plat::Variant> args{SenderValue(sender), plat::Variant(newWidth), plat::Variant(newHeight),
                                    plat::Variant(resize)};
    if (!CallHandler(args))
        return;
    newWidth = args[1].AsInteger();
    newHeight = args[2].AsInteger();
    resize = args[3].AsBoolean();
}

// ---------------------------------------------------------------------------------------------
// The event member

TfsEventHelper::TfsEventHelper(const std::string& name, TfsEventFactory factory)
    : TfsCustomHelper(name, vkString, ""), factory_(std::move(factory))
{
}

plat::Variant TfsEventHelper::ReadValue() { return plat::Variant(std::string()); }

void TfsEventHelper::WriteValue(const plat::Variant& value)
{
    QObject* host = fsVariantToObject(ParentValue).AsQObject();
    if (!host)
        throw plat::EInvalidCast("Invalid object reference");
    const QMetaMethod signal = FindMethod(host->metaObject(), Name, QMetaMethod::Signal);
    if (!signal.isValid())
        throw plat::Exception("Event " + Name + " cannot be handled by scripts");

    const std::pair<const QObject*, std::string> key{host, UpperName};
    auto& adapters = Adapters();
    if (auto it = adapters.find(key); it != adapters.end()) {
        TfsCustomEvent* previous = it->second;
        adapters.erase(it);
        Retire(previous);
    }

    const std::string name = plat::VarToStr(value);
    if (name == "0" || name.empty())
        return; // nil: no handler
    TfsCustomVariable* item = Script ? Script->FindName(name) : nullptr;
    if (!item || item->ItemKind() != TfsItemKind::Proc)
        throw plat::Exception(SEventError);

    std::unique_ptr<TfsCustomEvent> adapter(factory_(host, static_cast<TfsProcVariable*>(item)));
    const QMetaMethod slot = FindMethod(adapter->metaObject(), "Handle", QMetaMethod::Slot);
    adapter->Connection = QObject::connect(host, signal, adapter.get(), slot, Qt::DirectConnection);
    if (!adapter->Connection)
        throw plat::Exception("Event " + Name + " cannot be handled by scripts");
    adapter->EventName = UpperName;
    adapter->OwnerScript = Script;
    adapters[key] = adapter.get();
    Script->AddItem("", std::move(adapter));
}

TfsEventHelper* fsAddEvent(TfsClassVariable* cls, const std::string& name, TfsEventFactory factory)
{
    auto helper = std::make_unique<TfsEventHelper>(name, std::move(factory));
    TfsEventHelper* added = helper.get();
    cls->AddHelper(std::move(helper));
    return added;
}

namespace {

// Takes the adapters the test picks out of the table of hosts' events.
std::vector<TfsCustomEvent*> TakeAdapters(const std::function<bool(const TfsCustomEvent*)>& picked)
{
    std::vector<TfsCustomEvent*> taken;
    auto& adapters = Adapters();
    for (auto it = adapters.begin(); it != adapters.end();) {
        if (picked(it->second)) {
            taken.push_back(it->second);
            it = adapters.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

bool InChainOf(const TfsScript* from, const TfsScript* script)
{
    for (const TfsScript* s = from; s; s = s->ParentScript)
        if (s == script)
            return true;
    return false;
}

} // namespace

void fsRetireEventAdapters(const QObject* object)
{
    // The adapter knows whether its host still lives (the table's key may name a host gone).
    const auto below = [object](const TfsCustomEvent* adapter) {
        for (const QObject* o = adapter->Instance(); o; o = o->parent())
            if (o == object)
                return true;
        return false;
    };
    for (TfsCustomEvent* adapter : TakeAdapters(below))
        Retire(adapter);
}

void fsDetachScriptEventAdapters(const TfsScript* script)
{
    if (Adapters().empty())
        return;
    const auto ofScript = [script](const TfsCustomEvent* adapter) {
        const TfsProcVariable* handler = adapter->Handler();
        return InChainOf(adapter->OwnerScript, script) || (handler && InChainOf(handler->Prog(), script));
    };
    for (TfsCustomEvent* adapter : TakeAdapters(ofScript))
        adapter->Detach();
}

TfsCustomEvent* fsFindEventAdapter(const QObject* instance, const std::string& eventName)
{
    auto it = Adapters().find({instance, plat::AnsiUpperCase(eventName)});
    return it == Adapters().end() ? nullptr : it->second;
}

} // namespace script
