#include "controls/kvcclasses.h"

#include <QString>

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

void TKvcCustomComponent::SetAbout(const std::string& Value)
{
    // Ten characters, not ten bytes: a Polish letter counts once.
    about_ = QString::fromStdString(Value).left(10).toStdString();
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
