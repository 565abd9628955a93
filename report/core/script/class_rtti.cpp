#include "report/core/script/class_rtti.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/deferred_frees.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/png/png_object.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/core/widestrings/widestrings.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_items.h"
#include "script/fs_objects.h"

namespace report {

using plat::Variant;
using script::fsClassOf;
using script::fsObjectToVariant;
using script::TfsClassType;
using script::TfsMethodHelper;
using script::TfsObjectRef;

// --- the plain classes --------------------------------------------------------------------------------

const TfsClassType* frxWideStringsClass()
{
    static const TfsClassType* cls = [] {
        const TfsClassType* c = script::fsDefineClass("TWideStrings", script::fsClassesTypes().Persistent);
        script::fsRegisterObjectDeleter(c, [](void* o) { delete static_cast<TWideStrings*>(o); });
        return c;
    }();
    return cls;
}

const TfsClassType* frxVariablesClass()
{
    static const TfsClassType* cls = [] {
        const TfsClassType* c = script::fsDefineClass("TfrxVariables", script::fsClassesTypes().Collection);
        script::fsRegisterObjectDeleter(c, [](void* o) { delete static_cast<TfrxVariables*>(o); });
        return c;
    }();
    return cls;
}

const TfsClassType* frxArrayClass()
{
    static const TfsClassType* cls = script::fsDefineClass("TfrxArray", frxVariablesClass());
    return cls;
}

const TfsClassType* frxStylesClass()
{
    static const TfsClassType* cls = [] {
        const TfsClassType* c = script::fsDefineClass("TfrxStyles", script::fsClassesTypes().Collection);
        script::fsRegisterObjectDeleter(c, [](void* o) { delete static_cast<TfrxStyles*>(o); });
        return c;
    }();
    return cls;
}

namespace {

// Classes that come with the dot-matrix objects and the prepared report's outline: known to
// scripts by name, whatever their host class.
const TfsClassType* NamedClass(const char* name, const TfsClassType* parent)
{
    if (const TfsClassType* known = script::fsFindClassType(name); known && known->Meta())
        return known;
    return script::fsDefineClass(name, parent);
}

std::string Str(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : plat::VarToStr(v); }
std::u16string WStr(const Variant& v) { return plat::Utf8ToUtf16(Str(v)); }
Variant Text(const std::u16string& s) { return Variant(plat::Utf16ToUtf8(s)); }
TfsObjectRef Obj(const Variant& v) { return script::fsVariantToObject(v); }

template <class T>
T* QObj(const TfsObjectRef& r) { return qobject_cast<T*>(r.AsQObject()); }

plat::TStream* StreamArg(const Variant& v)
{
    plat::TStream* stream = script::fsPlainObject<plat::TStream>(Obj(v));
    if (!stream)
        throw plat::EInvalidCast("Invalid object reference");
    return stream;
}

plat::TStrings* StringsArg(const Variant& v)
{
    plat::TStrings* strings = script::fsPlainObject<plat::TStrings>(Obj(v));
    if (!strings)
        throw plat::EInvalidCast("Invalid object reference");
    return strings;
}

// Lists a script reads off a report object (Objects, AllObjects), kept with the object and
// filled again at every read.
class TfrxScriptLists : public QObject {
public:
    explicit TfrxScriptLists(QObject* parent) : QObject(parent) {}
    static TfrxScriptLists& Of(TfrxComponent* component)
    {
        for (QObject* child : component->children())
            if (auto* lists = dynamic_cast<TfrxScriptLists*>(child))
                return *lists;
        return *new TfrxScriptLists(component);
    }
    plat::TList objects, all;
};

Variant ListOf(TfrxComponent* component, plat::TList& list, const TfrxObjectList& items)
{
    list.Clear();
    for (TfrxComponent* item : items)
        list.Add(reinterpret_cast<void*>(static_cast<intptr_t>(script::fsObjectHandle(item))));
    return Variant(script::fsPartHandle(&list, script::fsClassesTypes().List, component));
}

// Adds the parts an object hands out as its properties (its font, its frame and that frame's
// lines, its picture), which end with it; report objects it names are not its parts.
void AddParts(const QObject& object, std::vector<const QObject*>& parts)
{
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        const QObject* part = property.read(&object).value<QObject*>();
        if (part && !qobject_cast<const TfrxComponent*>(part) &&
            std::find(parts.begin(), parts.end(), part) == parts.end()) {
            parts.push_back(part);
            AddParts(*part, parts);
        }
    }
}

// A report object a script frees takes everything below it along: only objects the script made,
// or objects made in what it frees (the pages a report read from its file), may go with it.
// While a report is being prepared the free waits for the preparation's end.
void FreeReportObject(void* object)
{
    auto* freed = qobject_cast<TfrxComponent*>(static_cast<QObject*>(object));
    assert(freed);
    const auto madeWithin = [freed](const TfrxComponent& below) {
        for (auto* c = qobject_cast<TfrxComponent*>(below.Owner()); c; c = c->Parent())
            if (c == freed)
                return true;
        return false;
    };
    for (TfrxComponent* below : freed->GetAllObjects())
        if (!script::fsIsMadeByScript(below) && !madeWithin(*below))
            throw plat::EInvalidOperation("Script may not free " + frxShownName(freed) + ": it holds " +
                                          frxShownName(below) + ", which the script did not create");
    // The script is done with all of it now, even when the free waits.
    std::vector<const QObject*> ending = {freed};
    AddParts(*freed, ending);
    for (TfrxComponent* below : freed->GetAllObjects()) {
        ending.push_back(below);
        AddParts(*below, ending);
    }
    script::fsReleaseKeptObjects(ending);
    TfrxDeferredFrees::Free(freed);
}

// A script keeps a report's object in that report: under a parent outside it, or under none,
// the object could be freed by something other than its report (an object the script made and
// frees, clears or reloads, with what hangs under it).
void SetParentInReport(TfrxComponent& object, TfrxComponent* parent)
{
    TfrxReport* report = object.GetReport();
    if (report && parent != object.Parent() && (!parent || parent->GetReport() != report))
        throw plat::EComponentError(parent ? "Cannot make " + frxShownName(parent) + " the parent of " +
                                                 frxShownName(&object) + ": " + frxShownName(&object) +
                                                 " would leave its report"
                                           : "Cannot take " + frxShownName(&object) + " out of its report");
    object.SetParent(parent);
}

// A script of a running report may not free what the engine holds: the report is reloaded,
// or a page or band cleared, only while it does not run.
bool RefusedWhileRunning(TfrxReport* report, const std::string& what)
{
    if (!report || !(report->Preparing() || (report->Engine() && report->Engine()->Running())))
        return false;
    report->Errors().Add(what + ": not allowed while the report is running");
    return true;
}

void InsertLine(TWideStrings& list, int index, const std::u16string& text)
{
    if (index == list.GetCount()) {
        list.Add(text);
        return;
    }
    TWideStrings copy;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (i == index)
            copy.Add(text);
        copy.AddObject(list.GetLine(i), list.GetObject(i));
    }
    if (index < 0 || index > list.GetCount())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    list = copy;
}

