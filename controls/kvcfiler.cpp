#include "controls/kvcfiler.h"
#include "controls/kvccontainer.h"

namespace kvc {

const TKvcDefinedValue* TKvcFiler::Find(const std::string& Name, bool Binary) const
{
    for (const TKvcDefinedValue& v : *read_)
        if (v.Name == Name && v.Binary == Binary)
            return &v;
    return nullptr;
}

void TKvcFiler::DefineProperty(const std::string& Name, std::function<void(const std::string&)> Reader,
                               std::function<std::string()> Writer, bool HasData)
{
    if (Reading()) {
        if (const TKvcDefinedValue* v = Find(Name, false); v && Reader)
            Reader(v->Data);
    } else if (Writer && HasData) {
        written_.push_back({Name, false, Writer()});
    }
}

void TKvcFiler::DefineBinaryProperty(const std::string& Name, std::function<void(plat::TStream&)> Reader,
                                     std::function<void(plat::TStream&)> Writer, bool HasData)
{
    if (Reading()) {
        if (const TKvcDefinedValue* v = Find(Name, true); v && Reader) {
            plat::TMemoryStream stream;
            stream.WriteBytes(v->Data);
            stream.SetPosition(0);
            Reader(stream);
        }
    } else if (Writer && HasData) {
        plat::TMemoryStream stream;
        Writer(stream);
        written_.push_back({Name, true, std::string(reinterpret_cast<const char*>(stream.Memory()),
                                                    size_t(stream.Size()))});
    }
}

TKvcDefinedValues WriteExtraProperties(TKvcDefinesProperties& Object)
{
    TKvcFiler filer;
    Object.DeclareExtraProperties(filer);
    return filer.Written();
}

void ReadExtraProperties(TKvcDefinesProperties& Object, const TKvcDefinedValues& Values)
{
    TKvcFiler filer(Values);
    Object.DeclareExtraProperties(filer);
}

std::string DefaultListReference(const TKvcCustomImageList* List)
{
    TKvcContainer& global = KvcGlobalContainer();
    if (List && List == global.BitmapList())
        return KvcListSignatures[1];
    if (List && List == global.ImageList())
        return KvcListSignatures[0];
    return {};
}

TKvcCustomImageList* DefaultListFromReference(const std::string& Reference)
{
    TKvcContainer& global = KvcGlobalContainer();
    if (Reference == KvcListSignatures[1])
        return global.BitmapList();
    if (Reference == KvcListSignatures[0])
        return global.ImageList();
    return nullptr;
}

bool IsImageListStored(const TKvcCustomImageList* List)
{
    return List && List->Owner() != &KvcGlobalContainer();
}

void DefineListReference(TKvcFiler& Filer, const std::string& Name, TKvcCustomImageList* Current,
                         std::function<void(TKvcCustomImageList*)> Set)
{
    const std::string reference = DefaultListReference(Current);
    Filer.DefineProperty(
        Name, [Set](const std::string& v) { Set(DefaultListFromReference(v)); },
        [reference] { return reference; }, !reference.empty());
}

} // namespace kvc
