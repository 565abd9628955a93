// The prepared report's store and its building operations, in the order the engine calls them,
// and the built pages with their cache.
#include "report/core/prepared/preview_pages.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/prepared/view_picture.h"
#include "report/core/util/numbers.h"
#include "report/core/xml/short_bytes.h"
#include "report/core/xml/xml_escape.h"

namespace report {

namespace {

// What a printed object's record costs beside its text, for the swap-out estimate (kept as it
// was when records were larger, so that long reports swap out at the same pages).
constexpr int64_t kRecordCost = 56;

bool IsWholePage(const TfrxXMLItem& element)
{
    return plat::SameText(element.Name(), "TfrxReportPage") || plat::SameText(element.Name(), "TfrxDMPPage");
}

// An attribute of an attribute text as a number; the fallback when the text does not have it.
double NumberAttribute(std::string_view text, std::string_view name, double fallback)
{
    const std::string value = frxGetAttribute(text, name);
    return value.empty() ? fallback : frxParseFloat(value);
}

double NumberProp(const TfrxXMLItem& element, std::string_view name, double fallback)
{
    return NumberAttribute(element.Text(), name, fallback);
}

int IntProp(const TfrxXMLItem& element, std::string_view name)
{
    return plat::StrToIntDef(element.GetProp(name), 0);
}

} // namespace

void frxWritePageElement(TfrxReportPage& page, TfrxXMLItem& element)
{
    TfrxXMLSerializer serializer;
    serializer.SetOwner(&page);
    serializer.WriteComponentTree(&page, true, &element);
    // The serializer leaves the root's name out; a page keeps its own.
    const std::string& rest = element.Text();
    element.SetText("Name=\"" + frxEscapeXMLText(page.Name()) + "\"" + (rest.empty() || rest[0] == ' ' ? "" : " ") + rest);
}

namespace {

bool InPreparedPages(const QMetaObject* meta)
{
    return !meta->inherits(&TfrxDialogComponent::staticMetaObject) &&
           !meta->inherits(&TfrxDialogControl::staticMetaObject) && !meta->inherits(&TfrxSubreport::staticMetaObject);
}

bool StoredWhole(const QMetaObject* meta)
{
    return meta->inherits(&TfrxView::staticMetaObject) && !meta->inherits(&TfrxCustomMemoView::staticMetaObject) &&
           !meta->inherits(&TfrxCustomLineView::staticMetaObject) &&
           !meta->inherits(&TfrxShapeView::staticMetaObject) && !meta->inherits(&TfrxPictureView::staticMetaObject);
}

// Whether the class's differences are the base ones of a band: every band class but the group
// header, which adds its own.
bool DiffersAsBand(const QMetaObject* meta)
{
    static const QMetaObject* const bands[] = {
        &TfrxBand::staticMetaObject,          &TfrxChild::staticMetaObject,        &TfrxReportTitle::staticMetaObject,
        &TfrxReportSummary::staticMetaObject, &TfrxPageHeader::staticMetaObject,   &TfrxPageFooter::staticMetaObject,
        &TfrxHeader::staticMetaObject,        &TfrxFooter::staticMetaObject,       &TfrxDataBand::staticMetaObject,
        &TfrxMasterData::staticMetaObject,    &TfrxDetailData::staticMetaObject,   &TfrxSubdetailData::staticMetaObject,
        &TfrxDataBand4::staticMetaObject,     &TfrxDataBand5::staticMetaObject,    &TfrxDataBand6::staticMetaObject,
        &TfrxGroupFooter::staticMetaObject,   &TfrxColumnHeader::staticMetaObject, &TfrxColumnFooter::staticMetaObject,
        &TfrxOverlay::staticMetaObject,       &TfrxNullBand::staticMetaObject};
    return std::find(std::begin(bands), std::end(bands), meta) != std::end(bands);
}

} // namespace

bool frxIsInPreparedPages(const TfrxComponent* object)
{
    return InPreparedPages(object->metaObject());
}

bool frxIsStoredWhole(const TfrxComponent* object)
{
    return StoredWhole(object->metaObject());
}

// The class tests walk the meta objects once per class.
TfrxPreviewPages::TWrittenClass TfrxPreviewPages::WrittenClassOf(const QMetaObject* meta)
{
    for (const auto& [known, written] : writtenClasses_)
        if (known == meta)
            return written;
    const TWrittenClass written{InPreparedPages(meta),
                                StoredWhole(meta),
                                meta->inherits(&TfrxPictureView::staticMetaObject),
                                TfrxCustomMemoView::DiffersAsTextObject(meta),
                                meta->inherits(&TfrxBand::staticMetaObject),
                                DiffersAsBand(meta)};
    return writtenClasses_.emplace_back(meta, written).second;
}

void TfrxPreviewPages::Know(TWrittenObject& known, const TfrxComponent* object)
{
    const TfrxComponent* link = object->SourceLink();
    const QMetaObject* meta = object->metaObject();
    if (known.Object != object || known.Meta != meta || known.Link != link)
        known = {object, meta, link, false, false, WrittenClassOf(meta)};
}

std::unique_ptr<TfrxCustomPreviewPages> frxCreatePreviewPages(TfrxReport* report)
{
    return std::make_unique<TfrxPreviewPages>(report);
}

TfrxPreviewPages::TStore::TStore()
{
    Document.Root()->SetName("preparedreport");
}

TfrxPreviewPages::TStore::~TStore() = default;

TfrxObjectDescription* TfrxPreviewPages::TStore::DescriptionOf(const TfrxComponent* source)
{
    const auto address = reinterpret_cast<uintptr_t>(source);
    auto& slot = recent_[(address >> 4 ^ address >> 10) % kRecent];
    if (slot.first == source && source)
        return slot.second;
    const auto found = BaseDescriptions.find(source);
    if (found == BaseDescriptions.end())
        return nullptr;
    slot = {source, &found->second};
    return &found->second;
}

TfrxPreviewPages::TfrxPreviewPages(TfrxReport* report)
    : TfrxCustomPreviewPages(report), store_(std::make_unique<TStore>()), spare_(std::make_shared<TSpareObjects>())
{
    auto outline = std::make_unique<TfrxOutline>(store_->Document.Root(), [this] { return CurPage(); }, this);
    outline_ = outline.get();
    SetOutline(std::move(outline));
}

TfrxPreviewPages::~TfrxPreviewPages()
{
    ClearPageCache();
}

// --- sections and state ----------------------------------------------------------------------

TfrxXMLItem* TfrxPreviewPages::Section(const char* name)
{
    return store_->Document.Root()->FindItem(name);
}

TfrxXMLItem* TfrxPreviewPages::FindSection(const char* name) const
{
    TfrxXMLItem* root = store_->Document.Root();
    const int index = root->Find(name);
    return index < 0 ? nullptr : root->GetItem(index);
}

TfrxXMLItem* TfrxPreviewPages::PagesElement()
{
    if (!pagesElement_)
        pagesElement_ = Section("previewpages");
    return pagesElement_;
}

bool TfrxPreviewPages::Running() const
{
    return Engine() && Engine()->Running();
}

bool TfrxPreviewPages::FinalPass() const
{
    return !Engine() || Engine()->FinalPass();
}

bool TfrxPreviewPages::InFinalOfDoublePass() const
{
    return Engine() && Engine()->FinalPass() && Engine()->DoublePass();
}

TfrxReportPage* TfrxPreviewPages::SourcePage(int index) const
{
    if (index < 0 || index >= SourcePageCount())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return store_->SourcePages[static_cast<size_t>(index)].get();
}

TfrxComponent* TfrxPreviewPages::FindSourceObject(const std::string& shortName) const
{
    return qobject_cast<TfrxComponent*>(store_->Dictionary.GetObject(shortName));
}

TfrxXMLItem* TfrxPreviewPages::CurrentPageElement()
{
    TfrxXMLItem* pages = PagesElement();
    if (CurPage() < 0 || CurPage() >= pages->GetCount())
        return nullptr;
    TfrxXMLItem* page = pages->GetItem(CurPage());
    store_->Document.LoadItem(page);
    return page;
}

int TfrxPreviewPages::GetCount()
{
    return PagesElement()->GetCount();
}

void TfrxPreviewPages::UseStore(std::unique_ptr<TStore> store)
{
    ClearPageCache();
    store_ = std::move(store);
    writtenObjects_.fill({});
    outline_->SetDocumentRoot(store_->Document.Root());
    pagesElement_ = nullptr;
    missingReported_ = false;
}

void TfrxPreviewPages::Clear()
{
    UseStore(std::make_unique<TStore>());
    SetCurPage(-1);
    accountedSize_ = 0;
    lastY_ = 0;
}

void TfrxPreviewPages::Initialize()
{
    TfrxReport* report = Report();
    if (!report)
        return;
    store_->Pictures.SetUseFileCache(report->PreviewOptions()->PictureCacheInFile());
    store_->Pictures.SetTempDir(report->EngineOptions()->TempDir());
    store_->Document.SetTempDir(report->EngineOptions()->TempDir());
    report->BeginProgress(0);
}

// --- source pages ----------------------------------------------------------------------------------

std::unique_ptr<TfrxComponent> TfrxPreviewPages::CopyObject(TfrxComponent* source, TfrxComponent* owner)
{
    std::unique_ptr<TfrxComponent> copy(plat::CreateComponentAs<TfrxComponent>(frxClassName(source), owner));
    // Copies of picture objects carry no picture: printed pictures go to the picture cache.
    auto* picture = qobject_cast<TfrxPictureView*>(source);
    const bool pictureStored = picture && picture->IsPictureStored;
    if (picture)
        picture->IsPictureStored = false;
    try {
        copy->Assign(source);
    } catch (...) {
        if (picture)
            picture->IsPictureStored = pictureStored;
        throw;
    }
    if (picture)
        picture->IsPictureStored = pictureStored;
    return copy;
}

TfrxObjectDescription TfrxPreviewPages::BaseDescriptionOf(TfrxComponent* copy)
{
    if (frxIsStoredWhole(copy))
        return TfrxObjectDescription(frxClassName(copy));
    TfrxXMLSerializer serializer;
    serializer.SetOwner(copy->GetPage());
    return TfrxObjectDescription(serializer.WriteComponentToString(copy));
}

void TfrxPreviewPages::EnterSourceObject(TfrxComponent* copy, TfrxComponent* original, const std::string& prefix)
{
    const std::string sourceName = "Page" + std::to_string(SourcePageCount() - 1) + "." + copy->Name();
    const std::string shortName = store_->Dictionary.AddUnique(prefix, sourceName, copy);
    original->SetDictName(shortName);
    copy->SetDictName(shortName);
    store_->BaseDescriptions[copy] = BaseDescriptionOf(copy);
}

void TfrxPreviewPages::CopyChildren(TfrxComponent* source, TfrxComponent* copy)
{
    TfrxReport* report = Report();
    for (TfrxComponent* child : TfrxObjectList(source->Objects())) {
        if (report && !report->PreparationGoesOn())
            return; // a stopped run uses no more of the copy
        if (!frxIsInPreparedPages(child))
            continue;
        TfrxComponent* childCopy = CopyObject(child, copy).release(); // owned by its parent copy
        childCopy->SetName(child->Name());
        child->SetSourceLink(childCopy);
        childCopy->SetSourceLink(child);
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(childCopy)) {
            memo->SetDataSet(nullptr);
            memo->SetDataField({});
        }
        const bool band = qobject_cast<TfrxBand*>(childCopy) != nullptr;
        EnterSourceObject(childCopy, child, band ? "b" : plat::LowerCase(childCopy->BaseName().substr(0, 1)));
        CopyChildren(child, childCopy);
    }
}

