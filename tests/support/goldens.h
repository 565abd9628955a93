#pragma once
// Reviewed output files of the source tree ("goldens"): the output of a test is compared with
// its golden in memory. With VUSKAN_UPDATE_GOLDENS=1 in the environment the golden is rewritten
// from the output instead. An output that differs is kept for review in the test's screens
// folder (VUSKAN_SCREENS_DIR, see screens.h), under the golden's file name, and the failure says
// where it differs.
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// True when VUSKAN_UPDATE_GOLDENS=1: tests rewrite their goldens from what they produce.
bool UpdatingGoldens();

// The golden's full path: `relative` below the project's source folder.
std::string GoldenPath(const std::string& relative);

// The bytes against the golden file (its path below the source folder).
::testing::AssertionResult MatchesGolden(const std::string& relative, const std::string& bytes);

// The image against the golden PNG (its path below the source folder), both taken as RGB32; at
// most `tolerance` pixels may differ.
::testing::AssertionResult MatchesGoldenImage(const std::string& relative, const QImage& image, int tolerance = 0);

// The pixels that differ between two images of one size, and the box that holds them all.
struct PixelDifference {
    int count = 0;
    QRect box;
};
PixelDifference DifferingPixels(const QImage& a, const QImage& b);

} // namespace testsupport
