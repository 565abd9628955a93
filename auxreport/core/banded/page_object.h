#pragma once
// An object placed on a prepared page. A generated instance that its kind keeps plain stays
// plain on the page too: the record it shares with the other instances of its object, its
// own data (the lines of a memo) and its rectangle, in 48 bytes, as a long report holds one
// for every object of every page. The version object that drawing, the preview, the exports
// and the prepared-report writer work with is made when first asked for and kept from then
// on; an object that came as a version object (read from a file, pasted, inserted, generated
// by other kinds, or given preview user data) is one from the start. The object hands its
// version out as the owning pointer pages held before did.
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/core/model/gen_rec.h"

namespace auxreport {

// The version objects through which a print draws the plain instances of a page: one per
// shared record, made when its first instance is drawn and given each instance's data in turn
// (a page of a long list draws hundreds of instances of a few records). Drawing changes nothing
// of a version, so a version given an instance's data draws as one made for that instance.
class TprPlainVersions {
public:
    // The version of the shared record holding the data and the rectangle of an instance.
    TprExObjRecVersion& For(const TprSharedObjRec& shared, const TprPlainVersionData& data, const plat::TRect& rect);

private:
    struct TMade {
        TprSharedObjRec Shared; // kept, so that no other record takes its address meanwhile
        std::unique_ptr<TprExObjRecVersion> Version;
    };
    std::unordered_map<const TprObjRec*, TMade> made_;
};

class TprPageObject {
public:
    TprPageObject() = default;
    template <class T, class = std::enable_if_t<std::is_convertible_v<T*, TprExObjRecVersion*>>>
    TprPageObject(std::unique_ptr<T> version) : made_(std::move(version)) // NOLINT: implicit
    {
    }
    explicit TprPageObject(TprExObjRecVersion* version) : made_(version) {}
    // A plain instance: the only version of `shared` with `data` put into it.
    TprPageObject(TprSharedObjRec&& shared, TprPlainVersionData&& data, const plat::TRect& rect);

    // The version object, made on first use.
    TprExObjRecVersion* get() const;
    // Runs f (a drawing, which changes nothing) on the version object. A plain instance's
    // version is made for the call only, so that a print walking every page keeps no version
    // object per object of every page (the preview, which draws a page again and again, keeps
    // them through get).
    template <class F>
    void WithVersion(F&& f) const
    {
        TprPlainVersions own;
        WithVersion(std::forward<F>(f), own);
    }
    // The same, a plain instance drawn through the version `versions` hold for its record.
    template <class F>
    void WithVersion(F&& f, TprPlainVersions& versions) const
    {
        if (!IsPlain()) {
            f(*get());
            return;
        }
        f(versions.For(shared_, data_, rect_));
    }
    // Where the object is drawn; a plain instance answers without making its version.
    const plat::TRect& DrawRect() const { return made_ ? made_->DrawRect : rect_; }
    TprExObjRecVersion* operator->() const { return get(); }
    TprExObjRecVersion& operator*() const { return *get(); }
    explicit operator bool() const { return made_ || shared_; }
    bool IsPlain() const { return !made_ && shared_; }
    // Whether the object is that version object; a version not made yet is none.
    bool Holds(const TprExObjRecVersion* version) const { return version && made_.get() == version; }
    // The version object leaves the page object (made first if needed).
    operator std::unique_ptr<TprExObjRecVersion>() && // NOLINT: implicit
    {
        get();
        return std::move(made_);
    }

private:
    // A new version object holding the plain instance's data.
    std::unique_ptr<TprExObjRecVersion> MakeVersion() const;

    mutable std::unique_ptr<TprExObjRecVersion> made_;
    mutable TprSharedObjRec shared_;
    mutable TprPlainVersionData data_;
    plat::TRect rect_;
};
static_assert(sizeof(TprPageObject) <= 48);

} // namespace auxreport
