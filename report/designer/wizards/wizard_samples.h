#pragma once
// What the report wizard shows and builds with: the built-in style sheet (used when no
// "wizstyle.xml" stands beside the program) and the three preview reports, all as XML text.
#include <string>

namespace report {

// The built-in style sheet: root "stylesheet" with the styles "DovaVavudo", "Standard",
// "Soft gray" and "Corporate", each with the items Title, Header, Group header, Data, Group
// footer and Header line.
extern const char* const kWizardStyleSheet;

class TfrxStyleSheet;

// Loads the wizard's style sheet from the file when it exists, else from the built-in text. A
// file that cannot be read, or holds no style sheet, is told by name and the built-in sheet is
// used.
void frxLoadWizardStyleSheet(TfrxStyleSheet& sheet, const std::string& fileName);

// The preview reports: one report page of text objects, each naming a style of the sheet.
std::string frxWizardStylePreview();
std::string frxWizardTabularPreview();
std::string frxWizardColumnarPreview();

} // namespace report
