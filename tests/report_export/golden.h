#pragma once
// Comparing an export with its reviewed file in tests/report_export/data. A difference leaves
// the new output as "actual-<name>" in the temporary folder for review.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <filesystem>
#include <string>

#include "export_pages.h"

namespace exportfixture {

inline std::string SourceData(const std::string& name)
{
    return qEnvironmentVariable("VUSKAN_SOURCE_DIR").toStdString() + "/tests/report_export/data/" + name;
}

inline void ExpectGolden(const std::string& actual, const std::string& golden)
{
    const std::string expected = ReadFile(SourceData(golden));
    if (actual != expected) {
        const std::string review = (std::filesystem::temp_directory_path() / ("actual-" + golden)).string();
        WriteFile(review, actual);
        ADD_FAILURE() << golden << " differs; the output is in " << review;
    }
}

} // namespace exportfixture
