#include "auxreport/core/model/obj_rec.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "auxreport/core/expr/parser.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"

namespace auxreport {

// Plain version data.

bool TprPlainVersionData::CanHold(const std::vector<std::string>& lines)
{
    return std::none_of(lines.begin(), lines.end(),
                        [](const std::string& line) { return line.find('\n') != std::string::npos; });
}

TprPlainVersionData::TprPlainVersionData(const TprPlainVersionData& other)
    : NotFullyCalculated(other.NotFullyCalculated)
{
    if (other.size_ != kOnHeap) {
        std::memcpy(bytes_, other.bytes_, kInPlace);
        size_ = other.size_;
        return;
    }
    const std::string_view text = other.Text();
    std::memcpy(MakeRoom(text.size()), text.data(), text.size());
}

void TprPlainVersionData::TakeLines(std::vector<std::string>& lines)
{
    CopyLines(lines);
    lines.clear();
}

void TprPlainVersionData::CopyLines(const std::vector<std::string>& lines)
{
    assert(CanHold(lines));
    FreeText();
    if (!lines.empty()) {
        size_t size = lines.size() - 1;
        for (const std::string& line : lines)
            size += line.size();
        char* at = MakeRoom(size);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i)
                *at++ = '\n';
            std::memcpy(at, lines[i].data(), lines[i].size());
            at += lines[i].size();
        }
    }
}

void TprPlainVersionData::PutLines(std::vector<std::string>& lines) const
{
    lines.clear();
    if (size_ == kNoLines)
        return;
    const std::string_view text = Text();
    lines.reserve(static_cast<size_t>(LineCount()));
    for (size_t pos = 0;;) {
        const size_t end = text.find('\n', pos);
        lines.emplace_back(text.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (end == std::string_view::npos)
            return;
        pos = end + 1;
    }
}

std::string_view TprPlainVersionData::Text() const
{
    if (size_ == kOnHeap)
        return {HeapText(), HeapSize()};
    if (size_ == kNoLines)
        return {};
    return {reinterpret_cast<const char*>(bytes_), size_};
}

int TprPlainVersionData::LineCount() const
{
    if (size_ == kNoLines)
        return 0;
    const std::string_view text = Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

char* TprPlainVersionData::MakeRoom(size_t size)
{
    assert(size_ == kNoLines);
    if (size <= kInPlace) {
        size_ = static_cast<unsigned char>(size);
        return reinterpret_cast<char*>(bytes_);
    }
    if (size > UINT32_MAX)
        throw std::length_error("A text of more than 4 GB cannot be kept");
    char* block = new char[size];
    const auto blockSize = static_cast<uint32_t>(size);
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + sizeof block, &blockSize, sizeof blockSize);
    size_ = kOnHeap;
    return block;
}

void TprPlainVersionData::FreeText()
{
    if (size_ == kOnHeap)
        delete[] HeapText();
    size_ = kNoLines;
}

void TprPlainVersionData::Swap(TprPlainVersionData& other) noexcept
{
    unsigned char held[kInPlace]; // copied whole: swapping byte by byte costs as much again
    std::memcpy(held, bytes_, kInPlace);
    std::memcpy(bytes_, other.bytes_, kInPlace);
    std::memcpy(other.bytes_, held, kInPlace);
    std::swap(size_, other.size_);
    std::swap(NotFullyCalculated, other.NotFullyCalculated);
}

const char* TprPlainVersionData::HeapText() const
{
    const char* block = nullptr;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
}

uint32_t TprPlainVersionData::HeapSize() const
{
    uint32_t size = 0;
    std::memcpy(&size, bytes_ + sizeof(const char*), sizeof size);
    return size;
}

namespace {

[[noreturn]] void InvalidCast()
{
    throw plat::EInvalidCast("Invalid class typecast");
}

} // namespace

// Versions.

TprObjRecVersion::TprObjRecVersion(plat::TCollection* collection) : plat::TCollectionItem(collection) {}

void TprObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (!source)
        InvalidCast();
    Formula = source->Formula;
    Visible = source->Visible;
    CalcFormula = source->CalcFormula;
    FirstPassResult = source->FirstPassResult;
    Deferred = source->Deferred;
}

bool TprObjRecVersion::SameApartFromPlainData(const TprObjRecVersion& other) const
{
    // Versions of one class only: the kinds compare their own fields after this.
    return typeid(*this) == typeid(other) && Formula == other.Formula && Visible == other.Visible &&
           CalcFormula == other.CalcFormula &&
           FirstPassResult == other.FirstPassResult && Deferred == other.Deferred;
}

