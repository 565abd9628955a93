#pragma once
// TfrxUndoBuffer: the designer's undo and redo history, kept as whole snapshots of the report (or,
// for a prepared page, of the page) in the template format. Pictures are not written into the
// snapshots: they are kept once in the designer's picture cache, and a snapshot carries only
// each picture object's index into it.
//
// The designer takes an undo snapshot at every change (SetModified), so the last undo snapshot
// always equals the object as it stands; Undo is AddRedo(current) then UndoLast, Redo is
// RedoLast then AddUndo(current). Within these two pairs nothing changes between the two steps,
// so the redo snapshot of Undo shares the bytes of the last undo snapshot, and the undo snapshot
// of Redo those of the snapshot just loaded, rather than writing the object again. Any other
// AddUndo follows a change and writes the object afresh, but for a change that only moved some
// objects (AddUndoMoved), whose snapshot is the last one with their places written again, and a
// change that only added objects (AddUndoAdded), whose snapshot is the one kept before it with
// their elements written in; whoever changes the object between an AddUndo and the next Undo without taking a snapshot
// calls Changed().
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/component.h"
#include "report/designer/undo/snapshot_changes.h"
#include "report/designer/undo/snapshot_places.h"

namespace report {

class TfrxPictureCache;

class TfrxUndoBuffer {
public:
    TfrxUndoBuffer() = default;
    TfrxUndoBuffer(const TfrxUndoBuffer&) = delete;
    TfrxUndoBuffer& operator=(const TfrxUndoBuffer&) = delete;

    // The designer's picture cache (not owned); without one, pictures are written into the
    // snapshots.
    void SetPictureCache(TfrxPictureCache* cache) { pictureCache_ = cache; }
    TfrxPictureCache* PictureCache() const { return pictureCache_; }

    void AddUndo(TfrxComponent* object);
    // AddUndo after a change that only moved the objects given (their Left and Top): the
    // snapshot the object stood at, their places written afresh, where it is known and holds
    // them; else the object written in full.
    void AddUndoMoved(TfrxComponent* object, const std::vector<TfrxComponent*>& moved);
    // Before a change that is to add objects (a paste, placed later): the snapshot the object
    // stands at is kept for AddUndoAdded.
    void KeepForAdditions(TfrxComponent* object);
    // AddUndo after a change that only added the objects given (with their descendants) to the
    // object as it stood at KeepForAdditions: that snapshot with their elements written in, where
    // no snapshot was taken or loaded since and the elements can be placed; else the object
    // written in full.
    void AddUndoAdded(TfrxComponent* object, const std::vector<TfrxComponent*>& added);
    void AddRedo(TfrxComponent* object);
    // Loads the snapshot before the last into the object, then drops the last one; needs two.
    // A load that fails leaves the object as it stood and raises.
    void UndoLast(TfrxComponent* object);
    // Loads the last redo snapshot into the object and drops it; needs one.
    void RedoLast(TfrxComponent* object);
    // A run of the report over the object (the designer's Preview) may change it: KeepBeforeRun
    // writes its snapshot before the run, RestoreAfterRun makes it stand at that snapshot again
    // afterwards, the lists left as they were. Where the run changed nothing that a snapshot holds
    // (and left every object where it was), nothing is read; where it changed only objects' own
    // stored properties, those objects take them back; anything else (objects made, freed or
    // moved elsewhere, the report's own properties) loads the whole snapshot, after beforeReload
    // (which lets go of the objects).
    enum class TRunRestore { Unchanged, InPlace, Reloaded };
    void KeepBeforeRun(TfrxComponent* object);
    TRunRestore RestoreAfterRun(TfrxComponent* object, const std::function<void()>& beforeReload);
    // While the run is in progress: loads the snapshot KeepBeforeRun wrote into another object
    // of the same kind (a copy of the template to save), pictures and all.
    void LoadBeforeRun(TfrxComponent* copy);
    // Clearing the undo list also forgets which snapshot the object stands at (a reload follows).
    void ClearUndo()
    {
        undo_.clear();
        Changed();
    }
    void ClearRedo() { redo_.clear(); }
    int UndoCount() const { return static_cast<int>(undo_.size()); }
    int RedoCount() const { return static_cast<int>(redo_.size()); }
    // The object changed since its last snapshot or load without a snapshot being taken.
    void Changed()
    {
        current_.reset();
        places_.reset();
        placesOf_.reset();
        additionsTo_.reset();
        redoneOnly_ = false;
    }

private:
    using Snapshot = std::shared_ptr<const std::string>;
    // The object's snapshot; the one it stands at when mayShare and it is known to be unchanged.
    Snapshot Take(TfrxComponent* object, bool mayShare);
    // The object written as a snapshot (pictures by their index into the cache).
    std::string Written(TfrxComponent* object) const;
    // Reads the attributes each changed element had before the run back into its object; false,
    // with some read, when an object is not found once or does not then write as it did.
    bool ReadBackChanged(TfrxComponent* object, const std::string& before, const std::string& after);
    // Gives the object the properties its element had before the run; false when that failed.
    static bool ReadBack(TfrxComponent* object, const TfrxChangedElement& element, plat::TComponent* owner);
    // Loads the snapshot; when that fails, the object is loaded back as it stood and the error
    // goes on to the caller (the lists are left as they were).
    void Load(TfrxComponent* object, const Snapshot& snapshot);
    void LoadInto(TfrxComponent* object, const std::string& snapshot);

    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    TfrxPictureCache* pictureCache_ = nullptr;
    // The snapshot the object stands at: the last one taken or loaded, until Changed().
    Snapshot current_;
    // Watched, so that an object freed meanwhile (a prepared page replaced by a fresh one) is
    // never taken for another made at the same address.
    QPointer<TfrxComponent> currentObject_;
    // The last step was RedoLast: the object stands at the snapshot it loaded.
    bool redoneOnly_ = false;
    // Where the objects' places stand in the snapshot placesOf_, once read for a change that only
    // moved objects (kept while the moves go on).
    std::unique_ptr<TfrxSnapshotPlaces> places_;
    Snapshot placesOf_;
    // The snapshot KeepForAdditions kept, until the next snapshot is added.
    Snapshot additionsTo_;
    // The snapshot KeepBeforeRun wrote, and the objects the object held then, in order.
    Snapshot beforeRun_;
    std::vector<TfrxComponent*> objectsBeforeRun_;
};

} // namespace report
