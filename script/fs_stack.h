#pragma once
// Guard against running out of machine stack. The engine recurses as deep as a script nests
// (statements, expressions, calls); where it may go deeper it asks whether the stack is close to
// its end and, if so, raises EStackOverflow instead of letting the process crash. The limit is
// learnt for each thread from the thread's own stack, so the guard holds on a small thread stack
// as on the main one.
#include <cstdint>
#include <string>

#include "platform/rtl/exceptions.h"

namespace script {

// The script error "Stack overflow": a call chain or a text nested deeper than the stack allows.
// Position and UnitName tell where it happened once the engine has put them in.
class EStackOverflow : public plat::Exception {
public:
    EStackOverflow() : plat::Exception("Stack overflow") {}
    const char* ClassName() const override { return "EStackOverflow"; }
    bool InheritsFrom(const std::string& c) const override
    {
        return c == "EStackOverflow" || plat::Exception::InheritsFrom(c);
    }
    std::string Position;
    std::string UnitName;
};

namespace detail {
// Lowest address this thread's frames may reach before the guard trips; the highest address
// until the thread's stack has been looked at.
extern thread_local constinit std::uintptr_t stackLimit;
// Learns the thread's limit when it is not known yet; true when the probe lies below it.
bool StackExhausted(std::uintptr_t probe);
} // namespace detail

// True when the stack is so nearly used up that the engine must not go deeper.
inline bool fsStackLow()
{
    char here; // its address tells how deep the stack is (without needing a frame pointer)
    const auto probe = reinterpret_cast<std::uintptr_t>(&here);
    return probe < detail::stackLimit && detail::StackExhausted(probe);
}

// Raises EStackOverflow with the place it happened.
[[noreturn]] void fsRaiseStackOverflow(const std::string& position = {}, const std::string& unitName = {});

// Raises EStackOverflow when the stack is nearly used up.
inline void fsCheckStack(const std::string& position = {})
{
    if (fsStackLow()) [[unlikely]]
        fsRaiseStackOverflow(position);
}

} // namespace script