// The item factory of a version class, looked up once per class (the entries live as long as
// the process). A class registered under the name that is not a version is refused when an
// item is made.
struct TVersionClass {
    std::string name;
    plat::TCollectionItemFactory make;
};

namespace {

const TVersionClass& VersionClass(const std::string& className)
{
    static std::mutex lock;
    static std::unordered_map<std::string, TVersionClass> classes;
    std::lock_guard guard(lock);
    auto it = classes.find(className);
    if (it == classes.end())
        it = classes.emplace(className, TVersionClass{className, plat::FindCollectionItemClass(className)}).first;
    return it->second;
}

plat::TCollectionItem* MakeVersion(const TVersionClass& cls, plat::TCollection* collection)
{
    plat::TCollectionItem* item = cls.make(collection);
    if (!dynamic_cast<TprObjRecVersion*>(item)) {
        delete item;
        InvalidCast();
    }
    return item;
}

} // namespace

TprObjRecVersions::TprObjRecVersions(const std::string& versionClassName)
    : TprObjRecVersions(VersionClass(versionClassName))
{
}

TprObjRecVersions::TprObjRecVersions(const TVersionClass& cls)
    : plat::TCollection([c = &cls](plat::TCollection* collection) { return MakeVersion(*c, collection); }),
      itemClassName_(&cls.name)
{
}

void TprObjRecVersions::Assign(const TprObjRecVersions& source)
{
    if (&source == this)
        return;
    BeginUpdate();
    // Items of the same class are assigned in place.
    while (Count() > source.Count())
        Delete(Count() - 1);
    for (int i = 0; i < source.Count(); ++i) {
        TprObjRecVersion* item = i < Count() ? GetItem(i) : Add();
        item->Assign(source.GetItem(i));
    }
    EndUpdate();
}

// Records.

TprObjRec::TprObjRec(IprReportContainer* container, TprObj* owner) : Owner(owner), Container(container) {}

TprObjRec::~TprObjRec() = default;

namespace {

// The version class of each record class, looked up once per class.
const TVersionClass& VersionClassOf(const TprObjRec& rec)
{
    static std::mutex lock;
    static std::unordered_map<const QMetaObject*, const TVersionClass*> classes;
    {
        std::lock_guard guard(lock);
        auto it = classes.find(rec.metaObject());
        if (it != classes.end())
            return *it->second;
    }
    const TVersionClass* cls = &VersionClass(rec.GetVersionClass());
    std::lock_guard guard(lock);
    classes.emplace(rec.metaObject(), cls);
    return *cls;
}

} // namespace

TprObjRecVersions* TprObjRec::Versions() const
{
    if (!versions_) {
        versions_ = CreateVersions();
        if (single_)
            single_.release()->SetCollection(versions_.get());
    }
    return versions_.get();
}

std::unique_ptr<TprObjRecVersions> TprObjRec::CreateVersions() const
{
    return std::unique_ptr<TprObjRecVersions>(new TprObjRecVersions(VersionClassOf(*this)));
}

TprObjRecVersion* TprObjRec::ListedVersion(int index) const
{
    Versions();
    return index >= 0 && index < versions_->Count() ? versions_->GetItem(index) : nullptr;
}

std::unique_ptr<TprObjRecVersion> TprObjRec::TakeVersion(int index)
{
    if (!versions_)
        return index == 0 ? std::move(single_) : nullptr;
    TprObjRecVersion* version = Version(index);
    if (version)
        version->SetCollection(nullptr);
    return std::unique_ptr<TprObjRecVersion>(version);
}

std::unique_ptr<TprObjRecVersion> TprObjRec::CopyVersion(int index) const
{
    const TprObjRecVersion* source = Version(index);
    if (!source)
        return nullptr;
    std::unique_ptr<TprObjRecVersion> copy(static_cast<TprObjRecVersion*>(MakeVersion(VersionClassOf(*this), nullptr)));
    copy->Assign(source);
    return copy;
}

bool TprObjRec::CanBePlain() const
{
    return VersionCount() == 1 && DefVersion == 0 && Version(0)->SupportsPlainData();
}

bool TprObjRec::SameApartFromPlainData(const TprObjRec& other) const
{
    if (metaObject() != other.metaObject() || DefVersion != other.DefVersion ||
        WidthAsVerticalBand != other.WidthAsVerticalBand || HeightAsHorizontalBand != other.HeightAsHorizontalBand ||
        GetCanSplit() != other.GetCanSplit() || VersionCount() != other.VersionCount())
        return false;
    for (int i = 0, count = VersionCount(); i < count; ++i)
        if (!Version(i)->SameApartFromPlainData(*other.Version(i)))
            return false;
    return true;
}

