#include "report/core/resources/button_strips.h"

#include <QResource>
#include <mutex>

namespace report {

void frxRegisterButtonStrips()
{
    static std::once_flag once;
    std::call_once(once, [] { QResource::registerResource(kButtonStripsRcc); });
}

std::string frxButtonStripPath(const std::string& name)
{
    return ":/report/buttons/" + name;
}

} // namespace report
