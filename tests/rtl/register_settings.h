#pragma once
// The settings the register application forces at start-up, applied for the duration of a test.
#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"

namespace testsupport {

// Decimal ",", thousands " ", four currency decimals, "dd-MM-yyyy" dates and "HH:mm:ss" times.
void ApplyRegisterSettings();

class RegisterSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ApplyRegisterSettings(); }
    void TearDown() override { plat::ResetFormatSettings(); }
};

} // namespace testsupport
