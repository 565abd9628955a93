#include "auxreport/core/generation/band.h"

#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprBand::TprBand(plat::TComponent* owner) : TprDesignComponent(owner) {}

TprBand::~TprBand()
{
    // The objects go with the band; each takes itself off the list.
    while (!objects_.Empty())
        delete objects_.GetItem(objects_.Count() - 1);
}

TprCustomReport* TprBand::Report() const
{
    return qobject_cast<TprCustomReport*>(Owner());
}

void TprBand::GetChildren(const std::function<void(plat::TComponent*)>& proc)
{
    for (TprObj* obj : TprObjs(objects_))
        proc(obj);
}

} // namespace auxreport
