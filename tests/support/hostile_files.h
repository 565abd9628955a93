#pragma once
// Hostile inputs shared by the tests of the windows that meet them: the damaged files kept with
// the report library's reader tests, and a report template that carries a picture file of any
// kind, as a user's template would.
#include <string>

namespace testsupport {

// The bytes of a file of tests/report_core/data/damaged (empty when it is missing).
std::string HostileFile(const std::string& name);

// A report template (.zu3) whose page "Page1" has a report title holding the picture "Picture1"
// (the file given, read by the graphic class named) and below it the text object
// "AfterPicture" saying "po obrazku".
std::string PictureTemplateText(const std::string& graphicClass, const std::string& file);

} // namespace testsupport
