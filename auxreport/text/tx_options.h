#pragma once
// The text reports' catalogue: printer commands, font styles and options, printer models (the
// bytes each command sends), recode tables between the printer's DOS code page and the Windows
// code page, and border schemes. Read once at start-up from "TxRO.ini" or the built-in copy.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {
class TCustomIniFile;
}

namespace auxreport {

using plat::Exception;
VK_DECLARE_EXCEPTION(EprTxOptionsError, Exception)

constexpr char kTxEscape = 27;

class TprTxCommand {
public:
    TprTxCommand(std::string name, std::string code, std::string description);
    const std::string& Name() const { return name_; }
    const std::string& Code() const { return code_; }
    // What follows the escape in a report line: the code, or ESC and a three-character code.
    const std::string& LineCode() const { return lineCode_; }
    const std::string& Description() const { return description_; }
    // ESC followed by LineCode.
    std::string Escape() const { return std::string(1, kTxEscape) + lineCode_; }

private:
    std::string name_, code_, lineCode_, description_;
};

struct TprTxFontStyle {
    std::string Name;
    const TprTxCommand* Command = nullptr;
    std::string Description;
};

struct TprTxFontOption {
    std::string Name;
    const TprTxCommand* OnCommand = nullptr;
    const TprTxCommand* OffCommand = nullptr;
    std::string Description;
};

// An ordered set of font options (the options belong to the catalogue).
class TprTxFontOptions {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TprTxFontOption* Items(int index) const { return items_.at(index); }
    int Add(const TprTxFontOption* option); // the new index, or -1 when present
    void Remove(const TprTxFontOption* option);
    bool Contains(const TprTxFontOption* option) const;
    void Clear() { items_.clear(); }
    void Assign(const TprTxFontOptions& source);
    bool IsEqual(const TprTxFontOptions& other) const { return items_ == other.items_; }

private:
    std::vector<const TprTxFontOption*> items_;
};

// Eight characters (OEM bytes): left, left-top, top, right-top, right, right-bottom, bottom,
// left-bottom.
struct TprTxBorderScheme {
    std::string Name;
    std::array<unsigned char, 8> Chars{};
};

class TprTxRecodeTable {
public:
    std::string Name;
    std::string Description;
    std::vector<TprTxBorderScheme> BorderSchemes;

    // Entry i is the Windows byte of OEM byte 128 + i; the reverse table is derived from it.
    void SetOEMtoWINTable(const std::array<unsigned char, 128>& table);
    const std::array<unsigned char, 128>& OEMtoWINTable() const { return oemToWin_; }
    const std::array<unsigned char, 128>& WINtoOEMTable() const { return winToOem_; }

    // Bytes of 128 and above are recoded, others (zero bytes too) stay.
    std::string WinToOem(std::string_view s) const;
    std::string OemToWin(std::string_view s) const;
    unsigned char OemToWinChar(unsigned char c) const { return c < 128 ? c : oemToWin_[c - 128]; }
    unsigned char WinToOemChar(unsigned char c) const { return c < 128 ? c : winToOem_[c - 128]; }

private:
    std::array<unsigned char, 128> oemToWin_{};
    std::array<unsigned char, 128> winToOem_{};
};

struct TprESCModelItem {
    const TprTxCommand* Command = nullptr;
    std::string Sequence; // raw bytes, never empty
};

class TprESCModel {
public:
    std::string ModelName;
    std::string PrinterDriver;
    std::vector<TprESCModelItem> Items;

    std::string SequenceByCode(std::string_view code) const;
    std::string SequenceByName(std::string_view commandName) const;
    std::string FormFeedSequence() const { return SequenceByName("txcFormFeed"); }
};

class TprTxReportOptions {
public:
    // Fills the lists from the ini; raises EprTxOptionsError on the first error, keeping what
    // was read before it.
    void LoadFromIni(const plat::TCustomIniFile& ini);
    void LoadFromFile(const std::string& fileName);
    void LoadFromResource(); // the built-in copy

    const TprTxCommand* FindTxCommand(std::string_view name) const;
    const TprTxFontStyle* FindTxFontStyle(std::string_view name) const;
    const TprTxFontOption* FindTxFontOption(std::string_view name) const;
    const TprESCModel* FindESCModel(std::string_view modelName) const;
    int IndexOfESCModel(std::string_view modelName) const;
    const TprESCModel* FindESCModelByDriver(std::string_view text) const;
    const TprTxRecodeTable* FindRecodeTable(std::string_view name) const;
    int IndexOfTxFontStyle(const TprTxFontStyle* style) const;

    std::string FontStyleEscape(const TprTxFontStyle* style) const;
    std::string FontOptionOnEscape(const TprTxFontOption& option) const;
    std::string FontOptionOffEscape(const TprTxFontOption& option) const;
    std::string FontOptionsOnEscapes(const TprTxFontOptions& options) const;
    std::string FontOptionsOffEscapes(const TprTxFontOptions& options) const; // reverse order

