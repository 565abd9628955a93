#include "platform/data/version.h"

namespace plat {

std::string DataLayerVersion()
{
    return "2.8";
}

} // namespace plat
