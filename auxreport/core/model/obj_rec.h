#pragma once
// The record of a report object (its rectangle, its splitting ability and its content versions)
// and the versions themselves. An object owns a design record and, once generation has started,
// a generation record; copies of the generation record are what generated cells and prepared
// pages hold. Kinds derive the three classes from one stem: "TprXObj", "TprXObjRec" and
// "TprXObjRecVersion", registered under these names.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/lists.h"

namespace plat {
class TStream;
}

namespace auxreport {

class IprReportContainer;
class TprObj;
class TprObjRec;
class TprParser;
class TprPreviewUserData;

// What a generated instance of a version holds of its own when its kind keeps instances plain
// (see TprGenRec): the expanded lines of its text and whether they still hold deferred texts.
// A long report holds one for nearly every object of every page, so it takes 16 bytes: the
// lines joined by line feeds (only lines without a line feed of their own can be kept; the line
// count follows from the line feeds), a text of up to 14 bytes in place, a longer one in a block
// of its own.
class TprPlainVersionData {
public:
    TprPlainVersionData() = default;
    TprPlainVersionData(const TprPlainVersionData& other);
    TprPlainVersionData(TprPlainVersionData&& other) noexcept { Swap(other); }
    TprPlainVersionData& operator=(TprPlainVersionData other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~TprPlainVersionData() { FreeText(); }

    static bool CanHold(const std::vector<std::string>& lines);
    // Takes the texts out of lines (which are left empty, keeping their storage).
    void TakeLines(std::vector<std::string>& lines);
    // The texts of lines, which stay as they are.
    void CopyLines(const std::vector<std::string>& lines);
    // The lines as they were taken.
    void PutLines(std::vector<std::string>& lines) const;
    // The lines joined by line feeds, and how many there are.
    std::string_view Text() const;
    int LineCount() const;

private:
    static constexpr size_t kInPlace = 14;
    static constexpr unsigned char kNoLines = 0xFE; // size_ of an empty list of lines
    static constexpr unsigned char kOnHeap = 0xFF;  // size_ of a text in a block of its own

    // Room for a text of size bytes, in place or in a new block; nothing may be held.
    char* MakeRoom(size_t size);
    // Frees a block of its own; no lines afterwards.
    void FreeText();
    void Swap(TprPlainVersionData& other) noexcept;
    const char* HeapText() const;
    uint32_t HeapSize() const;

    // In place: the text. On the heap: the block's address, then its size (32 bits).
    unsigned char bytes_[kInPlace] = {};
    unsigned char size_ = kNoLines; // the text's size in place, kNoLines or kOnHeap

public:
    bool NotFullyCalculated = false;
};
static_assert(sizeof(TprPlainVersionData) == 16);

// One content version: the kinds add their content properties.
class TprObjRecVersion : public QObject, public plat::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Formula READ QFormula WRITE SetQFormula)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_CLASSINFO("Default.Formula", "")

public:
    explicit TprObjRecVersion(plat::TCollection* collection = nullptr);

    std::string Formula;        // selects this version; ignored for the default version
    bool Visible = true;        // an invisible selected version prints nothing
    std::string CalcFormula;    // working copy during generation (may become a deferred key)
    bool FirstPassResult = false;
    bool Deferred = false;

    // Copies the five fields; kinds extend it. Raises the invalid-cast error for a source that
    // is not a version.
    virtual void Assign(const TprObjRecVersion* source);

    QString QFormula() const { return QString::fromStdString(Formula); }
    void SetQFormula(const QString& value) { Formula = value.toStdString(); }

    // Plain instances. A kind whose generated instances differ from each other only in the
    // plain data says so, hands the data out (the version keeps its other properties) and
    // takes it back; two versions that are equal apart from the plain data can share one
    // record (versions of different classes never are). The base keeps nothing plain.
    virtual bool SupportsPlainData() const { return false; }
    virtual void TakePlainData(TprPlainVersionData& data) { data = {}; }
    virtual void PutPlainData(const TprPlainVersionData& data) { (void)data; }
    // The plain data of a version of this class, copied.
    virtual void AssignPlainData(const TprObjRecVersion& source) { (void)source; }
    virtual bool SameApartFromPlainData(const TprObjRecVersion& other) const;
};

// The versions of a record: items of the record's version class.
struct TVersionClass;

class TprObjRecVersions : public QObject, public plat::TCollection {
    Q_OBJECT
public:
    // Items are made through the class registry under versionClassName.
    explicit TprObjRecVersions(const std::string& versionClassName);

    const std::string& ItemClassName() const { return *itemClassName_; }
    TprObjRecVersion* Add() { return static_cast<TprObjRecVersion*>(plat::TCollection::Add()); }
    // Every item is a version: the item factory checks what it makes.
    TprObjRecVersion* GetItem(int index) const
    {
        return static_cast<TprObjRecVersion*>(plat::TCollection::Items(index));
    }
    // Item by item through the versions' Assign.
    void Assign(const TprObjRecVersions& source);

private:
    friend class TprObjRec;
    explicit TprObjRecVersions(const TVersionClass& cls);
    const std::string* itemClassName_;
};

