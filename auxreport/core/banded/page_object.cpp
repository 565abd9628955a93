#include "auxreport/core/banded/page_object.h"

#include <cassert>

namespace auxreport {

TprPageObject::TprPageObject(std::shared_ptr<const TprObjRec>&& shared, TprPlainVersionData&& data,
                             const plat::TRect& rect, TprPreviewUserData* userData)
    : shared_(std::move(shared)), data_(std::move(data)), rect_(rect), userData_(userData)
{
    assert(shared_ && shared_->CanBePlain());
}

TprExObjRecVersion* TprPageObject::get() const
{
    if (!made_ && shared_) {
        std::unique_ptr<TprObjRecVersion> version = shared_->CopyVersion(0);
        assert(dynamic_cast<TprExObjRecVersion*>(version.get()));
        made_.reset(static_cast<TprExObjRecVersion*>(version.release()));
        made_->PutPlainData(std::move(data_));
        made_->PreviewUserData = userData_;
        made_->DrawRect = rect_;
        shared_.reset();
    }
    return made_.get();
}

} // namespace auxreport