void TfrxPreviewPages::AddSourcePage(TfrxReportPage* page)
{
    assert(page);
    std::unique_ptr<TfrxComponent> made = CopyObject(page, nullptr);
    std::unique_ptr<TfrxReportPage> copy(qobject_cast<TfrxReportPage*>(made.release()));
    assert(copy);
    copy->SetName(page->Name());
    copy->SetSourceLink(page);
    TfrxReportPage* added = copy.get();
    store_->SourcePages.push_back(std::move(copy));
    CopyChildren(page, added);
}

void TfrxPreviewPages::AddToSourcePage(TfrxComponent* object)
{
    assert(object);
    if (store_->SourcePages.empty())
        throw plat::Exception("There is no source page to add " + object->Name() + " to");
    TfrxComponent* copy = CopyObject(object, store_->SourcePages.back().get()).release();
    copy->MakeUniqueName();
    object->SetSourceLink(copy);
    EnterSourceObject(copy, object, plat::LowerCase(copy->BaseName().substr(0, 1)));
}

void TfrxPreviewPages::UpdatePageDimensions(TfrxReportPage* page, double width, double height)
{
    for (auto& source : store_->SourcePages)
        if (source->SourceLink() == page) {
            source->SetPaperSize(256);
            source->SetPaperWidth(width / kFrxMMToPixels);
            source->SetPaperHeight(height / kFrxMMToPixels);
        }
    ClearPageCache();
}

