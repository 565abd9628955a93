#include "pdf_check.h"

#include <sstream>

#include "tool_run.h"

namespace pdfcheck {

std::string Info(const std::string& file, const std::string& field)
{
    const std::string out = checktools::Run("pdfinfo", {"-f", "1", "-l", "99", file}).out;
    const size_t at = out.find(field + ":");
    if (at == std::string::npos)
        return "(no " + field + ")";
    const size_t start = out.find_first_not_of(' ', at + field.size() + 1);
    return out.substr(start, out.find('\n', start) - start);
}

std::vector<std::string> Sizes(const std::string& file)
{
    std::vector<std::string> sizes;
    const int pages = std::stoi(Info(file, "Pages"));
    for (int i = 1; i <= pages; ++i) {
        std::ostringstream key;
        key << "Page" << std::string(i < 10 ? 4 : 3, ' ') << i << " size";
        std::istringstream value(Info(file, key.str()));
        std::string w, x, h;
        value >> w >> x >> h;
        sizes.push_back(w + "x" + h);
    }
    return sizes;
}

std::vector<std::string> Texts(const std::string& file)
{
    const std::string text = checktools::Run("pdftotext", {file, "-"}).out;
    std::vector<std::string> sheets(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (size_t ff; (ff = line.find('\f')) != std::string::npos;) {
            sheets.back() += line.substr(0, ff);
            sheets.emplace_back();
            line = line.substr(ff + 1);
        }
        if (!line.empty())
            sheets.back() += (sheets.back().empty() ? "" : "|") + line;
    }
    if (sheets.back().empty())
        sheets.pop_back();
    return sheets;
}

} // namespace pdfcheck
