#pragma once
// Screenshots kept for people to look at. A shot is written only when VUSKAN_SCREENS_DIR names a
// folder: there, in a folder named after the running test ("Suite.Name"), so that two tests, two
// clones or two runs never write into each other's files. Without it nothing is written. Tests
// check what a window shows on the image in memory, never on a file written here.
#include <QImage>
#include <QString>

namespace testsupport {

// Saves the shot as `name` (a file name, or a path below the test's folder). True when it was
// saved or no screens folder is set; false when writing it failed.
bool SaveShot(const QImage& shot, const QString& name);

// The folder the running test's shots go to; empty when VUSKAN_SCREENS_DIR is not set.
QString ScreensFolder();

} // namespace testsupport