int DatePart(const Variant& value, int part)
{
    int year = 0, month = 0, day = 0;
    plat::DecodeDate(value.AsDouble(), year, month, day);
    return part == 0 ? day : part == 1 ? month : year;
}

// An object a script made whose handle the process-wide variables hold stays when the script is
// cleared, as one with an owner does: a list or a report kept there for the next run is there then.
void KeepObjectsOfGlobalVariables()
{
    static const bool registered = [] {
        script::fsRegisterHandleKeeper([](std::vector<int>& handles) {
            const TfrxVariables& globals = frxGlobalVariables();
            for (int i = 0; i < globals.Count(); ++i) {
                const Variant& value = globals.GetItem(i)->Value();
                switch (value.VarType()) { // handles are kept as integers
                case plat::varInteger: case plat::varSmallint: case plat::varShortInt: case plat::varByte:
                case plat::varWord: case plat::varLongWord: case plat::varInt64:
                    if (const int64_t handle = value.AsInt64(); handle > 0 && handle <= INT32_MAX)
                        handles.push_back(static_cast<int>(handle));
                    break;
                default: break;
                }
            }
        });
        return true;
    }();
    (void)registered;
}

// A list of text lines a report object publishes (its script, its description, a data set's
// fields, a page's column positions) is a TStrings to scripts, kept by the list; assigning a list
// to the property copies the lines.
void PublishLinesAsStrings()
{
    static const bool registered = [] {
        script::TfsPublishedObjectView view;
        view.TypeName = "TStrings";
        view.Read = [](QObject* held) {
            auto* lines = static_cast<TfrxPublishedStrings*>(held);
            return Variant(script::fsPartHandle<plat::TStrings>(&lines->Lines(), script::fsClassesTypes().Strings, lines));
        };
        view.Write = [](QObject* held, const Variant& value) {
            plat::TStringList& lines = static_cast<TfrxPublishedStrings*>(held)->Lines();
            const TfsObjectRef source = Obj(value);
            if (auto* wide = script::fsPlainObject<TWideStrings>(source)) {
                plat::TStringList copy;
                for (int i = 0; i < wide->GetCount(); ++i)
                    copy.Add(plat::Utf16ToUtf8(wide->GetLine(i)));
                lines.Assign(copy);
            } else {
                lines.Assign(*StringsArg(value));
            }
        };
        script::fsRegisterPublishedObjectView(&TfrxPublishedStrings::staticMetaObject, std::move(view));
        return true;
    }();
    (void)registered;
}

// The report objects, freed by a script through FreeReportObject.
const TfsClassType* ComponentClass()
{
    static const TfsClassType* cls = [] {
        const TfsClassType* c = fsClassOf<TfrxComponent>();
        script::fsRegisterObjectDeleter(c, FreeReportObject);
        // An object in a report's tree is its report's, as is one with an owner; a report is the
        // clerk's while it is to be prepared, is prepared or shows its pages in a window of its own.
        script::fsRegisterHolderTest(c, [](const void* object) {
            const auto* component = static_cast<const TfrxComponent*>(static_cast<const QObject*>(object));
            if (component->parent() || component->Parent())
                return true;
            const auto* report = qobject_cast<const TfrxReport*>(component);
            return report && (report->Preparing() || report->PreparationTimer().isActive() ||
                              (report->PreviewForm() && report->PreviewForm()->isVisible()));
        });
        return c;
    }();
    return cls;
}

struct Classes {
    const TfsClassType* WideStrings = frxWideStringsClass();
    const TfsClassType* DataSet = fsClassOf<TfrxDataSet>();
    const TfsClassType* Component = ComponentClass();
    const TfsClassType* DialogControl = fsClassOf<TfrxDialogControl>();
    const TfsClassType* View = fsClassOf<TfrxView>();
    const TfsClassType* Stretcheable = fsClassOf<TfrxStretcheable>();
    const TfsClassType* CustomMemoView = fsClassOf<TfrxCustomMemoView>();
    const TfsClassType* PictureView = fsClassOf<TfrxPictureView>();
    const TfsClassType* Band = fsClassOf<TfrxBand>();
    const TfsClassType* DialogPage = fsClassOf<TfrxDialogPage>();
    const TfsClassType* EngineOptions = fsClassOf<TfrxEngineOptions>();
    const TfsClassType* Variables = frxVariablesClass();
    const TfsClassType* Array = frxArrayClass();
    const TfsClassType* Styles = frxStylesClass();
    const TfsClassType* Report = fsClassOf<TfrxReport>();
    const TfsClassType* CustomEngine = fsClassOf<TfrxCustomEngine>();
    const TfsClassType* CustomOutline = fsClassOf<TfrxCustomOutline>();
};

