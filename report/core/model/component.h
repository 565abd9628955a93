#pragma once
// The report object tree: TfrxComponent (every node of a template), TfrxReportComponent (what is
// drawn or printed) and TfrxPage (the base of the page kinds).
//
// Ownership. A node created with a report node as its owner is owned, in the component
// framework's sense, by that node's report (or by nobody when it has none), and stands at the end
// of the owner's child list (Objects). Destroying or clearing a parent destroys its children; a
// child destroyed on its own leaves its parent's list. The report owns the pages, a page its bands
// and page-level objects, a band its views.
//
// Construction. The base constructor links the node to its parent with the base re-linking and
// applies font inheritance. C++ does not dispatch virtual calls from a base constructor, so a class
// whose SetParent or SetParentFont does more than the base finishes that work at the end of its own
// constructor.
//
// Notices and names. A report object keeps every reference it holds through FreeNotification, so
// it is not passed its owner's notices about the owner's other components. A report at the root of
// its tree keeps an index of the names in the tree, kept in step by SetName and by objects joining
// and leaving the tree, so that FindObject and the duplicate-name check do not walk the tree.
//
// Published properties. TfrxComponent publishes only Name and Tag; each descendant declares the
// Q_PROPERTYs it stores, in its own listing order, with Q_CLASSINFO("Default.<Prop>", ...) for
// ordinal defaults; conditional stored rules go in IsPropStored (Qt 6 has no STORED functions).
// The accessors for them (Left, SetLeft, QDescription ...) are here.
#include <QHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"
#include "report/core/model/persistent.h"
#include "report/core/util/geometry.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxReport;
class TfrxPage;
class TfrxView;
class TfrxDialogPage;
class TfrxDataBand;
class TfrxDataSet;
class TfrxComponent;
class TfrxXMLItem;

using TfrxObjectList = std::vector<TfrxComponent*>;

using plat::Exception;
VK_DECLARE_EXCEPTION(EDuplicateName, Exception)

// Qt-boundary accessors of a UTF-8 text property `Prop` (Prop() / SetProp(std::string)):
// QProp() and SetQProp(QString), for use in Q_PROPERTY(QString Prop READ QProp WRITE SetQProp).
#define FRX_TEXT_PROPERTY_ACCESSORS(Prop)                                                    \
    QString Q##Prop() const { return QString::fromStdString(Prop()); }                      \
    void SetQ##Prop(const QString& value) { Set##Prop(value.toStdString()); }

class TfrxComponent : public plat::TComponent, public IfrxPersistent {
    Q_OBJECT
    // Name again, so that writes through the published property follow the report's naming rules.
    Q_PROPERTY(QString Name READ QName WRITE SetQFrxName)
    Q_CLASSINFO("Type.Name", "TComponentName")

public:
    enum TfrxRestriction { rfDontModify = 1, rfDontSize = 2, rfDontMove = 4, rfDontDelete = 8, rfDontEdit = 16 };
    Q_DECLARE_FLAGS(TfrxRestrictions, TfrxRestriction)
    Q_FLAG(TfrxRestrictions)

    enum TfrxStyleFlag { sfContainer = 1, sfPreviewVisible = 2, sfDiffFromDefault = 4 };
    Q_DECLARE_FLAGS(TfrxStyleFlags, TfrxStyleFlag)

    explicit TfrxComponent(plat::TComponent* owner);
    ~TfrxComponent() override;

    // --- naming -------------------------------------------------------------------------
    // Same name ignoring case: nothing. Otherwise a duplicate in the report raises
    // EDuplicateName "Duplicate name", an object from the ancestor cannot be renamed, then the
    // framework's rules apply. Descendants that override call the base.
    void SetName(const std::string& value) override;
    // Gives an object built for a prepared page its source object's name: such an object stands
    // in a page of its own, without a report or owner, where no rule stands against the name
    // (valid already), so it is taken as it is. Anywhere else this is SetName.
    void TakeNameOf(const TfrxComponent& source);
    // The class name without "Tfrx" and "View": the prefix of automatic names.
    virtual std::string BaseName() const;
    // BaseName followed by the smallest free number from 1.
    void MakeUniqueName();

