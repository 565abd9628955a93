#pragma once
// What poppler's tools say of a PDF: pdfinfo's fields, the size of every sheet and the text of
// every sheet (pdftotext).
#include <string>
#include <vector>

namespace pdfcheck {

// A field of pdfinfo ("Title", "Pages" ...); "(no <field>)" when absent.
std::string Info(const std::string& file, const std::string& field);
// "WxH" in points of every sheet.
std::vector<std::string> Sizes(const std::string& file);
// The lines of every sheet, joined with "|".
std::vector<std::string> Texts(const std::string& file);

} // namespace pdfcheck
