#pragma once
// Runs a function on the user-interface thread and waits for it. From the user-interface thread
// itself the function is called directly. An exception raised by the function is raised again
// in the calling thread. The user-interface thread must not be waiting for the caller.
#include <functional>

namespace plat {

void Synchronize(const std::function<void()>& method);

} // namespace plat
