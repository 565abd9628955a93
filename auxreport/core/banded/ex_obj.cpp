#include "auxreport/core/banded/ex_obj.h"

#include <cassert>
#include <cmath>
#include <typeinfo>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

void TprExObjRecVersion::Assign(const TprObjRecVersion* source)
{
    TprObjRecVersion::Assign(source);
    // A source of this very class (the usual case) needs no search through the class tree.
    const auto* ex = source && typeid(*source) == typeid(*this) ? static_cast<const TprExObjRecVersion*>(source)
                                                                 : dynamic_cast<const TprExObjRecVersion*>(source);
    if (ex) {
        DrawRect = ex->DrawRect;
        PreviewUserData = ex->PreviewUserData;
    }
}

bool TprExObjRecVersion::SameApartFromPlainData(const TprObjRecVersion& other) const
{
    if (!TprObjRecVersion::SameApartFromPlainData(other))
        return false;
    const auto& ex = static_cast<const TprExObjRecVersion&>(other); // of this class
    return DrawRect == ex.DrawRect && PreviewUserData == ex.PreviewUserData;
}

void TprExObjRecVersion::DefineProperties(TprPropertyDefiner& definer)
{
    const bool hasRect = !(DrawRect == plat::TRect{});
    definer.DefineProperty(
        "DrawRect",
        [this](TprComponentReader& r) {
            const std::string bytes = r.ReadBinary();
            if (bytes.size() != 16)
                throw plat::EReadError("Invalid stream format");
            int32_t v[4];
            std::memcpy(v, bytes.data(), 16);
            DrawRect = plat::TRect{v[0], v[1], v[2], v[3]};
        },
        [this](TprComponentWriter& w) {
            const int32_t v[4] = {DrawRect.Left, DrawRect.Top, DrawRect.Right, DrawRect.Bottom};
            w.WriteBinary(std::string_view(reinterpret_cast<const char*>(v), 16));
        },
        hasRect);
    definer.DefineProperty(
        "PreviewUserData",
        [this](TprComponentReader& r) {
            plat::TStringStream data(r.ReadBinary());
            const int32_t length = data.ReadI32();
            if (length < 0 || length > data.Size() - data.Position())
                throw plat::EReadError("Invalid stream format");
            const std::string className = data.ReadString(length);
            std::unique_ptr<QObject> made;
            try {
                made = plat::CreatePersistent(className);
            } catch (const plat::EClassNotFound&) {
                throw plat::Exception(prLoadStrFmt(-400, {className}));
            }
            auto* userData = qobject_cast<TprPreviewUserData*>(made.get());
            if (!userData)
                throw plat::Exception(prLoadStrFmt(-400, {className}));
            made.release();
            loadedUserData_.reset(userData);
            userData->LoadFromStream(data);
            PreviewUserData = userData;
        },
        [this](TprComponentWriter& w) {
            plat::TStringStream data("");
            const std::string className = plat::RegisteredClassName(PreviewUserData);
            data.WriteI32(static_cast<int32_t>(className.size()));
            data.WriteBytes(className);
            PreviewUserData->SaveToStream(data);
            w.WriteBinary(data.DataString());
        },
        PreviewUserData != nullptr);
}

void TprExObjRecVersion::ScaleDrawRect(int screenX, int storedX, int screenY, int storedY)
{
    DrawRect = plat::TRect{plat::MulDiv(DrawRect.Left, screenX, storedX), plat::MulDiv(DrawRect.Top, screenY, storedY),
                           plat::MulDiv(DrawRect.Right, screenX, storedX),
                           plat::MulDiv(DrawRect.Bottom, screenY, storedY)};
}

plat::TRect TprExObjRecVersion::GetScaledDrawRect(const TprDrawInfo& info) const
{
    auto x = [&](int v) { return static_cast<int>(std::lround(v * info.ZoomX)); };
    auto y = [&](int v) { return static_cast<int>(std::lround(v * info.ZoomY)); };
    return plat::TRect{x(DrawRect.Left), y(DrawRect.Top), x(DrawRect.Right), y(DrawRect.Bottom)};
}

std::unique_ptr<TprExObjRecVersion> TprExObjRec::TakeForEndPage(const plat::TRect& rect)
{
    TprObjRecVersion* chosen = Version(CurVersion);
    if (!chosen || !chosen->Visible)
        return nullptr;
    // The record is a generation copy that the prepared page frees after the third pass: its
    // chosen version leaves the record for the page instead of being copied.
    assert(dynamic_cast<TprExObjRecVersion*>(chosen));
    std::unique_ptr<TprExObjRecVersion> version(static_cast<TprExObjRecVersion*>(TakeVersion(CurVersion).release()));
    CurVersion = -1;
    version->PreviewUserData = PreviewUserData;
    PreviewUserData = nullptr;
    version->DrawRect = rect;
    return version;
}

} // namespace auxreport
