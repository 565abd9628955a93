#pragma once
// The automation bridge: members called by name on automation objects held in untyped values.
// An automation object is a variant holding a plat::IDispatchLike; every member written after
// such a value becomes a TfsOLEHelper that calls the object by name at run time.
//
// This platform has no component object model: CreateOleObject asks a replaceable factory,
// whose default refuses with an "OLE error" (EOleException), so a real bridge can be plugged in.
#include <functional>
#include <memory>
#include <string>

#include "script/fs_items.h"

namespace script {

class TfsOLEHelper : public TfsCustomHelper {
public:
    // One parameter per argument written after the member.
    TfsOLEHelper(const std::string& name, int argumentCount);
    // A method call or property read (a result is asked for only when the caller uses it).
    plat::Variant ReadValue() override;
    // A property write: the arguments followed by the value.
    void WriteValue(const plat::Variant& value) override;

private:
    plat::Variant Call(plat::DispatchKind kind, const plat::Variant* value);
};

// The most arguments one automation call takes.
constexpr int fsMaxOleArguments = 64;

// Makes the automation object of a programmatic identifier ("Excel.Application").
using TfsOleObjectFactory = std::function<std::shared_ptr<plat::IDispatchLike>(const std::string& className)>;
void fsSetOleObjectFactory(TfsOleObjectFactory factory);
// CreateOleObject: the factory's object; raises EOleException when none can be made.
plat::Variant fsCreateOleObject(const std::string& className);

// The error code automation uses for "not implemented".
constexpr int fsOleNotImplemented = static_cast<int>(0x80004001u);
// "OLE error XXXXXXXX: member: text", with the source, description and help file lines of the
// error when the object supplied them.
std::string fsOleErrorMessage(int code, const std::string& member, const std::string& text,
                              const std::string& source = {}, const std::string& description = {},
                              const std::string& helpFile = {});

} // namespace script
