#pragma once
// A generated record as the cells of the generation grid and the prepared pages hold it until
// the third pass. Most generated instances of an object differ from each other only in their
// rectangle and their expanded text: such an instance is kept plain, sharing one record with
// the other instances of its object and holding only what differs, so that generating a cell
// makes no record object. Any other instance, or a plain one once something needs a record of
// its own (splitting it, working out deferred texts, a handler), is a record of its own.
#include <atomic>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "auxreport/core/model/obj_rec.h"

namespace auxreport {

// The record that the plain instances of an object share, freed with the last reference. A
// long report holds a reference for nearly every object of every page, so the count lives with
// the record and a reference is one pointer (a std::shared_ptr takes two).
class TprSharedObjRec {
public:
    TprSharedObjRec() = default;
    explicit TprSharedObjRec(std::unique_ptr<const TprObjRec> rec);
    TprSharedObjRec(const TprSharedObjRec& other) noexcept : shared_(other.shared_)
    {
        if (shared_)
            shared_->Uses.fetch_add(1, std::memory_order_relaxed);
    }
    TprSharedObjRec(TprSharedObjRec&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
    TprSharedObjRec& operator=(TprSharedObjRec other) noexcept
    {
        std::swap(shared_, other.shared_);
        return *this;
    }
    ~TprSharedObjRec() { reset(); }

    void reset();
    const TprObjRec* get() const { return shared_ ? shared_->Rec.get() : nullptr; }
    const TprObjRec* operator->() const { return get(); }
    const TprObjRec& operator*() const { return *get(); }
    explicit operator bool() const { return shared_ != nullptr; }

private:
    struct TShared {
        std::atomic<int> Uses{1};
        std::unique_ptr<const TprObjRec> Rec;
    };
    TShared* shared_ = nullptr;
};

class TprGenRec {
public:
    TprGenRec() = default;
    explicit TprGenRec(std::unique_ptr<TprObjRec> rec) : full_(std::move(rec)) {}
    // A plain instance with the state of `state` and the plain data of its only version;
    // `shared` is equal to `state` apart from both and is not changed afterwards.
    // Plain instances have no preview user data: an instance given some is a record of its own.
    TprGenRec(TprSharedObjRec shared, const TprObjRec& state, TprPlainVersionData&& data);

    explicit operator bool() const { return full_ || shared_; }
    bool IsPlain() const { return !full_ && shared_; }

    int Left() const { return full_ ? full_->Left : state_.Left; }
    int Top() const { return full_ ? full_->Top : state_.Top; }
    int Right() const { return full_ ? full_->Right : state_.Right; }
    int Bottom() const { return full_ ? full_->Bottom : state_.Bottom; }
    void SetRight(int value) { (full_ ? full_->Right : state_.Right) = value; }
    void SetBottom(int value) { (full_ ? full_->Bottom : state_.Bottom) = value; }
    void OffsetRect(int dx, int dy)
    {
        if (full_) {
            full_->OffsetRect(dx, dy);
            return;
        }
        state_.Left += dx;
        state_.Right += dx;
        state_.Top += dy;
        state_.Bottom += dy;
    }
    bool WidthAsVerticalBand() const { return Record().WidthAsVerticalBand; }
    bool HeightAsHorizontalBand() const { return Record().HeightAsHorizontalBand; }
    IprReportContainer* Container() const { return full_ ? full_->Container : state_.Container; }
    void SetContainer(IprReportContainer* value) { (full_ ? full_->Container : state_.Container) = value; }
    TprPreviewUserData* PreviewUserData() const { return full_ ? full_->PreviewUserData : nullptr; }

    // A plain instance's shared record and data (nullptr and empty for a record of its own).
    const TprSharedObjRec& Shared() const { return shared_; }
    const TprPlainVersionData& PlainData() const { return data_; }
    // The plain data and the shared record leave the plain instance for what is moved from
    // them; the instance is empty afterwards.
    TprPlainVersionData&& TakePlainData() { return std::move(data_); }
    TprSharedObjRec&& TakeShared() { return std::move(shared_); }

    // The record's own answers; a plain instance is made a record of its own first when the
    // kind can split at all.
    bool CanSplitAt(bool vertical, int position);
    // The part before the cut (empty when the record cannot split); this one keeps the rest.
    TprGenRec SplitAt(bool vertical, int position, int& growth);
    TprGenRec Copy() const;

    // The record of its own, made from a plain instance when it is one (and kept).
    TprObjRec& Full();

private:
    // The record whose design-time properties the instance has.
    const TprObjRec& Record() const { return full_ ? *full_ : *shared_; }

    // The state of a plain instance. Its owner and chosen version are the shared record's: a
    // plain instance shares the record of its own object with its version chosen alike.
    struct TState {
        IprReportContainer* Container = nullptr;
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    std::unique_ptr<TprObjRec> full_;
    TprSharedObjRec shared_;
    TState state_;
    TprPlainVersionData data_;
};
// A cell holds one for every object of its band: a long report's grid holds them by the million.
static_assert(sizeof(TprGenRec) <= 56);

// The records of a generated cell, in storage of the grid's run (see TprGenGrid).
using TprGenRecList = std::pmr::vector<TprGenRec>;

} // namespace auxreport