const Classes& C()
{
    static const Classes classes;
    return classes;
}

// --- methods and indexed properties ----------------------------------------------------------------

Variant WideStringsMethod(TWideStrings* list, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CREATE")
        return Variant(script::fsPlainHandle(new TWideStrings, frxWideStringsClass()));
    if (!list)
        return Variant(0);
    if (name == "ASSIGN") {
        const TfsObjectRef source = Obj(arg(0));
        if (auto* lines = script::fsPlainObject<TWideStrings>(source))
            list->Assign(*lines);
        else if (auto* strings = script::fsPlainObject<plat::TStrings>(source))
            list->Assign(*strings);
        return Variant(0);
    }
    if (name == "ADD")
        return Variant(list->Add(WStr(arg(0))));
    if (name == "ADDOBJECT")
        return Variant(list->AddObject(WStr(arg(0)), arg(1).AsInteger()));
    if (name == "CLEAR")
        list->Clear();
    else if (name == "DELETE")
        list->Delete(arg(0).AsInteger());
    else if (name == "INDEXOF")
        return Variant(list->IndexOf(WStr(arg(0))));
    else if (name == "INSERT")
        InsertLine(*list, arg(0).AsInteger(), WStr(arg(1)));
    else if (name == "LOADFROMFILE")
        list->LoadFromFile(Str(arg(0)));
    else if (name == "LOADFROMSTREAM")
        list->LoadFromStream(*StreamArg(arg(0)));
    else if (name == "SAVETOFILE")
        list->SaveToFile(Str(arg(0)));
    else if (name == "SAVETOSTREAM")
        list->SaveToStream(*StreamArg(arg(0)));
    else if (name == "OBJECTS.GET")
        return Variant(list->GetObject(arg(0).AsInteger()));
    else if (name == "OBJECTS.SET")
        list->PutObject(arg(0).AsInteger(), arg(1).AsInteger());
    else if (name == "STRINGS.GET")
        return Text(list->GetLine(arg(0).AsInteger()));
    else if (name == "STRINGS.SET")
        list->Put(arg(0).AsInteger(), WStr(arg(1)));
    return Variant(0);
}

Variant DataSetMethod(TfrxDataSet* ds, const std::string& name, TfsMethodHelper* m)
{
    auto field = [m] { return Str(m->GetParamValue(0)); };
    if (name == "OPEN")
        ds->Open();
    else if (name == "CLOSE")
        ds->Close();
    else if (name == "FIRST")
        ds->First();
    else if (name == "NEXT")
        ds->Next();
    else if (name == "PRIOR")
        ds->Prior();
    else if (name == "EOF")
        return Variant(ds->Eof());
    else if (name == "FIELDSCOUNT")
        return Variant(ds->FieldsCount());
    else if (name == "RECORDCOUNT")
        return Variant(ds->RecordCount());
    else if (name == "ISBLOBFIELD")
        return Variant(ds->IsBlobField(field()));
    else if (name == "GETFIELDLIST") {
        plat::TStringList fields;
        ds->GetFieldList(fields);
        StringsArg(m->GetParamValue(0))->Assign(fields);
    } else if (name == "HASFIELD")
        return Variant(ds->HasField(field()));
    else if (name == "DISPLAYTEXT.GET")
        return Text(ds->GetDisplayText(field()));
    else if (name == "DISPLAYWIDTH.GET")
        return Variant(ds->GetDisplayWidth(field()));
    else if (name == "FIELDTYPE.GET")
        return Variant(static_cast<int>(ds->GetFieldType(field())));
    else if (name == "VALUE.GET")
        return ds->GetValue(field());
    return Variant(0);
}

Variant ComponentMethod(TfrxComponent* c, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CLEAR") {
        if (!RefusedWhileRunning(c->GetReport(), c->Name() + ".Clear"))
            c->Clear();
    } else if (name == "LOADFROMSTREAM") {
        if (!RefusedWhileRunning(c->GetReport(), c->Name() + ".LoadFromStream")) {
            // A template from a stream comes from no file: no folder is the report's own.
            if (auto* report = qobject_cast<TfrxReport*>(c))
                report->SetFileName({});
            c->LoadFromStream(*StreamArg(arg(0)));
        }
    } else if (name == "SAVETOSTREAM") {
        c->SaveToStream(*StreamArg(arg(0)), arg(1).IsNull() || arg(1).IsEmpty() ? true : arg(1).AsBoolean());
    } else if (name == "FINDOBJECT") {
        return fsObjectToVariant(c->FindObject(Str(arg(0))));
    } else if (name == "SETBOUNDS") {
        c->SetBounds(arg(0).AsDouble(), arg(1).AsDouble(), arg(2).AsDouble(), arg(3).AsDouble());
    }
    return Variant(0);
}

Variant VariablesMethod(TfrxVariables* vars, bool array, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CREATE")
        return array ? Variant(script::fsPlainHandle(static_cast<TfrxVariables*>(new TfrxArray), frxArrayClass()))
                     : Variant(script::fsPlainHandle(new TfrxVariables, frxVariablesClass()));
    if (!vars)
        return Variant(0);
    if (array) {
        auto* a = static_cast<TfrxArray*>(vars);
        if (name == "VARIABLES.GET")
            return a->GetItem(arg(0));
        if (name == "VARIABLES.SET")
            a->SetItem(arg(0), arg(1));
        return Variant(0);
    }
    if (name == "VARIABLES.GET")
        return vars->IndexOf(Str(arg(0))) >= 0 ? vars->GetVariable(Str(arg(0))) : plat::Null();
    if (name == "VARIABLES.SET")
        vars->SetVariable(Str(arg(0)), arg(1));
    else if (name == "CLEAR")
        vars->Clear();
    return Variant(0);
}

