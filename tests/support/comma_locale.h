#pragma once
// While it lives, the C library writes and reads numbers with a decimal comma, as on a Polish
// desktop, whatever locale the tests run under; then the numeric locale is as it was. Header
// only: tests that include it link GoogleTest.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testsupport {

// Whether the C library has the Polish locale: a suite run under another locale may be on a
// machine without it, where a test of the decimal comma has nothing to run under.
inline bool CommaLocaleInstalled()
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool installed = std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, before.c_str());
    return installed;
}

class CommaLocale {
public:
    CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr))
    {
        EXPECT_NE(std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"), nullptr) << "pl_PL.UTF-8 is not installed";
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::string before_;
};

} // namespace testsupport
