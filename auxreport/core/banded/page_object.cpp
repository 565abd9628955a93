#include "auxreport/core/banded/page_object.h"

#include <cassert>

namespace auxreport {

TprPageObject::TprPageObject(TprSharedObjRec&& shared, TprPlainVersionData&& data, const plat::TRect& rect)
    : shared_(std::move(shared)), data_(std::move(data)), rect_(rect)
{
    assert(shared_ && shared_->CanBePlain());
}

std::unique_ptr<TprExObjRecVersion> TprPageObject::MakeVersion() const
{
    std::unique_ptr<TprObjRecVersion> version = shared_->CopyVersion(0);
    assert(dynamic_cast<TprExObjRecVersion*>(version.get()));
    std::unique_ptr<TprExObjRecVersion> made(static_cast<TprExObjRecVersion*>(version.release()));
    made->PutPlainData(data_);
    made->DrawRect = rect_;
    return made;
}

TprExObjRecVersion* TprPageObject::get() const
{
    if (!made_ && shared_) {
        made_ = MakeVersion();
        shared_.reset();
        data_ = {};
    }
    return made_.get();
}

} // namespace auxreport
