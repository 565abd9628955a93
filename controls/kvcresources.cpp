#include "controls/kvcresources.h"

#include "controls/kvcprocs.h"
#include "controls/kvcutils.h"
#include "platform/rtl/text_lines.h"

#include <charconv>

namespace kvc {

namespace {

[[noreturn]] void BadLine(size_t Number, std::string_view Line)
{
    throw plat::EConvertError("Line " + std::to_string(Number) + ": invalid item source line \"" +
                              std::string(Line) + "\"");
}

void DropTrailingBlankLines(TKvcStringListItem* Item)
{
    plat::TStringList& lines = Item->Items();
    while (lines.Count() > 0 && IsBlank(lines.Strings(lines.Count() - 1)))
        lines.Delete(lines.Count() - 1);
}

} // namespace

void StringListFromSource(std::string_view Source, TKvcStringList& List)
{
    List.BeginUpdate();
    try {
        List.Clear();
        TKvcStringListItem* item = nullptr;
        const std::vector<std::string_view> lines = plat::SplitLines(Source);
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::string_view line = lines[k];
            if (line.rfind("@item", 0) == 0) {
                // "@item <ident> <description>"
                std::string_view rest = line.substr(5);
                if (rest.empty() || rest.front() != ' ')
                    BadLine(k + 1, line);
                rest.remove_prefix(1);
                int ident = -1;
                const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ident);
                if (error != std::errc() || ident < 0 || ident > 0xFFFF)
                    BadLine(k + 1, line);
                std::string_view description(end, size_t(rest.data() + rest.size() - end));
                if (!description.empty() && description.front() != ' ')
                    BadLine(k + 1, line);
                if (item)
                    DropTrailingBlankLines(item);
                item = List.GetItem(List.AddItem());
                item->SetIdent(ident);
                item->Description = TrimText(description);
            } else if (item) {
                item->Items().Add(std::string(line));
            } else if (!IsBlank(line) && line.front() != '#') {
                BadLine(k + 1, line);
            }
        }
        if (item)
            DropTrailingBlankLines(item);
    } catch (...) {
        List.EndUpdate(true);
        throw;
    }
    List.EndUpdate(true);
}

void SaveItemStreamResource(TKvcCustomContainer& List, plat::TStream& Stream)
{
    WriteShortString(Stream, KvcListSignatures[List.ListKind()]);
    List.SaveToStream(Stream, false);
}

void LoadItemStreamResource(TKvcCustomContainer& List, plat::TStream& Stream)
{
    if (ReadShortString(Stream) != KvcListSignatures[List.ListKind()])
        throw plat::EReadError("Invalid item stream resource");
    List.LoadFromStream(Stream, false);
}

std::string ItemStreamResourceFile(const std::string& Name)
{
    return ProgramFolder() + "resources/" + Name + ".kvc";
}

void LoadProgramResource(TKvcCustomContainer& List, const std::string& Name)
{
    plat::TFileStream file(ItemStreamResourceFile(Name), plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadItemStreamResource(List, file);
}

} // namespace kvc
