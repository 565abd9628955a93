#include "platform/rtl/inifiles.h"

#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/write_policy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {

namespace {

std::string_view TrimBlanks(std::string_view s)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsComment(std::string_view line) { return !line.empty() && (line[0] == ';' || line[0] == '#'); }

// The key of a key=value line; false for comments and lines without "=".
bool KeyOf(std::string_view line, std::string_view& key)
{
    const size_t eq = line.find('=');
    if (IsComment(line) || eq == std::string_view::npos)
        return false;
    key = line.substr(0, eq);
    return true;
}

bool IsKeyLine(std::string_view line, std::string_view ident)
{
    std::string_view key;
    return KeyOf(line, key) && AnsiSameText(key, ident);
}

void Fill(TStrings& strings, const std::vector<std::string>& lines)
{
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const std::string& line : lines)
            strings.Add(line);
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

// The file's lines; a missing file has none. EFOpenError when it exists but cannot be read.
void LoadLines(const std::string& fileName, TStringList& lines)
{
    if (::access(fileName.c_str(), F_OK) != 0 && errno == ENOENT)
        return;
    lines.LoadFromFile(fileName);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// IniContent

void IniContent::Clear()
{
    preamble_.clear();
    sections_.clear();
}

void IniContent::Parse(const TStrings& lines)
{
    Clear();
    Section* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string raw = lines[i];
        const std::string_view line = TrimBlanks(raw);
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const std::string name(TrimBlanks(line.substr(1, line.size() - 2)));
            current = FindSection(name); // a repeated section continues the first one
            if (!current) {
                sections_.push_back(Section{name, {}});
                current = &sections_.back();
            }
            continue;
        }
        std::string stored(line);
        const size_t eq = line.find('=');
        if (!IsComment(line) && eq != std::string_view::npos)
            stored = std::string(TrimBlanks(line.substr(0, eq))) + "=" + std::string(TrimBlanks(line.substr(eq + 1)));
        (current ? current->lines : preamble_).push_back(std::move(stored));
    }
}

std::vector<std::string> IniContent::Lines() const
{
    std::vector<std::string> out = preamble_;
    if (!out.empty())
        out.emplace_back();
    for (const Section& s : sections_) {
        out.push_back("[" + s.name + "]");
        out.insert(out.end(), s.lines.begin(), s.lines.end());
        out.emplace_back();
    }
    return out;
}

std::string IniContent::Serialize() const
{
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\r\n";
    return text;
}

IniContent::Section* IniContent::FindSection(std::string_view name)
{
    for (Section& s : sections_)
        if (AnsiSameText(s.name, name))
            return &s;
    return nullptr;
}

const IniContent::Section* IniContent::FindSection(std::string_view name) const
{
    return const_cast<IniContent*>(this)->FindSection(name);
}

bool IniContent::Find(std::string_view section, std::string_view ident, std::string& value) const
{
    if (const Section* s = FindSection(section))
        for (const std::string& line : s->lines)
            if (IsKeyLine(line, ident)) {
                value = line.substr(line.find('=') + 1);
                return true;
            }
    return false;
}

void IniContent::Write(const std::string& section, const std::string& ident, const std::string& value)
{
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    for (std::string& line : s->lines)
        if (IsKeyLine(line, ident)) {
            line = line.substr(0, line.find('=') + 1) + value; // the key keeps its spelling
            return;
        }
    s->lines.push_back(ident + "=" + value);
}

std::vector<std::string> IniContent::Sections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> IniContent::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    std::string_view key;
    if (const Section* s = FindSection(section))
        for (const std::string& line : s->lines)
            if (KeyOf(line, key))
                keys.emplace_back(key);
    return keys;
}

std::vector<std::string> IniContent::KeyLines(std::string_view section) const
{
    std::vector<std::string> lines;
    std::string_view key;
    if (const Section* s = FindSection(section))
        for (const std::string& line : s->lines)
            if (KeyOf(line, key))
                lines.push_back(line);
    return lines;
}

