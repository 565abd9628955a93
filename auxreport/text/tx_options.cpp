#include "auxreport/text/tx_options.h"

#include <algorithm>
#include <cassert>
#include <QFileInfo>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/text/builtin_options.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

[[noreturn]] void Fail(const char* message, const std::vector<plat::TVarRec>& args)
{
    throw EprTxOptionsError(plat::Format(message, args));
}

std::vector<std::string> Keys(const plat::TCustomIniFile& ini, const std::string& section)
{
    plat::TStringList list;
    ini.ReadSection(section, list);
    std::vector<std::string> keys;
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(plat::Trim(list[i]));
    return keys;
}

std::string Value(const plat::TCustomIniFile& ini, const std::string& section, const std::string& key)
{
    return plat::Trim(ini.ReadString(section, key, ""));
}

bool StartsWithText(const std::string& s, std::string_view prefix)
{
    return s.size() >= prefix.size() && plat::SameText(std::string_view(s).substr(0, prefix.size()), prefix);
}

} // namespace

// --- commands, font options ---

TprTxCommand::TprTxCommand(std::string name, std::string code, std::string description)
    : name_(std::move(name)), code_(std::move(code)), description_(std::move(description))
{
    assert(code_.size() == 1 || code_.size() == 3);
    lineCode_ = code_.size() == 1 ? code_ : std::string(1, kTxEscape) + code_;
}

int TprTxFontOptions::Add(const TprTxFontOption* option)
{
    if (Contains(option))
        return -1;
    items_.push_back(option);
    return Count() - 1;
}

void TprTxFontOptions::Remove(const TprTxFontOption* option)
{
    items_.erase(std::remove(items_.begin(), items_.end(), option), items_.end());
}

bool TprTxFontOptions::Contains(const TprTxFontOption* option) const
{
    return std::find(items_.begin(), items_.end(), option) != items_.end();
}

void TprTxFontOptions::Assign(const TprTxFontOptions& source)
{
    items_.clear();
    for (const TprTxFontOption* option : source.items_)
        Add(option);
}

// --- recode tables, models ---

void TprTxRecodeTable::SetOEMtoWINTable(const std::array<unsigned char, 128>& table)
{
    oemToWin_ = table;
    for (int w = 128; w < 256; ++w) {
        const auto it = std::find(table.begin(), table.end(), static_cast<unsigned char>(w));
        winToOem_[w - 128] = it == table.end() ? ' ' : static_cast<unsigned char>(128 + (it - table.begin()));
    }
}

std::string TprTxRecodeTable::WinToOem(std::string_view s) const
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(WinToOemChar(static_cast<unsigned char>(c)));
    return out;
}

std::string TprTxRecodeTable::OemToWin(std::string_view s) const
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(OemToWinChar(static_cast<unsigned char>(c)));
    return out;
}

std::string TprESCModel::SequenceByCode(std::string_view code) const
{
    for (const TprESCModelItem& item : Items)
        if (item.Command->Code() == code)
            return item.Sequence;
    return {};
}

std::string TprESCModel::SequenceByName(std::string_view commandName) const
{
    for (const TprESCModelItem& item : Items)
        if (plat::SameText(item.Command->Name(), commandName))
            return item.Sequence;
    return {};
}

// --- reading ---

bool prTxParseCharList(std::string_view text, std::string& bytes)
{
    std::string result;
    while (!text.empty()) {
        const size_t hash = text.rfind('#');
        const std::string_view piece = hash == std::string_view::npos ? text : text.substr(hash + 1);
        int n = 0;
        if (!plat::TryStrToInt(piece, n) || n < 0 || n > 255)
            return false;
        result.insert(result.begin(), static_cast<char>(n));
        text = hash == std::string_view::npos ? std::string_view() : text.substr(0, hash);
    }
    bytes = std::move(result);
    return true;
}

std::vector<TprTxBorderScheme> prTxReadBorderSchemes(const plat::TCustomIniFile& ini, const std::string& section)
{
    std::vector<TprTxBorderScheme> schemes;
    const int count = ini.ReadInteger(section, "BorderSchemasCount", 0);
    for (int n = 1; n <= count; ++n) {
        const std::string value = Value(ini, section, "BorderScheme" + std::to_string(n));
        const size_t comma = value.find(',');
        TprTxBorderScheme scheme;
        scheme.Name = value.substr(0, comma);
        std::string chars;
        // A value without a comma names no characters: the scheme is refused.
        if (comma == std::string::npos || !prTxParseCharList(value.substr(comma + 1), chars) || chars.size() != 8)
            Fail("Invalid border scheme [%s]", {scheme.Name});
        std::copy(chars.begin(), chars.end(), scheme.Chars.begin());
        schemes.push_back(std::move(scheme));
    }
    return schemes;
}

const TprTxCommand& TprTxReportOptions::CommandOf(const std::string& name, const char* message,
                                                  const std::string& owner) const
{
    const TprTxCommand* command = FindTxCommand(name);
    if (!command)
        Fail(message, {name, owner});
    return *command;
}

