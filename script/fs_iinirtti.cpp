#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_objects.h"

namespace script {

namespace {

using plat::Variant;

plat::TStrings* StringsArg(const Variant& v) { return fsPlainObject<plat::TStrings>(fsVariantToObject(v)); }
plat::TStream* StreamArg(const Variant& v) { return fsPlainObject<plat::TStream>(fsVariantToObject(v)); }

// Dates are written in the process-wide formats and read back with them; a text that is not a
// date gives the default.
Variant ReadDateValue(const plat::TCustomIniFile& ini, const std::string& section, const std::string& name,
                      const std::string& kind, double defaultValue)
{
    const std::string text = ini.ReadString(section, name, "");
    double value = defaultValue;
    bool ok = false;
    if (!text.empty()) {
        plat::TDateTime parsed = 0;
        if (kind == "READDATE")
            ok = plat::TryStrToDate(text, parsed);
        else if (kind == "READTIME")
            ok = plat::TryStrToTime(text, parsed);
        else
            ok = plat::TryStrToDateTime(text, parsed);
        if (ok)
            value = parsed;
    }
    return plat::VarFromDateTime(value);
}

std::string DateText(const std::string& kind, double value)
{
    if (kind == "WRITEDATE")
        return plat::DateToStr(value);
    if (kind == "WRITETIME")
        return plat::TimeToStr(value);
    return plat::DateTimeToStr(value);
}

// The lines of an ini file: from its file for a file on disk, from memory for an in-memory one.
void IniLines(plat::TCustomIniFile& ini, plat::TStringList& lines)
{
    if (auto* memory = dynamic_cast<plat::TMemIniFile*>(&ini))
        memory->GetStrings(lines);
    else
        lines.LoadFromFile(ini.FileName());
}

void SetIniLines(plat::TCustomIniFile& ini, const plat::TStringList& lines)
{
    if (auto* memory = dynamic_cast<plat::TMemIniFile*>(&ini))
        memory->SetStrings(lines);
    else
        lines.SaveToFile(ini.FileName());
}

Variant IniMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    auto str = [&arg](int i) { return plat::VarToStr(arg(i)); };
    if (name == "CREATE") {
        const TfsClassesTypes& t = fsClassesTypes();
        const TfsClassType* cls = instance.Class;
        if (cls && cls->InheritsFrom(t.MemIniFile))
            return Variant(fsPlainHandle<plat::TCustomIniFile>(new plat::TMemIniFile(str(0)), cls));
        if (cls && cls->InheritsFrom(t.CustomIniFile))
            return Variant(fsPlainHandle<plat::TCustomIniFile>(new plat::TIniFile(str(0)), t.IniFile));
        return Variant(0);
    }
    auto* ini = fsPlainObject<plat::TCustomIniFile>(instance);
    if (!ini)
        return Variant(0);
    if (name == "READINTEGER")
        return Variant(ini->ReadInteger(str(0), str(1), arg(2).AsInteger()));
    if (name == "WRITEINTEGER")
        ini->WriteInteger(str(0), str(1), arg(2).AsInteger());
    else if (name == "READBOOL")
        return Variant(ini->ReadBool(str(0), str(1), arg(2).AsBoolean()));
    else if (name == "WRITEBOOL")
        ini->WriteBool(str(0), str(1), arg(2).AsBoolean());
    else if (name == "READDATE" || name == "READTIME" || name == "READDATETIME")
        return ReadDateValue(*ini, str(0), str(1), name, arg(2).AsDouble());
    else if (name == "WRITEDATE" || name == "WRITETIME" || name == "WRITEDATETIME")
        ini->WriteString(str(0), str(1), DateText(name, arg(2).AsDouble()));
    else if (name == "READFLOAT")
        return Variant(ini->ReadFloat(str(0), str(1), arg(2).AsDouble()));
    else if (name == "WRITEFLOAT")
        ini->WriteFloat(str(0), str(1), arg(2).AsDouble());
    else if (name == "SECTIONEXISTS")
        return Variant(ini->SectionExists(str(0)));
    else if (name == "VALUEEXISTS")
        return Variant(ini->ValueExists(str(0), str(1)));
    else if (name == "WRITETSTRINGS") {
        plat::TStrings* lines = StringsArg(arg(1));
        if (arg(2).AsBoolean())
            ini->EraseSection(str(0));
        const int count = lines ? lines->Count() : 0;
        for (int i = 0; i < count; ++i)
            ini->WriteString(str(0), "Items" + std::to_string(i), lines->Get(i));
        ini->WriteInteger(str(0), "Count", count);
    } else if (name == "READTSTRINGS") {
        plat::TStrings* lines = StringsArg(arg(1));
        const int count = ini->ReadInteger(str(0), "Count", 0);
        if (lines && arg(2).AsBoolean())
            lines->Clear();
        for (int i = 0; lines && i < count; ++i)
            lines->Add(ini->ReadString(str(0), "Items" + std::to_string(i), ""));
        return Variant(0);
    } else if (name == "WRITESTRING")
        ini->WriteString(str(0), str(1), str(2));
    else if (name == "READSTRING")
        return Variant(ini->ReadString(str(0), str(1), str(2)));
    else if (name == "DELETEKEY")
        ini->DeleteKey(str(0), str(1));
    else if (name == "READSECTION") {
        if (plat::TStrings* lines = StringsArg(arg(1)))
            ini->ReadSection(str(0), *lines);
    } else if (name == "READSECTIONS") {
        if (plat::TStrings* lines = StringsArg(arg(0)))
            ini->ReadSections(*lines);
    } else if (name == "READSECTIONVALUES") {
        if (plat::TStrings* lines = StringsArg(arg(1)))
            ini->ReadSectionValues(str(0), *lines);
    } else if (name == "ERASESECTION")
        ini->EraseSection(str(0));
    else if (auto* memory = dynamic_cast<plat::TMemIniFile*>(ini); memory && name == "CLEAR")
        memory->Clear();
    else if (memory && name == "GETSTRINGS") {
        if (plat::TStrings* lines = StringsArg(arg(0)))
            memory->GetStrings(*lines);
    } else if (memory && name == "SETSTRINGS") {
        if (plat::TStrings* lines = StringsArg(arg(0)))
            memory->SetStrings(*lines);
    } else if (name == "SAVEINIFILETOSTREAM") {
        if (plat::TStream* stream = StreamArg(arg(0))) {
            plat::TStringList lines;
            IniLines(*ini, lines);
            lines.SaveToStream(*stream);
        }
    } else if (name == "LOADINIFILEFROMSTREAM") {
        if (plat::TStream* stream = StreamArg(arg(0))) {
            plat::TStringList lines;
            lines.LoadFromStream(*stream);
            SetIniLines(*ini, lines);
        }
    }
    return Variant(0);
}

Variant IniFileName(const TfsObjectRef& instance, const TfsClassType*, const std::string&)
{
    auto* ini = fsPlainObject<plat::TCustomIniFile>(instance);
    return Variant(ini ? ini->FileName() : std::string());
}

} // namespace

