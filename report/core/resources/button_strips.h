#pragma once
// The library's button strips, packed bitmaps in Qt resources under ":/report/buttons/":
// "DesgnButtons" (16x16 tiles, enabled and disabled alternating), "PreviewButtons",
// "ObjectButtons" (16x16) and "WizardButtons" (32x32).
#include <string>

namespace report {

extern const unsigned char kButtonStripsRcc[];
extern const unsigned kButtonStripsRccSize;

// Makes the strips reachable as Qt resources (once per process).
void frxRegisterButtonStrips();
// The resource path of a strip.
std::string frxButtonStripPath(const std::string& name);

} // namespace report
