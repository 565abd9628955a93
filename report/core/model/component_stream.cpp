// Copying and streaming of report objects through the template serializer.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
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

bool Differs(double a, double b)
{
    return std::fabs(a - b) > 1e-4;
}

// A position or size as an attribute. Prepared pages write the same few positions over and over
// (every page's bands stand where the last page's stood), so the texts of recent values are kept
// (per thread, with the decimal separator they were made with).
std::string PositionAttribute(std::string_view name, double value)
{
    struct Entry {
        uint64_t Bits = 0;
        char Separator = 0;
        std::string Text;
    };
    constexpr size_t kEntries = 1024;
    thread_local std::array<Entry, kEntries> recent;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const char separator = plat::FormatSettings().DecimalSeparator;
    Entry& entry = recent[(bits ^ bits >> 29 ^ bits >> 47) % kEntries];
    if (entry.Separator != separator || entry.Bits != bits || entry.Text.empty())
        entry = {bits, separator, plat::FloatToStr(value)};
    return frxXMLAttribute(name, entry.Text);
}

} // namespace

void TfrxComponent::Assign(const QObject* source)
{
    auto* component = qobject_cast<TfrxComponent*>(const_cast<QObject*>(source));
    if (component && component != this)
        CopyThroughStream(*this, *component, false, false);
}

void TfrxComponent::AssignWithChildren(TfrxComponent* source, bool keepClassNames)
{
    if (source && source != this)
        CopyThroughStream(*this, *source, true, keepClassNames);
}

void TfrxComponent::LoadFromStream(plat::TStream& stream)
{
    Clear();
    TfrxReport* report = GetReport();
    TfrxXMLSerializer serializer(&stream);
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
        if (report)
            report->ReadTemplate(serializer, this);
        else
            serializer.ReadComponentTree(this);
    } catch (...) {
        if (report)
            report->Errors().AddStrings(serializer.Errors());
        throw;
    }
    if (report)
        report->Errors().AddStrings(serializer.Errors());
}

void TfrxComponent::SaveToStream(plat::TStream& stream, bool saveChildren, bool saveDefaultValues,
                                 bool keepClassNames)
{
    TfrxXMLSerializer serializer(&stream);
    serializer.SetOwner(GetReport());
    serializer.SetSaveDefaultValues(saveDefaultValues);
    if (auto* report = qobject_cast<TfrxReport*>(this))
        serializer.SetOnGetAncestor([report](const std::string& name) { return report->FindAncestorObject(name); });
    serializer.WriteComponentTree(this, saveChildren, nullptr, keepClassNames);
}

std::string TfrxComponent::DiffAttributes(TfrxComponent* reference)
{
    return BaseDiffAttributes(reference);
}

std::string TfrxComponent::BaseDiffAttributes(TfrxComponent* reference)
{
    std::string text;
    if (Differs(Left(), reference->Left()))
        text += PositionAttribute("l", Left());
    if (qobject_cast<const TfrxBand*>(this) || Differs(Top(), reference->Top()))
        text += PositionAttribute("t", Top());
    if (Differs(Width(), reference->Width()) && !WidthFollowsText())
        text += PositionAttribute("w", Width());
    if (Differs(Height(), reference->Height()))
        text += PositionAttribute("h", Height());
    if (Visible() != reference->Visible())
        text += frxXMLAttribute("Visible", Visible() ? "1" : "0");
    if (!ParentFont()) {
        const plat::TFont& f = *Font();
        const plat::TFont& r = *reference->Font();
        if (f.Name() != r.Name())
            text += frxXMLAttribute("Font.Name", f.Name());
        // Equal heights give equal sizes; only different ones need the conversion.
        if (f.Height() != r.Height() && f.Size() != r.Size())
            text += frxXMLAttribute("Font.Size", std::to_string(f.Size()));
        if (f.Color() != r.Color())
            text += frxXMLAttribute("Font.Color", std::to_string(f.Color()));
        if (f.Style() != r.Style())
            text += frxXMLAttribute("Font.Style", std::to_string(static_cast<int>(f.Style())));
        if (f.Charset() != r.Charset())
            text += frxXMLAttribute("Font.Charset", std::to_string(f.Charset()));
    }
    if (ParentFont() != reference->ParentFont())
        text += frxXMLAttribute("ParentFont", ParentFont() ? "1" : "0");
    if (Tag() != reference->Tag())
        text += frxXMLAttribute("Tag", std::to_string(Tag()));
    return text;
}

std::string TfrxComponent::AllAttributes(TfrxComponent* reference)
{
    TfrxXMLSerializer serializer;
    serializer.SetOwner(GetReport());
    std::string text = serializer.PropertiesToXML(this);
    if (reference)
        text += " " + BaseDiffAttributes(reference);
    if (frxClassName(this) == "TfrxNullBand")
        text += frxXMLAttribute("l", plat::FloatToStr(Left())) + frxXMLAttribute("t", plat::FloatToStr(Top()));
    return text;
}

} // namespace report