TfsIniRTTI::TfsIniRTTI(TfsScript* script) : TfsRTTIModule(script)
{
    const TfsClassesTypes& t = fsClassesTypes();
    fsRegisterObjectDeleter(t.CustomIniFile, [](void* o) { delete static_cast<plat::TCustomIniFile*>(o); });
    const TfsHelperCallHandler ini = IniMethods;
    TfsClassVariable* c = script->AddClass(t.CustomIniFile, "TObject");
    for (const char* syntax : {
             "constructor Create(const FileName: String)",
         })
        c->AddConstructor(syntax, ini);
    for (const char* syntax : {
             "function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt",
             "procedure WriteInteger(const Section, Ident: String; Value: LongInt)",
             "function ReadBool(const Section, Ident: String; Default: Boolean): Boolean",
             "procedure WriteBool(const Section, Ident: String; Value: Boolean)",
             "function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime",
             "procedure WriteDate(const Section, Name: String; Value: TDateTime)",
             "function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime",
             "procedure WriteDateTime(const Section, Name: String; Value: TDateTime)",
             "function ReadFloat(const Section, Name: String; Default: Double): Double",
             "procedure WriteFloat(const Section, Name: String; Value: Double)",
             "function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime",
             "procedure WriteTime(const Section, Name: String; Value: TDateTime);",
             "function SectionExists(const Section: String): Boolean",
             "function ValueExists(const Section, Ident: String): Boolean",
             "procedure WriteTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True)",
             "function ReadTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True): String;",
         })
        c->AddMethod(syntax, ini);
    c->AddProperty("FileName", "String", IniFileName);

    const char* const common[] = {
        "procedure WriteString(const Section, Ident, Value: String)",
        "function ReadString(const Section, Ident, Default: String): String;",
        "procedure DeleteKey(const Section, Ident: String)",
        "procedure ReadSection(const Section: String; Strings: TStrings)",
        "procedure ReadSections(Strings: TStrings)",
        "procedure ReadSectionValues(const Section: String; Strings: TStrings)",
        "procedure EraseSection(const Section: String)",
    };
    c = script->AddClass(t.MemIniFile, "TCustomIniFile");
    c->AddConstructor("constructor Create(const FileName: String)", ini);
    for (const char* syntax : common)
        c->AddMethod(syntax, ini);
    for (const char* syntax : {"procedure Clear", "procedure GetStrings(List: TStrings)",
                               "procedure SetStrings(List: TStrings)", "procedure SaveIniFileToStream(oStream: TStream)",
                               "procedure LoadIniFileFromStream(oStream: TStream)"})
        c->AddMethod(syntax, ini);
    c = script->AddClass(t.IniFile, "TCustomIniFile");
    for (const char* syntax : common)
        c->AddMethod(syntax, ini);
    for (const char* syntax :
         {"procedure SaveIniFileToStream(oStream: TStream)", "procedure LoadIniFileFromStream(oStream: TStream)"})
        c->AddMethod(syntax, ini);
}

} // namespace script
