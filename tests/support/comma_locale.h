#pragma once
// While it lives, the C library writes and reads numbers with a decimal comma, as on a Polish
// desktop, whatever locale the tests run under; then the numeric locale is as it was. Header
// only: tests that include it link GoogleTest.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testsupport {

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
