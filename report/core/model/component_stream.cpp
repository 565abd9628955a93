// Copying and streaming of report objects through the template serializer.
#include "report/core/model/component.h"

namespace report {

void TfrxComponent::Assign(const QObject* source)
{
    throw plat::EAbstractError("Abstract error");
}

void TfrxComponent::AssignWithChildren(TfrxComponent* source, bool keepClassNames)
{
    throw plat::EAbstractError("Abstract error");
}

void TfrxComponent::LoadFromStream(plat::TStream& stream)
{
    throw plat::EAbstractError("Abstract error");
}

void TfrxComponent::SaveToStream(plat::TStream& stream, bool saveChildren, bool saveDefaultValues, bool keepClassNames)
{
    throw plat::EAbstractError("Abstract error");
}

std::string TfrxComponent::DiffAttributes(TfrxComponent* reference)
{
    return {};
}

} // namespace report
