// Copying and streaming of report objects through the template serializer.
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/component/classes.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/model/services.h"
#include "report/core/util/numbers.h"
#include "report/core/xml/short_bytes.h"
#include "report/core/xml/xml_escape.h"

namespace report {

namespace {

// Copies the source into the target through an attribute text round trip.
void CopyThroughStream(TfrxComponent& target, TfrxComponent& source, bool withChildren, bool keepClassNames)
{
    plat::TMemoryStream stream;
    source.SaveToStream(stream, withChildren, true, keepClassNames);
    stream.SetPosition(0);
    target.LoadFromStream(stream);
}

// Reads into the target as loading a template into it does: the target cleared, a serializer
// resolving names in the target's report (in the target itself without one) made the report's
// loading serializer meanwhile, and the errors met added to the report's.
template <class Read> void ReadIntoComponent(TfrxComponent& target, plat::TStream* stream, Read&& read)
{
    target.Clear();
    TfrxReport* report = target.GetReport();
    TfrxXMLSerializer serializer(stream);
    serializer.SetOwner(report);
    struct Current {
        TfrxReport* report;
        TfrxXMLSerializer* previous;
        Current(TfrxReport* r, TfrxXMLSerializer* s) : report(r), previous(r ? r->LoadingSerializer() : nullptr)
        {
            if (report)
                report->SetLoadingSerializer(s);
        }
        ~Current()
        {
            if (report)
                report->SetLoadingSerializer(previous);
        }
    } current(report, &serializer);
    try {
        read(serializer, report);
    } catch (...) {
        if (report)
            report->Errors().AddStrings(serializer.Errors());
        throw;
    }
    if (report)
        report->Errors().AddStrings(serializer.Errors());
}

// Whether the source's stored properties can go into the target without their text, with the
// same result: an object of the same class that is no report (a report reads its own lists on
// loading), of a class that reading knows.
bool CopiesWithoutText(TfrxComponent& target, TfrxComponent& source)
{
    return target.metaObject() == source.metaObject() && !qobject_cast<TfrxReport*>(&target) &&
           (source.IsFromAncestor() || plat::IsClassRegistered(frxClassName(&source)));
}

// Assign for such a pair: the target loaded from the source's properties as from the text of
// them, under the lock reading a template takes in a thread-safe report.
void CopyStoredProperties(TfrxComponent& target, TfrxComponent& source)
{
    TfrxComponent* writingOwner = source.GetReport();
    if (!writingOwner)
        writingOwner = &source;
    ReadIntoComponent(target, nullptr, [&](TfrxXMLSerializer& serializer, TfrxReport* report) {
        std::unique_lock<std::recursive_mutex> lock(frxGlobalLock(), std::defer_lock);
        if (report && report->EngineOptions()->ThreadSafe())
            lock.lock();
        serializer.CopyComponentProperties(&target, &source, writingOwner);
    });
}

// A position or size appended as an attribute (named by one letter). Prepared pages write the
// same few positions over and over (every page's bands stand where the last page's stood), so
// the whole attributes of recent values are kept (per thread, with the decimal separator they
// were made with).
void AppendPositionAttribute(std::string& out, char name, double value)
{
    struct Entry {
        uint64_t Bits = 0;
        char Name = 0;
        char Separator = 0;
        std::string Attribute;
    };
    thread_local std::array<Entry, 1024> recent;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const char separator = plat::FormatSettings().DecimalSeparator;
    // Positions differ mostly in their middle bits: a multiplication spreads them over the index.
    Entry& entry = recent[((bits ^ static_cast<unsigned char>(name)) * 0x9E3779B97F4A7C15ull) >> 54];
    if (entry.Name != name || entry.Separator != separator || entry.Bits != bits) {
        entry = {bits, name, separator, {}};
        frxAppendXMLAttribute(entry.Attribute, std::string_view(&name, 1), plat::FloatToStr(value));
    }
    out += entry.Attribute;
}

} // namespace

void TfrxComponent::Assign(const QObject* source)
{
    auto* component = qobject_cast<TfrxComponent*>(const_cast<QObject*>(source));
    if (!component || component == this)
        return;
    if (CopiesWithoutText(*this, *component))
        CopyStoredProperties(*this, *component);
    else
        CopyThroughStream(*this, *component, false, false);
}

void TfrxComponent::AssignWithChildren(TfrxComponent* source, bool keepClassNames)
{
    if (source && source != this)
        CopyThroughStream(*this, *source, true, keepClassNames);
}

void TfrxComponent::LoadFromStream(plat::TStream& stream)
{
    ReadTree(&stream, nullptr);
}

void TfrxComponent::ReadTree(plat::TStream* stream, TfrxXMLItem* item)
{
    assert((stream != nullptr) != (item != nullptr));
    ReadIntoComponent(*this, stream, [this, item](TfrxXMLSerializer& serializer, TfrxReport* report) {
        if (report)
            report->ReadTemplate(serializer, this, item);
        else
            serializer.ReadComponentTree(this, item);
    });
}

void TfrxComponent::SaveToStream(plat::TStream& stream, bool saveChildren, bool saveDefaultValues,
                                 bool keepClassNames)
{
    WriteTree(&stream, nullptr, saveChildren, saveDefaultValues, keepClassNames);
}

void TfrxComponent::WriteTree(plat::TStream* stream, TfrxXMLItem* item, bool saveChildren, bool saveDefaultValues,
                              bool keepClassNames)
{
    assert((stream != nullptr) != (item != nullptr));
    TfrxXMLSerializer serializer(stream);
    serializer.SetOwner(GetReport());
    serializer.SetSaveDefaultValues(saveDefaultValues);
    if (auto* report = qobject_cast<TfrxReport*>(this))
        serializer.SetOnGetAncestor([report](const std::string& name) { return report->FindAncestorObject(name); });
    serializer.WriteComponentTree(this, saveChildren, item, keepClassNames);
}

std::string TfrxComponent::DiffAttributes(TfrxComponent* reference)
{
    return BaseDiffAttributes(reference);
}

std::string TfrxComponent::BaseDiffAttributes(TfrxComponent* reference)
{
    std::string text;
    AppendBaseDiffAttributes(text, reference);
    return text;
}

void TfrxComponent::AppendBaseDiffAttributes(std::string& out, const TfrxComponent* reference) const
{
    AppendBaseDiffAttributes(out, reference, metaObject()->inherits(&TfrxBand::staticMetaObject));
}

void TfrxComponent::AppendBaseDiffAttributes(std::string& out, const TfrxComponent* reference, bool band) const
{
    if (frxFloatDiffers(Left(), reference->Left()))
        AppendPositionAttribute(out, 'l', Left());
    if (band || frxFloatDiffers(Top(), reference->Top()))
        AppendPositionAttribute(out, 't', Top());
    if (frxFloatDiffers(Width(), reference->Width()) && !WidthFollowsText())
        AppendPositionAttribute(out, 'w', Width());
    if (frxFloatDiffers(Height(), reference->Height()))
        AppendPositionAttribute(out, 'h', Height());
    if (Visible() != reference->Visible())
        frxAppendXMLAttribute(out, "Visible", Visible() ? "1" : "0");
    if (!ParentFont()) {
        const plat::TFont& f = *Font();
        const plat::TFont& r = *reference->Font();
        if (!frxEqualShort(f.Name(), r.Name()))
            frxAppendXMLAttribute(out, "Font.Name", f.Name());
        // Equal heights give equal sizes; only different ones need the conversion.
        if (f.Height() != r.Height() && f.Size() != r.Size())
            frxAppendXMLAttribute(out, "Font.Size", int64_t{f.Size()});
        if (f.Color() != r.Color())
            frxAppendXMLAttribute(out, "Font.Color", int64_t{f.Color()});
        if (f.Style() != r.Style())
            frxAppendXMLAttribute(out, "Font.Style", int64_t{static_cast<int>(f.Style())});
        if (f.Charset() != r.Charset())
            frxAppendXMLAttribute(out, "Font.Charset", int64_t{f.Charset()});
    }
    if (ParentFont() != reference->ParentFont())
        frxAppendXMLAttribute(out, "ParentFont", ParentFont() ? "1" : "0");
    if (Tag() != reference->Tag())
        frxAppendXMLAttribute(out, "Tag", static_cast<int64_t>(Tag()));
}

std::string TfrxComponent::AllAttributes(TfrxComponent* reference)
{
    TfrxXMLSerializer serializer;
    serializer.SetOwner(GetReport());
    std::string text = serializer.PropertiesToXML(this);
    if (reference)
    {
        text += ' ';
        AppendBaseDiffAttributes(text, reference);
    }
    if (metaObject() == &TfrxNullBand::staticMetaObject)
        text += frxXMLAttribute("l", plat::FloatToStr(Left())) + frxXMLAttribute("t", plat::FloatToStr(Top()));
    return text;
}

} // namespace report