// Reports scripts show nest at most this deep (a report shown by the script of a report a script
// showed ..., one inside the other or each in a window of its own), and at most this many are
// open at a time (inside one another, or left open side by side). A template that shows itself
// would otherwise open preview after preview, faster than a clerk can close them, until the
// memory is gone.
constexpr int kMaxScriptShows = 8;

// A report a script shows, while its run or its preview is under way: on the stack while the
// show lasts, then a part of the preview window it left open.
class TfrxScriptShow : public QObject {
public:
    explicit TfrxScriptShow(QObject* window = nullptr) : QObject(window), inWindow_(window) { ++Count(); }
    ~TfrxScriptShow() override
    {
        --Count();
        // A report shown in a window of its own whose maker's script has gone is freed once its
        // window has (the window is on its way out now).
        if (inWindow_)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { script::fsFreeUnheldOrphans(); },
                                      Qt::QueuedConnection);
    }
    static int& Count()
    {
        static int count = 0;
        return count;
    }

private:
    bool inWindow_;
};

void ShowFromScript(TfrxReport& report)
{
    const std::string most = std::to_string(kMaxScriptShows);
    std::string refusal;
    if (report.ScriptGeneration() > kMaxScriptShows)
        refusal = "reports may be shown from one another's scripts at most " + most + " deep";
    else if (TfrxScriptShow::Count() >= kMaxScriptShows)
        refusal = "at most " + most + " reports shown by scripts may be open at a time";
    if (!refusal.empty()) {
        // The whole nest of runs ends, not only the innermost: each of the others would show its
        // report again from its next event, and the script's own exception handling must not
        // take the error and go on.
        for (TfrxReport* preparing : TfrxDeferredFrees::Preparing())
            preparing->SetTerminated(true);
        throw plat::Exception("Report.ShowReport: " + refusal);
    }
    {
        const TfrxScriptShow show;
        report.ShowReport(true);
    }
    if (QWidget* window = report.PreviewForm(); window && window->isVisible())
        new TfrxScriptShow(window);
}

Variant ReportMethod(TfrxReport* report, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CALC")
        return report->Calc(Str(arg(0)), true);
    if (name == "GETDATASET")
        return fsObjectToVariant(report->GetDataset(Str(arg(0))));
    if (name == "LOADFROMFILE")
        return RefusedWhileRunning(report, "Report.LoadFromFile") ? Variant(false)
                                                                  : Variant(report->LoadFromFile(Str(arg(0)), false));
    if (name == "SAVETOFILE")
        report->SaveToFile(Str(arg(0)));
    else if (name == "SHOWREPORT" && !RefusedWhileRunning(report, "Report.ShowReport"))
        ShowFromScript(*report);
    return Variant(0);
}

Variant EngineMethod(TfrxCustomEngine* engine, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    TfrxCustomPreviewPages* pages = engine->PreviewPages();
    if (name == "ADDANCHOR") {
        if (pages)
            pages->AddAnchor(Str(arg(0)));
    } else if (name == "GETANCHORPAGE") {
        return Variant(pages ? pages->GetAnchorPage(Str(arg(0))) : 1);
    } else if (name == "NEWPAGE") {
        engine->NewPage();
    } else if (name == "NEWCOLUMN") {
        engine->NewColumn();
    } else if (name == "FREESPACE") {
        return Variant(engine->FreeSpace());
    } else if (name == "SHOWBAND") {
        engine->ShowBand(QObj<TfrxComponent>(Obj(arg(0))));
    } else if (name == "STOZOVADAD") {
        engine->StozOvadad();
    }
    return Variant(0);
}

Variant StylesMethod(TfrxStyles* styles, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "CREATE")
        return Variant(script::fsPlainHandle(new TfrxStyles(QObj<TfrxReport>(Obj(arg(0)))), frxStylesClass()));
    if (!styles)
        return Variant(0);
    if (name == "ITEMS.GET")
        return fsObjectToVariant(styles->GetItems(arg(0).AsInteger()));
    if (name == "CLEAR")
        styles->Clear();
    if (name == "ADD")
        return fsObjectToVariant(styles->Add());
    if (name == "FIND")
        return fsObjectToVariant(styles->Find(Str(arg(0))));
    if (name == "APPLY")
        styles->Apply();
    else if (name == "GETLIST")
        styles->GetList(*StringsArg(arg(0)));
    else if (name == "LOADFROMFILE")
        styles->LoadFromFile(Str(arg(0)));
    else if (name == "LOADFROMSTREAM")
        styles->LoadFromStream(*StreamArg(arg(0)));
    else if (name == "SAVETOFILE")
        styles->SaveToFile(Str(arg(0)));
    else if (name == "SAVETOSTREAM")
        styles->SaveToStream(*StreamArg(arg(0)));
    return Variant(0);
}

