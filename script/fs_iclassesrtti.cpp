#include "script/fs_iclassesrtti.h"

#include "platform/rtl/lists.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "script/fs_objects.h"
#include "script/fs_xml.h"

namespace script {

using plat::Variant;

const TfsClassesTypes& fsClassesTypes()
{
    static const TfsClassesTypes types = [] {
        TfsClassesTypes t{};
        t.Object = fsDefineClass("TObject", nullptr);
        t.Persistent = fsDefineClass("TPersistent", t.Object);
        t.CollectionItem = fsDefineClass("TCollectionItem", t.Persistent);
        t.Collection = fsDefineClass("TCollection", t.Persistent);
        t.List = fsDefineClass("TList", t.Object);
        t.Strings = fsDefineClass("TStrings", t.Persistent);
        t.StringList = fsDefineClass("TStringList", t.Strings);
        t.Stream = fsDefineClass("TStream", t.Object);
        t.FileStream = fsDefineClass("TFileStream", t.Stream);
        t.MemoryStream = fsDefineClass("TMemoryStream", t.Stream);
        t.XMLItem = fsDefineClass("TfsXMLItem", t.Object);
        t.XMLDocument = fsDefineClass("TfsXMLDocument", t.Object);
        t.CustomIniFile = fsDefineClass("TCustomIniFile", t.Object);
        t.MemIniFile = fsDefineClass("TMemIniFile", t.CustomIniFile);
        t.IniFile = fsDefineClass("TIniFile", t.CustomIniFile);
        fsRegisterObjectDeleter(t.CollectionItem, [](void* o) { delete static_cast<plat::TCollectionItem*>(o); });
        fsRegisterObjectDeleter(t.Collection, [](void* o) { delete static_cast<plat::TCollection*>(o); });
        fsRegisterObjectDeleter(t.List, [](void* o) { delete static_cast<plat::TList*>(o); });
        fsRegisterObjectDeleter(t.Strings, [](void* o) { delete static_cast<plat::TStrings*>(o); });
        fsRegisterObjectDeleter(t.Stream, [](void* o) { delete static_cast<plat::TStream*>(o); });
        fsRegisterObjectDeleter(t.XMLItem, [](void* o) {
            auto* item = static_cast<TfsXMLItem*>(o);
            if (!item->Parent()) // an item in a tree belongs to its parent
                delete item;
        });
        fsRegisterObjectDeleter(t.XMLDocument, [](void* o) { delete static_cast<TfsXMLDocument*>(o); });
        return t;
    }();
    return types;
}

namespace {

TfsObjectRef Obj(const Variant& v) { return fsVariantToObject(v); }
std::string Str(const Variant& v) { return plat::VarToStr(v); }
// Objects kept in lists and string lists are kept as their handles.
void* HandleAsPointer(const Variant& v) { return reinterpret_cast<void*>(static_cast<intptr_t>(v.AsInt64())); }
Variant PointerAsHandle(const void* p) { return Variant(static_cast<int>(reinterpret_cast<intptr_t>(p))); }

plat::TStrings* StringsOf(const TfsObjectRef& r) { return fsPlainObject<plat::TStrings>(r); }
plat::TStream* StreamOf(const TfsObjectRef& r) { return fsPlainObject<plat::TStream>(r); }
TfsXMLItem* XMLItemOf(const TfsObjectRef& r) { return fsPlainObject<TfsXMLItem>(r); }

plat::TStream& NeedStream(const Variant& v)
{
    plat::TStream* s = StreamOf(Obj(v));
    if (!s)
        throw plat::EInvalidCast("Invalid object reference");
    return *s;
}

TfsXMLItem& NeedXMLItem(const Variant& v)
{
    TfsXMLItem* item = XMLItemOf(Obj(v));
    if (!item)
        throw plat::EInvalidCast("Invalid object reference");
    return *item;
}

Variant XMLHandle(TfsXMLItem* item) { return Variant(fsPlainHandle(item, fsClassesTypes().XMLItem)); }

// Constructors without parameters build the class being constructed.
Variant Construct(const TfsObjectRef& instance, TfsMethodHelper* m)
{
    const TfsClassesTypes& t = fsClassesTypes();
    const TfsClassType* cls = instance.Class;
    if (!cls)
        return Variant(0);
    if (cls->InheritsFrom(t.Strings))
        return Variant(fsPlainHandle<plat::TStrings>(new plat::TStringList, cls));
    if (cls->InheritsFrom(t.MemoryStream) || cls == t.Stream)
        return Variant(fsPlainHandle<plat::TStream>(new plat::TMemoryStream, cls));
    if (cls->InheritsFrom(t.FileStream)) {
        const std::string file = Str(m->GetParamValue(0));
        const auto mode = static_cast<uint16_t>(m->GetParamValue(1).AsInteger());
        return Variant(fsPlainHandle<plat::TStream>(new plat::TFileStream(file, mode), cls));
    }
    if (cls->InheritsFrom(t.List))
        return Variant(fsPlainHandle(new plat::TList, cls));
    if (cls->InheritsFrom(t.Collection))
        return Variant(fsPlainHandle(new plat::TCollection, cls));
    if (cls->InheritsFrom(t.XMLItem))
        return Variant(fsPlainHandle(new TfsXMLItem, cls));
    if (cls->InheritsFrom(t.XMLDocument))
        return Variant(fsPlainHandle(new TfsXMLDocument, cls));
    return Variant(0);
}

Variant ObjectMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    if (name == "CREATE")
        return Construct(instance, m);
    if (name == "FREE")
        fsFreeObject(instance);
    else if (name == "CLASSNAME")
        return Variant(instance.Class ? instance.Class->ClassName() : std::string());
    else if (name == "ASSIGN") {
        plat::TStrings* target = StringsOf(instance);
        plat::TStrings* source = StringsOf(Obj(m->GetParamValue(0)));
        if (target && source)
            target->Assign(*source);
    }
    return Variant(0);
}

Variant ListMethods(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (cls == fsClassesTypes().Collection) {
        auto* c = fsPlainObject<plat::TCollection>(instance);
        if (!c)
            return Variant(0);
        if (name == "CLEAR")
            c->Clear();
        else if (name == "ITEMS.GET")
            return Variant(fsPlainHandle(c->Items(arg(0).AsInteger()), fsClassesTypes().CollectionItem));
        return Variant(0);
    }
    auto* list = fsPlainObject<plat::TList>(instance);
    if (!list)
        return Variant(0);
    if (name == "ADD")
        return Variant(list->Add(HandleAsPointer(arg(0))));
    if (name == "CLEAR")
        list->Clear();
    else if (name == "DELETE")
        list->Delete(arg(0).AsInteger());
    else if (name == "INDEXOF")
        return Variant(list->IndexOf(HandleAsPointer(arg(0))));
    else if (name == "INSERT")
        list->Insert(arg(0).AsInteger(), HandleAsPointer(arg(1)));
    else if (name == "REMOVE")
        return Variant(list->Remove(HandleAsPointer(arg(0))));
    else if (name == "ITEMS.GET")
        return PointerAsHandle(list->Items(arg(0).AsInteger()));
    else if (name == "ITEMS.SET")
        list->SetItems(arg(0).AsInteger(), HandleAsPointer(arg(1)));
    return Variant(0);
}

Variant StringsMethods(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name,
                       TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    plat::TStrings* s = StringsOf(instance);
    if (!s)
        return Variant(0);
    if (cls == fsClassesTypes().StringList) {
        auto* list = dynamic_cast<plat::TStringList*>(s);
        if (list && name == "FIND") {
            int index = 0;
            const bool found = list->Find(Str(arg(0)), index);
            m->SetParamValue(1, Variant(index));
            return Variant(found);
        }
        if (list && name == "SORT")
            list->Sort();
        return Variant(0);
    }
    if (name == "ADD")
        return Variant(s->Add(Str(arg(0))));
    if (name == "ADDOBJECT")
        return Variant(s->AddObject(Str(arg(0)), HandleAsPointer(arg(1))));
    if (name == "CLEAR")
        s->Clear();
    else if (name == "DELETE")
        s->Delete(arg(0).AsInteger());
    else if (name == "INDEXOF")
        return Variant(s->IndexOf(Str(arg(0))));
    else if (name == "INDEXOFNAME")
        return Variant(s->IndexOfName(Str(arg(0))));
    else if (name == "INDEXOFOBJECT")
        return Variant(s->IndexOfObject(HandleAsPointer(arg(0))));
    else if (name == "INSERT")
        s->Insert(arg(0).AsInteger(), Str(arg(1)));
    else if (name == "INSERTOBJECT")
        s->InsertObject(arg(0).AsInteger(), Str(arg(1)), HandleAsPointer(arg(2)));
    else if (name == "LOADFROMFILE")
        s->LoadFromFile(Str(arg(0)));
    else if (name == "LOADFROMSTREAM")
        s->LoadFromStream(NeedStream(arg(0)));
    else if (name == "SAVETOFILE")
        s->SaveToFile(Str(arg(0)));
    else if (name == "MOVE")
        s->Move(arg(0).AsInteger(), arg(1).AsInteger());
    else if (name == "SAVETOSTREAM")
        s->SaveToStream(NeedStream(arg(0)));
    else if (name == "NAMES.GET")
        return Variant(s->Names(arg(0).AsInteger()));
    else if (name == "OBJECTS.GET")
        return PointerAsHandle(s->Objects(arg(0).AsInteger()));
    else if (name == "OBJECTS.SET")
        s->SetObjects(arg(0).AsInteger(), HandleAsPointer(arg(1)));
    else if (name == "VALUES.GET")
        return Variant(s->Values(Str(arg(0))));
    else if (name == "VALUES.SET")
        s->SetValues(Str(arg(0)), Str(arg(1)));
    else if (name == "STRINGS.GET")
        return Variant(s->Strings(arg(0).AsInteger()));
    else if (name == "STRINGS.SET")
        s->SetStrings(arg(0).AsInteger(), Str(arg(1)));
    return Variant(0);
}

Variant StreamMethods(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name,
                      TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    plat::TStream* s = StreamOf(instance);
    if (name == "CREATE") // TFileStream.Create(FileName, Mode)
        return Construct(instance, m);
    if (!s)
        return Variant(0);
    if (cls == fsClassesTypes().MemoryStream) {
        auto* memory = dynamic_cast<plat::TMemoryStream*>(s);
        if (!memory)
            return Variant(0);
        if (name == "CLEAR")
            memory->Clear();
        else if (name == "LOADFROMSTREAM")
            memory->LoadFromStream(NeedStream(arg(0)));
        else if (name == "LOADFROMFILE")
            memory->LoadFromFile(Str(arg(0)));
        else if (name == "SAVETOSTREAM")
            memory->SaveToStream(NeedStream(arg(0)));
        else if (name == "SAVETOFILE")
            memory->SaveToFile(Str(arg(0)));
        return Variant(0);
    }
    if (name == "READ") {
        // No more than the stream holds is read: the buffer is never larger than that.
        const int64_t count = std::clamp<int64_t>(arg(1).AsInt64(), 0, std::max<int64_t>(0, s->Size() - s->Position()));
        std::string buffer(static_cast<size_t>(count), '\0');
        buffer.resize(static_cast<size_t>(s->Read(buffer.data(), count)));
        m->SetParamValue(0, Variant(buffer));
        return Variant(static_cast<int>(buffer.size()));
    }
    if (name == "WRITE") {
        // A count beyond the text is clipped to the text.
        const std::string buffer = Str(arg(0));
        const int64_t count = std::clamp<int64_t>(arg(1).AsInt64(), 0, static_cast<int64_t>(buffer.size()));
        return Variant(static_cast<int>(s->Write(buffer.data(), count)));
    }
    if (name == "SEEK")
        return Variant(static_cast<int>(s->Seek(arg(0).AsInt64(), arg(1).AsInteger())));
    if (name == "COPYFROM")
        return Variant(static_cast<int>(s->CopyFrom(NeedStream(arg(0)), arg(1).AsInt64())));
    return Variant(0);
}

Variant ComponentMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name,
                         TfsMethodHelper* m)
{
    if (name != "CREATE")
        return Variant(0);
    auto* owner = qobject_cast<plat::TComponent*>(Obj(m->GetParamValue(0)).AsQObject());
    return Variant(fsObjectHandle(fsCreateComponent(instance.Class, owner)));
}

