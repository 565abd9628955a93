#include "report/core/model/component.h"

#include <QString>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/component/properties.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/report.h"
#include "report/core/model/report_datasets.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

bool SameText(const std::string& a, const std::string& b)
{
    return plat::SameText(a, b);
}

// A report node's framework owner is the report of the node it is created under.
plat::TComponent* FrameworkOwnerFor(plat::TComponent* owner)
{
    if (auto* node = qobject_cast<TfrxComponent*>(owner))
        return node->GetReport();
    return owner;
}

// Drops the first occurrence of `what` from the text.
std::string RemoveFirst(std::string text, std::string_view what)
{
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.erase(at, what.size());
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TfrxComponent

TfrxComponent::TfrxComponent(plat::TComponent* owner) : TfrxComponent(owner, false) {}

TfrxComponent::TfrxComponent(plat::TComponent* owner, bool takesPassedNotices)
    : plat::TComponent(FrameworkOwnerFor(owner), takesPassedNotices), isReport_(takesPassedNotices)
{
    font_.SetName("Arial");
    font_.SetSize(10);
    font_.SetColor(0);
    font_.SetCharset(plat::DEFAULT_CHARSET);
    font_.OnChange = [this](plat::TGraphicsObject&) { FontChanged(); };
    ApplyParentFont(true);
    if (auto* parent = qobject_cast<TfrxComponent*>(owner)) {
        LinkToParent(parent);
        ApplyParentFont(parentFont_);
    }
}

std::atomic<uint64_t> TfrxComponent::freedCount_{0};

TfrxComponent::~TfrxComponent()
{
    destroying_ = true;
    freedCount_.fetch_add(1, std::memory_order_relaxed);
    nameIndex_.reset(); // the tree below goes with this object
    font_.OnChange = nullptr;
    LinkToParent(nullptr);
    // Children from the ancestor survive Clear; they go with their parent all the same. The last
    // goes first: it is the nearest to the end of its owner's list, so leaves it at least cost.
    while (!objects_.empty())
        delete objects_.back();
}

void TfrxComponent::SetName(const std::string& value)
{
    // Objects built from prepared pages are named once, while they have no name yet.
    const QString current = objectName();
    if (current.isEmpty() ? value.empty() : SameText(value, current.toStdString()))
        return;
    if (!value.empty()) {
        if (TfrxReport* report = GetReport()) {
            TfrxComponent* other = report->FindObject(value);
            if (other && other != this)
                throw EDuplicateName(frxGetResources().Get("prDupl"));
            if (IsFromAncestor()) {
                const std::string pattern = frxGetResources().Get("clCantRen");
                throw plat::EComponentError(plat::Format(pattern, {Name()}));
            }
        }
    }
    const QString oldKey = current.toCaseFolded();
    plat::TComponent::SetName(value); // raises before the name changes
    if (NameIndex* index = IndexAbove()) {
        if (!oldKey.isEmpty())
            index->Remove(oldKey, this);
        if (!objectName().isEmpty())
            index->Add(objectName().toCaseFolded(), this);
    }
}

void TfrxComponent::TakeNameOf(const TfrxComponent& source)
{
    if (!Owner() && !Window() && !GetReport() && !IndexAbove())
        setObjectName(source.objectName());
    else
        SetName(source.Name());
}

void TfrxComponent::TakeStateOf(const TfrxComponent& other)
{
    assert(other.metaObject() == metaObject() && objects_.empty());
    freedCount_.fetch_add(1, std::memory_order_relaxed);
    font_.Assign(other.font_); // first: a change of font makes it the object's own
    parentFont_ = other.parentFont_;
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    groupIndex_ = other.groupIndex_;
    isDesigning_ = other.isDesigning_;
    isLoading_ = other.isLoading_;
    isPrinting_ = other.isPrinting_;
    isSerializing_ = other.isSerializing_;
    restrictions_ = other.restrictions_;
    visible_ = other.visible_;
    description_ = other.description_;
    isAncestor_ = other.isAncestor_;
    styleFlags_ = other.styleFlags_;
    dictName_ = other.dictName_;
    sourceLink_ = other.sourceLink_;
    positionsChildrenAlone_ = other.positionsChildrenAlone_;
    SetTag(other.Tag());
}

std::string TfrxComponent::BaseName() const
{
    return RemoveFirst(RemoveFirst(frxClassName(this), "Tfrx"), "View");
}

void TfrxComponent::NameIndex::Remove(const QString& key, TfrxComponent* c)
{
    names.remove(key, c);
    numbered.Freed(key);
}

std::string TfrxComponent::NumberedNameIn(NameIndex& index, const std::string& base)
{
    const QString baseKey = QString::fromStdString(base).toCaseFolded();
    for (int n = index.numbered.FirstCandidate(baseKey);; ++n) {
        const std::string candidate = base + std::to_string(n);
        const std::string wanted = plat::UpperCase(candidate);
        const auto [first, last] = index.names.equal_range(QString::fromStdString(candidate).toCaseFolded());
        const bool taken = std::any_of(first, last, [&](TfrxComponent* c) { return plat::UpperCase(c->Name()) == wanted; });
        if (!taken) {
            index.numbered.TakenBelow(baseKey, n); // before the rename, which may free a lower one
            return candidate;
        }
    }
}

void TfrxComponent::MakeUniqueName()
{
    TfrxComponent* scope = GetReport();
    if (scope && !scope->parent_ && scope->nameIndex_) {
        SetName(NumberedNameIn(*scope->nameIndex_, BaseName()));
        return;
    }
    if (!scope)
        scope = parent_;
    std::vector<std::string> used;
    if (scope)
        for (TfrxComponent* c : scope->GetAllObjects())
            used.push_back(plat::UpperCase(c->Name()));
    const std::string base = BaseName();
    for (int n = 1;; ++n) {
        const std::string candidate = base + std::to_string(n);
        if (std::find(used.begin(), used.end(), plat::UpperCase(candidate)) == used.end()) {
            SetName(candidate);
            return;
        }
    }
}

void TfrxComponent::LinkToParent(TfrxComponent* parent)
{
    if (parent == parent_)
        return;
    TfrxComponent* oldRoot = Root();
    TfrxComponent* newRoot = parent ? parent->Root() : this;
    if (oldRoot != newRoot && oldRoot->nameIndex_)
        IndexNames(*oldRoot->nameIndex_, false, oldRoot != this);
    if (parent_) {
        // Searched from the end: a parent frees its objects last first.
        auto& siblings = parent_->objects_;
        const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        if (it != siblings.rend())
            siblings.erase(std::next(it).base());
    }
    if (parent)
        parent->objects_.push_back(this);
    parent_ = parent;
    everPlaced_ = everPlaced_ || parent;
    if (oldRoot != newRoot && newRoot->nameIndex_)
        IndexNames(*newRoot->nameIndex_, true, newRoot != this);
}

void TfrxComponent::TakeOutOfReport()
{
    SetParent(nullptr);
    if (plat::TComponent* owner = Owner())
        owner->RemoveComponent(this);
    SendFreeNotifications();
}

TfrxComponent* TfrxComponent::Root()
{
    TfrxComponent* root = this;
    while (root->parent_)
        root = root->parent_;
    return root;
}

TfrxComponent::NameIndex* TfrxComponent::IndexAbove()
{
    TfrxComponent* root = Root();
    return root != this ? root->nameIndex_.get() : nullptr;
}

void TfrxComponent::IndexNames(NameIndex& index, bool add, bool withSelf)
{
    if (withSelf && !objectName().isEmpty()) {
        if (add)
            index.Add(objectName().toCaseFolded(), this);
        else
            index.Remove(objectName().toCaseFolded(), this);
    }
    for (TfrxComponent* child : objects_)
        child->IndexNames(index, add, true);
}

void TfrxComponent::KeepNameIndex()
{
    nameIndex_ = std::make_unique<NameIndex>();
    IndexNames(*nameIndex_, true, false);
}

void TfrxComponent::SetParent(TfrxComponent* parent)
{
    if (parent == parent_)
        return;
    // A parent inside the object (or the object itself) would make the tree a ring: every walk
    // up from it would never end.
    for (const TfrxComponent* above = parent; above; above = above->parent_)
        if (above == this)
            throw plat::EComponentError("Cannot make " + frxShownName(parent) + " the parent of " +
                                        frxShownName(this) + ": " + frxShownName(this) + " would lie inside itself");
    LinkToParent(parent);
    if (parent_)
        SetParentFont(parentFont_);
}

void TfrxComponent::CollectAll(TfrxObjectList& list) const
{
    for (TfrxComponent* child : objects_) {
        list.push_back(child);
        child->CollectAll(list);
    }
}

const TfrxObjectList& TfrxComponent::GetAllObjects()
{
    allObjects_.clear();
    CollectAll(allObjects_);
    return allObjects_;
}

TfrxComponent* TfrxComponent::FindObject(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    if (nameIndex_ && !parent_ && !wanted.isEmpty()) {
        const auto [first, last] = nameIndex_->names.equal_range(wanted.toCaseFolded());
        if (first == last)
            return nullptr;
        if (std::next(first) == last && first.value()->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return first.value();
        // Namesakes (objects named outside the report): the first in tree order.
    }
    return FindObjectByWalk(wanted);
}

TfrxComponent* TfrxComponent::FindObjectByWalk(const QString& name)
{
    // Compared as Qt texts, without making a copy of every name.
    for (TfrxComponent* c : GetAllObjects())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TfrxPage* TfrxComponent::GetPage()
{
    for (TfrxComponent* c = this; c; c = c->parent_)
        if (auto* page = qobject_cast<TfrxPage*>(c))
            return page;
    return nullptr;
}

TfrxReport* TfrxComponent::GetReport()
{
    for (TfrxComponent* c = this; c; c = c->parent_)
        if (c->isReport_) {
            assert(qobject_cast<TfrxReport*>(c));
            return static_cast<TfrxReport*>(c);
        }
    return nullptr;
}

void TfrxComponent::Clear()
{
    size_t i = 0;
    while (i < objects_.size()) {
        TfrxComponent* child = objects_[i];
        if (child->IsFromAncestor()) {
            child->Clear();
            ++i;
        } else {
            delete child; // leaves the list itself
        }
    }
}

plat::TComponent* TfrxComponent::FindDataSet(const std::string& name)
{
    TfrxReport* report = GetReport();
    if (!report)
        return nullptr;
    TfrxDataSetItem* item = report->DataSets().FindByUserName(name);
    return item ? item->DataSet() : nullptr;
}

void TfrxComponent::SetLeft(double value)
{
    if (!isDesigning_ || !(restrictions_ & rfDontMove))
        left_ = value;
}

void TfrxComponent::SetTop(double value)
{
    if (!isDesigning_ || !(restrictions_ & rfDontMove))
        top_ = value;
}

void TfrxComponent::SetWidth(double value)
{
    if (!isDesigning_ || !(restrictions_ & rfDontSize))
        width_ = value;
}

void TfrxComponent::SetHeight(double value)
{
    if (!isDesigning_ || !(restrictions_ & rfDontSize))
        height_ = value;
}

void TfrxComponent::SetBounds(double left, double top, double width, double height)
{
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

double TfrxComponent::AbsLeft() const
{
    double result = left_;
    for (const TfrxComponent* p = parent_; p && !p->positionsChildrenAlone_; p = p->parent_)
        result += p->left_;
    return result;
}

double TfrxComponent::AbsTop() const
{
    double result = top_;
    for (const TfrxComponent* p = parent_; p && !p->positionsChildrenAlone_; p = p->parent_)
        result += p->top_;
    return result;
}

namespace {

enum { baNone = TfrxView::baNone, baLeft = TfrxView::baLeft, baRight = TfrxView::baRight,
       baCenter = TfrxView::baCenter, baWidth = TfrxView::baWidth, baBottom = TfrxView::baBottom,
       baClient = TfrxView::baClient };

bool IsView(const TfrxComponent* c)
{
    return qobject_cast<const TfrxView*>(c) != nullptr;
}

// The view's alignment (the object is a view).
int AlignOf(TfrxComponent* view)
{
    return static_cast<TfrxView*>(view)->Align();
}

bool OverlapsVertically(TfrxComponent* a, TfrxComponent* b)
{
    return !(a->AbsTop() >= b->AbsTop() + b->Height() - 1e-4 || b->AbsTop() >= a->AbsTop() + a->Height() - 1e-4);
}

std::string AlignKey(double left)
{
    return (left >= 0 ? "1" : "0") + plat::DotFixed(std::fabs(left), 2, 9);
}

} // namespace

void TfrxComponent::ApplyChildAlignment()
{
    // Nothing moves unless a view has an alignment (as on most bands of prepared pages).
    if (std::none_of(objects_.begin(), objects_.end(),
                     [](TfrxComponent* c) { return IsView(c) && AlignOf(c) != baNone; }))
        return;
    // Negative lefts first (nearest to zero first), then the others by left; ties keep child order.
    std::multimap<std::string, TfrxComponent*> sorted;
    for (TfrxComponent* c : objects_)
        if (IsView(c))
            sorted.emplace(AlignKey(c->Left()), c);
    std::vector<TfrxComponent*> views;
    for (auto& [key, view] : sorted)
        views.push_back(view);
    const int n = static_cast<int>(views.size());

    for (int i = 0; i < n; ++i) {
        TfrxComponent* v = views[i];
        const int align = AlignOf(v);
        if (align != baLeft && align != baWidth)
            continue;
        TfrxComponent* found = nullptr;
        for (int j = i; j >= 0 && !found; --j) {
            TfrxComponent* c = views[j];
            if (c == v || (align == baWidth && c->Left() > v->Left()))
                continue;
            if (OverlapsVertically(v, c))
                found = c;
        }
        v->SetLeft(found ? found->Left() + found->Width() : 0);
    }

    for (int i = n - 1; i >= 0; --i) {
        TfrxComponent* v = views[i];
        const int align = AlignOf(v);
        if (align != baRight && align != baWidth)
            continue;
        TfrxComponent* found = nullptr;
        for (int j = i; j < n && !found; ++j) {
            TfrxComponent* c = views[j];
            if (c == v || (align == baWidth && c->Left() + c->Width() < v->Left() + v->Width()))
                continue;
            if (OverlapsVertically(v, c))
                found = c;
        }
        const double edge = found ? found->Left() : width_;
        if (align == baRight)
            v->SetLeft(edge - v->Width());
        else
            v->SetWidth(edge - v->Left());
    }

    for (TfrxComponent* c : objects_) {
        if (!IsView(c))
            continue;
        switch (AlignOf(c)) {
        case baCenter:
            c->SetLeft((width_ - c->Width()) / 2);
            break;
        case baBottom:
            c->SetTop(height_ - c->Height());
            break;
        case baClient:
            c->SetLeft(0);
            c->SetTop(0);
            c->SetWidth(width_);
            c->SetHeight(height_);
            break;
        default:
            break;
        }
    }
}

void TfrxComponent::SetFont(plat::TFont* font)
{
    if (font && font != &font_)
        font_.Assign(*font);
    parentFont_ = false;
}

void TfrxComponent::ApplyParentFont(bool value)
{
    if (value && parent_)
        SetFont(parent_->Font());
    parentFont_ = value;
}

void TfrxComponent::SetParentFont(bool value)
{
    ApplyParentFont(value);
}

void TfrxComponent::FontChanged()
{
    parentFont_ = false;
    if (destroying_)
        return;
    for (TfrxComponent* child : objects_)
        if (child->ParentFont())
            child->SetParentFont(true);
}

bool TfrxComponent::IsPropStored(std::string_view name) const
{
    return name != "Font" || !parentFont_;
}

void TfrxComponent::SetVisible(bool value)
{
    visible_ = value;
}

std::string TfrxComponent::GetTypeDescription() const
{
    return frxClassName(this);
}

void TfrxComponent::Loaded()
{
    plat::TComponent::Loaded();
}

// ---------------------------------------------------------------------------------------------
// TfrxReportComponent

TfrxReportComponent::TfrxReportComponent(plat::TComponent* owner) : TfrxComponent(owner) {}

TfrxReportComponent::~TfrxReportComponent() = default;

void TfrxReportComponent::TakeStateOf(const TfrxReportComponent& other)
{
    TfrxComponent::TakeStateOf(other);
    onAfterData_ = other.onAfterData_;
    onAfterPrint_ = other.onAfterPrint_;
    onBeforePrint_ = other.onBeforePrint_;
    onPreviewClick_ = other.onPreviewClick_;
    onPreviewDblClick_ = other.onPreviewDblClick_;
    shiftChildren_ = other.shiftChildren_;
    savedLeft_ = other.savedLeft_;
    savedTop_ = other.savedTop_;
    savedWidth_ = other.savedWidth_;
    savedHeight_ = other.savedHeight_;
}

void TfrxReportComponent::DrawOnCanvas(plat::TCanvas&, double, double, double, double) {}

void TfrxReportComponent::PrepareForPrint()
{
    savedLeft_ = Left();
    savedTop_ = Top();
    savedWidth_ = Width();
    savedHeight_ = Height();
}

void TfrxReportComponent::RestoreAfterPrint()
{
    // Most objects keep their place and size while printed: only what moved is set back.
    if (Left() != savedLeft_)
        SetLeft(savedLeft_);
    if (Top() != savedTop_)
        SetTop(savedTop_);
    if (Width() != savedWidth_)
        SetWidth(savedWidth_);
    if (Height() != savedHeight_)
        SetHeight(savedHeight_);
}

TfrxFloatRect TfrxReportComponent::GetAbsBounds() const
{
    return frxMakeRect(AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height());
}

// ---------------------------------------------------------------------------------------------
// TfrxPage

TfrxPage::TfrxPage(plat::TComponent* owner) : TfrxComponent(owner) {}

} // namespace report
