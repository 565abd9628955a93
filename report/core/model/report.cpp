#include "report/core/model/report.h"

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/component/classes.h"
#include "platform/component/properties.h"
#include "platform/gui/application.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/write_policy.h"
#include <QTimer>

#include "report/core/forms/progress.h"
#include "report/core/model/classes.h"
#include "script/fs_script.h"
#include "report/core/forms/inherit_error.h"
#include <QRadioButton>
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registry_ini.h"
#include "report/core/model/serializer.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/temp_files.h"
#include "report/core/xml/xml_document.h"

namespace report {

namespace {

const char* const kSysVariables[] = {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#",
                                     "Line", "Line#", "CopyName#"};

std::string ShiftPassword(const std::string& text, int delta)
{
    std::string bytes = plat::FromUtf8(text, plat::CodePage::Ansi);
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) + delta + 256) % 256);
    return plat::ToUtf8(bytes, plat::CodePage::Ansi);
}

// The report's stored lists in its binary properties: a list of one-text lists, each text the
// item's property attributes.
template <class Collection>
void WriteCollection(Collection& collection, TfrxPropWriter& writer, TfrxReport& report)
{
    TfrxXMLSerializer own;
    own.SetOwner(&report);
    TfrxXMLSerializer& serializer = writer.Serializer() ? *writer.Serializer() : own;
    writer.WriteListBegin();
    for (int i = 0; i < collection.Count(); ++i) {
        writer.WriteListBegin();
        writer.WriteString(serializer.PropertiesToXML(collection[i]));
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}

template <class Collection>
void ReadCollection(Collection& collection, TfrxPropReader& reader, TfrxReport& report)
{
    collection.Clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        reader.ReadListBegin();
        auto* item = collection.Add();
        while (!reader.EndOfList()) {
            const std::string text = reader.ReadString();
            if (TfrxXMLSerializer* loading = report.LoadingSerializer()) {
                loading->XMLToProperties(text, item);
            } else {
                TfrxXMLSerializer serializer;
                serializer.SetOwner(&report);
                serializer.ReadCollectionItem(item, text);
            }
        }
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}

std::string FolderOf(const std::string& fileName)
{
    const std::filesystem::path p(fileName);
    return p.has_parent_path() ? p.parent_path().string() + "/" : std::string();
}

bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// The name under which a template file is known in a chain of ancestors: the same file
// reached by different paths gives the same name.
std::string TemplateKey(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(fileName, error);
    return error ? fileName : canonical.string();
}

// Ancestors of ancestors beyond this are refused like a cycle.
constexpr size_t kMaxAncestorLevels = 32;

} // namespace

TfrxReport::TfrxReport(plat::TComponent* owner) : TfrxComponent(owner, true)
{
    KeepNameIndex();
    errors_.SetSorted(true);
    errors_.SetDuplicates(plat::dupIgnore);
    errors_.SetCaseSensitive(true);
    previewPages_ = frxCreatePreviewPages(this);
    CreateRunServices();
    Clear();
    TakeOnRunningScripts(); // made by a script
}

TfrxReport::~TfrxReport()
{
    ScriptGenerations().erase(this);
    DestroyRunServices();
    // The pages go first, while the report's own members still stand; the last first, as the
    // base does.
    while (!Objects().empty())
        delete Objects().back();
    ancestorReport_.reset();
}

void TfrxReport::Clear()
{
    TfrxComponent::Clear();
    ClearReportState();
}

void TfrxReport::ClearReportState()
{
    dataSets_.Clear();
    variables_.Clear();
    engineOptions_.Clear();
    previewOptions_.Clear();
    printOptions_.Clear();
    reportOptions_.Clear();
    styles_.Clear();
    dataSet_ = nullptr;
    dataSetName_.clear();
    dotMatrixReport_ = false;
    SetParentReport({});
    scriptLanguage_ = "PascalScript";
    scriptText_.Lines().Clear();
    scriptText_.Lines().Add("begin");
    scriptText_.Lines().Add("");
    scriptText_.Lines().Add("end.");
    sysVariables_.Clear();
    for (const char* name : kSysVariables)
        sysVariables_.Add(name);
    onRunDialogs_.clear();
    onStartReport_.clear();
    onStozOvadad_.clear();
}

std::string TfrxReport::GetTypeDescription() const
{
    return frxGetResources().Get("obReport");
}

int TfrxReport::GetPageCount() const
{
    return static_cast<int>(std::count_if(Objects().begin(), Objects().end(),
                                          [](TfrxComponent* child) { return qobject_cast<TfrxPage*>(child); }));
}