Variant XMLMethods(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CREATE")
        return Construct(instance, m);
    if (cls == fsClassesTypes().XMLDocument) {
        auto* doc = fsPlainObject<TfsXMLDocument>(instance);
        if (!doc)
            return Variant(0);
        if (name == "SAVETOSTREAM")
            NeedStream(arg(0)).WriteBytes(doc->SaveToString());
        else if (name == "LOADFROMSTREAM")
            doc->LoadFromString(NeedStream(arg(0)).ReadToEnd());
        else if (name == "SAVETOFILE")
            doc->SaveToFile(Str(arg(0)));
        else if (name == "LOADFROMFILE")
            doc->LoadFromFile(Str(arg(0)));
        return Variant(0);
    }
    TfsXMLItem* item = XMLItemOf(instance);
    if (!item)
        return Variant(0);
    if (name == "ADDITEM")
        item->AddItem(&NeedXMLItem(arg(0)));
    else if (name == "CLEAR")
        item->Clear();
    else if (name == "INSERTITEM")
        item->InsertItem(arg(0).AsInteger(), &NeedXMLItem(arg(1)));
    else if (name == "ADD")
        return XMLHandle(item->Add());
    else if (name == "FIND")
        return Variant(item->IndexOf(Str(arg(0))));
    else if (name == "FINDITEM")
        return XMLHandle(item->FindItem(Str(arg(0))));
    else if (name == "ROOT")
        return XMLHandle(item->Root());
    else if (name == "ITEMS.GET")
        return XMLHandle(item->GetItem(arg(0).AsInteger()));
    else if (name == "PROP.GET")
        return Variant(item->GetProp(Str(arg(0))));
    else if (name == "PROP.SET")
        item->SetProp(Str(arg(0)), Str(arg(1)));
    return Variant(0);
}

