#include "auxreport/core/generation/custom_report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <thread>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/report_host.h"
#include "auxreport/core/generation/subreport_data.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/data/dataset.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

void AddOnce(std::vector<TprNotifyLink*>& links, TprNotifyLink* link)
{
    if (link && std::find(links.begin(), links.end(), link) == links.end())
        links.push_back(link);
}

void RemoveLink(std::vector<TprNotifyLink*>& links, TprNotifyLink* link)
{
    links.erase(std::remove(links.begin(), links.end(), link), links.end());
}

// Restores the report's name on every way out.
struct TNameKeeper {
    plat::TComponent* component;
    std::string name;
    explicit TNameKeeper(plat::TComponent* c) : component(c), name(c->Name()) {}
    ~TNameKeeper()
    {
        try {
            component->SetName(name);
        } catch (...) {
            // a child read from the stream took the name: the report stays nameless
        }
    }
};

} // namespace

TprCustomReport::TprCustomReport(plat::TComponent* owner)
    : plat::TComponent(owner),
      TprReportHost(*this),
      values_(std::make_unique<TprValues>(this)),
      variables_(std::make_unique<TprVariables>()),
      systemValues_(std::make_unique<TprValues>(this))
{
    parser_ = std::make_unique<TprParser>(static_cast<IprParserHost*>(this));
    for (const char* name : {"PagesCount", "Page"}) {
        TprValue* v = systemValues_->Add();
        v->SetName(name);
        v->ResetOn = TprValue::rvtReport;
        v->CalcOn = TprValue::cvtEventOnReset;
    }
    LinkPageValues(*systemValues_);
}

TprCustomReport::~TprCustomReport()
{
    delete previewForm_.data();
    delete designerForm_.data();
    // Pages, bands and objects refer to the report while they go.
    DestroyComponents();
}

void TprCustomReport::SetPrintPages(const std::string& text)
{
    TprPageList list;
    if (!prParsePageList(text, list))
        return;
    printPages_ = text;
    printPagesList_ = list;
}

// Pages and groups.

int TprCustomReport::IndexOfPage(const TprCustomPage* page) const
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TprCustomReport::AddPage(TprCustomPage* page)
{
    if (IndexOfPage(page) < 0)
        pages_.push_back(page);
}

void TprCustomReport::RemovePage(TprCustomPage* page)
{
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
}

TprCustomPage* TprCustomReport::InsertPage(int index)
{
    TprCustomPage* page = CreatePage();
    if (page)
        MovePage(page, index);
    return page;
}

void TprCustomReport::MovePage(TprCustomPage* page, int index)
{
    const int from = IndexOfPage(page);
    if (from < 0)
        return;
    pages_.erase(pages_.begin() + from);
    index = std::clamp(index, 0, GetPagesCount());
    pages_.insert(pages_.begin() + index, page);
}

std::vector<TprGroup*> TprCustomReport::Groups() const
{
    std::vector<TprGroup*> groups;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* g = qobject_cast<TprGroup*>(Components(i)))
            groups.push_back(g);
    return groups;
}

void TprCustomReport::ClearTemplate()
{
    while (!pages_.empty())
        delete pages_.back();
    for (TprGroup* g : Groups())
        delete g;
    NotifyTemplateChanged(nullptr, false);
}

// Template stream.

std::vector<std::string> TprCustomReport::SystemInfoLines()
{
    std::vector<std::string> lines;
    struct utsname name {};
    if (uname(&name) == 0) {
        lines.push_back(std::string("OS: ") + name.sysname + " " + name.release + " " + name.machine);
        lines.push_back("");
    }
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const uint64_t mask = processors >= 64 ? ~0ull : (1ull << processors) - 1;
    lines.push_back(plat::Format("PageSize: %d", {static_cast<int>(sysconf(_SC_PAGESIZE))}));
    lines.push_back(plat::Format("ActiveProcessorMask: $%4.4x", {static_cast<long long>(mask)}));
    lines.push_back(plat::Format("NumberOfProcessors: %d", {static_cast<int>(processors)}));
    lines.push_back("ProcessorType: 0");
    lines.push_back("");
    lines.push_back(std::string("Compiler version: g++ ") + __VERSION__);
    lines.push_back("ZOvadad version: 1.0.0.0");
    return lines;
}

