#include "report/core/model/deferred_frees.h"

#include <cassert>
#include <utility>

#include "report/core/model/component.h"

namespace report {

namespace {

int preparations = 0;

std::vector<QPointer<TfrxComponent>>& KeptObjects()
{
    static std::vector<QPointer<TfrxComponent>> kept;
    return kept;
}

} // namespace

TfrxDeferredFrees::TPreparation::TPreparation() { ++preparations; }

TfrxDeferredFrees::TPreparation::~TPreparation()
{
    assert(preparations > 0);
    if (--preparations > 0)
        return;
    // The last kept first; freeing one may free others with it (its children), and may even
    // start a preparation that keeps more: those wait for that one's end.
    std::vector<QPointer<TfrxComponent>> kept = std::exchange(KeptObjects(), {});
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        delete it->data();
}

void TfrxDeferredFrees::Free(TfrxComponent* object)
{
    if (!object)
        return;
    if (preparations == 0) {
        delete object;
        return;
    }
    object->SetParent(nullptr);
    if (plat::TComponent* owner = object->Owner())
        owner->RemoveComponent(object);
    KeptObjects().emplace_back(object);
}

} // namespace report