void TprObjRec::AssignInstancePart(const TprObjRec& source)
{
    assert(CanBePlain() && SameApartFromPlainData(source));
    SetRect(source.Left, source.Top, source.Right, source.Bottom);
    CurVersion = source.CurVersion;
    PreviewUserData = source.PreviewUserData;
    Version(0)->AssignPlainData(*source.Version(0));
}

std::unique_ptr<TprObjRec> TprObjRec::CreateCopy() const
{
    // The record classes' factories, by meta-object, looked up once per class.
    static std::mutex lock;
    static std::unordered_map<const QMetaObject*, plat::TPersistentFactory> factories;
    plat::TPersistentFactory factory;
    {
        std::lock_guard guard(lock);
        auto it = factories.find(metaObject());
        if (it == factories.end())
            it = factories.emplace(metaObject(), plat::FindPersistentClass(plat::RegisteredClassName(this))).first;
        factory = it->second;
    }
    std::unique_ptr<QObject> made(factory());
    auto* rec = qobject_cast<TprObjRec*>(made.get());
    if (!rec)
        InvalidCast();
    made.release();
    std::unique_ptr<TprObjRec> copy(rec);
    copy->Container = Container;
    copy->Owner = Owner;
    copy->Assign(this);
    return copy;
}

void TprObjRec::Assign(const TprObjRec* source)
{
    if (!source)
        InvalidCast();
    if (source == this)
        return;
    SetRect(source->Left, source->Top, source->Right, source->Bottom);
    WidthAsVerticalBand = source->WidthAsVerticalBand;
    HeightAsHorizontalBand = source->HeightAsHorizontalBand;
    DefVersion = source->DefVersion;
    CurVersion = source->CurVersion;
    PreviewUserData = source->PreviewUserData;
    SetCanSplit(source->GetCanSplit());
    if (!versions_ && source->VersionCount() == 1) {
        if (!single_)
            single_.reset(static_cast<TprObjRecVersion*>(MakeVersion(VersionClassOf(*this), nullptr)));
        single_->Assign(source->Version(0));
    } else {
        Versions()->Assign(*source->Versions());
    }
}

void TprObjRec::CalcVersionsOnFirstPass(TprParser& parser)
{
    CurVersion = DefVersion;
    const int count = VersionCount();
    if (count == 1 && DefVersion == 0)
        return; // the default version alone: nothing to calculate
    bool chosen = false;
    for (int i = 0; i < count; ++i) {
        if (i == DefVersion)
            continue;
        TprObjRecVersion* v = Version(i);
        v->CalcFormula = v->Formula;
        TprVarValue value;
        if (parser.CalcExpression(v->CalcFormula, value)) {
            v->Deferred = false;
            v->FirstPassResult = prVarValueToBoolean(value);
            if (v->FirstPassResult && !chosen) {
                CurVersion = i;
                chosen = true;
            }
        } else {
            v->Deferred = true;
        }
    }
}

void TprObjRec::SelectVersionOnCalc(TprParser& parser)
{
    CurVersion = DefVersion;
    const int count = VersionCount();
    for (int i = 0; i < count; ++i) {
        if (i == DefVersion)
            continue;
        TprObjRecVersion* v = Version(i);
        bool selected = v->FirstPassResult;
        if (v->Deferred) {
            TprVarValue value;
            std::string key = v->CalcFormula;
            if (!parser.CalcExpression(key, value))
                throw plat::Exception(prLoadStr(-142));
            selected = prVarValueToBoolean(value);
        }
        if (selected) {
            CurVersion = i;
            return;
        }
    }
}

void TprObjRec::SaveToStream(plat::TStream& stream) const
{
    stream.WriteI32(DefVersion);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
    stream.WriteI32(Right);
    stream.WriteI32(Bottom);
    TprComponentWriter writer(stream);
    writer.WriteCollection(*Versions());
}

void TprObjRec::LoadFromStream(plat::TStream& stream)
{
    DefVersion = stream.ReadI32();
    Left = stream.ReadI32();
    Top = stream.ReadI32();
    Right = stream.ReadI32();
    Bottom = stream.ReadI32();
    TprComponentReader reader(stream);
    reader.ReadCollectionValue(*Versions());
}

} // namespace auxreport
