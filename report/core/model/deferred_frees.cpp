#include "report/core/model/deferred_frees.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "report/core/model/component.h"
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

// A run reaches views only through the tree: one that has never stood in a tree and holds nothing
// is held by no run.
bool HeldByNoRun(const TfrxComponent& object)
{
    return !object.EverPlaced() && object.Objects().empty() && qobject_cast<const TfrxView*>(&object);
}

} // namespace

TfrxDeferredFrees::TPreparation::TPreparation(TfrxReport& report) : report_(report) { Reports().push_back(&report); }

TfrxDeferredFrees::TPreparation::~TPreparation()
{
    std::vector<TfrxReport*>& reports = Reports();
    const auto it = std::find(reports.rbegin(), reports.rend(), &report_);
    assert(it != reports.rend());
    reports.erase(std::next(it).base());
    if (!reports.empty())
        return;
    // The last kept first; freeing one may free others with it (its children), and may even
    // start a preparation that keeps more: those wait for that one's end.
    std::vector<QPointer<TfrxComponent>> kept = std::exchange(KeptObjects(), {});
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        delete it->data();
}

const std::vector<TfrxReport*>& TfrxDeferredFrees::Preparing() { return Reports(); }

void TfrxDeferredFrees::Free(TfrxComponent* object)
{
    if (!object)
        return;
    if (Reports().empty() || HeldByNoRun(*object)) {
        delete object;
        return;
    }
    object->TakeOutOfReport();
    KeptObjects().emplace_back(object);
}

} // namespace report