void TprCustomReport::DefineProperties(TprPropertyDefiner& definer)
{
    definer.DefineProperty(
        "SystemInfo", [](TprComponentReader& r) { r.ReadStrings(); },
        [](TprComponentWriter& w) { w.WriteStrings(SystemInfoLines()); }, true);
}

void TprCustomReport::GetChildren(const std::function<void(plat::TComponent*)>& proc)
{
    for (TprCustomPage* page : std::vector<TprCustomPage*>(pages_))
        proc(page);
    for (TprGroup* group : Groups())
        proc(group);
}

void TprCustomReport::SaveTemplateToStream(plat::TStream& stream, bool binary)
{
    {
        TNameKeeper keeper(this);
        SetName("");
        if (binary) {
            TprComponentWriter(stream).WriteRootComponent(this);
        } else {
            plat::TMemoryStream buffer;
            TprComponentWriter(buffer).WriteRootComponent(this);
            buffer.SetPosition(0);
            prObjectBinaryToText(buffer, stream);
        }
    }
    templateModified_ = false;
}

void TprCustomReport::ReadTemplate(plat::TStream& stream, bool binary)
{
    if (binary) {
        TprComponentReader(stream).ReadRootComponent(this);
    } else {
        plat::TMemoryStream buffer;
        prObjectTextToBinary(stream, buffer);
        buffer.SetPosition(0);
        TprComponentReader(buffer).ReadRootComponent(this);
    }
}

void TprCustomReport::LoadTemplateFromStream(plat::TStream& stream, bool binary)
{
    // Read aside into a report of the same class: a damaged template or an unknown class
    // raises there and this template stays as it was.
    const std::string bytes = stream.ReadToEnd();
    {
        std::unique_ptr<plat::TComponent> made(plat::CreateComponent(plat::RegisteredClassName(this), nullptr));
        auto* aside = qobject_cast<TprCustomReport*>(made.get());
        if (!aside)
            throw plat::EInvalidCast("Invalid class typecast");
        plat::TStringStream check(bytes);
        aside->BeforeLoad();
        aside->ReadTemplate(check, binary);
        aside->AfterLoad(); // names that must resolve raise here too
    }
    TNameKeeper keeper(this);
    ClearTemplate();
    plat::TStringStream source(bytes);
    BeforeLoad();
    ReadTemplate(source, binary);
    AfterLoad();
    prepared_ = false;
    NotifyTemplateChanged(nullptr, false);
}

void TprCustomReport::AfterLoad()
{
    for (TprCustomPage* page : pages_)
        for (TprBand* band : page->Bands())
            for (TprObj* obj : band->Objects())
                obj->ResolveLinks();
    for (TprCustomPage* page : pages_)
        for (TprBand* band : page->Bands())
            band->ResolveLinks();
}

void TprCustomReport::SaveTemplateToFile(const std::string& fileName, bool binary)
{
    plat::TStringStream buffer("");
    SaveTemplateToStream(buffer, binary);
    plat::SaveFileAtomically(fileName, buffer.DataString());
}

void TprCustomReport::LoadTemplateFromFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw plat::EFOpenError("Cannot open file \"" + fileName + "\". " + file.errorString().toStdString());
    const QByteArray data = file.readAll();
    plat::TStringStream stream(data.toStdString());
    LoadTemplateFromStream(stream, prIsBinaryComponentStream(stream));
}

// Data sets and record numbers.

TprCustomReport::TprComponentList TprCustomReport::GetAvailableComponents()
{
    TprComponentList list;
    list.emplace_back(prLoadStr(-198), this);
    if (OnGetAvailableComponents) {
        OnGetAvailableComponents(this, list);
        return list;
    }
    auto known = [&list](plat::TComponent* c) {
        for (const auto& e : list)
            if (e.second == c)
                return true;
        return false;
    };
    auto scan = [&](plat::TComponent* container) {
        if (!container)
            return;
        for (int i = 0; i < container->ComponentCount(); ++i) {
            plat::TComponent* c = container->Components(i);
            const bool wanted = qobject_cast<plat::TDataSet*>(c) || qobject_cast<TprDataset*>(c) ||
                                qobject_cast<TprGroup*>(c) || qobject_cast<TprCustomReport*>(c);
            if (wanted && !known(c))
                list.emplace_back(c->Name(), c);
        }
    };
    scan(this);
    scan(Owner());
    return list;
}

