#include "auxreport/core/model/preview_user_data.h"

#include "platform/rtl/streams.h"

namespace auxreport {

void TprPreviewUserData::Assign(const TprPreviewUserData* source)
{
    if (!source)
        throw plat::EInvalidCast("Invalid class typecast");
    userData_ = source->userData_;
}

void TprPreviewUserData::SaveToStream(plat::TStream& stream) const
{
    stream.WriteI32(userData_);
}

void TprPreviewUserData::LoadFromStream(plat::TStream& stream)
{
    userData_ = stream.ReadI32();
}

} // namespace auxreport
