#pragma once
// A report object: the component placed on a band. It carries the design-time behaviour, the
// links to other objects of the same band (whose growth moves or stretches it) and the first
// generation pass. Its design record (dRec) holds what the template stores; its generation
// record (aRec) is made by the first pass.
#include <QObject>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "auxreport/core/model/design_component.h"
#include "auxreport/core/model/gen_rec.h"
#include "auxreport/core/model/obj_rec.h"

class QPainter;
class QWidget;

namespace auxreport {

class TprBand;
class TprCustomReport;
class TprObj;

// A list of report objects; it does not own them. A list kept by a component for its links names
// that component as its holder: the holder then asks each object added to tell it of its removal
// (FreeNotification), and drops it from its lists when told.
class TprObjs {
public:
    explicit TprObjs(plat::TComponent* holder = nullptr) : holder_(holder) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TprObj* GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOf(const TprObj* obj) const;
    bool Contains(const TprObj* obj) const { return IndexOf(obj) >= 0; }
    void Add(TprObj* obj);
    // Found by address only: a component being destroyed may be passed.
    void Remove(const plat::TComponent* obj);
    // Takes out every object of the set in one pass.
    void RemoveAll(const plat::TComponentSet& objs);
    void Clear() { items_.clear(); }
    bool Empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TprObj*> items_;
    plat::TComponent* holder_;
};

class TprObj : public TprDesignComponent {
    Q_OBJECT
    Q_PROPERTY(TprVLinkMode TopMode MEMBER TopMode)
    Q_PROPERTY(TprHLinkMode LeftMode MEMBER LeftMode)
    Q_PROPERTY(TprHResizeMode WidthMode MEMBER WidthMode)
    Q_PROPERTY(TprVResizeMode HeightMode MEMBER HeightMode)
    Q_PROPERTY(auxreport::TprObjRec* dRec READ DRec WRITE SetDRec)
    Q_CLASSINFO("Default.TopMode", "prlmMaxBottom")
    Q_CLASSINFO("Default.LeftMode", "prlmMaxRight")
    Q_CLASSINFO("Default.WidthMode", "prrmMaxRight")
    Q_CLASSINFO("Default.HeightMode", "prrmMaxBottom")

public:
    enum TprVLinkMode : uint8_t { prlmMaxBottom, prlmMinBottom };
    Q_ENUM(TprVLinkMode)
    enum TprHLinkMode : uint8_t { prlmMaxRight, prlmMinRight };
    Q_ENUM(TprHLinkMode)
    enum TprHResizeMode : uint8_t { prrmMaxRight, prrmMinRight, prrmMaxWidth, prrmMinWidth, prrmWidthSum };
    Q_ENUM(TprHResizeMode)
    enum TprVResizeMode : uint8_t { prrmMaxBottom, prrmMinBottom, prrmMaxHeight, prrmMinHeight, prrmHeightSum };
    Q_ENUM(TprVResizeMode)

    // Link types of DsgnAddLink.
    enum { ltLeft = 0, ltTop = 1, ltWidth = 2, ltHeight = 3 };

    explicit TprObj(plat::TComponent* owner = nullptr);
    ~TprObj() override;

    // A number no other object of this run of the program takes, as a name is taken again once
    // its object is deleted: what a copy on the clipboard knows the objects its links were made
    // to by.
    uint64_t Serial() const { return serial_; }

    TprVLinkMode TopMode = prlmMaxBottom;
    TprHLinkMode LeftMode = prlmMaxRight;
    TprHResizeMode WidthMode = prrmMaxRight;
    TprVResizeMode HeightMode = prrmMaxBottom;
    bool FirstPassDone = false;

    // The objects this one is linked to; it hears of their removal alone, not of every
    // component its owner loses.
    TprObjs TopObjs{this}, LeftObjs{this}, WidthObjs{this}, HeightObjs{this};
    TprObjs& LinkList(int linkType);

    TprObjRec* DRec() const { return dRec_.get(); }
    void SetDRec(TprObjRec* value); // assigns into the owned record
    TprObjRec* ARec() const { return aRec_.get(); }
    // The generated instance leaves the object for the cell it was generated into: plain when
    // the record allows it (the record itself then stays for the next first pass), else the
    // generation record itself (the next first pass makes a new one). It is added to `into`;
    // false when there is no generation record.
    bool TakeGenRec(TprGenRecList& into);

