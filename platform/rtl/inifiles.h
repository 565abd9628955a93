#pragma once
// Settings files of sections and key=value lines. Section and key names are compared without
// regard to case. Files are read as UTF-8 (older CP1250 files too) and written as UTF-8 with
// CR LF line ends; comment lines (";" or "#") are kept.
//
// TIniFile works on the file itself: every read looks at the file and every write replaces it
// at once (a temporary file takes its place), so the file is never left half written; a write
// that changes nothing in an existing file leaves it untouched.
// TMemIniFile keeps the settings in memory; UpdateFile writes them back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

class TStrings;

// A TIniFile write that could not be stored: "Unable to write to <file name>. <the system's reason>".
VK_DECLARE_EXCEPTION(EIniFileException, Exception)
// That exception for a settings file whose stream failed: the stream's message names the file and
// then the system's reason, and the reason is kept.
EIniFileException IniWriteError(const std::string& fileName, const EStreamError& error);

// The sections of a settings file as lines (internal to the ini file classes).
class IniContent {
public:
    void Parse(const TStrings& lines);
    std::string Serialize() const;
    void Clear();

    bool Find(std::string_view section, std::string_view ident, std::string& value) const;
    void Write(const std::string& section, const std::string& ident, const std::string& value);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> KeyLines(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view ident);
    std::vector<std::string> Lines() const; // as written to the file

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<std::string> preamble_; // comments before the first section
    std::vector<Section> sections_;
};

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;

    const std::string& FileName() const { return fileName_; }

    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& defaultValue) const = 0;
    virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value) = 0;
    // Key names of a section / section names / the section's key=value lines.
    virtual void ReadSection(const std::string& section, TStrings& strings) const = 0;
    virtual void ReadSections(TStrings& strings) const = 0;
    virtual void ReadSectionValues(const std::string& section, TStrings& strings) const = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual void DeleteKey(const std::string& section, const std::string& ident) = 0;
    virtual void UpdateFile() = 0;

    // Decimal, "$" or "0x" hexadecimal; anything else gives the default.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    // Stored as "1" / "0"; read as an integer that is not 0.
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    // With the process-wide decimal separator; a value that is not a number gives the default.
    double ReadFloat(const std::string& section, const std::string& ident, double defaultValue) const;
    void WriteFloat(const std::string& section, const std::string& ident, double value);
    // A section exists when it has keys.
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;

private:
    std::string fileName_;
};

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSection(const std::string& section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void ReadSectionValues(const std::string& section, TStrings& strings) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
    void UpdateFile() override {} // every write is already in the file

private:
    IniContent Load() const; // an unreadable file reads as empty
    template <typename Change>
    void Modify(Change change);
};

class TMemIniFile : public TCustomIniFile {
public:
    // Loads the file when it exists (EFOpenError when it exists and cannot be read).
    explicit TMemIniFile(std::string fileName);

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSection(const std::string& section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void ReadSectionValues(const std::string& section, TStrings& strings) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
    // Writes the settings to the file (nothing when the file name is empty).
    void UpdateFile() override;

    void Clear() { content_.Clear(); }
    // The settings as the lines of a file, and back.
    void GetStrings(TStrings& list) const;
    void SetStrings(const TStrings& list);

private:
    IniContent content_;
};

} // namespace plat