TprCustomReport::TprComponentList TprCustomReport::GetAvailableDatasets()
{
    TprComponentList list;
    if (OnGetAvailableDatasets) {
        OnGetAvailableDatasets(this, list);
        return list;
    }
    for (const auto& entry : GetAvailableComponents())
        if (qobject_cast<plat::TDataSet*>(entry.second) || qobject_cast<TprDataset*>(entry.second))
            list.push_back(entry);
    return list;
}

plat::TComponent* TprCustomReport::GetDataSetByName(const std::string& name)
{
    for (const auto& [entryName, component] : GetAvailableDatasets())
        if (plat::AnsiSameText(entryName, name))
            return component;
    return nullptr;
}

TprCustomReport::TprComponentList TprCustomReport::GetAvailableReports()
{
    TprComponentList list;
    for (const auto& entry : GetAvailableComponents())
        if (entry.second != this && qobject_cast<TprCustomReport*>(entry.second))
            list.push_back(entry);
    return list;
}

TprCustomReport* TprCustomReport::GetReportByName(const std::string& name)
{
    for (const auto& [entryName, component] : GetAvailableReports())
        if (plat::AnsiSameText(entryName, name))
            return qobject_cast<TprCustomReport*>(component);
    return nullptr;
}

void TprCustomReport::InitRecNo(const TprDatasetLink* link)
{
    for (auto& e : recNos_)
        if (e.first == link) {
            e.second = 1;
            return;
        }
    recNos_.emplace_back(link, 1);
}

void TprCustomReport::IncRecNo(const TprDatasetLink* link)
{
    if (link->GetEof())
        return;
    for (auto& e : recNos_)
        if (e.first == link)
            ++e.second;
}

int TprCustomReport::GetRecNo(const TprDatasetLink* link) const
{
    for (const auto& e : recNos_)
        if (e.first == link)
            return e.second;
    return -1;
}

int TprCustomReport::GetRecNoOfDataset(const plat::TComponent* dataset) const
{
    for (const auto& e : recNos_)
        if (e.first->Dataset() == dataset)
            return e.second;
    return -1;
}

// Formulas.

bool TprCustomReport::CalcBooleanFormula(const std::string& formula)
{
    if (formula.empty())
        return true;
    std::string text = formula;
    TprVarValue value;
    if (!parser_->CalcExpression(text, value))
        throw plat::Exception(prLoadStrFmt(-172, {formula}));
    return prVarValueToBoolean(value);
}

bool TprCustomReport::CalcVisibleFormula(std::string& formula, bool& noResult)
{
    noResult = false;
    if (formula.empty())
        return true;
    TprVarValue value;
    if (!parser_->CalcExpression(formula, value)) {
        noResult = true;
        return true;
    }
    return prVarValueToBoolean(value);
}

plat::Variant TprCustomReport::CalcFormulaToVariant(const std::string& formula)
{
    std::string text = formula;
    TprVarValue value;
    if (!parser_->CalcExpression(text, value))
        throw plat::Exception(prLoadStr(-142));
    return prVarValueToVariant(value);
}

// Container.

bool TprCustomReport::FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd)
{
    return parser_->FormatTemplateLines(source, dest, deleteEmptyLines, deleteEmptyLinesAtEnd);
}

bool TprCustomReport::FormatTemplate(const std::string& text, std::string& result)
{
    return parser_->FormatTemplateText(text, result);
}

void TprCustomReport::AddPreviewUserData(std::unique_ptr<TprPreviewUserData> data)
{
    if (data)
        previewUserData_.push_back(std::move(data));
}

// Links.

void TprCustomReport::AddTemplateLink(TprNotifyLink* link)
{
    AddOnce(templateLinks_, link);
}

void TprCustomReport::RemoveTemplateLink(TprNotifyLink* link)
{
    RemoveLink(templateLinks_, link);
}

void TprCustomReport::AddPreviewLink(TprNotifyLink* link)
{
    AddOnce(previewLinks_, link);
}

void TprCustomReport::RemovePreviewLink(TprNotifyLink* link)
{
    RemoveLink(previewLinks_, link);
}

void TprCustomReport::NotifyTemplateChanged(TprNotifyLink* sender, bool modified)
{
    SetTemplateModified(modified);
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(templateLinks_))
        if (link != sender)
            link->Notify(nullptr);
}

void TprCustomReport::NotifyPreparedReportChanged(TprNotifyLink* sender)
{
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(previewLinks_))
        if (link != sender)
            link->Notify(nullptr);
}

} // namespace auxreport
