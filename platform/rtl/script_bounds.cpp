#include "platform/rtl/script_bounds.h"

#include <limits>

#include "platform/rtl/exceptions.h"

namespace plat {

thread_local constinit const TScriptBounds* detail::innermostScriptBounds = nullptr;

TScriptBoundsLift::TScriptBoundsLift() : saved_(detail::innermostScriptBounds)
{
    detail::innermostScriptBounds = nullptr;
}

TScriptBoundsLift::~TScriptBoundsLift() { detail::innermostScriptBounds = saved_; }

int64_t ScriptPieceLimit()
{
    return TScriptBounds::InForce() ? kScriptPieceLimit : std::numeric_limits<int64_t>::max();
}

namespace {

TLargePieceWatcher largePieceWatcher = nullptr;

} // namespace

void SetLargePieceWatcher(TLargePieceWatcher watcher) { largePieceWatcher = watcher; }

void CheckPieceSize(int64_t bytes, int64_t limit)
{
    if (bytes > limit)
        throw EOutOfMemory("Out of memory");
    if (largePieceWatcher && TScriptBounds::InForce())
        largePieceWatcher(bytes);
}

} // namespace plat
