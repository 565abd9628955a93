#include "report/core/model/deferred_frees.h"

#include <QTimer>
#include <algorithm>
#include <cassert>
#include <utility>

#include "report/core/model/component.h"
#include "report/core/model/report.h"
#include "report/core/model/views/view.h"

namespace report {

namespace {

std::vector<TfrxReport*>& Reports()
{
    static std::vector<TfrxReport*> reports;
    return reports;
}

std::vector<QPointer<TfrxComponent>>& KeptObjects()
{
    static std::vector<QPointer<TfrxComponent>> kept;
    return kept;
}

// The reports whose ShowReport is under way.
std::vector<TfrxReport*>& Shows()
{
    static std::vector<TfrxReport*> shows;
    return shows;
}

bool Busy() { return !Reports().empty() || !Shows().empty(); }

// A report is held by its script while that runs.
bool HeldByItsScript(const TfrxComponent* object)
{
    const auto* report = qobject_cast<const TfrxReport*>(object);
    return report && report->ScriptRunning();
}

void FlushLater();

// Frees what is kept, the last kept first; freeing one may free others with it (its children),
// and may even start a preparation that keeps more: those wait for that one's end. A report is
// left for the event loop when it is the one whose show or preparation has just ended (its call
// is still working on it) or when its script runs.
void Flush(const TfrxReport* ending)
{
    std::vector<QPointer<TfrxComponent>> kept = std::exchange(KeptObjects(), {});
    std::vector<QPointer<TfrxComponent>> later;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        TfrxComponent* object = it->data();
        if (object && (object == ending || HeldByItsScript(object)))
            later.push_back(object);
        else
            delete object;
    }
    if (later.empty())
        return;
    KeptObjects().insert(KeptObjects().end(), later.rbegin(), later.rend());
    FlushLater();
}

void FlushLater()
{
    static bool scheduled = false;
    if (scheduled)
        return;
    scheduled = true;
    // A report whose script still runs is looked at again a little later.
    const bool waiting = std::any_of(KeptObjects().begin(), KeptObjects().end(),
                                     [](const QPointer<TfrxComponent>& kept) { return HeldByItsScript(kept.data()); });
    QTimer::singleShot(waiting ? 50 : 0, [] {
        scheduled = false;
        if (!Busy()) // else the end of what is under way frees them
            Flush(nullptr);
    });
}

// A run reaches views only through the tree: one that has never stood in a tree and holds nothing
// is held by no run.
bool HeldByNoRun(const TfrxComponent& object)
{
    return !object.EverPlaced() && object.Objects().empty() && qobject_cast<const TfrxView*>(&object);
}

// The report's preparation or show has ended: out of its list, and when nothing else is under way
// what was kept goes.
void Ended(std::vector<TfrxReport*>& list, TfrxReport& report)
{
    const auto it = std::find(list.rbegin(), list.rend(), &report);
    assert(it != list.rend());
    list.erase(std::next(it).base());
    if (!Busy())
        Flush(&report);
}

} // namespace

TfrxDeferredFrees::TPreparation::TPreparation(TfrxReport& report) : report_(report) { Reports().push_back(&report); }

TfrxDeferredFrees::TPreparation::~TPreparation() { Ended(Reports(), report_); }

TfrxDeferredFrees::TShow::TShow(TfrxReport& report) : report_(report) { Shows().push_back(&report); }

TfrxDeferredFrees::TShow::~TShow() { Ended(Shows(), report_); }

const std::vector<TfrxReport*>& TfrxDeferredFrees::Preparing() { return Reports(); }

void TfrxDeferredFrees::Free(TfrxComponent* object)
{
    if (!object)
        return;
    const bool heldByScript = HeldByItsScript(object);
    if ((!Busy() && !heldByScript) || HeldByNoRun(*object)) {
        delete object;
        return;
    }
    object->TakeOutOfReport();
    KeptObjects().emplace_back(object);
    if (!Busy())
        FlushLater();
}

} // namespace report