    TprBand* Band() const { return band_; }
    void SetBand(TprBand* band);
    // Frees the objects together, as deleting them one by one would, in time that grows with
    // their number: each band's list and each owner's lists are passed over once, the owners
    // tell the components that hear their notices (bands, groups) of every object that goes, and
    // each object that stays hears only of those it is linked to.
    static void DeleteTogether(const std::vector<TprObj*>& objs);
    TprCustomReport* GetReport() const;
    TprObjRecVersion* GetDefaultVersion() const;
    TprObjRecVersion* GetGenVersion() const;

    // Every template link of the report hears of the object; the template becomes modified.
    void NotifyChanged();
    // Fires the report's OnFirstPassObject; false when there is no handler.
    void DoFirstPassObject(bool& processed);

    // The names read for "LeftObjs", "TopObjs", "WidthObjs", "HeightObjs" while loading; an
    // empty list is not written.
    std::vector<std::string> LinkNames(int linkType) const;
    void SetLoadedLinkNames(int linkType, std::vector<std::string> names);
    // Turns the names read into link lists (objects of the same band only); the names are
    // dropped afterwards, also on error.
    virtual void ResolveLinks();

    // Streaming: the link lists as extra properties (names of the linked objects), the band
    // as the parent. "Visible", which older templates hold, is read and dropped.
    void DefineProperties(TprPropertyDefiner& definer) override;
    void SetParentComponent(plat::TComponent* parent) override;

    // Design-time behaviour.
    uint8_t DsgnAllowResizeHandles() const override { return 255; }
    uint8_t DsgnAllowResizeSides() const override { return 15; }
    bool DsgnAllowDrag() const override { return true; }
    bool DsgnAllowLinkWith(const TprDesignComponent* other) const override;
    void DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed) override;
    void DsgnMove(int dx, int dy, bool& changed) override;
    void DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed) override;
    void DsgnDefinePopupMenu(QMenu* menu) override;

    // The first generation pass: kinds build aRec and their content, then call this one, which
    // places aRec after the linked objects and asks for the preview user data.
    virtual void FirstPass();
    virtual void GetDesc(std::string& text) const { text = Name(); }
    // The design-time look; the base paints nothing.
    virtual void DrawDesign(QPainter* painter, int param, const QRect& rect)
    {
        (void)painter, (void)param, (void)rect;
    }
    virtual void DsgnCreateInplaceEditor(QWidget* parent, QWidget*& editor, const QRect& rect)
    {
        (void)parent, (void)editor, (void)rect;
    }
    virtual void DsgnSaveInplaceEditor(QWidget* editor) { (void)editor; }

protected:
    // Creates dRec of the kind's record class with one version, the default one. Kinds call it
    // from their constructor.
    virtual std::unique_ptr<TprObjRec> CreateDesignRec() = 0;
    void InitDesignRec();
    // Creates aRec (when missing) of the record class of dRec and assigns dRec into it. The
    // record the last plain instance left takes only its instance's part again when the
    // design record still equals what the plain instances share.
    void PrepareGenRec();
    // The first steps of a kind's first pass: the generation record made from the design
    // record with its version chosen, then the report's OnFirstPassObject offered the object.
    // True when the handler processed it.
    bool BeginFirstPass();
    void Notification(plat::TComponent* component, plat::TOperation operation) override;
    void Loaded() override { ResolveLinks(); }

private:
    void ApplyLinks();
    void ToggleFromMenu(int tag);
    // Whether the design record equals plainShared_ apart from an instance's part.
    bool DesignLikeShared();

    const uint64_t serial_;
    TprBand* band_ = nullptr;
    std::unique_ptr<TprObjRec> dRec_;
    std::unique_ptr<TprObjRec> aRec_;
    // aRec_ after its instance left plain: it equals plainShared_ apart from the plain data and
    // the state of an instance, as far as the generation itself goes (the host's handlers may
    // change more).
    std::unique_ptr<TprObjRec> spareRec_;
    TprSharedObjRec plainShared_; // what the last plain instances share
    bool aRecLikeShared_ = false;
    // The shared record the design record was last found equal to, and in which run of the
    // report: within a run only the host's handlers change a design record.
    const TprObjRec* designLikeShared_ = nullptr;
    unsigned designCheckedRun_ = 0;
    std::vector<std::string> loadedNames_[4];
};

} // namespace auxreport
