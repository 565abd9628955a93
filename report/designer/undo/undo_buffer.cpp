#include "report/designer/undo/undo_buffer.h"

#include <QScopeGuard>
#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/rtl/streams.h"
#include "report/core/model/report.h"
#include "report/designer/undo/designer_pictures.h"
#include "report/core/model/classes.h"
#include "report/core/model/serializer.h"
#include "report/core/xml/xml_item.h"
#include "report/designer/undo/snapshot_additions.h"
#include "report/designer/undo/snapshot_changes.h"
#include "report/designer/undo/snapshot_places.h"

namespace report {

std::string TfrxUndoBuffer::Written(TfrxComponent* object) const
{
    const TfrxPicturesByIndex byIndex(pictureCache_,
                                      pictureCache_ ? frxPictureViewsOf(object) : std::vector<TfrxPictureView*>());
    plat::TStringStream stream;
    object->SaveToStream(stream, true);
    return stream.DataString();
}

TfrxUndoBuffer::Snapshot TfrxUndoBuffer::Take(TfrxComponent* object, bool mayShare)
{
    assert(object);
    if (mayShare && current_ && currentObject_ == object)
        return current_;
    current_ = std::make_shared<const std::string>(Written(object));
    currentObject_ = object;
    return current_;
}

void TfrxUndoBuffer::LoadInto(TfrxComponent* object, const std::string& snapshot)
{
    auto* report = qobject_cast<TfrxReport*>(object);
    {
        if (report)
            report->SetReloadingAfterRun(true);
        const auto cleared = qScopeGuard([report] {
            if (report)
                report->SetReloadingAfterRun(false);
        });
        plat::TStringStream stream(snapshot);
        object->LoadFromStream(stream);
    }
    object->SetIsDesigning(true);
    for (TfrxComponent* c : object->GetAllObjects())
        c->SetIsDesigning(true);
    if (pictureCache_)
        for (TfrxPictureView* view : frxPictureViewsOf(object))
            frxRestoreViewPicture(*pictureCache_, *view);
}

void TfrxUndoBuffer::Load(TfrxComponent* object, const Snapshot& snapshot)
{
    assert(object && snapshot);
    // The state the object stands at: the snapshot it was last known to equal, else the last
    // undo snapshot (the designer takes one at every change).
    const Snapshot standing = current_ && currentObject_ == object ? current_ : undo_.empty() ? nullptr : undo_.back();
    Changed();
    try {
        LoadInto(object, *snapshot);
    } catch (...) {
        // A half-loaded object is put back as it stood; the failure is then the caller's to tell.
        if (standing && standing != snapshot) {
            try {
                LoadInto(object, *standing);
                current_ = standing;
                currentObject_ = object;
            } catch (...) {
            }
        }
        throw;
    }
    current_ = snapshot;
    currentObject_ = object;
}

void TfrxUndoBuffer::AddUndo(TfrxComponent* object)
{
    additionsTo_.reset();
    // Only right after RedoLast is the object known to stand at a snapshot; any other call
    // records a change.
    undo_.push_back(Take(object, redoneOnly_));
    redoneOnly_ = false;
}

void TfrxUndoBuffer::AddUndoMoved(TfrxComponent* object, const std::vector<TfrxComponent*>& moved)
{
    std::optional<std::string> moves;
    if (current_ && currentObject_ == object) {
        // The places of the snapshot the object stands at are read once for a run of moves.
        if (placesOf_ != current_) {
            places_ = std::make_unique<TfrxSnapshotPlaces>(*current_);
            placesOf_ = current_;
        }
        moves = places_->WithPlaces(*current_, moved);
    }
    if (!moves) {
        AddUndo(object);
        return;
    }
    current_ = std::make_shared<const std::string>(std::move(*moves));
    placesOf_ = current_;
    additionsTo_.reset();
    undo_.push_back(current_);
    redoneOnly_ = false;
}

void TfrxUndoBuffer::KeepForAdditions(TfrxComponent* object)
{
    additionsTo_ = current_ && currentObject_ == object ? current_ : nullptr;
}

void TfrxUndoBuffer::AddUndoAdded(TfrxComponent* object, const std::vector<TfrxComponent*>& added)
{
    std::optional<std::string> text;
    if (additionsTo_ && additionsTo_ == current_ && currentObject_ == object)
        text = frxSnapshotWithAdded(*current_, added, pictureCache_);
    additionsTo_.reset();
    if (!text) {
        AddUndo(object);
        return;
    }
    current_ = std::make_shared<const std::string>(std::move(*text));
    places_.reset();
    placesOf_.reset();
    undo_.push_back(current_);
    redoneOnly_ = false;
}

void TfrxUndoBuffer::AddRedo(TfrxComponent* object)
{
    redo_.push_back(Take(object, true));
    redoneOnly_ = false;
}

void TfrxUndoBuffer::UndoLast(TfrxComponent* object)
{
    assert(undo_.size() >= 2);
    Load(object, undo_[undo_.size() - 2]);
    undo_.pop_back();
}

void TfrxUndoBuffer::RedoLast(TfrxComponent* object)
{
    assert(!redo_.empty());
    const Snapshot snapshot = redo_.back();
    Load(object, snapshot);
    redo_.pop_back();
    redoneOnly_ = true;
}

} // namespace report