// --- pages and objects ------------------------------------------------------------------------------

int TfrxPreviewPages::SourceIndexOf(const TfrxXMLItem* pageElement) const
{
    const std::string& name = pageElement->Name();
    return plat::StrToInt(name.size() > 4 ? name.substr(4, 5) : std::string());
}

void TfrxPreviewPages::AddPage(TfrxReportPage* page)
{
    TfrxXMLItem* pages = PagesElement();
    TfrxReport* report = Report();
    if (report && report->EngineOptions()->UseFileCache() &&
        accountedSize_ > static_cast<int64_t>(report->EngineOptions()->MaxMemSize()) * 1048576) {
        // The finished pages go to the swap file, newest first, until one already went; the
        // page still being built stays.
        for (int i = pages->GetCount() - 2; i >= 0; --i) {
            TfrxXMLItem* element = pages->GetItem(i);
            if (!element->Loaded())
                break;
            store_->Document.UnloadItem(element);
        }
        accountedSize_ = 0;
    }

    SetCurPage(CurPage() + 1);
    if (CurPage() < pages->GetCount() && AddPageAction() == 0)
        return;

    int source = -1;
    for (int i = SourcePageCount() - 1; i >= 0 && source < 0; --i)
        if (SourcePage(i)->SourceLink() == page)
            source = i;
    if (source < 0)
        throw plat::Exception("The page " + (page ? page->Name() : std::string()) + " has no source page");
    TfrxXMLItem* element = pages->Add();
    element->SetName("page" + std::to_string(source));
    // Pages of a list are much alike: room for as many objects as the page before held.
    if (pages->GetCount() > 1)
        if (const auto* previous = pages->GetItem(pages->GetCount() - 2)->Records())
            element->ReserveRecords(static_cast<int>(previous->size()));
    // The first two pages never leave memory.
    if (pages->GetCount() > 2)
        element->SetUnloadable(true);

    if (report)
        report->StepProgress(0, CurPage() + 1);
    SetAddPageAction(0);
    SetCurPage(pages->GetCount() - 1);
    IncLogicalPageNumber();
}

