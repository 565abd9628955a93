#include "platform/rtl/script_bounds.h"

#include <limits>

#include "platform/rtl/exceptions.h"

namespace plat {

thread_local constinit int detail::scriptBoundsDepth = 0;

TScriptBoundsLift::TScriptBoundsLift() : saved_(detail::scriptBoundsDepth) { detail::scriptBoundsDepth = 0; }

TScriptBoundsLift::~TScriptBoundsLift() { detail::scriptBoundsDepth = saved_; }

int64_t ScriptPieceLimit()
{
    return TScriptBounds::InForce() ? kScriptPieceLimit : std::numeric_limits<int64_t>::max();
}

void CheckPieceSize(int64_t bytes, int64_t limit)
{
    if (bytes > limit)
        throw EOutOfMemory("Out of memory");
}

} // namespace plat