namespace report {

void TfrxUndoBuffer::KeepBeforeRun(TfrxComponent* object)
{
    assert(object);
    Changed();
    beforeRun_ = Take(object, false);
    const TfrxObjectList& objects = object->GetAllObjects();
    objectsBeforeRun_.assign(objects.begin(), objects.end());
}

TfrxUndoBuffer::TRunRestore TfrxUndoBuffer::RestoreAfterRun(TfrxComponent* object,
                                                            const std::function<void()>& beforeReload)
{
    assert(object && beforeRun_ && currentObject_ == object);
    const Snapshot before = std::move(beforeRun_);
    std::vector<TfrxComponent*> objects = std::move(objectsBeforeRun_);
    beforeRun_.reset();
    objectsBeforeRun_.clear();
    const TfrxObjectList& now = object->GetAllObjects();
    const bool sameObjects = std::equal(objects.begin(), objects.end(), now.begin(), now.end());
    if (sameObjects) {
        const std::string after = Written(object);
        if (after == *before) {
            current_ = before;
            return TRunRestore::Unchanged;
        }
        if (ReadBackChanged(object, *before, after)) {
            current_ = before;
            return TRunRestore::InPlace;
        }
    }
    if (beforeReload)
        beforeReload();
    Load(object, before);
    return TRunRestore::Reloaded;
}

void TfrxUndoBuffer::LoadBeforeRun(TfrxComponent* copy)
{
    assert(copy && beforeRun_);
    LoadInto(copy, *beforeRun_);
}

bool TfrxUndoBuffer::ReadBack(TfrxComponent* object, const TfrxChangedElement& element, plat::TComponent* owner)
{
    TfrxXMLSerializer reader;
    reader.SetOwner(owner);
    if (element.SameAttributes) {
        reader.ReadDifferences(object, element.Before);
        return reader.Errors().Count() == 0;
    }
    // A property given a value or taken back to its default: every stored property is taken
    // from an object made afresh from the old tag (without its name, which the object keeps).
    const std::string_view attributes = element.Before;
    const size_t named = attributes.find('"', attributes.find("=\"") + 2);
    if (!attributes.starts_with(" Name=\"") || named == std::string_view::npos)
        return false;
    try {
        const std::unique_ptr<TfrxComponent> fresh(reader.ReadComponentFromString(
            nullptr, std::string(element.Tag) + std::string(attributes.substr(named + 1))));
        if (!fresh || fresh->metaObject() != object->metaObject() || reader.Errors().Count() > 0)
            return false;
        TfrxXMLSerializer copier;
        copier.SetOwner(owner);
        copier.CopyComponentProperties(object, fresh.get(), owner);
        return copier.Errors().Count() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool TfrxUndoBuffer::ReadBackChanged(TfrxComponent* object, const std::string& before, const std::string& after)
{
    const std::optional<std::vector<TfrxChangedElement>> changed = frxChangedElements(before, after);
    if (!changed)
        return false;
    // The objects by their names as the snapshots write them; a name written twice finds none.
    std::unordered_map<std::string, TfrxComponent*> byName;
    std::string buffer;
    for (TfrxComponent* c : object->GetAllObjects()) {
        const auto [entry, added] = byName.emplace(std::string(frxWrittenName(buffer, c->Name())), c);
        if (!added)
            entry->second = nullptr;
    }
    TfrxReport* report = object->GetReport();
    for (const TfrxChangedElement& element : *changed) {
        const auto found = byName.find(std::string(element.Name));
        TfrxComponent* changedObject = found == byName.end() ? nullptr : found->second;
        if (!changedObject || frxClassName(changedObject) != element.Tag)
            return false;
        Changed();
        if (!ReadBack(changedObject, element, report ? static_cast<plat::TComponent*>(report) : object))
            return false;
        if (pictureCache_)
            for (TfrxPictureView* view : frxPictureViewsOf(changedObject))
                frxRestoreViewPicture(*pictureCache_, *view);
        // Read back, the object writes what it wrote before the run, or the whole is loaded.
        const TfrxPicturesByIndex byIndex(pictureCache_, pictureCache_ ? frxPictureViewsOf(changedObject)
                                                                        : std::vector<TfrxPictureView*>());
        TfrxXMLItem item;
        TfrxXMLSerializer writer;
        writer.SetOwner(report ? static_cast<plat::TComponent*>(report) : object);
        writer.WriteDescendantTree(changedObject, &item);
        if (item.Text() != element.Before)
            return false;
    }
    return true;
}

} // namespace report