Variant GetProp(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name)
{
    const TfsClassesTypes& t = fsClassesTypes();
    if (cls == t.Collection) {
        auto* c = fsPlainObject<plat::TCollection>(instance);
        return Variant(c ? c->Count() : 0);
    }
    if (cls == t.List) {
        auto* l = fsPlainObject<plat::TList>(instance);
        return Variant(l ? l->Count() : 0);
    }
    if (cls == t.Strings || cls == t.StringList) {
        plat::TStrings* s = StringsOf(instance);
        auto* list = dynamic_cast<plat::TStringList*>(s);
        if (!s)
            return Variant(0);
        if (name == "COMMATEXT")
            return Variant(s->CommaText());
        if (name == "COUNT")
            return Variant(s->Count());
        if (name == "TEXT")
            return Variant(s->Text());
        if (name == "DUPLICATES" && list)
            return Variant(static_cast<int>(list->Duplicates()));
        if (name == "SORTED" && list)
            return Variant(list->Sorted());
        return Variant(0);
    }
    if (cls == t.Stream) {
        plat::TStream* s = StreamOf(instance);
        if (!s)
            return Variant(0);
        return Variant(static_cast<int>(name == "POSITION" ? s->Position() : s->Size()));
    }
    if (cls == t.XMLDocument) {
        auto* doc = fsPlainObject<TfsXMLDocument>(instance);
        return doc ? XMLHandle(doc->Root()) : Variant(0);
    }
    if (cls == t.XMLItem) {
        TfsXMLItem* item = XMLItemOf(instance);
        if (!item)
            return Variant(0);
        if (name == "DATA")
            return PointerAsHandle(item->Data());
        if (name == "COUNT")
            return Variant(item->GetCount());
        if (name == "NAME")
            return Variant(item->Name());
        if (name == "PARENT")
            return item->Parent() ? XMLHandle(item->Parent()) : Variant(0);
        if (name == "TEXT")
            return Variant(item->Text());
        return Variant(0);
    }
    if (auto* component = qobject_cast<plat::TComponent*>(instance.AsQObject()); component && name == "OWNER")
        return Variant(fsObjectHandle(component->Owner()));
    return Variant(0);
}

