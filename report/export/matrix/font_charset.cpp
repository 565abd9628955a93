#include "report/export/matrix/font_charset.h"

#include <ft2build.h>
#include <freetype/freetype.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "report/export/pdf/font_file.h"

namespace report {

namespace {

int CharsetOfFile(const std::string& path, int index)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return 0;
    int charset = 0;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) == 0) {
        charset = EASTEUROPE_CHARSET;
        for (int i = 0; i < face->num_charmaps; ++i)
            if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
                charset = SYMBOL_CHARSET;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return charset;
}

} // namespace

int frxFontFileCharset(const std::string& family, bool bold, bool italic)
{
    // The files fontconfig picks do not change while the program runs: each face is read once.
    static std::mutex lock;
    static std::map<std::tuple<std::string, bool, bool>, int> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_tuple(family, bold, italic);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    std::unique_ptr<TfrxFontFile> file = TfrxFontFile::Find(family, bold, italic);
    if (!file)
        file = TfrxFontFile::Find("Arial", bold, italic);
    const int charset = file ? CharsetOfFile(file->Path(), file->Index()) : 0;
    if (charset != 0)
        known[key] = charset;
    return charset;
}

} // namespace report
