#include "auxreport/core/banded/page_object.h"

#include <cassert>

namespace auxreport {

namespace {

// A new version of a shared record's only version.
std::unique_ptr<TprExObjRecVersion> PlainVersionOf(const TprSharedObjRec& shared)
{
    std::unique_ptr<TprObjRecVersion> version = shared->CopyVersion(0);
    assert(dynamic_cast<TprExObjRecVersion*>(version.get()));
    return std::unique_ptr<TprExObjRecVersion>(static_cast<TprExObjRecVersion*>(version.release()));
}

} // namespace

TprExObjRecVersion& TprPlainVersions::For(const TprSharedObjRec& shared, const TprPlainVersionData& data,
                                          const plat::TRect& rect)
{
    TMade& made = made_[shared.get()];
    if (!made.Version) {
        made.Shared = shared;
        made.Version = PlainVersionOf(shared);
    }
    made.Version->PutPlainData(data);
    made.Version->DrawRect = rect;
    return *made.Version;
}

TprPageObject::TprPageObject(TprSharedObjRec&& shared, TprPlainVersionData&& data, const plat::TRect& rect)
    : shared_(std::move(shared)), data_(std::move(data)), rect_(rect)
{
    assert(shared_ && shared_->CanBePlain());
}

std::unique_ptr<TprExObjRecVersion> TprPageObject::MakeVersion() const
{
    std::unique_ptr<TprExObjRecVersion> made = PlainVersionOf(shared_);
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
