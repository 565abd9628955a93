#pragma once
// PNG sample files for the codec tests: a small Python script (written into the test's
// temporary folder) makes them with zlib, and python3-PIL reads files back as RGBA pixels.
#include <QImage>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace pngtest {

// Runs the sample script with the arguments; returns its exit code.
int RunScript(const testsupport::TempDir& dir, const std::string& args);
// PIL reads the files in one run and leaves their pixels beside them; ReadPilPixels gives them
// as a 32-bit ARGB image (16-bit greys by their high byte), ReadPilGrey16 the 16-bit greys of a
// 16-bit greyscale file.
bool DumpWithPil(const testsupport::TempDir& dir, const std::vector<std::string>& files);
QImage ReadPilPixels(const std::string& file);
std::vector<int> ReadPilGrey16(const std::string& file);
// Both steps for one file.
QImage PilPixels(const testsupport::TempDir& dir, const std::string& file);
// pngcheck's verdict: empty when the file passes, else its output.
std::string PngCheck(const std::string& file);
std::string ReadFile(const std::string& file);
void WriteFile(const std::string& file, const std::string& bytes);

} // namespace pngtest
