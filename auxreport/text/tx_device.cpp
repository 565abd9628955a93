#include "auxreport/text/tx_device.h"

#include "auxreport/core/util/stream_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/text_lines.h"

namespace auxreport {

namespace {

constexpr int64_t kRegionBytes = 5 * 4; // four coordinates and the class name's length

// A user data object of a registered class.
std::unique_ptr<TprPreviewUserData> CreateUserData(const std::string& className)
{
    std::unique_ptr<QObject> made;
    try {
        made = plat::CreatePersistent(className);
    } catch (const plat::EClassNotFound&) {
    }
    auto* data = qobject_cast<TprPreviewUserData*>(made.get());
    if (!data)
        throw plat::Exception(prLoadStrFmt(-400, {className}));
    made.release();
    return std::unique_ptr<TprPreviewUserData>(data);
}

} // namespace

struct TprTextDevice::ReadText {
    std::vector<TprTxRegion> regions;
    std::vector<std::unique_ptr<TprPreviewUserData>> userData; // one per region (may be empty)
    std::vector<std::string> lines;
};

void TprTextDevice::Clear()
{
    regions_.clear();
    ownedUserData_.clear();
    hasPage_ = false;
    lines_.clear();
    pageStartLine_ = 0;
    pendingOffEscapes_.clear();
    currentFontStyle_ = nullptr;
    currentFontOptions_.Clear();
}

void TprTextDevice::TakeContent(TprTextDevice& other)
{
    lines_ = std::move(other.lines_);
    regions_ = std::move(other.regions_);
    ownedUserData_ = std::move(other.ownedUserData_);
    other.Clear();
}

void TprTextDevice::SaveToStream(plat::TStream& stream) const
{
    stream.WriteI32(kFormatNumber);
    stream.WriteI32(static_cast<int32_t>(regions_.size()));
    for (const TprTxRegion& region : regions_) {
        for (int32_t v : {region.Left, region.Top, region.Right, region.Bottom})
            stream.WriteI32(v);
        const std::string className = region.UserData ? plat::RegisteredClassName(region.UserData) : std::string();
        prWriteStringToStream(stream, className);
        if (!className.empty())
            region.UserData->SaveToStream(stream);
    }
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\r\n";
    stream.WriteBytes(text);
}

TprTextDevice::ReadText TprTextDevice::Read(plat::TStream& stream) const
{
    ReadText text;
    const int64_t start = stream.Position();
    const bool regions = stream.Size() - start >= 4 && stream.ReadI32() == kFormatNumber;
    if (!regions) {
        stream.SetPosition(start);
    } else {
        const int32_t count = stream.ReadI32();
        if (count < 0 || count > (stream.Size() - stream.Position()) / kRegionBytes)
            throw plat::EReadError("Stream read error");
        for (int32_t i = 0; i < count; ++i) {
            TprTxRegion region;
            region.Left = stream.ReadI32();
            region.Top = stream.ReadI32();
            region.Right = stream.ReadI32();
            region.Bottom = stream.ReadI32();
            std::string className;
            prReadStringFromStream(stream, className);
            std::unique_ptr<TprPreviewUserData> data;
            if (!className.empty()) {
                data = CreateUserData(className);
                data->LoadFromStream(stream);
            }
            text.regions.push_back(region);
            text.userData.push_back(std::move(data));
        }
    }
    const std::string rest = stream.ReadToEnd();
    // Every line this device writes ends with CR LF: a stream of its own cut short is damaged.
    if (regions && !rest.empty() && !rest.ends_with("\r\n"))
        throw plat::EReadError("Stream read error");
    const std::vector<std::string_view> lines = plat::SplitLines(rest);
    text.lines.assign(lines.begin(), lines.end());
    return text;
}

void TprTextDevice::Take(ReadText& text, bool append)
{
    const int32_t offset = append ? static_cast<int32_t>(lines_.size()) : 0;
    for (size_t i = 0; i < text.regions.size(); ++i) {
        TprTxRegion region = text.regions[i];
        region.Top += offset;
        region.Bottom += offset;
        if (auto& data = text.userData[i]) {
            if (owner_) {
                region.UserData = owner_(std::move(data));
            } else {
                region.UserData = data.get();
                ownedUserData_.push_back(std::move(data));
            }
        }
        regions_.push_back(region);
    }
    if (append)
        lines_.insert(lines_.end(), text.lines.begin(), text.lines.end());
    else
        lines_ = std::move(text.lines);
}

void TprTextDevice::LoadFromStream(plat::TStream& stream)
{
    ReadText text = Read(stream);
    Take(text, false);
}

void TprTextDevice::AppendFromStream(plat::TStream& stream)
{
    ReadText text = Read(stream);
    Take(text, true);
}

} // namespace auxreport
