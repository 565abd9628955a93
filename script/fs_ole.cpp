#include "script/fs_ole.h"

#include <cstdio>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace script {

namespace {

TfsOleObjectFactory& Factory()
{
    static TfsOleObjectFactory factory;
    return factory;
}

} // namespace

std::string fsOleErrorMessage(int code, const std::string& member, const std::string& text, const std::string& source,
                              const std::string& description, const std::string& helpFile)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
    std::string message = "OLE error " + std::string(hex) + ": " + member + ": " + text;
    if (!source.empty())
        message += "\r\nSource        ::  " + source;
    if (!description.empty())
        message += "\r\nDescription ::  " + description;
    if (!helpFile.empty())
        message += "\r\nHelp File     ::  " + helpFile;
    return message;
}

TfsOLEHelper::TfsOLEHelper(const std::string& name, int argumentCount) : TfsCustomHelper(name, vkVariant, "")
{
    for (int i = 0; i < argumentCount; ++i)
        AddChild(std::make_unique<TfsParamItem>("", vkVariant, "", false, false));
}

plat::Variant TfsOLEHelper::Call(plat::DispatchKind kind, const plat::Variant* value)
{
    const std::shared_ptr<plat::IDispatchLike> object = ParentValue.AsDispatch();
    std::vector<plat::Variant> args;
    for (int i = 0; i < Count(); ++i)
        args.push_back(GetParam(i)->ReadValue());
    if (value)
        args.push_back(*value);
    if (static_cast<int>(args.size()) > fsMaxOleArguments)
        throw plat::EOleException(fsOleErrorMessage(static_cast<int>(0x8002000Eu), Name, "Invalid number of parameters"),
                                  static_cast<int>(0x8002000Eu));
    try {
        return object->Invoke(Name, kind, args);
    } catch (const plat::EOleException& e) {
        if (e.Message().rfind("OLE error ", 0) == 0)
            throw;
        throw plat::EOleException(fsOleErrorMessage(e.ErrorCode(), Name, e.Message(), e.Source(), {}, e.HelpFile()),
                                  e.ErrorCode(), e.Source(), e.HelpFile());
    }
}

plat::Variant TfsOLEHelper::ReadValue()
{
    return Call(NeedResult ? plat::DispatchKind::PropertyGet : plat::DispatchKind::Method, nullptr);
}

void TfsOLEHelper::WriteValue(const plat::Variant& value) { Call(plat::DispatchKind::PropertyPut, &value); }

void fsSetOleObjectFactory(TfsOleObjectFactory factory) { Factory() = std::move(factory); }

plat::Variant fsCreateOleObject(const std::string& className)
{
    if (Factory())
        if (std::shared_ptr<plat::IDispatchLike> object = Factory()(className))
            return plat::Variant(object);
    throw plat::EOleException(
        fsOleErrorMessage(fsOleNotImplemented, "CreateOleObject('" + className + "')",
                          "OLE automation is not available on this platform"),
        fsOleNotImplemented);
}

} // namespace script
