#pragma once
// Comparing an export with its reviewed file in tests/report_export/data. A difference names the
// first differing byte; the new output is kept as "actual-<name>" for review in the running
// test's screens folder when VUSKAN_SCREENS_DIR is set (support/screens.h), else nowhere.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <string>

#include "export_pages.h"
#include "support/screens.h"

namespace exportfixture {

inline std::string SourceData(const std::string& name)
{
    return qEnvironmentVariable("VUSKAN_SOURCE_DIR").toStdString() + "/tests/report_export/data/" + name;
}

inline void ExpectGolden(const std::string& actual, const std::string& golden)
{
    const std::string expected = ReadFile(SourceData(golden));
    if (actual == expected)
        return;
    const auto first = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first;
    std::string kept = "set VUSKAN_SCREENS_DIR to keep the output";
    if (const QString folder = testsupport::ScreensFolder(); !folder.isEmpty()) {
        std::filesystem::create_directories(folder.toStdString());
        kept = folder.toStdString() + "/actual-" + golden;
        WriteFile(kept, actual);
    }
    ADD_FAILURE() << golden << " differs from byte " << (first - actual.begin()) << " (" << actual.size() << " bytes, "
                  << expected.size() << " expected); " << kept;
}

} // namespace exportfixture
