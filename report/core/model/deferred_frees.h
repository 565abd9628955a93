#pragma once
// Report objects a script frees while a report is being prepared.
//
// A run keeps plain pointers to what it works on: the bands of a page and the data sets they walk,
// the objects of the band it prints, the object whose event runs. A script's event may free any
// object the script made, in the middle of that work. So while any report is being prepared
// (preparations nested in one another count as one), a script's Free of a report object takes the
// object out of its report at once (out of its parent's list, so it is printed and found no more,
// and out of its owner's, so its name is free again) and keeps it until the last preparation
// under way has ended: every pointer a run holds stays good for as long as the run.
#include <QPointer>
#include <vector>

namespace report {

class TfrxComponent;

class TfrxDeferredFrees {
public:
    // A preparation under way, from construction to destruction. The last one to end frees the
    // objects kept meanwhile.
    class TPreparation {
    public:
        TPreparation();
        ~TPreparation();
        TPreparation(const TPreparation&) = delete;
        TPreparation& operator=(const TPreparation&) = delete;
    };

    // Frees the object now when no preparation is under way; otherwise takes it out of its
    // report and frees it when the preparations have ended.
    static void Free(TfrxComponent* object);
};

} // namespace report