// Both asked once per object written, from WriteObject only: made part of it.
[[gnu::always_inline]] inline TfrxComponent* TfrxPreviewPages::SourceOf(TfrxComponent* object,
                                                                        TWrittenObject& known) const
{
    // The object's link, when it is one of this store's source objects under the object's
    // short name (the store's own copies are the keys of its descriptions). The store keeps
    // its descriptions while it lives: a link found among them stays there.
    TfrxComponent* link = object->SourceLink();
    if (!link || object->DictName().empty())
        return nullptr;
    if (!known.LinkInStore) {
        known.LinkInStore = store_->DescriptionOf(link) != nullptr;
        if (!known.LinkInStore)
            return nullptr;
        known.LinkOfItsClass = link->metaObject() == known.Meta;
    }
    return frxEqualShort(link->DictName(), object->DictName()) ? link : nullptr;
}

[[gnu::always_inline]] inline void TfrxPreviewPages::AppendDifferences(std::string& out, TfrxComponent* object,
                                                                        TfrxComponent* source,
                                                                        const TWrittenObject& known, bool finalPass)
{
    const TWrittenClass& written = known.Class;
    if (written.Picture)
        static_cast<TfrxPictureView*>(object)->OnStorePicture = [this](TfrxPictureView& view) {
            AddPicture(&view);
            return view.ImageIndex();
        };
    if (!finalPass || written.BaseDifferences)
        object->AppendBaseDiffAttributes(out, source, written.Band);
    else if (written.Whole)
        out += object->AllAttributes(source);
    else if (written.TextObject && known.LinkOfItsClass)
        static_cast<TfrxCustomMemoView*>(object)->AppendDiffAttributes(out, *static_cast<TfrxCustomMemoView*>(source));
    else if (written.TextObject)
        static_cast<TfrxCustomMemoView*>(object)->AppendDiffAttributes(out, source);
    else
        out += object->DiffAttributes(source);
}

void TfrxPreviewPages::WriteObject(TfrxXMLItem* page, int level, TfrxComponent* object, bool classNames,
                                   bool finalPass)
{
    if (!object->Visible())
        return;
    TWrittenObject& known = WrittenObjectOf(object);
    if (!known.Class.InPages)
        return;
    TfrxComponent* source = classNames ? nullptr : SourceOf(object, known);
    // The attribute text is made in a buffer kept from one object to the next and copied into
    // the page's record storage.
    std::string& text = recordText_;
    text.clear();
    if (source)
        AppendDifferences(text, object, source, known, finalPass);
    else
        text = object->AllAttributes(nullptr);
    // Attribute texts start with a blank, which the element's text leaves out.
    size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    const std::string_view attributes = std::string_view(text).substr(first);
    const std::string className = source ? std::string() : frxClassName(object);
    const std::string_view name = source ? std::string_view(object->DictName()) : std::string_view(className);
    accountedSize_ += static_cast<int64_t>(name.size() + attributes.size()) + kRecordCost;
    page->AddRecord(level, name, attributes);
    if (object->Objects().empty())
        return;
    // A copy (kept per level for its storage): writing a child may run code that changes the
    // object's list.
    const auto at = static_cast<size_t>(level);
    if (childLists_.size() <= at)
        childLists_.resize(at + 1);
    childLists_[at].assign(object->Objects().begin(), object->Objects().end());
    TfrxReport* report = Report();
    for (size_t i = 0; i < childLists_[at].size(); ++i) {
        if (report && !report->PreparationGoesOn())
            return; // a stopped run writes no more
        WriteObject(page, level + 1, childLists_[at][i], classNames, finalPass);
    }
}

void TfrxPreviewPages::AddObject(TfrxComponent* object)
{
    TfrxXMLItem* page = CurrentPageElement();
    if (!page || !object)
        return;
    WriteObject(page, 0, object, IsWholePage(*page), FinalPass());
}

void TfrxPreviewPages::AddPicture(TfrxPictureView* picture)
{
    if (!picture)
        return;
    TfrxViewPicture cached(*picture);
    store_->Pictures.StorePicture(cached);
}

void TfrxPreviewPages::Finish()
{
    lastY_ = 0;
    ClearPageCache();
    for (auto& source : store_->SourcePages)
        source->SetSourceLink(nullptr);
    if (TfrxReport* report = Report())
        report->EndProgress(0);
}

// --- passes -----------------------------------------------------------------------------------------

void TfrxPreviewPages::MarkPassStart()
{
    firstPageMark_ = GetCount() - 1;
    if (firstPageMark_ >= 0) {
        TfrxXMLItem* page = PagesElement()->GetItem(firstPageMark_);
        store_->Document.LoadItem(page);
        objectMark_ = page->GetCount();
        const TfrxXMLItem* outline = FindSection("outline");
        outlineMark_ = outline ? outline->GetCount() : 0;
    }
    ResetLogicalPageNumber();
}

