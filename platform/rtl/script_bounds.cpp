#include "platform/rtl/script_bounds.h"

#include <limits>

#include "platform/rtl/exceptions.h"

namespace plat {

namespace {

thread_local int boundsDepth = 0;

} // namespace

TScriptBounds::TScriptBounds() { ++boundsDepth; }

TScriptBounds::~TScriptBounds() { --boundsDepth; }

bool TScriptBounds::InForce() { return boundsDepth > 0; }

TScriptBoundsLift::TScriptBoundsLift() : saved_(boundsDepth) { boundsDepth = 0; }

TScriptBoundsLift::~TScriptBoundsLift() { boundsDepth = saved_; }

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