void IniContent::EraseSection(std::string_view section)
{
    std::erase_if(sections_, [&](const Section& s) { return AnsiSameText(s.name, section); });
}

void IniContent::DeleteKey(std::string_view section, std::string_view ident)
{
    if (Section* s = FindSection(section))
        std::erase_if(s->lines, [&](const std::string& line) { return IsKeyLine(line, ident); });
}

// ---------------------------------------------------------------------------------------------
// TCustomIniFile

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const
{
    return StrToIntDef(ReadString(section, ident, ""), defaultValue);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident, double defaultValue) const
{
    double value;
    return TryStrToFloat(ReadString(section, ident, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

bool TCustomIniFile::SectionExists(const std::string& section) const
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

// ---------------------------------------------------------------------------------------------
// TIniFile

IniContent TIniFile::Load() const
{
    IniContent content;
    TStringList lines;
    try {
        LoadLines(FileName(), lines);
    } catch (const EStreamError&) {
        return content; // reading an unreadable file gives the defaults
    }
    content.Parse(lines);
    return content;
}

EIniFileException IniWriteError(const std::string& fileName, const EStreamError& error)
{
    const std::string quoted = "\"" + fileName + "\". ";
    const size_t at = error.Message().find(quoted);
    const std::string reason = at == std::string::npos ? error.Message() : error.Message().substr(at + quoted.size());
    return EIniFileException("Unable to write to " + fileName + ". " + reason);
}

template <typename Change>
void TIniFile::Modify(Change change)
{
    // A file that exists but cannot be read is not replaced: that would lose its settings.
    CheckScriptWrite(FileName());
    IniContent content;
    try {
        TStringList lines;
        LoadLines(FileName(), lines);
        content.Parse(lines);
        const std::string before = content.Serialize();
        change(content);
        std::string after = content.Serialize();
        // A change that changes nothing (a value written as the file holds it) leaves the file
        // as it is: closing a window that writes all its settings writes only those that changed.
        if (after == before && access(FileName().c_str(), F_OK) == 0)
            return;
        SaveFileAtomically(FileName(), after);
    } catch (const EStreamError& e) {
        throw IniWriteError(FileName(), e);
    }
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const
{
    std::string value;
    return Load().Find(section, ident, value) ? value : defaultValue;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    Modify([&](IniContent& c) { c.Write(section, ident, value); });
}

void TIniFile::ReadSection(const std::string& section, TStrings& strings) const
{
    Fill(strings, Load().Keys(section));
}

void TIniFile::ReadSections(TStrings& strings) const { Fill(strings, Load().Sections()); }

void TIniFile::ReadSectionValues(const std::string& section, TStrings& strings) const
{
    Fill(strings, Load().KeyLines(section));
}

void TIniFile::EraseSection(const std::string& section)
{
    Modify([&](IniContent& c) { c.EraseSection(section); });
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    Modify([&](IniContent& c) { c.DeleteKey(section, ident); });
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName))
{
    if (FileName().empty())
        return;
    TStringList lines;
    LoadLines(FileName(), lines);
    content_.Parse(lines);
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) const
{
    std::string value;
    return content_.Find(section, ident, value) ? value : defaultValue;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    content_.Write(section, ident, value);
}

void TMemIniFile::ReadSection(const std::string& section, TStrings& strings) const
{
    Fill(strings, content_.Keys(section));
}

void TMemIniFile::ReadSections(TStrings& strings) const { Fill(strings, content_.Sections()); }

void TMemIniFile::ReadSectionValues(const std::string& section, TStrings& strings) const
{
    Fill(strings, content_.KeyLines(section));
}

void TMemIniFile::EraseSection(const std::string& section) { content_.EraseSection(section); }

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    content_.DeleteKey(section, ident);
}

void TMemIniFile::UpdateFile()
{
    if (!FileName().empty())
        SaveFileAtomically(FileName(), content_.Serialize());
}

void TMemIniFile::GetStrings(TStrings& list) const { Fill(list, content_.Lines()); }

void TMemIniFile::SetStrings(const TStrings& list) { content_.Parse(list); }

} // namespace plat