Variant CallMethod(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name, TfsMethodHelper* m)
{
    const Classes& c = C();
    if (cls == c.WideStrings)
        return WideStringsMethod(script::fsPlainObject<TWideStrings>(instance), name, m);
    if (cls == c.DataSet) {
        auto* ds = QObj<TfrxDataSet>(instance);
        return ds ? DataSetMethod(ds, name, m) : Variant(0);
    }
    if (cls == c.Component) {
        auto* component = QObj<TfrxComponent>(instance);
        return component ? ComponentMethod(component, name, m) : Variant(0);
    }
    if (cls == c.DialogControl) {
        if (auto* control = QObj<TfrxDialogControl>(instance); control && name == "SETFOCUS" && control->Control())
            control->Control()->setFocus();
        return Variant(0);
    }
    if (cls == c.Stretcheable) {
        auto* stretch = QObj<TfrxStretcheable>(instance);
        return stretch && name == "CALCHEIGHT" ? Variant(stretch->CalcHeight()) : Variant(0);
    }
    if (cls == c.CustomMemoView) {
        auto* memo = QObj<TfrxCustomMemoView>(instance);
        return memo && name == "CALCWIDTH" ? Variant(memo->CalcWidth()) : Variant(0);
    }
    if (cls == c.PictureView) {
        if (auto* picture = QObj<TfrxPictureView>(instance); picture && name == "LOADFROMFILE") {
            plat::TFileStream file(Str(m->GetParamValue(0)), plat::fmOpenRead | plat::fmShareDenyWrite);
            picture->LoadPictureFromStream(file);
        }
        return Variant(0);
    }
    if (cls == c.DialogPage) {
        auto* page = QObj<TfrxDialogPage>(instance);
        return page && name == "SHOWMODAL" ? Variant(page->ShowModal()) : Variant(0);
    }
    if (cls == c.Variables || cls == c.Array)
        return VariablesMethod(script::fsPlainObject<TfrxVariables>(instance), cls == c.Array, name, m);
    if (cls == c.Report) {
        auto* report = QObj<TfrxReport>(instance);
        return report ? ReportMethod(report, name, m) : Variant(0);
    }
    if (cls == c.CustomEngine) {
        auto* engine = QObj<TfrxCustomEngine>(instance);
        return engine ? EngineMethod(engine, name, m) : Variant(0);
    }
    if (cls == c.CustomOutline) {
        if (auto* outline = QObj<TfrxCustomOutline>(instance)) {
            if (name == "ADDITEM")
                outline->ScriptAddItem(Str(m->GetParamValue(0)));
            else if (name == "LEVELROOT")
                outline->LevelRoot();
            else if (name == "LEVELUP")
                outline->LevelUp();
        }
        return Variant(0);
    }
    if (cls == c.Styles)
        return StylesMethod(script::fsPlainObject<TfrxStyles>(instance), name, m);
    if (!cls) {
        if (name == "DAYOF")
            return Variant(DatePart(m->GetParamValue(0), 0));
        if (name == "MONTHOF")
            return Variant(DatePart(m->GetParamValue(0), 1));
        if (name == "YEAROF")
            return Variant(DatePart(m->GetParamValue(0), 2));
    }
    return Variant(0);
}

// --- properties --------------------------------------------------------------------------------------

Variant GetProp(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name)
{
    const Classes& c = C();
    if (cls == c.WideStrings) {
        auto* list = script::fsPlainObject<TWideStrings>(instance);
        if (!list)
            return Variant(0);
        if (name == "COUNT")
            return Variant(list->GetCount());
        if (name == "TEXT")
            return Text(list->GetText());
    } else if (cls == c.DataSet) {
        if (auto* ds = QObj<TfrxDataSet>(instance); ds && name == "RECNO")
            return Variant(ds->RecNo());
    } else if (cls == c.Component) {
        auto* component = QObj<TfrxComponent>(instance);
        if (!component)
            return Variant(0);
        if (name == "OBJECTS")
            return ListOf(component, TfrxScriptLists::Of(component).objects, component->Objects());
        if (name == "ALLOBJECTS")
            return ListOf(component, TfrxScriptLists::Of(component).all, component->GetAllObjects());
        if (name == "PARENT")
            return fsObjectToVariant(component->Parent());
        if (name == "PAGE")
            return fsObjectToVariant(component->GetPage());
        if (name == "ABSLEFT")
            return Variant(component->AbsLeft());
        if (name == "ABSTOP")
            return Variant(component->AbsTop());
    } else if (cls == c.View) {
        if (auto* view = QObj<TfrxView>(instance); view && name == "TAGSTR")
            return Variant(view->TagStr());
    } else if (cls == c.CustomMemoView) {
        auto* memo = QObj<TfrxCustomMemoView>(instance);
        if (!memo)
            return Variant(0);
        if (name == "TEXT")
            return Text(memo->Text());
        if (name == "ANSITEXT")
            return Variant(plat::ToUtf8(plat::FromUtf8(plat::Utf16ToUtf8(memo->Text()), plat::CodePage::Ansi),
                                        plat::CodePage::Ansi));
        if (name == "LINES")
            return Variant(script::fsPartHandle(&memo->Memo(), frxWideStringsClass(), memo));
        if (name == "VALUE")
            return memo->Value;
    } else if (cls == c.Band) {
        auto* band = QObj<TfrxBand>(instance);
        TfrxReport* report = band ? band->GetReport() : nullptr;
        TfrxCustomEngine* engine = report ? report->Engine() : nullptr;
        if (name == "OVERFLOW")
            return Variant(engine && engine->Overflow(band));
    } else if (cls == c.DialogPage) {
        if (auto* page = QObj<TfrxDialogPage>(instance); page && name == "MODALRESULT")
            return Variant(page->ModalResult());
    } else if (cls == c.Report) {
        auto* report = QObj<TfrxReport>(instance);
        if (!report)
            return Variant(0);
        if (name == "TERMINATED")
            return Variant(report->Terminated());
        if (name == "VARIABLES")
            return Variant(script::fsPartHandle(&report->Variables(), frxVariablesClass(), report));
        if (name == "STYLES")
            return Variant(script::fsPartHandle(&report->Styles(), frxStylesClass(), report));
    } else if (cls == c.EngineOptions) {
        if (auto* options = QObj<TfrxEngineOptions>(instance); options && name == "DESTROYFORMS")
            return Variant(options->DestroyForms());
    } else if (cls == c.Variables && name == "COUNT") {
        auto* vars = script::fsPlainObject<TfrxVariables>(instance);
        return Variant(vars ? vars->Count() : 0);
    } else if (cls == c.Styles && name == "COUNT") {
        auto* styles = script::fsPlainObject<TfrxStyles>(instance);
        return Variant(styles ? styles->Count() : 0);
    }
    return Variant(0);
}

