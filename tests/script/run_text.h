#pragma once
// Running a program text in the tests of the script engine.
#include <gtest/gtest.h>

#include <string>

#include "script/fs_script.h"

namespace scripttest {

// Compiles the text in the language and runs its main block; the message of the error that ended
// it, empty when none did (a text that does not compile fails the test).
inline std::string RunText(script::TfsScript& script, const std::string& language, const std::string& text)
{
    script.SyntaxType = language;
    script.SetText(text);
    EXPECT_TRUE(script.Compile()) << script.ErrorMessage << "\n" << text;
    try {
        script.Execute();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace scripttest