void TprTxReportOptions::ReadCommands(const plat::TCustomIniFile& ini)
{
    for (const std::string& key : Keys(ini, "TxCommands")) {
        const std::string value = Value(ini, "TxCommands", key);
        const size_t blank = value.find(' ');
        const std::string code = value.substr(0, blank);
        if (code.size() != 1 && code.size() != 3)
            Fail("Invalid prefix for TxCommand [%s]", {key});
        const std::string description = blank == std::string::npos ? "" : plat::Trim(value.substr(blank + 1));
        commands_.push_back(std::make_unique<TprTxCommand>(key, code, description));
    }
}

void TprTxReportOptions::ReadFontStyles(const plat::TCustomIniFile& ini)
{
    for (const std::string& key : Keys(ini, "TxFontStyles")) {
        const std::string value = Value(ini, "TxFontStyles", key);
        const size_t comma = value.find(',');
        auto style = std::make_unique<TprTxFontStyle>();
        style->Name = key;
        style->Command = &CommandOf(value.substr(0, comma), "TxCommand [%s] in FontStyle [%s] not found", key);
        style->Description = comma == std::string::npos ? "" : plat::Trim(value.substr(comma + 1));
        fontStyles_.push_back(std::move(style));
    }
}

void TprTxReportOptions::ReadFontOptions(const plat::TCustomIniFile& ini)
{
    static const char* const kMessage = "TxCommand [%s] in FontOption [%s] not found";
    for (const std::string& key : Keys(ini, "TxFontOptions")) {
        const std::string value = Value(ini, "TxFontOptions", key);
        const size_t first = value.find(',');
        const std::string rest = first == std::string::npos ? "" : value.substr(first + 1);
        const size_t second = rest.find(',');
        auto option = std::make_unique<TprTxFontOption>();
        option->Name = key;
        option->OnCommand = &CommandOf(value.substr(0, first), kMessage, key);
        option->OffCommand = &CommandOf(rest.substr(0, second), kMessage, key);
        option->Description = second == std::string::npos ? "" : plat::Trim(rest.substr(second + 1));
        fontOptions_.push_back(std::move(option));
    }
}

std::unique_ptr<TprESCModel> TprTxReportOptions::ReadModel(const plat::TCustomIniFile& ini,
                                                           const std::string& section) const
{
    auto model = std::make_unique<TprESCModel>();
    model->ModelName = ini.ValueExists(section, "ModelName") ? Value(ini, section, "ModelName") : section;
    model->PrinterDriver = Value(ini, section, "PrinterDriver");
    for (const std::string& key : Keys(ini, section)) {
        if (plat::SameText(key, "ModelName") || plat::SameText(key, "PrinterDriver"))
            continue;
        const TprTxCommand& command = CommandOf(key, "TxCommand [%s] in ESCModel [%s] not found", model->ModelName);
        std::string bytes;
        if (!prTxParseCharList(Value(ini, section, key), bytes))
            Fail("Invalid real ESC command in ESCModel [%s] for TxCommand [%s]", {model->ModelName, key});
        if (!bytes.empty())
            model->Items.push_back({&command, bytes});
    }
    return model;
}

std::unique_ptr<TprTxRecodeTable> TprTxReportOptions::ReadRecodeTable(const plat::TCustomIniFile& ini,
                                                                      const std::string& section) const
{
    auto table = std::make_unique<TprTxRecodeTable>();
    table->Name = section.substr(12);
    table->Description = ini.ValueExists(section, "Description") ? Value(ini, section, "Description") : table->Name;
    std::string bytes;
    if (!prTxParseCharList(Value(ini, section, "OEMtoWINTable"), bytes))
        Fail("Invalid table for RecodeTable [%s]", {section});
    if (bytes.size() != 128)
        Fail("Length of table for RecodeTable [%s] must be 128", {section});
    std::array<unsigned char, 128> oemToWin{};
    std::copy(bytes.begin(), bytes.end(), oemToWin.begin());
    table->SetOEMtoWINTable(oemToWin);
    table->BorderSchemes = prTxReadBorderSchemes(ini, section);
    return table;
}

void TprTxReportOptions::ReadModelsAndTables(const plat::TCustomIniFile& ini)
{
    plat::TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string section = sections[i];
        if (StartsWithText(section, "ESCModel_"))
            escModels_.push_back(ReadModel(ini, section));
        else if (StartsWithText(section, "RecodeTable_"))
            recodeTables_.push_back(ReadRecodeTable(ini, section));
    }
}

void TprTxReportOptions::LoadFromIni(const plat::TCustomIniFile& ini)
{
    ReadCommands(ini);
    ReadFontStyles(ini);
    ReadFontOptions(ini);
    ReadModelsAndTables(ini);
    borderSchemes_ = prTxReadBorderSchemes(ini, "CommonBorderSchemas");
    defaultRecodeTable_ = FindRecodeTable(Value(ini, "General", "DefaultRecodeTable"));
}