void TfrxPreviewPages::DiscardFirstPass()
{
    ClearPageCache();
    if (firstPageMark_ == -1) {
        TfrxXMLItem* root = store_->Document.Root();
        for (int i = 0; i < root->GetCount(); ++i) {
            TfrxXMLItem* section = root->GetItem(i);
            if (!plat::SameText(section->Name(), "anchors") && !plat::SameText(section->Name(), "logicalpagenumbers"))
                section->Clear();
        }
    } else {
        TfrxXMLItem* pages = PagesElement();
        TfrxXMLItem* page = pages->GetItem(firstPageMark_);
        store_->Document.LoadItem(page);
        while (page->GetCount() > objectMark_)
            page->GetItem(page->GetCount() - 1)->Detach();
        while (pages->GetCount() > firstPageMark_ + 1)
            pages->GetItem(pages->GetCount() - 1)->Detach();
        if (TfrxXMLItem* outline = FindSection("outline"))
            while (outline->GetCount() > outlineMark_)
                outline->GetItem(outline->GetCount() - 1)->Detach();
    }
    // The cursor may have stood in what was freed.
    outline_->ResetCursor();
    ResetLogicalPageNumber();
    SetCurPage(firstPageMark_);
    accountedSize_ = 0;
}

// --- logical page numbers -----------------------------------------------------------------------

void TfrxPreviewPages::IncLogicalPageNumber()
{
    if (InFinalOfDoublePass())
        return;
    ++logicalPageCounter_;
    TfrxXMLItem* number = Section("logicalpagenumbers")->Add();
    number->SetName("page");
    number->SetProp("n", std::to_string(logicalPageCounter_));
}

void TfrxPreviewPages::ResetLogicalPageNumber()
{
    if (InFinalOfDoublePass())
        return;
    if (TfrxXMLItem* numbers = FindSection("logicalpagenumbers"))
        for (int i = CurPage(); i > firstPageMark_ && i >= 0; --i) {
            if (i >= numbers->GetCount())
                continue;
            TfrxXMLItem* number = numbers->GetItem(i);
            number->SetProp("t", std::to_string(logicalPageCounter_));
            if (number->GetProp("n") == "1")
                break;
        }
    logicalPageCounter_ = 0;
}

int TfrxPreviewPages::GetLogicalPageNo()
{
    const TfrxXMLItem* numbers = FindSection("logicalpagenumbers");
    if (!numbers || CurPage() < 0 || CurPage() >= numbers->GetCount())
        return CurPage() - FirstPage() + 1;
    return IntProp(*numbers->GetItem(CurPage()), "n");
}

int TfrxPreviewPages::GetLogicalTotalPages()
{
    const TfrxXMLItem* numbers = FindSection("logicalpagenumbers");
    if (!numbers || CurPage() < 0 || CurPage() >= numbers->GetCount())
        return (Engine() ? Engine()->TotalPages() : 0) - FirstPage();
    return IntProp(*numbers->GetItem(CurPage()), "t");
}

// --- anchors ------------------------------------------------------------------------------------------

void TfrxPreviewPages::AddAnchor(const std::string& name)
{
    TfrxXMLItem* anchor = Section("anchors")->Add();
    anchor->SetName("item");
    anchor->SetProp("text", name);
    anchor->SetProp("page", std::to_string(CurPage()));
    const double y = Engine() ? Engine()->CurY() : 0;
    anchor->SetProp("top", std::to_string(static_cast<int64_t>(std::nearbyint(y))));
}

TfrxXMLItem* TfrxPreviewPages::LookupAnchor(const std::string& name)
{
    TfrxXMLItem* anchors = FindSection("anchors");
    for (int i = anchors ? anchors->GetCount() - 1 : -1; i >= 0; --i)
        if (plat::AnsiCompareText(anchors->GetItem(i)->GetProp("text"), name) == 0)
            return anchors->GetItem(i);
    return nullptr;
}

int TfrxPreviewPages::GetAnchorPage(const std::string& name)
{
    const TfrxXMLItem* anchor = LookupAnchor(name);
    return anchor ? IntProp(*anchor, "page") + 1 : 1;
}

int TfrxPreviewPages::GetAnchorCurPosition()
{
    const TfrxXMLItem* anchors = FindSection("anchors");
    return anchors ? anchors->GetCount() - 1 : -1;
}

void TfrxPreviewPages::ShiftAnchors(int from, int newTop)
{
    TfrxXMLItem* anchors = FindSection("anchors");
    const int first = from + 1;
    if (!anchors || first < 0 || first >= anchors->GetCount())
        return;
    const int delta = newTop - IntProp(*anchors->GetItem(first), "top");
    for (int i = first; i < anchors->GetCount(); ++i) {
        TfrxXMLItem* anchor = anchors->GetItem(i);
        anchor->SetProp("page", std::to_string(IntProp(*anchor, "page") + 1));
        anchor->SetProp("top", std::to_string(IntProp(*anchor, "top") + delta));
    }
}

// --- the current page's objects -------------------------------------------------------------

namespace {

// Calls f(name, attribute text) for each object directly on the page, records or elements.
template <class F> void ForEachPageObject(const TfrxXMLItem& page, F&& f)
{
    if (const std::vector<TfrxXMLItem::TRecord>* records = page.Records()) {
        for (const TfrxXMLItem::TRecord& record : *records)
            if (record.Level == 0)
                f(std::string(record.Name()), record.Text());
        return;
    }
    for (int i = 0; i < page.GetCount(); ++i)
        f(page.GetItem(i)->Name(), std::string_view(page.GetItem(i)->Text()));
}

} // namespace

// --- cutting and pasting ------------------------------------------------------------------------

