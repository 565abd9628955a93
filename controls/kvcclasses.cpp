#include "controls/kvcclasses.h"

namespace kvc {

void TKvcObject::EndUpdate(bool DoChange)
{
    updating_ = false;
    if (DoChange)
        Change();
}

void TKvcObject::Change()
{
    if (!updating_ && OnChange)
        OnChange(this);
}

void TKvcCustomComponent::EndUpdate(bool DoChange)
{
    updating_ = false;
    if (DoChange)
        Change();
}

void TKvcCustomComponent::Change()
{
    if (!updating_ && OnChange)
        OnChange(this);
}

} // namespace kvc