    // Encoded lines (tx_lines.cpp): visible OEM characters, command escapes (ESC c, or ESC ESC
    // and three characters) and raw segments (26 ... 26, or 26 to the end of the line).
    std::string StripCodes(std::string_view line) const;
    // From the 1-based byte position, moves past up to count visible characters; returns how
    // many it passed and leaves position after the last (or past the end of the line).
    int SkipVisibleChars(std::string_view line, int count, int& position) const;
    int VisibleLength(std::string_view line) const;
    std::string FormFeedEscape() const;
    std::string FormFeedCode() const;
    // The page count; starts (when given) receives the first line of every page.
    int SplitPages(const std::vector<std::string>& lines, bool useLinesPerPage, std::vector<int>* starts,
                   int linesPerPage) const;

    // The model of the named printer by its driver (the queue's make and model); nil when the
    // printer is unknown or no model matches (tx_print.cpp).
    const TprESCModel* FindESCModelForPrinter(const std::string& printerName) const;

    int TxCommandsCount() const { return static_cast<int>(commands_.size()); }
    const TprTxCommand& TxCommands(int i) const { return *commands_.at(i); }
    int TxFontStylesCount() const { return static_cast<int>(fontStyles_.size()); }
    const TprTxFontStyle& TxFontStyles(int i) const { return *fontStyles_.at(i); }
    int TxFontOptionsCount() const { return static_cast<int>(fontOptions_.size()); }
    const TprTxFontOption& TxFontOptions(int i) const { return *fontOptions_.at(i); }
    int ESCModelsCount() const { return static_cast<int>(escModels_.size()); }
    const TprESCModel& ESCModels(int i) const { return *escModels_.at(i); }
    int RecodeTablesCount() const { return static_cast<int>(recodeTables_.size()); }
    const TprTxRecodeTable& RecodeTables(int i) const { return *recodeTables_.at(i); }
    int BorderSchemesCount() const { return static_cast<int>(borderSchemes_.size()); }
    const TprTxBorderScheme& BorderSchemes(int i) const { return borderSchemes_.at(i); }
    const TprTxRecodeTable* DefaultRecodeTable() const { return defaultRecodeTable_; }

private:
    void ReadCommands(const plat::TCustomIniFile& ini);
    void ReadFontStyles(const plat::TCustomIniFile& ini);
    void ReadFontOptions(const plat::TCustomIniFile& ini);
    void ReadModelsAndTables(const plat::TCustomIniFile& ini);
    std::unique_ptr<TprESCModel> ReadModel(const plat::TCustomIniFile& ini, const std::string& section) const;
    std::unique_ptr<TprTxRecodeTable> ReadRecodeTable(const plat::TCustomIniFile& ini, const std::string& section) const;
    const TprTxCommand& CommandOf(const std::string& name, const char* message, const std::string& owner) const;

    std::vector<std::unique_ptr<TprTxCommand>> commands_;
    std::vector<std::unique_ptr<TprTxFontStyle>> fontStyles_;
    std::vector<std::unique_ptr<TprTxFontOption>> fontOptions_;
    std::vector<std::unique_ptr<TprESCModel>> escModels_;
    std::vector<std::unique_ptr<TprTxRecodeTable>> recodeTables_;
    std::vector<TprTxBorderScheme> borderSchemes_;
    const TprTxRecodeTable* defaultRecodeTable_ = nullptr;
};

// The length of the command escape or raw segment at index i of an encoded line; 0 when the
// byte there is a visible character.
size_t prTxCodeLength(std::string_view line, size_t i);
// The command code of the escape of that length at index i (the character after ESC, or the
// three after ESC ESC).
std::string_view prTxEscapeCode(std::string_view line, size_t i, size_t length);
// The bytes a raw segment (26 ... 26, or 26 to the end of the line) carries.
std::string_view prTxRawSegmentBytes(std::string_view segment);
// True when the line holds the escape (ESC + lineCode) as a command, not inside another code.
bool prTxLineHasEscape(std::string_view line, std::string_view escape);

// Reads a character list ("#27#120#0"); false when a piece is no number from 0 to 255.
bool prTxParseCharList(std::string_view text, std::string& bytes);
// Reads "BorderSchemasCount" and "BorderScheme1".. of a section.
std::vector<TprTxBorderScheme> prTxReadBorderSchemes(const plat::TCustomIniFile& ini, const std::string& section);

// The process-wide catalogue (empty before start-up).
TprTxReportOptions& prTxReportOptions();
// The path of "TxRO.ini" that start-up looked for.
const std::string& prTxReportOptionsFileName();
// Start-up: "TxRO.ini" beside the executable, else in the user's config folder, else the
// built-in copy. A load error is shown through the message box and the program runs on.
void prTxInitReportOptions();
// Start-up over the given path (the built-in copy when no file is there).
void prTxLoadReportOptions(const std::string& fileName);
void prTxDoneReportOptions();

} // namespace auxreport