void TfrxPreviewPages::CutObjects(int index)
{
    TfrxXMLItem* page = CurrentPageElement();
    if (!page)
        return;
    TfrxXMLItem* cut = Section("cutted");
    index = std::max(index, 0);
    while (page->GetCount() > index)
        cut->AddItem(page->GetItem(index));
}

void TfrxPreviewPages::PasteObjects(double x, double y)
{
    TfrxXMLItem* cut = FindSection("cutted");
    if (!cut)
        return;
    TfrxXMLItem* page = CurrentPageElement();
    if (page && cut->GetCount() > 0) {
        // A position an element does not carry is its source object's.
        auto position = [this](const TfrxXMLItem& element, const char* name) {
            const TfrxComponent* source = FindSourceObject(element.Name());
            const double own = source ? (name[0] == 'l' ? source->Left() : source->Top()) : 0;
            return NumberProp(element, name, own);
        };
        const double dx = x - position(*cut->GetItem(0), "l");
        const double dy = y - position(*cut->GetItem(0), "t");
        while (cut->GetCount() > 0) {
            TfrxXMLItem* element = cut->GetItem(0);
            element->SetProp("l", plat::FloatToStr(position(*element, "l") + dx));
            element->SetProp("t", plat::FloatToStr(position(*element, "t") + dy));
            page->AddItem(element);
        }
    }
    cut->Detach();
}

// --- queries on the current page ------------------------------------------------------------------

bool TfrxPreviewPages::BandExists(TfrxBand* band)
{
    TfrxXMLItem* page = CurrentPageElement();
    if (!page || !band)
        return false;
    const bool pageFooter = qobject_cast<TfrxPageFooter*>(band) != nullptr;
    const bool columnFooter = qobject_cast<TfrxColumnFooter*>(band) != nullptr;
    bool found = false;
    ForEachPageObject(*page, [&](const std::string& name, std::string_view) {
        const TfrxComponent* source = found ? nullptr : FindSourceObject(name);
        if (source && (source->SourceLink() == band || (pageFooter && qobject_cast<const TfrxPageFooter*>(source)) ||
                       (columnFooter && qobject_cast<const TfrxColumnFooter*>(source))))
            found = true;
    });
    return found;
}

double TfrxPreviewPages::GetLastY(double x)
{
    double result = 0;
    if (TfrxXMLItem* page = CurrentPageElement())
        ForEachPageObject(*page, [&](const std::string& name, std::string_view text) {
            const TfrxComponent* source = FindSourceObject(name);
            if (!qobject_cast<const TfrxBand*>(source) || qobject_cast<const TfrxPageFooter*>(source) ||
                qobject_cast<const TfrxOverlay*>(source))
                return;
            const double left = NumberAttribute(text, "l", source->Left());
            if (x == 0 || std::fabs(x - left) < 0.001 || qobject_cast<const TfrxPageHeader*>(source) ||
                qobject_cast<const TfrxReportTitle*>(source))
                result = std::max(result, NumberAttribute(text, "t", source->Top()) +
                                              NumberAttribute(text, "h", source->Height()));
        });
    if (result == 0 && lastY_ != 0)
        return lastY_;
    return result;
}

int TfrxPreviewPages::GetPageObjectCount()
{
    const TfrxXMLItem* page = CurrentPageElement();
    return page ? page->GetCount() : 0;
}

// --- built pages ------------------------------------------------------------------------------------

void TfrxPreviewPages::ReportMissingSource(const std::string& shortName)
{
    if (missingReported_)
        return;
    missingReported_ = true;
    TfrxReport* report = Report();
    if (!report)
        return;
    const std::string text = "The prepared report names the object " + shortName +
                             ", whose source object is missing: such objects are left out of the pages";
    report->Errors().Add(text);
    if (report->EngineOptions()->NewSilentMode() == TfrxEngineOptions::simMessageBoxes)
        frxHandleReportError(*report, text);
}

TfrxComponent* TfrxPreviewPages::BuildObject(const std::string& name, std::string_view text, TfrxComponent* parent,
                                             TfrxXMLSerializer& serializer)
{
    if (TfrxComponent* source = FindSourceObject(name)) {
        TfrxObjectDescription* found = store_->DescriptionOf(source);
        TfrxObjectDescription& description = found ? *found : store_->BaseDescriptions[source];
        if (TfrxCustomMemoView* memo = found ? ReusedMemo(*source, description, parent) : nullptr) {
            serializer.ReadDifferences(memo, text);
            return memo;
        }
        TfrxComponent* object = serializer.ReadComponentFromDescription(parent, description, text);
        object->TakeNameOf(*source);
        if (auto* picture = qobject_cast<TfrxPictureView*>(object); picture && !picture->Picture()->Graphic()) {
            TfrxViewPicture cached(*picture);
            try {
                store_->Pictures.RestorePicture(cached);
            } catch (const plat::Exception& e) {
                // A damaged picture is left out of the page; the report's errors say why.
                picture->Picture()->Clear();
                if (TfrxReport* report = Report())
                    report->Errors().Add(e.Message());
            }
        }
        return object;
    }
    if (!store_->Dictionary.GetSourceName(name).empty()) {
        ReportMissingSource(name);
        return nullptr;
    }
    return serializer.ReadComponentFromString(parent, name + " " + std::string(text));
}

