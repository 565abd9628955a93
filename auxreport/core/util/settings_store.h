#pragma once
// The generator's settings file (window placement, designer and preview options, tool-bar
// layouts) and the small store through which the tool-bar manager reads and writes it.
//
// Location: the file named by the environment variable PR_INIFILENAME (a blank value means
// "pr.ini" beside the executable); else "pr.ini" beside the executable when it exists; else
// "pr.ini" in the user's config folder (~/.config/vuskan/), created by the first write.
#include <memory>
#include <string>

#include "platform/rtl/inifiles.h"

namespace auxreport {

// The path of the settings file; fixed by the first call (or prInitIniFileName).
const std::string& prIniFileName();
// Computes the path again from the environment (the report core's start-up does it once).
void prInitIniFileName();
void prSetIniFileName(const std::string& fileName);

// The executable's folder plus name when that file exists; else the user's config folder plus
// name (the folder is created; the file may not exist).
std::string prLocateIniFile(const std::string& name);
// The folder of the running executable, with a trailing separator.
std::string prExecutableFolder();

class TvgrIniStorage {
public:
    explicit TvgrIniStorage(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TvgrIniStorage() = default;

    const std::string& FileName() const { return fileName_; }

    virtual void OpenStorage() = 0;
    virtual std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) = 0;
    virtual int ReadInteger(const std::string& section, const std::string& ident, int def) = 0;
    virtual bool ReadBool(const std::string& section, const std::string& ident, bool def) = 0;
    virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value) = 0;
    virtual void WriteInteger(const std::string& section, const std::string& ident, int value) = 0;
    virtual void WriteBool(const std::string& section, const std::string& ident, bool value) = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual bool SectionExists(const std::string& section) = 0;
    virtual bool ValueExists(const std::string& section, const std::string& ident) = 0;

private:
    std::string fileName_;
};

// A store over one ini file, opened at creation; every write goes to the file at once, or, for a
// batch of writes, to memory until Flush writes the file once (whole, or not at all).
class TvgrIniFileStorage : public TvgrIniStorage {
public:
    explicit TvgrIniFileStorage(std::string fileName, bool batch = false);
    // Writes a batch's changes to the file (nothing when there are none); raises
    // EIniFileException "Unable to write to <file name>" when the file cannot be written.
    void Flush();

    void OpenStorage() override;
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) override;
    int ReadInteger(const std::string& section, const std::string& ident, int def) override;
    bool ReadBool(const std::string& section, const std::string& ident, bool def) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void WriteInteger(const std::string& section, const std::string& ident, int value) override;
    void WriteBool(const std::string& section, const std::string& ident, bool value) override;
    void EraseSection(const std::string& section) override;
    bool SectionExists(const std::string& section) override;
    bool ValueExists(const std::string& section, const std::string& ident) override;

private:
    bool batch_;
    std::unique_ptr<plat::TCustomIniFile> ini_;
    // A batch's settings as the file held them when opened.
    std::string opened_;
};

} // namespace auxreport