TfrxPage* TfrxReport::GetPage(int index) const
{
    int seen = 0;
    if (index >= 0)
        for (TfrxComponent* child : Objects())
            if (auto* page = qobject_cast<TfrxPage*>(child); page && seen++ == index)
                return page;
    throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TfrxReport::MovePage(int from, int to)
{
    std::vector<TfrxComponent*> pages;
    for (int i = 0; i < GetPageCount(); ++i)
        pages.push_back(GetPage(i));
    const int count = static_cast<int>(pages.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        throw plat::EListError("List index out of bounds (" + std::to_string(from) + ")");
    TfrxComponent* moved = pages[size_t(from)];
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + to, moved);
    size_t next = 0;
    for (TfrxComponent*& child : Objects())
        if (qobject_cast<TfrxPage*>(child))
            child = pages[next++];
}

// --- made by scripts ----------------------------------------------------------------------------

std::unordered_map<const void*, int>& TfrxReport::ScriptGenerations()
{
    static std::unordered_map<const void*, int> generations;
    return generations;
}

void TfrxReport::TakeOnRunningScripts()
{
    if (!plat::TScriptBounds::InForce())
        return;
    plat::TScriptWritePolicy::Global().Inherit(this);
    int makers = 0;
    for (const plat::TScriptBounds* bounds = plat::TScriptBounds::Innermost(); bounds; bounds = bounds->Outer())
        if (const auto it = ScriptGenerations().find(bounds->Writer()); it != ScriptGenerations().end())
            makers = std::max(makers, it->second);
    int& generation = ScriptGenerations()[this];
    generation = std::max(generation, makers + 1);
}

std::vector<TfrxReport*> TfrxReport::MadeByScripts()
{
    std::vector<TfrxReport*> reports;
    for (const auto& [report, generation] : ScriptGenerations())
        reports.push_back(static_cast<TfrxReport*>(const_cast<void*>(report)));
    return reports;
}

int TfrxReport::ScriptGeneration() const
{
    const auto it = ScriptGenerations().find(this);
    return it == ScriptGenerations().end() ? 0 : it->second;
}

TfrxReport::TScriptMaking TfrxReport::ScriptMaking() const
{
    return {ScriptGeneration(), plat::TScriptWritePolicy::Global().RightsOf(this)};
}

void TfrxReport::SetScriptMaking(const TScriptMaking& making)
{
    if (making.Generation > 0)
        ScriptGenerations()[this] = making.Generation;
    else
        ScriptGenerations().erase(this);
    plat::TScriptWritePolicy::Global().SetRightsOf(this, making.Rights);
}

// --- templates --------------------------------------------------------------------------------

bool TfrxReport::LoadFromFile(const std::string& fileName, bool exceptionIfNotFound)
{
    Clear();
    fileName_.clear();
    const bool exists = std::filesystem::is_regular_file(fileName);
    if (exists || exceptionIfNotFound) {
        plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
        fileName_ = fileName; // an ancestor is looked for beside it
        if (!ReadTemplateKeepingSettings([&] { TfrxComponent::LoadFromStream(file); }))
            fileName_.clear();
    }
    return exists;
}

void TfrxReport::SaveToFile(const std::string& fileName)
{
    if (IsAbsolutePath(parentReport_)) {
        const QString relative = QDir(QString::fromStdString(FolderOf(fileName).empty() ? "." : FolderOf(fileName)))
                                     .relativeFilePath(QString::fromStdString(parentReport_));
        parentReport_ = relative.toStdString();
    }
    plat::TStringStream data;
    SaveToStream(data, true, false);
    plat::SaveFileAtomically(fileName, data.DataString());
}

void TfrxReport::SaveToStream(plat::TStream& stream, bool saveChildren, bool saveDefaultValues, bool keepClassNames)
{
    WriteWithStoredPassword([&] { TfrxComponent::SaveToStream(stream, saveChildren, saveDefaultValues, keepClassNames); });
}

void TfrxReport::SaveToDocument(TfrxXMLDocument& document)
{
    document.Clear();
    WriteWithStoredPassword([&] { WriteTree(nullptr, document.Root(), true, false, false); });
}

// Writes the template with the password as templates store it.
void TfrxReport::WriteWithStoredPassword(const std::function<void()>& write)
{
    reportOptions_.SetAcceptedPassword(reportOptions_.Password());
    const std::string password = reportOptions_.Password();
    reportOptions_.SetPassword(frxEncodePassword(password));
    try {
        write();
    } catch (...) {
        reportOptions_.SetPassword(password);
        throw;
    }
    reportOptions_.SetPassword(password);
}

void TfrxReport::LoadFromStream(plat::TStream& stream)
{
    ReadTemplateKeepingSettings([&] { TfrxComponent::LoadFromStream(stream); });
}

void TfrxReport::LoadFromDocument(TfrxXMLDocument& document)
{
    ReadTemplateKeepingSettings([&] { ReadTree(nullptr, document.Root()); });
}

// Reads a template: the settings that belong to the program rather than the template survive
// it, the stored password is decoded and asked for, and the errors met are reported once.
bool TfrxReport::ReadTemplateKeepingSettings(const std::function<void()>& readTemplate)
{
    TakeOnRunningScripts(); // loaded by a script
    errors_.Clear();
    reportOptions_.SetPassword(reportOptions_.PresetPassword());
    TfrxEngineOptions savedEngine;
    savedEngine.Assign(engineOptions_);
    savedEngine.SetThreadSafe(engineOptions_.ThreadSafe());
    savedEngine.SetDestroyForms(engineOptions_.DestroyForms());
    savedEngine.SetUseProcessDataSets(engineOptions_.UseProcessDataSets());
    TfrxPreviewOptions savedPreview;
    savedPreview.Assign(previewOptions_);
    const std::string savedIniFile = iniFile_;
    const bool savedOldStyleProgress = oldStyleProgress_;
    const bool savedShowProgress = showProgress_;
    const bool savedStoreInDFM = storeInDFM_;
    // The password last accepted stays known across the reload of the same report.
    const std::string accepted = reportOptions_.AcceptedPassword();

    bool read = true;
    try {
        readTemplate();
    } catch (const std::exception& e) {
        errors_.Add(e.what());
        read = false;
    }

    EnsureDataPage(); // the data components of an older template go onto the data page
    for (TfrxComponent* child : Objects())
        if (!qobject_cast<TfrxPage*>(child))
            errors_.Add("Page object is not page");
    const bool convertNulls = engineOptions_.ConvertNulls();
    const bool ignoreDevByZero = engineOptions_.IgnoreDevByZero();
    const bool doublePass = engineOptions_.DoublePass();
    engineOptions_.Assign(savedEngine);
    engineOptions_.SetConvertNulls(convertNulls);
    engineOptions_.SetIgnoreDevByZero(ignoreDevByZero);
    engineOptions_.SetDoublePass(doublePass);
    const bool outlineVisible = previewOptions_.OutlineVisible();
    const int outlineWidth = previewOptions_.OutlineWidth();
    const bool outlineExpand = previewOptions_.OutlineExpand();
    const int pagesInCache = previewOptions_.PagesInCache();
    const bool thumbnailVisible = previewOptions_.ThumbnailVisible();
    previewOptions_.Assign(savedPreview);
    previewOptions_.SetOutlineVisible(outlineVisible);
    previewOptions_.SetOutlineWidth(outlineWidth);
    previewOptions_.SetOutlineExpand(outlineExpand);
    previewOptions_.SetPagesInCache(pagesInCache);
    previewOptions_.SetThumbnailVisible(thumbnailVisible);
    iniFile_ = savedIniFile;
    oldStyleProgress_ = savedOldStyleProgress;
    showProgress_ = savedShowProgress;
    storeInDFM_ = savedStoreInDFM;

    reportOptions_.SetAcceptedPassword(accepted);
    reportOptions_.SetPassword(frxDecodePassword(reportOptions_.Password()));
    if (!reloadingAfterRun_ && !engineOptions_.ThreadSafe() && !reportOptions_.CheckPassword()) {
        Clear();
        return false;
    }
    // An ancestor's errors are reported with its descendant's, once the descendant is read.
    if (errors_.Count() > 0 && ancestorChain_.empty())
        frxHandleReportError(*this, frxGetResources().Get("clErrors") + "\r\n" + errors_.Text());
    return read;
}

void TfrxReport::ReadTemplate(TfrxXMLSerializer& serializer, TfrxComponent* root, TfrxXMLItem* item)
{
    if (!engineOptions_.ThreadSafe()) {
        serializer.ReadComponentTree(root, item);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(frxGlobalLock());
    serializer.ReadComponentTree(root, item);
}

QObject* TfrxReport::FindAncestorObject(const std::string& name)
{
    if (!ancestorReport_)
        return nullptr;
    if (plat::SameText(name, Name()))
        return ancestorReport_.get();
    return ancestorReport_->FindObject(name);
}

// --- inheritance ------------------------------------------------------------------------------

void TfrxReport::MarkAncestors(bool value)
{
    SetIsAncestor(value);
    for (TfrxComponent* c : GetAllObjects())
        c->SetIsAncestor(value);
}

std::string TfrxReport::AncestorFile(const std::string& path) const
{
    if (OnLoadTemplate || IsAbsolutePath(path))
        return path;
    const std::string file = FolderOf(fileName_) + path;
    return std::filesystem::exists(file) ? file : GetBaseFolder() + path;
}

void TfrxReport::SetParentReport(const std::string& path)
{
    const std::string file = path.empty() ? std::string() : AncestorFile(path);
    if (!file.empty()) {
        // A template that is (through its ancestors) its own ancestor would load for ever. The
        // error names the template being read, whose ParentReport closes the cycle.
        const std::string key = TemplateKey(file);
        if (key == TemplateKey(fileName_) || ancestorChain_.size() >= kMaxAncestorLevels ||
            std::find(ancestorChain_.begin(), ancestorChain_.end(), key) != ancestorChain_.end())
            throw plat::Exception("The template \"" + (fileName_.empty() ? file : fileName_) +
                                  "\" inherits from itself (ParentReport \"" + path + "\")");
    }
    parentReport_ = path;
    ancestorReport_.reset();
    if (path.empty()) {
        MarkAncestors(false);
        return;
    }
    const std::string savedFileName = fileName_;
    TfrxXMLSerializer* savedSerializer = loadingSerializer_;
    ancestorChain_.push_back(TemplateKey(savedFileName));
    struct TChainLevel {
        std::vector<std::string>& chain;
        ~TChainLevel() { chain.pop_back(); }
    } level{ancestorChain_};
    if (OnLoadTemplate)
        OnLoadTemplate(*this, path);
    else
        LoadFromFile(file, false);
    ancestorReport_ = std::make_unique<TfrxReport>();
    ancestorReport_->SetFileName(savedFileName);
    ancestorReport_->AssignWithChildren(this);
    for (TfrxComponent* c : ancestorReport_->Objects())
        if (qobject_cast<TfrxReportPage*>(c) && plat::IsPublishedProp(c, "PaperSize"))
            plat::SetPropValue(c, "PaperSize", QVariant(256));
    fileName_ = savedFileName;
    MarkAncestors(true);
    parentReport_ = path;
    loadingSerializer_ = savedSerializer;
}

namespace {

std::string ExpandedPath(const std::string& path)
{
    if (path.size() >= 2 && (path[0] == '.' || path[0] == '/'))
        return std::filesystem::absolute(path).lexically_normal().string();
    return path;
}

// The comment that wraps the ancestor's script in the descendant's, by script language.
std::pair<std::string, std::string> CommentDelimiters(const std::string& language)
{
    if (language == "C++Script" || language == "JScript")
        return {"/*", "*/"};
    if (language == "BasicScript")
        return {"/\\", "/\\"};
    return {"{", "}"};
}

} // namespace

bool TfrxReport::SetAncestorTemplate(const std::string& ancestorFile, int choice)
{
    if (ExpandedPath(fileName_) == ExpandedPath(ancestorFile))
        return false;
    TfrxReport copy;
    copy.AssignWithChildren(this);
    const std::string ownScript = scriptText_.Lines().Text();

    const QString folder = QString::fromStdString(FolderOf(fileName_).empty() ? "." : FolderOf(fileName_));
    SetParentReport(QDir(folder).relativeFilePath(QString::fromStdString(ancestorFile)).toStdString());

    bool clash = false;
    for (TfrxComponent* c : copy.GetAllObjects())
        if (!qobject_cast<TfrxPage*>(c) && !c->Name().empty() && FindObject(c->Name()))
            clash = true;
    bool deleteDuplicates = choice == 1;
    if (clash && choice == 0) {
        TfrxInheritErrorForm form;
        if (form.ShowModal() != plat::mrOk) {
            AssignWithChildren(&copy);
            return false;
        }
        deleteDuplicates = form.DeleteRB()->isChecked();
    }

    const std::string ancestorScript = scriptText_.Lines().Text();
    TfrxXMLSerializer serializer;
    serializer.SetOwner(this);
    MergeInto(&copy, this, deleteDuplicates, serializer);
    const auto [open, close] = CommentDelimiters(scriptLanguage_);
    scriptText_.Lines().SetText(ownScript);
    scriptText_.Lines().Add(open);
    scriptText_.Lines().Add("**********Script from parent report**********");
    plat::TStringList ancestorLines;
    ancestorLines.SetText(ancestorScript);
    scriptText_.Lines().AddStrings(ancestorLines);
    scriptText_.Lines().Add(close);
    for (int i = 0; i < dataSets_.Count(); ++i)
        dataSets_[i]->SetDataSetName(dataSets_[i]->DataSetName());
    serializer.ResolveFixups();
    return true;
}

void TfrxReport::MergeInto(TfrxComponent* source, TfrxComponent* target, bool deleteDuplicates,
                           TfrxXMLSerializer& serializer)
{
    TfrxXMLSerializer writer;
    writer.SetOwner(source->GetReport()); // references are named as the copy sees them
    writer.SetSaveDefaultValues(!qobject_cast<TfrxReport*>(source));
    serializer.XMLToProperties(writer.PropertiesToXML(source), target);

    for (TfrxComponent* child : TfrxObjectList(source->Objects())) {
        TfrxComponent* existing = child->Name().empty() ? nullptr : FindObject(child->Name());
        if (existing && qobject_cast<TfrxPage*>(existing)) {
            MergeInto(child, existing, deleteDuplicates, serializer);
            continue;
        }
        if (existing && deleteDuplicates)
            continue;
        auto* made = qobject_cast<TfrxComponent*>(plat::CreateComponent(frxClassName(child), target));
        if (!made)
            continue;
        const std::string oldName = child->Name();
        if (existing) {
            made->MakeUniqueName();
            child->SetName({}); // the copy's object takes the new name too
            child->SetName(made->Name());
            for (TfrxFixupItem& fixup : serializer.Fixups())
                if (plat::SameText(fixup.Value, oldName))
                    fixup.Value = made->Name();
        } else {
            made->SetName(oldName);
        }
        MergeInto(child, made, deleteDuplicates, serializer);
        made->SetName(child->Name());
    }
}

// --- data ---------------------------------------------------------------------------------------

void TfrxReport::SetStyles(const TfrxStyles* styles)
{
    if (!styles) {
        styles_.Clear();
        return;
    }
    styles_.Assign(*styles);
    styles_.Apply();
}

void TfrxReport::SetDataSet(plat::TComponent* v)
{
    dataSet_ = v;
}

std::string TfrxReport::DataSetName() const
{
    return dataSet_ ? frxDataSetUserName(dataSet_.data()) : dataSetName_;
}

void TfrxReport::SetDataSetName(const std::string& v)
{
    dataSetName_ = v;
    dataSet_ = FindDataSet(v);
}

std::string TfrxReport::GetDataSetAlias(const plat::TComponent* dataSet)
{
    if (!dataSet)
        return {};
    if (dataSets_.FindDataSet(dataSet))
        return frxDataSetUserName(dataSet);
    return frxGetResources().Get("clDSNotIncl");
}

plat::TComponent* TfrxReport::GetDataset(const std::string& alias)
{
    TfrxDataSetItem* item = dataSets_.FindByUserName(alias);
    return item ? item->DataSet() : nullptr;
}

void TfrxReport::SplitDataFieldRef(const std::string& text, plat::TComponent*& dataSet, std::string& fieldName)
{
    dataSet = nullptr;
    fieldName.clear();
    const size_t at = text.find(".\"");
    if (at == std::string::npos)
        return;
    dataSet = GetDataset(text.substr(0, at));
    fieldName = text.substr(at + 2);
    if (!fieldName.empty())
        fieldName.pop_back();
}

void TfrxReport::ListDataSets(plat::TStrings& list, bool skipUserDataSets)
{
    list.Clear();
    for (int i = 0; i < dataSets_.Count(); ++i) {
        plat::TComponent* ds = dataSets_[i]->DataSet();
        if (ds && !(skipUserDataSets && qobject_cast<TfrxUserDataSet*>(ds)))
            list.AddObject(frxDataSetUserName(ds), ds);
    }
}

void TfrxReport::ListAvailableDataSets(plat::TStrings& list)
{
    list.Clear();
    if (!engineOptions_.UseProcessDataSets()) {
        for (int i = 0; i < enabledDataSets_.Count(); ++i)
            if (plat::TComponent* ds = enabledDataSets_[i]->DataSet())
                list.AddObject(frxDataSetUserName(ds), ds);
        return;
    }
    // Every data set of the process that is offered to reports and has a name.
    TfrxGlobalDataSetList& global = frxDataSetList();
    global.Lock();
    for (plat::TComponent* ds : global.Items()) {
        const auto* dataSet = qobject_cast<const TfrxDataSet*>(ds);
        const std::string name = frxDataSetUserName(ds);
        if ((!dataSet || dataSet->Enabled()) && !name.empty())
            list.AddObject(name, ds);
    }
    global.Unlock();
}

void TfrxReport::EnsureDataPage()
{
    for (TfrxComponent* c : GetAllObjects())
        if (qobject_cast<TfrxDataPage*>(c))
            return;
    if (!plat::IsClassRegistered("TfrxDataPage"))
        return;
    auto* page = qobject_cast<TfrxComponent*>(plat::CreateComponent("TfrxDataPage", this));
    if (!page)
        return;
    if (FindObject("Data"))
        page->MakeUniqueName();
    else
        page->SetName("Data");
    auto& pages = Objects();
    pages.erase(std::find(pages.begin(), pages.end(), page));
    pages.insert(pages.begin(), page);
    double left = 60;
    for (TfrxComponent* c : TfrxObjectList(GetAllObjects())) {
        if (!qobject_cast<TfrxDialogComponent*>(c))
            continue;
        c->SetParent(page);
        c->SetLeft(left);
        c->SetTop(20);
        left += 64;
    }
}

void TfrxReport::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxComponent::Notification(component, operation);
    if (operation != plat::opRemove)
        return;
    bool dataSetGone = false;
    if (TfrxDataSetItem* item = dataSets_.FindDataSet(component)) {
        for (int i = 0; i < dataSets_.Count(); ++i)
            if (dataSets_[i] == item) {
                dataSets_.Delete(i);
                break;
            }
        dataSetGone = true;
    }
    if (dataSet_ == component) {
        dataSet_ = nullptr;
        dataSetGone = true;
    }
    // An open designer lists the data sets in its data tree.
    if (dataSetGone && Designer())
        Designer()->UpdateDataTree();
}

// --- settings ---------------------------------------------------------------------------------

std::unique_ptr<plat::TCustomIniFile> TfrxReport::GetIniFile() const
{
    if (iniFile_.starts_with("\\Software\\"))
        return std::make_unique<TfrxRegistryIniFile>(iniFile_);
    return std::make_unique<plat::TIniFile>(iniFile_);
}

std::string TfrxReport::GetBaseFolder() const
{
    if (IsDesigning())
        return std::filesystem::current_path().string() + "/";
    return frxGetModuleFolder();
}

// --- preparing ------------------------------------------------------------------------------------

bool TfrxReport::PreparationGoesOn()
{
    if (terminated_ || engineOptions_.ThreadSafe())
        return !terminated_;
    if (!messagesClock_.isValid() || messagesClock_.elapsed() >= 20) {
        plat::Application().ProcessMessages();
        messagesClock_.start();
    }
    return !terminated_;
}

// --- stored lists ---------------------------------------------------------------------------------

void TfrxReport::WriteExtraProperties(TfrxPropWriter& writer)
{
    writer.WritePropName("Datasets");
    WriteCollection(dataSets_, writer, *this);
    writer.WritePropName("Variables");
    WriteCollection(variables_, writer, *this);
    writer.WritePropName("Style");
    WriteCollection(styles_, writer, *this);
}

bool TfrxReport::ReadExtraProperty(const std::string& name, TfrxPropReader& reader)
{
    if (name == "Datasets")
        ReadCollection(dataSets_, reader, *this);
    else if (name == "Variables")
        ReadCollection(variables_, reader, *this);
    else if (name == "Style")
        ReadCollection(styles_, reader, *this);
    else
        return false;
    return true;
}

// --- free routines ----------------------------------------------------------------------------

void frxHandleReportError(TfrxReport& report, const std::string& text)
{
    switch (report.EngineOptions()->NewSilentMode()) {
    case TfrxEngineOptions::simSilent:
        return;
    case TfrxEngineOptions::simReThrow:
        throw plat::Exception(text);
    default:
        frxShowErrorMessage(text);
    }
}

std::string frxEncodePassword(const std::string& password)
{
    return ShiftPassword(password, -10);
}

std::string frxDecodePassword(const std::string& stored)
{
    return ShiftPassword(stored, 10);
}

} // namespace report