namespace {

bool PreviewPagesSameFont(const plat::TFont& a, const plat::TFont& b)
{
    return a.Charset() == b.Charset() && a.Color() == b.Color() && a.Height() == b.Height() &&
           a.Name() == b.Name() && a.Pitch() == b.Pitch() && a.Style() == b.Style() &&
           a.Escapement() == b.Escapement();
}

} // namespace

TfrxPreviewPages::TSpareObjects::TSpareObjects()
{
    Memos.reserve(kMax);
}

TfrxPreviewPages::TSpareObjects::~TSpareObjects() = default;

void TfrxPreviewPages::TSpareObjects::TakeFrom(TfrxComponent& object) noexcept
{
    TfrxObjectList& objects = object.Objects();
    for (size_t i = objects.size(); i-- > 0;) {
        TfrxComponent* child = objects[i];
        if (child->metaObject() != &TfrxMemoView::staticMetaObject) {
            TakeFrom(*child);
            continue;
        }
        if (Memos.size() >= kMax || !child->Objects().empty() || child->Owner() || child->Window())
            continue;
        child->SetParent(nullptr); // leaves the list at i
        Memos.emplace_back(static_cast<TfrxCustomMemoView*>(child)); // room reserved: no allocation
    }
}

TfrxCustomMemoView* TfrxPreviewPages::ReusedMemo(TfrxComponent& source, TfrxObjectDescription& description,
                                                 TfrxComponent* parent)
{
    assert(parent);
    if (spare_->Memos.empty() || source.metaObject() != &TfrxMemoView::staticMetaObject)
        return nullptr;
    auto made = store_->Prototypes.find(&source);
    if (made == store_->Prototypes.end()) {
        TfrxXMLSerializer reader;
        std::unique_ptr<TfrxComponent> built(reader.ReadComponentFromDescription(nullptr, description, {}));
        std::unique_ptr<TfrxCustomMemoView> prototype;
        if (description.Typed() && reader.Errors().Count() == 0 &&
            built->metaObject() == &TfrxMemoView::staticMetaObject)
            prototype.reset(static_cast<TfrxCustomMemoView*>(built.release()));
        made = store_->Prototypes.emplace(&source, std::move(prototype)).first;
    }
    const TfrxCustomMemoView* prototype = made->second.get();
    // A new object takes its parent's font before its description: the prototype, made without
    // a parent, stands for those under a parent whose font is the one objects start with.
    if (!spare_->StartFontKnown) {
        const TfrxMemoView blank(nullptr);
        spare_->StartFont.Assign(*blank.Font());
        spare_->StartFontKnown = true;
    }
    if (!prototype || !PreviewPagesSameFont(*parent->Font(), spare_->StartFont))
        return nullptr;
    std::unique_ptr<TfrxCustomMemoView> memo = std::move(spare_->Memos.back());
    spare_->Memos.pop_back();
    memo->TakeStateOf(*prototype);
    memo->SetParent(parent);
    memo->TakeNameOf(source);
    return memo.release(); // owned by its parent
}

void TfrxPreviewPages::BuildObjects(TfrxXMLItem* element, TfrxComponent* parent, TfrxXMLSerializer& serializer)
{
    if (const std::vector<TfrxXMLItem::TRecord>* records = element->Records()) {
        // The object each level's records go into: the parent, then the last object of each level.
        std::vector<TfrxComponent*> parents{parent};
        // Below an object left out, its children are left out too.
        int leftOut = std::numeric_limits<int>::max();
        for (const TfrxXMLItem::TRecord& record : *records) {
            if (record.Level > leftOut)
                continue;
            leftOut = std::numeric_limits<int>::max();
            parents.resize(static_cast<size_t>(record.Level) + 1);
            TfrxComponent* object = BuildObject(std::string(record.Name()), record.Text(), parents.back(), serializer);
            if (object)
                parents.push_back(object);
            else
                leftOut = record.Level;
        }
        return;
    }
    for (int i = 0; i < element->GetCount(); ++i) {
        TfrxXMLItem* child = element->GetItem(i);
        if (TfrxComponent* object = BuildObject(child->Name(), child->Text(), parent, serializer))
            BuildObjects(child, object, serializer);
    }
}

// A new page of the source page's class with its stored values, as Assign would copy them, read
// from a description written once rather than through a text for every page.
TfrxComponent* TfrxPreviewPages::NewPageLike(TfrxReportPage& source)
{
    auto described = store_->PageDescriptions.find(&source);
    if (described == store_->PageDescriptions.end()) {
        TfrxXMLSerializer writer;
        writer.SetOwner(&source);
        writer.SetSaveDefaultValues(true);
        described =
            store_->PageDescriptions.emplace(&source, TfrxObjectDescription(writer.WriteComponentToString(&source))).first;
    }
    TfrxXMLSerializer reader;
    return reader.ReadComponentFromDescription(nullptr, described->second, {});
}

