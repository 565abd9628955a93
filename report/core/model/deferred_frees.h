#pragma once
// Report objects a script frees while a report is being prepared.
//
// A run keeps plain pointers to what it works on: the bands of a page and the data sets they walk,
// the objects of the band it prints, the object whose event runs. A script's event may free any
// object the script made, in the middle of that work. So while any report is being prepared
// (preparations nested in one another count as one), a script's Free of a report object takes the
// object out of its report at once (out of its parent's list, so it is printed and found no more,
// out of its owner's, so its name is free again, and out of every reference other objects hold to
// it, so that no band prints it as its child) and keeps it until the last preparation under way
// has ended: every pointer a run holds stays good for as long as the run.
//
// An object no run can hold is given back at once: a view that has never stood under a parent and
// holds nothing (a run reaches views only through the tree), as a script makes and frees by the
// thousand in an event. What is kept counts against the script's memory for the whole
// preparation (fs_run_guard.h).
//
// A report is held longer: by its own ShowReport under way (a report a script made may free itself
// from its own script, while it is shown) and by its script while that runs (a handler of its
// preview or of a form its script made frees it). A report kept is freed from the event loop once
// neither holds it, never inside the call that was working on it.
#include <QPointer>
#include <vector>

#include "script/fs_run_guard.h"

namespace report {

class TfrxComponent;
class TfrxReport;

class TfrxDeferredFrees {
public:
    // A preparation of the report under way, from construction to destruction. The last one to end
    // frees the objects kept meanwhile.
    class TPreparation {
    public:
        explicit TPreparation(TfrxReport& report);
        ~TPreparation();
        TPreparation(const TPreparation&) = delete;
        TPreparation& operator=(const TPreparation&) = delete;

    private:
        TfrxReport& report_;
        const script::TfsMemorySession memory_; // its scripts' runs share one ceiling
    };

    // A ShowReport of the report under way: what is freed meanwhile waits for its end.
    class TShow {
    public:
        explicit TShow(TfrxReport& report);
        ~TShow();
        TShow(const TShow&) = delete;
        TShow& operator=(const TShow&) = delete;

    private:
        TfrxReport& report_;
    };

    // The reports being prepared now, each inside the one before it (the window system let its run
    // in, or a script showed it).
    static const std::vector<TfrxReport*>& Preparing();

    // Frees the object now when no preparation is under way or no run can hold it; otherwise takes
    // it out of its report and frees it when the preparations have ended.
    static void Free(TfrxComponent* object);
};

} // namespace report