    // --- tree -----------------------------------------------------------------------------
    TfrxComponent* Parent() const { return parent_; }
    // Moves the object into the parent (nullptr: out of any). A parent that is the object itself
    // or lies inside it raises EComponentError and changes nothing.
    virtual void SetParent(TfrxComponent* parent);
    TfrxObjectList& Objects() { return objects_; }
    const TfrxObjectList& Objects() const { return objects_; }
    // Rebuilds and returns every descendant in pre-order (the object itself not included).
    const TfrxObjectList& GetAllObjects();
    // The first descendant of that name, ignoring case; nullptr when none.
    TfrxComponent* FindObject(const std::string& name);
    TfrxPage* GetPage();
    TfrxReport* GetReport();
    // Whether this is a report (made through the report's constructor), known without a class test.
    bool IsReport() const { return isReport_; }
    // Whether the object has ever stood under a parent (a tree a run may walk).
    bool EverPlaced() const { return everPlaced_; }
    // Takes the object out of its report as a free does, while it is kept a while before it goes:
    // out of its parent's list and its owner's, and every reference others hold to it dropped
    // (a band's child, a data set a band walks), so that nothing finds, names or prints it.
    void TakeOutOfReport();
    // How many components have been freed so far: whoever keeps a plain pointer to one knows it
    // may be gone only when this has changed since.
    static uint64_t FreedCount() { return freedCount_.load(std::memory_order_relaxed); }
    // Destroys the children, except those from the ancestor template, which are cleared.
    virtual void Clear();
    // The data-set adapter of that user name in the report's data-set list; nullptr when none.
    // (Data sets are handled as components here; qobject_cast the result to TfrxDataSet.)
    virtual plat::TComponent* FindDataSet(const std::string& name);

    // --- geometry (pixels at 96 dpi) ----------------------------------------------------------
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    virtual void SetLeft(double value);
    virtual void SetTop(double value);
    virtual void SetWidth(double value);
    virtual void SetHeight(double value);
    void SetBounds(double left, double top, double width, double height);
    double AbsLeft() const;
    double AbsTop() const;
    virtual void ApplyChildAlignment();

    // --- font ---------------------------------------------------------------------------
    plat::TFont* Font() const { return &font_; }
    virtual void SetFont(plat::TFont* font);
    bool ParentFont() const { return parentFont_; }
    virtual void SetParentFont(bool value);
    // Stored rules: a published Font only when ParentFont is off. Overrides call the base.
    bool IsPropStored(std::string_view name) const override;