void SetProp(const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name, const Variant& value)
{
    const Classes& c = C();
    if (cls == c.WideStrings) {
        if (auto* list = script::fsPlainObject<TWideStrings>(instance); list && name == "TEXT")
            list->SetText(WStr(value));
    } else if (cls == c.Component) {
        if (auto* component = QObj<TfrxComponent>(instance); component && name == "PARENT")
            SetParentInReport(*component, QObj<TfrxComponent>(Obj(value)));
    } else if (cls == c.View) {
        if (auto* view = QObj<TfrxView>(instance); view && name == "TAGSTR")
            view->SetTagStr(Str(value));
    } else if (cls == c.CustomMemoView) {
        auto* memo = QObj<TfrxCustomMemoView>(instance);
        if (!memo)
            return;
        if (name == "TEXT")
            memo->SetText(WStr(value));
        else if (name == "ANSITEXT")
            memo->SetText(plat::Utf8ToUtf16(plat::ToUtf8(plat::FromUtf8(Str(value), plat::CodePage::Ansi),
                                                         plat::CodePage::Ansi)));
        else if (name == "LINES") {
            if (auto* lines = script::fsPlainObject<TWideStrings>(Obj(value)))
                memo->SetMemo(*lines);
            else if (auto* strings = script::fsPlainObject<plat::TStrings>(Obj(value)))
                memo->Memo().Assign(*strings);
        }
    } else if (cls == c.DialogPage) {
        if (auto* page = QObj<TfrxDialogPage>(instance); page && name == "MODALRESULT")
            page->SetModalResult(value.AsInteger());
    } else if (cls == c.Report) {
        if (auto* report = QObj<TfrxReport>(instance); report && name == "TERMINATED")
            report->SetTerminated(value.AsBoolean());
    } else if (cls == c.EngineOptions) {
        if (auto* options = QObj<TfrxEngineOptions>(instance); options && name == "DESTROYFORMS")
            options->SetDestroyForms(value.AsBoolean());
    }
}

script::TfsRTTIModule* MakeModule(script::TfsScript* script) { return new TFunctions(script); }

} // namespace

namespace {

std::vector<const QMetaObject*>& EngineClasses()
{
    static std::vector<const QMetaObject*> classes;
    return classes;
}

} // namespace

// --- registration ----------------------------------------------------------------------------------------