void SetProp(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name, const Variant& value)
{
    const TfsClassesTypes& t = fsClassesTypes();
    if (cls == t.Strings || cls == t.StringList) {
        plat::TStrings* s = StringsOf(instance);
        auto* list = dynamic_cast<plat::TStringList*>(s);
        if (!s)
            return;
        if (name == "COMMATEXT")
            s->SetCommaText(Str(value));
        else if (name == "TEXT")
            s->SetText(Str(value));
        else if (name == "DUPLICATES" && list)
            list->SetDuplicates(static_cast<plat::TDuplicates>(value.AsInteger()));
        else if (name == "SORTED" && list)
            list->SetSorted(value.AsBoolean());
    } else if (cls == t.Stream) {
        if (plat::TStream* s = StreamOf(instance))
            s->SetPosition(value.AsInt64());
    } else if (cls == t.XMLItem) {
        TfsXMLItem* item = XMLItemOf(instance);
        if (!item)
            return;
        if (name == "DATA")
            item->SetData(HandleAsPointer(value));
        else if (name == "NAME")
            item->SetName(Str(value));
        else if (name == "TEXT")
            item->SetText(Str(value));
    }
}

} // namespace

TfsClassesRTTI::TfsClassesRTTI(TfsScript* script) : TfsRTTIModule(script)
{
    TfsScript* s = script;
    const TfsClassesTypes& t = fsClassesTypes();
    const std::pair<const char*, int> constants[] = {
        {"fmCreate", 65535},        {"fmOpenRead", 0},        {"fmOpenWrite", 1},      {"fmOpenReadWrite", 2},
        {"fmShareExclusive", 16},   {"fmShareDenyWrite", 32}, {"fmShareDenyNone", 64}, {"soFromBeginning", 0},
        {"soFromCurrent", 1},       {"soFromEnd", 2}};
    for (const auto& [name, value] : constants)
        s->AddConst(name, "Integer", Variant(value));
    s->AddEnum("TDuplicates", "dupIgnore, dupAccept, dupError");
    s->AddEnum("TPrinterOrientation", "poPortrait, poLandscape");

    const TfsHelperCallHandler object = ObjectMethods, list = ListMethods, strings = StringsMethods,
                               stream = StreamMethods, component = ComponentMethods, xml = XMLMethods;
    const TfsPropertyGetHandler get = GetProp;
    const TfsPropertySetHandler set = SetProp;

    TfsClassVariable* c = s->AddClass(t.Object, "");
    c->AddConstructor("constructor Create", object);
    c->AddMethod("procedure Free", object);
    c->AddMethod("function ClassName: String", object);
    c = s->AddClass(t.Persistent, "TObject");
    c->AddMethod("procedure Assign(Source: TPersistent)", object);
    s->AddClass(t.CollectionItem, "TPersistent");
    c = s->AddClass(t.Collection, "TPersistent");
    c->AddMethod("procedure Clear", list);
    c->AddProperty("Count", "Integer", get);
    c->AddDefaultProperty("Items", "Integer", "TCollectionItem", list, true);

    c = s->AddClass(t.List, "TObject");
    c->AddMethod("function Add(Item: TObject): Integer", list);
    c->AddMethod("procedure Clear", list);
    c->AddMethod("procedure Delete(Index: Integer)", list);
    c->AddMethod("function IndexOf(Item: TObject): Integer", list);
    c->AddMethod("procedure Insert(Index: Integer; Item: TObject)", list);
    c->AddMethod("function Remove(Item: TObject): Integer", list);
    c->AddProperty("Count", "Integer", get);
    c->AddDefaultProperty("Items", "Integer", "TObject", list);

    c = s->AddClass(t.Strings, "TPersistent");
    c->AddConstructor("constructor Create", object);
    for (const char* syntax :
         {"function Add(const S: string): Integer", "function AddObject(const S: string; AObject: TObject): Integer",
          "procedure Clear", "procedure Delete(Index: Integer)", "function IndexOf(const S: string): Integer",
          "function IndexOfName(const Name: string): Integer", "function IndexOfObject(AObject: TObject): Integer",
          "procedure Insert(Index: Integer; const S: string)",
          "procedure InsertObject(Index: Integer; const S: string; AObject: TObject)",
          "procedure LoadFromFile(const FileName: string)", "procedure LoadFromStream(Stream: TStream)",
          "procedure SaveToFile(const FileName: string)", "procedure Move(CurIndex, NewIndex: Integer)",
          "procedure SaveToStream(Stream: TStream)"})
        c->AddMethod(syntax, strings);
    c->AddProperty("CommaText", "string", get, set);
    c->AddProperty("Count", "Integer", get);
    c->AddProperty("Text", "string", get, set);
    c->AddIndexProperty("Names", "Integer", "string", strings, true);
    c->AddIndexProperty("Objects", "Integer", "TObject", strings);
    c->AddIndexProperty("Values", "String", "string", strings);
    c->AddDefaultProperty("Strings", "Integer", "string", strings);
    c = s->AddClass(t.StringList, "TStrings");
    c->AddMethod("function Find(s: String; var Index: Integer): Boolean", strings);
    c->AddMethod("procedure Sort", strings);
    c->AddProperty("Duplicates", "TDuplicates", get, set);
    c->AddProperty("Sorted", "Boolean", get, set);

    c = s->AddClass(t.Stream, "TObject");
    c->AddMethod("function Read(var Buffer: string; Count: Longint): Longint", stream);
    c->AddMethod("function Write(Buffer: string; Count: Longint): Longint", stream);
    c->AddMethod("function Seek(Offset: Longint; Origin: Word): Longint", stream);
    c->AddMethod("function CopyFrom(Source: TStream; Count: Longint): Longint", stream);
    c->AddProperty("Position", "Longint", get, set);
    c->AddProperty("Size", "Longint", get);
    c = s->AddClass(t.FileStream, "TStream");
    c->AddConstructor("constructor Create(Filename: String; Mode: Word)", stream);
    c = s->AddClass(t.MemoryStream, "TStream");
    for (const char* syntax : {"procedure Clear", "procedure LoadFromStream(Stream: TStream)",
                               "procedure LoadFromFile(Filename: String)", "procedure SaveToStream(Stream: TStream)",
                               "procedure SaveToFile(Filename: String)"})
        c->AddMethod(syntax, stream);

    c = s->AddClass(fsClassOf<plat::TComponent>(), "TPersistent");
    c->AddConstructor("constructor Create(AOwner: TComponent)", component);
    c->AddProperty("Owner", "TComponent", get);

    c = s->AddClass(t.XMLItem, "TObject");
    c->AddConstructor("constructor Create", xml);
    for (const char* syntax :
         {"procedure AddItem(Item: TfsXMLItem)", "procedure Clear", "procedure InsertItem(Index: Integer; Item: TfsXMLItem)",
          "function Add: TfsXMLItem", "function Find(const Name: String): Integer",
          "function FindItem(const Name: String): TfsXMLItem", "function Root: TfsXMLItem"})
        c->AddMethod(syntax, xml);
    c->AddProperty("Data", "Integer", get, set);
    c->AddProperty("Count", "Integer", get);
    c->AddProperty("Name", "String", get, set);
    c->AddProperty("Parent", "TfsXMLItem", get);
    c->AddProperty("Text", "String", get, set);
    c->AddDefaultProperty("Items", "Integer", "TfsXMLItem", xml, true);
    c->AddIndexProperty("Prop", "String", "String", xml);
    c = s->AddClass(t.XMLDocument, "TObject");
    c->AddConstructor("constructor Create", xml);
    for (const char* syntax : {"procedure SaveToStream(Stream: TStream)", "procedure LoadFromStream(Stream: TStream)",
                               "procedure SaveToFile(const FileName: String)",
                               "procedure LoadFromFile(const FileName: String)"})
        c->AddMethod(syntax, xml);
    c->AddProperty("Root", "TfsXMLItem", get);
}

} // namespace script