    // --- other fields ---------------------------------------------------------------------
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    TfrxRestrictions Restrictions() const { return restrictions_; }
    void SetRestrictions(TfrxRestrictions value) { restrictions_ = value; }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& value) { description_ = value; }
    FRX_TEXT_PROPERTY_ACCESSORS(Description)
    TfrxStyleFlags StyleFlags() const { return styleFlags_; }
    void SetStyleFlags(TfrxStyleFlags value) { styleFlags_ = value; }

    bool IsDesigning() const { return isDesigning_; }
    void SetIsDesigning(bool value) { isDesigning_ = value; }
    bool IsLoading() const { return isLoading_; }
    void SetIsLoading(bool value) { isLoading_ = value; }
    bool IsPrinting() const { return isPrinting_; }
    void SetIsPrinting(bool value) { isPrinting_ = value; }
    bool IsSerializing() const { return isSerializing_; }
    void SetIsSerializing(bool value) { isSerializing_ = value; }
    bool IsAncestor() const { return isAncestor_; }
    void SetIsAncestor(bool value) { isAncestor_ = value; }
    bool IsFromAncestor() const { return isAncestor_; }
    bool IsLoadingNow() const { return isLoading_ || HasState(plat::csLoading); }

    // Used by prepared pages to pair a source object with its copies.
    const std::string& DictName() const { return dictName_; }
    void SetDictName(const std::string& value) { dictName_ = value; }
    TfrxComponent* SourceLink() const { return sourceLink_; }
    void SetSourceLink(TfrxComponent* value) { sourceLink_ = value; }

    virtual std::string GetTypeDescription() const;

    // --- copying and streaming (the XML is TfrxXMLSerializer's) ---------------------------------
    // Copies the stored properties of another report object (not its name); the target's own
    // children that are not from the ancestor are destroyed. Other sources are ignored.
    virtual void Assign(const QObject* source);
    void AssignWithChildren(TfrxComponent* source, bool keepClassNames = false);
    virtual void LoadFromStream(plat::TStream& stream);
    virtual void SaveToStream(plat::TStream& stream, bool saveChildren = true, bool saveDefaultValues = false,
                              bool keepClassNames = false);
    // Attribute text of the base properties that differ from the reference (prepared pages):
    // l, t, w, h, Visible, the font items (when ParentFont is off), ParentFont and Tag.
    virtual std::string DiffAttributes(TfrxComponent* reference);
    std::string BaseDiffAttributes(TfrxComponent* reference);
    // The same, appended to the text given.
    void AppendBaseDiffAttributes(std::string& out, const TfrxComponent* reference) const;
    // The same for an object known to be a band or not (a band's top is always written).
    void AppendBaseDiffAttributes(std::string& out, const TfrxComponent* reference, bool band) const;
    // The full property attributes, then (with a reference) a blank and BaseDiffAttributes.
    std::string AllAttributes(TfrxComponent* reference);
    // True for a text object whose width follows its text (AutoWidth): no "w" in differences.
    virtual bool WidthFollowsText() const { return false; }

    // Text objects: their whole text as templates store it (UTF-8, without a final line break).
    // The serializer writes it as the attribute Text after the properties when HasStoredText().
    virtual bool HasStoredText() const { return false; }
    virtual std::string StoredText() const { return {}; }
    virtual void SetStoredText(const std::string& utf8) {}

    // The engine calls it on each object of its notify list with the data band being processed.
    virtual void EngineNotify(TfrxDataBand* band) {}

protected:
    // Takes every value of another object of the class, but its place in the tree, its name and
    // its children: what an object used again for a prepared page takes from one built for the
    // same source object. Each class with fields of its own extends it with every field (see
    // TfrxCustomMemoView::TakeStateOf); the object's former self counts as freed.
    void TakeStateOf(const TfrxComponent& other);
    // For the report alone, which takes its owner's passed notices (its data sets may belong to
    // it); the object made is known as a report without a class test.
    TfrxComponent(plat::TComponent* owner, bool takesPassedNotices);
    // Makes this object keep the index of names of the tree below it (used while it is the root).
    void KeepNameIndex();
    // LoadFromStream and SaveToStream from and into a stream, or (none) an element tree kept
    // in memory, whose text is then neither written nor parsed.
    void ReadTree(plat::TStream* stream, TfrxXMLItem* item);
    void WriteTree(plat::TStream* stream, TfrxXMLItem* item, bool saveChildren, bool saveDefaultValues,
                   bool keepClassNames);
    // For the dialog page: its controls are placed on the dialog, so absolute positions of
    // objects below it stop there.
    void SetPositionsChildrenAlone() { positionsChildrenAlone_ = true; }

    // Called after any change of Font.
    virtual void FontChanged();
    // The component framework's after-load notification.
    void Loaded() override;