void TprTxReportOptions::LoadFromFile(const std::string& fileName)
{
    const plat::TMemIniFile ini(fileName);
    LoadFromIni(ini);
}

void TprTxReportOptions::LoadFromResource()
{
    plat::TStringList lines;
    lines.SetText(text::kBuiltinTxReportOptions);
    plat::TMemIniFile ini("");
    ini.SetStrings(lines);
    LoadFromIni(ini);
}

// --- lookups ---

namespace {

template <typename List, typename Name>
auto FindByName(const List& list, std::string_view name, Name nameOf) -> decltype(list.front().get())
{
    for (const auto& item : list)
        if (plat::SameText(nameOf(*item), name))
            return item.get();
    return nullptr;
}

} // namespace

const TprTxCommand* TprTxReportOptions::FindTxCommand(std::string_view name) const
{
    return FindByName(commands_, name, [](const TprTxCommand& c) { return c.Name(); });
}

const TprTxFontStyle* TprTxReportOptions::FindTxFontStyle(std::string_view name) const
{
    return FindByName(fontStyles_, name, [](const TprTxFontStyle& s) { return s.Name; });
}

const TprTxFontOption* TprTxReportOptions::FindTxFontOption(std::string_view name) const
{
    return FindByName(fontOptions_, name, [](const TprTxFontOption& o) { return o.Name; });
}

const TprESCModel* TprTxReportOptions::FindESCModel(std::string_view modelName) const
{
    return FindByName(escModels_, modelName, [](const TprESCModel& m) { return m.ModelName; });
}

int TprTxReportOptions::IndexOfESCModel(std::string_view modelName) const
{
    const TprESCModel* model = FindESCModel(modelName);
    for (int i = 0; i < ESCModelsCount(); ++i)
        if (escModels_[i].get() == model)
            return i;
    return -1;
}

const TprESCModel* TprTxReportOptions::FindESCModelByDriver(std::string_view text) const
{
    const std::string upper = plat::AnsiUpperCase(text);
    for (const auto& model : escModels_)
        if (!model->PrinterDriver.empty() && upper.find(plat::AnsiUpperCase(model->PrinterDriver)) != std::string::npos)
            return model.get();
    return nullptr;
}

const TprTxRecodeTable* TprTxReportOptions::FindRecodeTable(std::string_view name) const
{
    return FindByName(recodeTables_, name, [](const TprTxRecodeTable& t) { return t.Name; });
}

int TprTxReportOptions::IndexOfTxFontStyle(const TprTxFontStyle* style) const
{
    for (int i = 0; i < TxFontStylesCount(); ++i)
        if (fontStyles_[i].get() == style)
            return i;
    return -1;
}

std::string TprTxReportOptions::FontStyleEscape(const TprTxFontStyle* style) const
{
    return style ? style->Command->Escape() : std::string();
}

std::string TprTxReportOptions::FontOptionOnEscape(const TprTxFontOption& option) const
{
    return option.OnCommand->Escape();
}

std::string TprTxReportOptions::FontOptionOffEscape(const TprTxFontOption& option) const
{
    return option.OffCommand->Escape();
}

std::string TprTxReportOptions::FontOptionsOnEscapes(const TprTxFontOptions& options) const
{
    std::string out;
    for (int i = 0; i < options.Count(); ++i)
        out += FontOptionOnEscape(*options.Items(i));
    return out;
}

std::string TprTxReportOptions::FontOptionsOffEscapes(const TprTxFontOptions& options) const
{
    std::string out;
    for (int i = options.Count() - 1; i >= 0; --i)
        out += FontOptionOffEscape(*options.Items(i));
    return out;
}

// --- the process-wide catalogue ---

namespace {

std::unique_ptr<TprTxReportOptions>& OptionsStore()
{
    static std::unique_ptr<TprTxReportOptions> options;
    return options;
}

std::string& FileNameStore()
{
    static std::string fileName;
    return fileName;
}

} // namespace

TprTxReportOptions& prTxReportOptions()
{
    auto& options = OptionsStore();
    if (!options)
        options = std::make_unique<TprTxReportOptions>();
    return *options;
}

const std::string& prTxReportOptionsFileName()
{
    return FileNameStore();
}

void prTxLoadReportOptions(const std::string& fileName)
{
    FileNameStore() = fileName;
    OptionsStore() = std::make_unique<TprTxReportOptions>();
    try {
        if (!fileName.empty() && QFileInfo::exists(QString::fromStdString(fileName)))
            OptionsStore()->LoadFromFile(fileName);
        else
            OptionsStore()->LoadFromResource();
    } catch (const plat::Exception& e) {
        prShowError(plat::Format("Error while loading TprTxReportOptions from file\r%s\r\r%s", {"TxRO.ini", e.Message()}));
    }
}

void prTxInitReportOptions()
{
    prTxLoadReportOptions(prLocateIniFile("TxRO.ini"));
}

void prTxDoneReportOptions()
{
    OptionsStore().reset();
    FileNameStore().clear();
}

} // namespace auxreport