TFunctions::TFunctions(script::TfsScript* script) : script::TfsRTTIModule(script)
{
    script::TfsScript* s = script;
    const script::TfsHelperCallHandler method = CallMethod;
    const script::TfsPropertyGetHandler get = GetProp;
    const script::TfsPropertySetHandler set = SetProp;
    KeepObjectsOfGlobalVariables();
    PublishLinesAsStrings();
    const Classes& c = C();

    s->AddConst("fr01cm", "Extended", Variant(3.77953));
    s->AddConst("fr1cm", "Extended", Variant(37.7953));
    s->AddConst("fr01in", "Extended", Variant(9.6));
    s->AddConst("fr1in", "Extended", Variant(96.0));
    s->AddConst("fr1CharX", "Extended", Variant(9.6));
    s->AddConst("fr1CharY", "Extended", Variant(17.0));
    s->AddConst("clTransparent", "Integer", Variant(536870911));
    s->AddConst("crHand", "Integer", Variant(150));
    s->AddConst("crZoom", "Integer", Variant(151));
    s->AddConst("crFormat", "Integer", Variant(152));

    s->AddEnum("TfrxStretchMode", "smDontStretch, smActualHeight, smMaxHeight");
    s->AddEnum("TfrxShiftMode", "smDontShift, smAlways, smWhenOverlapped");
    s->AddEnum("TfrxDuplexMode", "dmNone, dmVertical, dmHorizontal, dmSimplex");
    s->AddEnum("TfrxAlign", "baNone, baLeft, baRight, baCenter, baWidth, baBottom");
    s->AddEnum("TfrxFrameStyle", "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble");
    s->AddEnumSet("TfrxFrameTypes", "ftLeft, ftRight, ftTop, ftBottom");
    s->AddEnum("TfrxHAlign", "haLeft, haRight, haCenter, haBlock");
    s->AddEnum("TfrxVAlign", "vaTop, vaBottom, vaCenter");
    s->AddEnumSet("TfrxRestrictions", "rfDontModify, rfDontSize, rfDontMove, rfDontDelete");
    s->AddEnum("TfrxShapeKind", "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2");
    s->AddEnumSet("TfrxPreviewButtons", "pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbTree, pbPageSetup, "
                                        "pbRefresh, pbTools, pbEdit, pbNavigator, pbExportQuick");
    s->AddEnum("TfrxZoomMode", "zmDefault, zmWholePage, zmPageWidth, zmManyPages");
    s->AddEnum("TfrxPrintPages", "ppAll, ppOdd, ppEven");
    s->AddEnumSet("TfrxDMPFontStyles",
                  "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi");
    s->AddEnum("TfrxRangeBegin", "rbFirst, rbCurrent");
    s->AddEnum("TfrxRangeEnd", "reLast, reCurrent, reCount");
    s->AddEnum("TfrxFieldType", "fftNumeric, fftString, fftBoolean");
    s->AddEnum("TfrxFormatKind", "fkText, fkNumeric, fkDateTime, fkBoolean");

    s->AddClass(fsClassOf<plat::TJPEGImage>(), "TGraphic");
    s->AddClass(fsClassOf<TPNGObject>(), "TGraphic");
    if (s->FindScriptClass("TPersistent")) {
        script::TfsClassVariable* w = s->AddClass(c.WideStrings, "TPersistent");
        if (w) {
            w->AddConstructor("constructor Create", method);
            for (const char* syntax :
                 {"function Add(const S: string): Integer",
                  "function AddObject(const S: string; AObject: TObject): Integer", "procedure Clear",
                  "procedure Delete(Index: Integer)", "function IndexOf(const S: string): Integer",
                  "procedure Insert(Index: Integer; const S: string)", "procedure LoadFromFile(const FileName: string)",
                  "procedure LoadFromStream(Stream: TStream)", "procedure SaveToFile(const FileName: string)",
                  "procedure SaveToStream(Stream: TStream)", "procedure Assign(Source: TPersistent)"})
                w->AddMethod(syntax, method);
            w->AddProperty("Count", "Integer", get);
            w->AddIndexProperty("Objects", "Integer", "TObject", method);
            w->AddDefaultProperty("Strings", "Integer", "string", method);
            w->AddProperty("Text", "string", get, set);
        }
    }

    script::TfsClassVariable* k = s->AddClass(c.DataSet, "TComponent");
    if (k) {
        for (const char* syntax :
             {"procedure Open", "procedure Close", "procedure First", "procedure Next", "procedure Prior",
              "function Eof: Boolean", "function FieldsCount: Integer", "function HasField(const fName: String): Boolean",
              "function IsBlobField(const fName: String): Boolean", "function RecordCount: Integer",
              "procedure GetFieldList(List: TStrings)"})
            k->AddMethod(syntax, method);
        k->AddProperty("RecNo", "Integer", get);
        k->AddIndexProperty("DisplayText", "String", "String", method, true);
        k->AddIndexProperty("DisplayWidth", "String", "Integer", method, true);
        k->AddIndexProperty("FieldType", "String", "TfrxFieldType", method, true);
        k->AddIndexProperty("Value", "String", "Variant", method, true);
    }
    s->AddClass(fsClassOf<TfrxUserDataSet>(), "TfrxDataSet");
    s->AddClass(fsClassOf<TfrxCustomDBDataSet>(), "TfrxDataSet");

    k = s->AddClass(c.Component, "TComponent");
    if (k) {
        for (const char* syntax :
             {"procedure Clear", "function FindObject(s: String): TfrxComponent",
              "procedure LoadFromStream(Stream: TStream)",
              "procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)",
              "procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)"})
            k->AddMethod(syntax, method);
        k->AddProperty("Objects", "TList", get);
        k->AddProperty("AllObjects", "TList", get);
        k->AddProperty("Parent", "TfrxComponent", get, set);
        k->AddProperty("Page", "TfrxPage", get);
        k->AddProperty("AbsLeft", "Extended", get);
        k->AddProperty("AbsTop", "Extended", get);
    }
    s->AddClass(fsClassOf<TfrxReportComponent>(), "TfrxComponent");
    s->AddClass(fsClassOf<TfrxDialogComponent>(), "TfrxReportComponent");
    if ((k = s->AddClass(c.DialogControl, "TfrxReportComponent")))
        k->AddMethod("procedure SetFocus", method);
    s->AddClass(fsClassOf<TfrxFrameLine>(), "TPersistent");
    s->AddClass(fsClassOf<TfrxFrame>(), "TPersistent");
    if ((k = s->AddClass(c.View, "TfrxReportComponent")))
        k->AddProperty("TagStr", "String", get, set);
    s->AddClass(fsClassOf<TfrxShapeView>(), "TfrxView");
    if ((k = s->AddClass(c.Stretcheable, "TfrxView")))
        k->AddMethod("function CalcHeight: Extended", method);
    s->AddClass(fsClassOf<TfrxHighlight>(), "TPersistent");
    s->AddClass(fsClassOf<TfrxFormat>(), "TPersistent");
    if ((k = s->AddClass(c.CustomMemoView, "TfrxStretcheable"))) {
        k->AddMethod("function CalcWidth: Extended", method);
        k->AddProperty("Text", "String", get, set);
        k->AddProperty("AnsiText", "String", get, set);
        k->AddProperty("Lines", "TWideStrings", get, set);
        k->AddProperty("Value", "Variant", get);
    }
    s->AddClass(fsClassOf<TfrxMemoView>(), "TfrxCustomMemoView");
    s->AddClass(fsClassOf<TfrxSysMemoView>(), "TfrxCustomMemoView");
    s->AddClass(NamedClass("TfrxDMPMemoView", c.CustomMemoView), "TfrxCustomMemoView");
    s->AddClass(fsClassOf<TfrxCustomLineView>(), "TfrxStretcheable");
    s->AddClass(fsClassOf<TfrxLineView>(), "TfrxCustomLineView");
    s->AddClass(NamedClass("TfrxDMPLineView", fsClassOf<TfrxCustomLineView>()), "TfrxCustomLineView");
    s->AddClass(NamedClass("TfrxDMPCommand", c.View), "TfrxView");
    if ((k = s->AddClass(c.PictureView, "TfrxView")))
        k->AddMethod("procedure LoadFromFile(filename: String)", method);
    s->AddClass(fsClassOf<TfrxSubreport>(), "TfrxView");
    if ((k = s->AddClass(c.Band, "TfrxReportComponent")))
        k->AddProperty("Overflow", "Boolean", get);
    s->AddClass(fsClassOf<TfrxDataBand>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxHeader>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxFooter>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxMasterData>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxDetailData>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxSubdetailData>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxDataBand4>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxDataBand5>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxDataBand6>(), "TfrxDataBand");
    s->AddClass(fsClassOf<TfrxPageHeader>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxPageFooter>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxColumnHeader>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxColumnFooter>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxGroupHeader>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxGroupFooter>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxReportTitle>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxReportSummary>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxChild>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxOverlay>(), "TfrxBand");
    s->AddClass(fsClassOf<TfrxPage>(), "TfrxComponent");
    s->AddClass(fsClassOf<TfrxReportPage>(), "TfrxPage");
    if ((k = s->AddClass(c.DialogPage, "TfrxPage"))) {
        k->AddMethod("function ShowModal: Integer", method);
        k->AddProperty("ModalResult", "Integer", get, set);
    }
    s->AddClass(fsClassOf<TfrxDataPage>(), "TfrxPage");
    s->AddClass(NamedClass("TfrxDMPPage", fsClassOf<TfrxReportPage>()), "TfrxReportPage");
    if ((k = s->AddClass(c.EngineOptions, "TPersistent")))
        k->AddProperty("DestroyForms", "Boolean", get, set);
    s->AddClass(fsClassOf<TfrxPrintOptions>(), "TPersistent");
    s->AddClass(fsClassOf<TfrxPreviewOptions>(), "TPersistent");
    s->AddClass(fsClassOf<TfrxReportOptions>(), "TPersistent");
    s->AddClass(fsClassOf<TfrxVariable>(), "TCollectionItem");
    // The report's lists keep their own items: the collection's Count and Clear are theirs.
    if ((k = s->AddClass(c.Variables, "TCollection"))) {
        k->AddConstructor("constructor Create", method);
        k->AddDefaultProperty("Variables", "String", "Variant", method);
        k->AddMethod("procedure Clear", method);
        k->AddProperty("Count", "Integer", get);
    }
    s->AddClass(fsClassOf<TfrxStyleItem>(), "TCollectionItem");
    if ((k = s->AddClass(c.Styles, "TCollection"))) {
        k->AddConstructor("constructor Create(AReport: TfrxReport)", method);
        k->AddDefaultProperty("Items", "Integer", "TfrxStyleItem", method, true);
        k->AddMethod("procedure Clear", method);
        k->AddProperty("Count", "Integer", get);
        for (const char* syntax :
             {"function Add: TfrxStyleItem", "function Find(const Name: String): TfrxStyleItem", "procedure Apply",
              "procedure GetList(List: TStrings)", "procedure LoadFromFile(const FileName: String)",
              "procedure LoadFromStream(Stream: TStream)", "procedure SaveToFile(const FileName: String)",
              "procedure SaveToStream(Stream: TStream)"})
            k->AddMethod(syntax, method);
    }
    if ((k = s->AddClass(c.Array, "TCollection"))) {
        k->AddConstructor("constructor Create", method);
        k->AddDefaultProperty("Variables", "Variant", "Variant", method);
    }
    s->AddVariable("frxGlobalVariables", "TfrxVariables",
                   Variant(script::fsPlainHandle(&frxGlobalVariables(), frxVariablesClass())));
    if ((k = s->AddClass(c.Report, "TfrxComponent"))) {
        for (const char* syntax :
             {"function Calc(const Expr: String): Variant", "function GetDataset(const Alias: String): TfrxDataset",
              "function LoadFromFile(const FileName: String): Boolean", "procedure SaveToFile(const FileName: String)",
              "procedure ShowReport"})
            k->AddMethod(syntax, method);
        k->AddProperty("Terminated", "Boolean", get, set);
        k->AddProperty("Variables", "TfrxVariables", get);
        k->AddProperty("Styles", "TfrxStyles", get);
    }
    if ((k = s->AddClass(c.CustomEngine, "TPersistent"))) {
        for (const char* syntax :
             {"procedure AddAnchor(const Text: String)", "procedure NewPage", "procedure NewColumn",
              "procedure ShowBand(Band: TfrxBand)", "procedure StozOvadad", "function FreeSpace: Extended",
              "function GetAnchorPage(const Text: String): Integer"})
            k->AddMethod(syntax, method);
    }
    for (const QMetaObject* meta : EngineClasses())
        s->AddClass(script::fsClassOf(meta), "TfrxCustomEngine");
    if ((k = s->AddClass(c.CustomOutline, "TPersistent"))) {
        for (const char* syntax : {"procedure AddItem(const Text: String)", "procedure LevelRoot", "procedure LevelUp"})
            k->AddMethod(syntax, method);
    }
    s->AddClass(NamedClass("TfrxOutline", c.CustomOutline), "TfrxCustomOutline");

    s->AddMethod("function DayOf(Date: TDateTime): Integer", method, "ctDate");
    s->AddMethod("function MonthOf(Date: TDateTime): Integer", method, "ctDate");
    s->AddMethod("function YearOf(Date: TDateTime): Integer", method, "ctDate");
    s->AddMethod("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", method, "ctOther");
    for (const char* kind : {"SUM", "AVG", "MIN", "MAX"})
        s->AddMethod(std::string("function ") + kind + "(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                     method, "ctAggregate");
    s->AddMethod("function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant", method, "ctAggregate");
}

void frxAddScriptEngineClass(const QMetaObject* meta)
{
    std::vector<const QMetaObject*>& classes = EngineClasses();
    if (std::find(classes.begin(), classes.end(), meta) == classes.end())
        classes.push_back(meta);
}

void frxRegisterClassRTTI()
{
    auto& modules = script::fsGetRTTIModuleList();
    for (const auto& factory : modules)
        if (const auto* target = factory.target<script::TfsRTTIModule* (*)(script::TfsScript*)>();
            target && *target == &MakeModule)
            return;
    modules.push_back(&MakeModule);
}

void frxUnregisterClassRTTI()
{
    auto& modules = script::fsGetRTTIModuleList();
    std::erase_if(modules, [](const script::TfsRTTIModuleFactory& factory) {
        const auto* target = factory.target<script::TfsRTTIModule* (*)(script::TfsScript*)>();
        return target && *target == &MakeModule;
    });
}

} // namespace report