class TprObjRec : public QObject {
    Q_OBJECT
    Q_PROPERTY(auxreport::TprObjRecVersions* Versions READ Versions)
    Q_PROPERTY(int DefVersion MEMBER DefVersion)
    Q_PROPERTY(bool WidthAsVerticalBand MEMBER WidthAsVerticalBand)
    Q_PROPERTY(bool HeightAsHorizontalBand MEMBER HeightAsHorizontalBand)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Right MEMBER Right)
    Q_PROPERTY(int Bottom MEMBER Bottom)
    Q_PROPERTY(int Width READ Width STORED false)
    Q_PROPERTY(int Height READ Height STORED false)
    Q_CLASSINFO("Default.DefVersion", "0")
    Q_CLASSINFO("Default.WidthAsVerticalBand", "False")
    Q_CLASSINFO("Default.HeightAsHorizontalBand", "False")

public:
    // The kinds' constructors take the same two arguments (with nullptr defaults, so that the
    // class registry can make them). The versions are created on first use.
    TprObjRec(IprReportContainer* container, TprObj* owner);
    ~TprObjRec() override;

    int DefVersion = 0;
    bool WidthAsVerticalBand = false;
    bool HeightAsHorizontalBand = false;
    TprObj* Owner = nullptr;
    IprReportContainer* Container = nullptr;
    int CurVersion = -1;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    TprPreviewUserData* PreviewUserData = nullptr; // owned by the report

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    void SetRect(int left, int top, int right, int bottom)
    {
        Left = left;
        Top = top;
        Right = right;
        Bottom = bottom;
    }
    void OffsetRect(int dx, int dy) { SetRect(Left + dx, Top + dy, Right + dx, Bottom + dy); }

    // The version list. A copy made by Assign or CreateCopy from a record with one version
    // holds that version alone (generation copies are made by the thousand); the list is made
    // for it when asked for here.
    TprObjRecVersions* Versions() const;
    int VersionCount() const { return versions_ ? versions_->Count() : single_ ? 1 : 0; }
    TprObjRecVersion* Version(int index) const // nullptr outside the list
    {
        if (!versions_ && single_)
            return index == 0 ? single_.get() : nullptr;
        return ListedVersion(index);
    }
    // Takes a version out of the record; nullptr outside the list.
    std::unique_ptr<TprObjRecVersion> TakeVersion(int index);
    // A new version of the record's version class assigned from the version at index;
    // nullptr outside the list.
    std::unique_ptr<TprObjRecVersion> CopyVersion(int index) const;

    // Whether a generated instance of this record can be kept plain: one version, the
    // default, of a kind that keeps plain data.
    bool CanBePlain() const;
    // Equal to another record apart from the state of a generated instance (rectangle,
    // chosen version, preview user data, container, owner) and the versions' plain data.
    bool SameApartFromPlainData(const TprObjRec& other) const;
    // Takes that state (but container and owner) and the plain data of the only version from
    // a record that is equal apart from them: what Assign would change in this one.
    void AssignInstancePart(const TprObjRec& source);

    virtual std::string GetVersionClass() const = 0;
    virtual bool GetSupportSplit() const { return false; }
    virtual bool GetCanSplit() const { return false; }
    virtual void SetCanSplit(bool value) { (void)value; }
    virtual bool CanSplitAt(bool vertical, int position) const
    {
        (void)vertical, (void)position;
        return false;
    }
    // Cuts the object at an offset: the returned record holds the part that stays on the
    // current page, this one keeps the remainder; nullptr when the kind cannot split.
    virtual std::unique_ptr<TprObjRec> Split(bool vertical, int position)
    {
        (void)vertical, (void)position;
        return nullptr;
    }
    // Split, with growth: how much longer than the cut-off rest the remainder now is (a kind
    // whose remainder needs room for its lines reports it); 0 by default.
    virtual std::unique_ptr<TprObjRec> SplitAt(bool vertical, int position, int& growth)
    {
        growth = 0;
        return Split(vertical, position);
    }
    // A record of the same registered class with the same container and owner, assigned from
    // this one.
    virtual std::unique_ptr<TprObjRec> CreateCopy() const;
    // Raises the invalid-cast error for a source that is not a record.
    virtual void Assign(const TprObjRec* source);

    // Version selection: on the generation record in the first pass, on the copy held by a
    // prepared page in the third.
    virtual void CalcVersionsOnFirstPass(TprParser& parser);
    virtual void SelectVersionOnCalc(TprParser& parser);

    // DefVersion and the rectangle (4 bytes each) followed by the versions as one collection
    // value of the component stream.
    virtual void SaveToStream(plat::TStream& stream) const;
    virtual void LoadFromStream(plat::TStream& stream);

protected:
    virtual std::unique_ptr<TprObjRecVersions> CreateVersions() const;

private:
    TprObjRecVersion* ListedVersion(int index) const;

    mutable std::unique_ptr<TprObjRecVersions> versions_;
    mutable std::unique_ptr<TprObjRecVersion> single_; // the only version, while there is no list
};

} // namespace auxreport
