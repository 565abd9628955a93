// The prepared-report file (.zp3): the store's document written as it stands, with the report's
// outline settings, the source pages, the dictionary and the picture cache filled in first.
// Loading reads the file into a store of its own and checks it before it replaces the pages
// shown, so a damaged file leaves them as they were.
#include <filesystem>

#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/xml/xml_escape.h"
#include "report/core/xml/xml_reader.h"

namespace report {

namespace {

const char* const kInvalidFormat = "Invalid file format";

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

bool IsPageName(const std::string& name, const char* kind)
{
    return plat::SameText(name, kind);
}

TfrxXMLItem* Find(TfrxXMLItem* root, const char* name)
{
    const int index = root->Find(name);
    return index < 0 ? nullptr : root->GetItem(index);
}

} // namespace

void TfrxPreviewPages::WriteSections()
{
    TfrxReport* report = Report();
    TfrxXMLItem* reportSection = Section("report");
    reportSection->Clear();
    if (report) {
        TfrxXMLItem* element = reportSection->Add();
        element->SetName(frxClassName(report));
        element->SetText("DotMatrixReport=\"" + Flag(report->DotMatrixReport()) +
                         "\" PreviewOptions.OutlineVisible=\"" + Flag(report->PreviewOptions()->OutlineVisible()) +
                         "\" PreviewOptions.OutlineWidth=\"" +
                         std::to_string(report->PreviewOptions()->OutlineWidth()) + "\" ReportOptions.Name=\"" +
                         frxEscapeXMLText(report->ReportOptions()->Name()) + "\"");
    }

    TfrxXMLItem* sources = Section("sourcepages");
    sources->Clear();
    for (auto& page : store_->SourcePages)
        frxWritePageElement(*page, *sources->Add());

    TfrxXMLItem* dictionary = Section("dictionary");
    dictionary->Clear();
    store_->Dictionary.ForEach([dictionary](const std::string& shortName, const std::string& sourceName) {
        TfrxXMLItem* entry = dictionary->Add();
        entry->SetName(shortName);
        entry->SetText("name=\"" + sourceName + "\"");
    });

    store_->Pictures.SaveToXML(*Section("picturecache"));
}

void TfrxPreviewPages::SaveToStream(plat::TStream& stream)
{
    WriteSections();
    store_->Document.SaveToStream(stream);
}

void TfrxPreviewPages::SaveToFile(const std::string& fileName)
{
    plat::TStringStream data;
    SaveToStream(data);
    plat::SaveFileAtomically(fileName, data.DataString());
}

void TfrxPreviewPages::ReadSections(TStore& store)
{
    TfrxXMLItem* root = store.Document.Root();
    if (!plat::SameText(root->Name(), "preparedreport"))
        throw TfrxInvalidXMLException(kInvalidFormat);

    if (TfrxXMLItem* sources = Find(root, "sourcepages")) {
        for (int i = 0; i < sources->GetCount(); ++i) {
            TfrxXMLItem* element = sources->GetItem(i);
            const char* kind = IsPageName(element->Name(), "TfrxDMPPage") ? "TfrxDMPPage" : "TfrxReportPage";
            std::unique_ptr<TfrxReportPage> page(qobject_cast<TfrxReportPage*>(plat::CreateComponent(kind, nullptr)));
            if (!page)
                throw TfrxInvalidXMLException(kInvalidFormat);
            TfrxXMLSerializer serializer;
            serializer.SetOldFormat(store.Document.AnsiStrings());
            serializer.SetOwner(page.get());
            serializer.ReadComponentTree(page.get(), element);
            for (TfrxComponent* object : page->GetAllObjects())
                store.BaseDescriptions[object] = BaseDescriptionOf(object);
            store.SourcePages.push_back(std::move(page));
        }
        sources->Clear();
    }

    if (TfrxXMLItem* dictionary = Find(root, "dictionary"))
        for (int i = 0; i < dictionary->GetCount(); ++i) {
            const TfrxXMLItem& entry = *dictionary->GetItem(i);
            const std::string source = entry.GetProp("name");
            const size_t dot = source.find('.');
            int page = -1;
            if (dot != std::string::npos && dot > 4 && plat::SameText(source.substr(0, 4), "Page"))
                page = plat::StrToIntDef(source.substr(4, dot - 4), -1);
            if (page < 0 || page >= static_cast<int>(store.SourcePages.size()))
                throw TfrxInvalidXMLException(kInvalidFormat);
            const std::string objectName = source.substr(dot + 1, 255);
            store.Dictionary.Add(entry.Name(), source, store.SourcePages[static_cast<size_t>(page)]->FindObject(objectName));
        }

    if (TfrxReport* report = Report()) {
        store.Pictures.SetUseFileCache(report->PreviewOptions()->PictureCacheInFile());
        store.Pictures.SetTempDir(report->EngineOptions()->TempDir());
        store.Document.SetTempDir(report->EngineOptions()->TempDir());
    }
    if (TfrxXMLItem* pictures = Find(root, "picturecache"))
        store.Pictures.LoadFromXML(*pictures);
}

void TfrxPreviewPages::CheckPages(TStore& store) const
{
    // Every page must name a source page that is there, and every object a short name of the
    // dictionary or a class, so that no page fails later when it is shown.
    const std::function<void(const TfrxXMLItem&)> checkObjects = [&](const TfrxXMLItem& element) {
        for (int i = 0; i < element.GetCount(); ++i) {
            const TfrxXMLItem& object = *element.GetItem(i);
            if (store.Dictionary.GetSourceName(object.Name()).empty() && !plat::IsClassRegistered(object.Name()))
                throw TfrxInvalidXMLException(kInvalidFormat);
            checkObjects(object);
        }
    };
    TfrxXMLItem* pages = Find(store.Document.Root(), "previewpages");
    for (int i = 0; pages && i < pages->GetCount(); ++i) {
        const TfrxXMLItem& page = *pages->GetItem(i);
        const std::string& name = page.Name();
        if (IsPageName(name, "TfrxReportPage") || IsPageName(name, "TfrxDMPPage"))
            continue;
        const int source = name.size() > 4 && plat::SameText(name.substr(0, 4), "page")
                               ? plat::StrToIntDef(name.substr(4), -1)
                               : -1;
        if (source < 0 || source >= static_cast<int>(store.SourcePages.size()))
            throw TfrxInvalidXMLException(kInvalidFormat);
        checkObjects(page);
    }
}

void TfrxPreviewPages::LoadFromStream(plat::TStream& stream, bool allowPartialLoading)
{
    auto store = std::make_unique<TStore>();
    if (allowPartialLoading) {
        // The document reads swapped-out pages from its own copy of the stream later on.
        const int64_t start = stream.Position();
        stream.SetPosition(0);
        auto copy = std::make_unique<plat::TStringStream>(stream.ReadToEnd());
        copy->SetPosition(start);
        store->Document.LoadFromStream(std::move(copy), true);
    } else {
        store->Document.LoadFromStream(stream);
    }
    try {
        ReadSections(*store);
        CheckPages(*store);
    } catch (const plat::EConvertError&) {
        throw TfrxInvalidXMLException(kInvalidFormat);
    }

    Clear();
    UseStore(std::move(store));
    PagesElement();
    TfrxXMLItem* reportSection = Find(store_->Document.Root(), "report");
    if (TfrxReport* report = Report(); report && reportSection && reportSection->GetCount() > 0) {
        TfrxXMLSerializer serializer;
        serializer.SetOwner(report);
        serializer.XMLToProperties(reportSection->GetItem(0)->Text(), report);
    }
}

bool TfrxPreviewPages::LoadFromFile(const std::string& fileName, bool failIfMissing)
{
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(fileName, error);
    if (!exists && !failIfMissing)
        return false;
    plat::TFileStream stream(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStream(stream, false);
    return exists;
}

} // namespace report