std::shared_ptr<TfrxReportPage> TfrxPreviewPages::BuildPage(TfrxXMLItem* element)
{
    std::shared_ptr<TfrxReportPage> page;
    // When the page is let go, its text objects are kept for the next pages.
    auto adopt = [&page, spare = std::weak_ptr<TSpareObjects>(spare_)](TfrxComponent* made) {
        auto* built = qobject_cast<TfrxReportPage*>(made);
        if (!built) {
            const std::string name = frxClassName(made);
            delete made;
            throw plat::EClassNotFound("Class " + name + " is no report page");
        }
        page = std::shared_ptr<TfrxReportPage>(built, [spare](TfrxReportPage* freed) {
            if (const std::shared_ptr<TSpareObjects> kept = spare.lock())
                kept->TakeFrom(*freed);
            delete freed;
        });
    };
    TfrxXMLSerializer serializer;
    serializer.SetOldFormat(store_->Document.AnsiStrings());
    if (IsWholePage(*element)) {
        adopt(plat::CreateComponentAs<TfrxComponent>(
            plat::SameText(element->Name(), "TfrxDMPPage") ? "TfrxDMPPage" : "TfrxReportPage", nullptr));
        serializer.SetOwner(page.get());
        serializer.ReadComponentTree(page.get(), element);
    } else {
        TfrxReportPage* source = SourcePage(SourceIndexOf(element));
        adopt(NewPageLike(*source));
        page->SetName(source->Name());
        serializer.SetOwner(page.get());
        BuildObjects(element, page.get(), serializer);
    }
    return page;
}

void TfrxPreviewPages::CachePage(int index, std::shared_ptr<TfrxReportPage> page)
{
    std::erase_if(pageCache_, [index](const TCachedPage& entry) { return entry.Index == index; });
    pageCache_.push_front({index, std::move(page)});
    TfrxReport* report = Report();
    const int limit = report ? report->PreviewOptions()->PagesInCache() : 50;
    while (pageCache_.size() > 1 && static_cast<int>(pageCache_.size()) > limit) {
        const int dropped = pageCache_.back().Index;
        pageCache_.pop_back();
        // The page being written stays: the window system is let in while a band is written.
        if (report && report->EngineOptions()->UseFileCache() && dropped < GetCount() && dropped != CurPage()) {
            TfrxXMLItem* element = PagesElement()->GetItem(dropped);
            if (element->Unloadable())
                store_->Document.UnloadItem(element);
        }
    }
}

std::shared_ptr<TfrxReportPage> TfrxPreviewPages::GetPage(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    if (!Running()) {
        const auto hit = std::find_if(pageCache_.begin(), pageCache_.end(),
                                      [index](const TCachedPage& entry) { return entry.Index == index; });
        if (hit != pageCache_.end()) {
            std::iter_swap(pageCache_.begin(), hit);
            return pageCache_.front().Page;
        }
    }
    TfrxXMLItem* element = PagesElement()->GetItem(index);
    store_->Document.LoadItem(element);
    std::shared_ptr<TfrxReportPage> page = BuildPage(element);
    page->ApplyChildAlignment();
    CachePage(index, page);
    return page;
}

void TfrxPreviewPages::ClearPageCache()
{
    pageCache_.clear();
    store_->PageDescriptions.clear(); // the source pages may have changed
    store_->Prototypes.clear();
}

void TfrxPreviewPages::DropBuiltPages()
{
    pageCache_.clear();
}

void TfrxPreviewPages::SourcePagesChanged()
{
    // Assigned in place: the map's entries, which the recent lookups point at, stay where they are.
    for (auto& [source, description] : store_->BaseDescriptions)
        description = BaseDescriptionOf(const_cast<TfrxComponent*>(source));
    ClearPageCache();
}

int TfrxPreviewPages::PageObjectCount(int index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    const TfrxXMLItem* element = PagesElement()->GetItem(index);
    if (const std::vector<TfrxXMLItem::TRecord>* records = element->Records())
        return static_cast<int>(records->size());
    int count = 0;
    std::vector<const TfrxXMLItem*> open{element};
    while (!open.empty()) {
        const TfrxXMLItem* item = open.back();
        open.pop_back();
        for (int i = 0; i < item->GetCount(); ++i) {
            ++count;
            open.push_back(item->GetItem(i));
        }
    }
    return count;
}

std::vector<int> TfrxPreviewPages::CachedPages() const
{
    std::vector<int> indexes;
    for (const TCachedPage& entry : pageCache_)
        indexes.push_back(entry.Index);
    return indexes;
}

std::shared_ptr<TfrxReportPage> TfrxPreviewPages::PageLayout(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    TfrxXMLItem* element = PagesElement()->GetItem(index);
    if (IsWholePage(*element))
        return GetPage(index);
    // The source page belongs to the store: shared without ownership.
    return std::shared_ptr<TfrxReportPage>(std::shared_ptr<TfrxReportPage>(), SourcePage(SourceIndexOf(element)));
}

void TfrxPreviewPages::GetPageSize(int index, int& width, int& height)
{
    width = height = 0;
    if (const std::shared_ptr<TfrxReportPage> page = PageLayout(index)) {
        width = static_cast<int>(std::nearbyint(page->PaperWidth() * kFrxMMToPixels));
        height = static_cast<int>(std::nearbyint(page->PaperHeight() * kFrxMMToPixels));
    }
}

} // namespace report
