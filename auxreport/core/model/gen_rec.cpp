#include "auxreport/core/model/gen_rec.h"

#include <cassert>

namespace auxreport {

TprSharedObjRec::TprSharedObjRec(std::unique_ptr<const TprObjRec> rec)
{
    assert(rec);
    shared_ = new TShared;
    shared_->Rec = std::move(rec);
}

void TprSharedObjRec::reset()
{
    if (shared_ && shared_->Uses.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete shared_;
    shared_ = nullptr;
}

TprGenRec::TprGenRec(TprSharedObjRec shared, const TprObjRec& state, TprPlainVersionData&& data)
    : shared_(std::move(shared)),
      state_{state.Container, state.Left, state.Top, state.Right, state.Bottom},
      data_(std::move(data))
{
    assert(shared_ && shared_->CanBePlain() && shared_->Owner == state.Owner &&
           shared_->CurVersion == state.CurVersion && !state.PreviewUserData);
}

bool TprGenRec::CanSplitAt(bool vertical, int position)
{
    // Kinds that keep plain data accept a cut only when they may split.
    if (IsPlain() && !shared_->GetCanSplit())
        return false;
    return Full().CanSplitAt(vertical, position);
}

TprGenRec TprGenRec::SplitAt(bool vertical, int position, int& growth)
{
    growth = 0;
    if (IsPlain() && !shared_->GetSupportSplit())
        return {};
    return TprGenRec(Full().SplitAt(vertical, position, growth));
}

TprGenRec TprGenRec::Copy() const
{
    if (full_)
        return TprGenRec(full_->CreateCopy());
    TprGenRec copy;
    copy.shared_ = shared_;
    copy.state_ = state_;
    copy.data_ = data_;
    return copy;
}

TprObjRec& TprGenRec::Full()
{
    assert(*this);
    if (!full_) {
        std::unique_ptr<TprObjRec> rec = shared_->CreateCopy();
        rec->SetRect(state_.Left, state_.Top, state_.Right, state_.Bottom);
        rec->Container = state_.Container;
        rec->Version(0)->PutPlainData(data_);
        data_ = {};
        full_ = std::move(rec);
        shared_.reset();
    }
    return *full_;
}

} // namespace auxreport