private:
    void SetQFrxName(const QString& value) { SetName(value.toStdString()); }
    void LinkToParent(TfrxComponent* parent);
    void ApplyParentFont(bool value);
    void CollectAll(TfrxObjectList& list) const;
    // The names of a tree by case-folded name, and where MakeUniqueName starts counting per base.
    struct NameIndex {
        QMultiHash<QString, TfrxComponent*> names;
        plat::TNumberedNames numbered;
        void Add(const QString& key, TfrxComponent* c) { names.insert(key, c); }
        void Remove(const QString& key, TfrxComponent* c);
    };
    // The lowest free number for the base in the report's index (MakeUniqueName's rule).
    std::string NumberedNameIn(NameIndex& index, const std::string& base);
    // The index of names of the tree this object stands in, when its root keeps one and is not
    // this object itself.
    NameIndex* IndexAbove();
    TfrxComponent* Root();
    // Adds or removes the names of this object (unless it is the tree's root) and its descendants.
    void IndexNames(NameIndex& index, bool add, bool withSelf);
    TfrxComponent* FindObjectByWalk(const QString& name);

    mutable plat::TFont font_; // handed out by Font(), part of the object
    TfrxObjectList objects_;
    TfrxObjectList allObjects_;
    TfrxComponent* parent_ = nullptr;
    bool everPlaced_ = false;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool parentFont_ = true;
    int groupIndex_ = 0;
    bool isDesigning_ = false;
    bool isLoading_ = false;
    bool isPrinting_ = false;
    bool isSerializing_ = false;
    TfrxRestrictions restrictions_;
    bool visible_ = true;
    std::string description_;
    bool isAncestor_ = false;
    TfrxStyleFlags styleFlags_ = sfPreviewVisible;
    std::string dictName_;
    TfrxComponent* sourceLink_ = nullptr;
    bool destroying_ = false;
    bool positionsChildrenAlone_ = false;
    bool isReport_ = false; // made through the report's constructor
    std::unique_ptr<NameIndex> nameIndex_; // the report's: the names below it, when it is the root
    static std::atomic<uint64_t> freedCount_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxComponent::TfrxRestrictions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxComponent::TfrxStyleFlags)

using TfrxRestriction = TfrxComponent::TfrxRestriction;
using TfrxRestrictions = TfrxComponent::TfrxRestrictions;

// Base of everything drawn or printed.
class TfrxReportComponent : public TfrxComponent {
    Q_OBJECT

public:
    explicit TfrxReportComponent(plat::TComponent* owner);
    ~TfrxReportComponent() override;

    // Draws the object: its pixel rectangle is the rounded offset plus the absolute position times
    // the scale. Each drawable kind defines it; the base draws nothing.
    virtual void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    virtual void PrepareForPrint();
    virtual void FetchData() {}
    virtual void RestoreAfterPrint();
    virtual std::string GetPlainText() const { return {}; }
    virtual TfrxFloatRect GetAbsBounds() const;

    // Script event names (procedure names; empty = none). Descendants publish those they use.
    const std::string& OnAfterData() const { return onAfterData_; }
    void SetOnAfterData(const std::string& v) { onAfterData_ = v; }
    const std::string& OnAfterPrint() const { return onAfterPrint_; }
    void SetOnAfterPrint(const std::string& v) { onAfterPrint_ = v; }
    const std::string& OnBeforePrint() const { return onBeforePrint_; }
    void SetOnBeforePrint(const std::string& v) { onBeforePrint_ = v; }
    const std::string& OnPreviewClick() const { return onPreviewClick_; }
    void SetOnPreviewClick(const std::string& v) { onPreviewClick_ = v; }
    const std::string& OnPreviewDblClick() const { return onPreviewDblClick_; }
    void SetOnPreviewDblClick(const std::string& v) { onPreviewDblClick_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OnAfterData)
    FRX_TEXT_PROPERTY_ACCESSORS(OnAfterPrint)
    FRX_TEXT_PROPERTY_ACCESSORS(OnBeforePrint)
    FRX_TEXT_PROPERTY_ACCESSORS(OnPreviewClick)
    FRX_TEXT_PROPERTY_ACCESSORS(OnPreviewDblClick)

    // Objects below this one that move down when it grows; filled by the engine.
    TfrxObjectList& ShiftChildren() { return shiftChildren_; }

protected:
    void TakeStateOf(const TfrxReportComponent& other);

private:
    std::string onAfterData_, onAfterPrint_, onBeforePrint_, onPreviewClick_, onPreviewDblClick_;
    TfrxObjectList shiftChildren_;
    double savedLeft_ = 0, savedTop_ = 0, savedWidth_ = 0, savedHeight_ = 0;
};

// Common base of the report, dialog and data pages.
class TfrxPage : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default.Visible", "True")

public:
    explicit TfrxPage(plat::TComponent* owner);
};

} // namespace report
