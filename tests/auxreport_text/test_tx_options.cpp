// The text reports' catalogue: the built-in copy, the shipped options file, the code-page
// tables against iconv, and the messages for damaged option files.
#include <gtest/gtest.h>
#include "support/build_folders.h"

#include <iconv.h>

#include <fstream>
#include <map>
#include <optional>

#include "auxreport/core/util/messages.h"
#include "auxreport/text/tx_options.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The Unicode character of one byte of a code page, through iconv.
std::optional<char32_t> Decode(const char* codePage, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", codePage);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << codePage;
    char in = static_cast<char>(byte);
    char out[8] = {};
    char* inp = &in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || outLeft != 4)
        return std::nullopt;
    char32_t c = 0;
    for (int i = 3; i >= 0; --i)
        c = (c << 8) | static_cast<unsigned char>(out[i]);
    return c;
}

// Counterparts by the code pages' mappings; the rest in ascending order onto the free positions.
std::array<unsigned char, 128> RuleA(const char* oem, const char* win)
{
    std::map<char32_t, int> winOf;
    for (int w = 128; w < 256; ++w)
        if (auto c = Decode(win, static_cast<unsigned char>(w)))
            winOf.emplace(*c, w);
    std::array<unsigned char, 128> table{};
    std::vector<int> missing;
    std::vector<bool> used(256, false);
    for (int o = 128; o < 256; ++o) {
        const auto c = Decode(oem, static_cast<unsigned char>(o));
        if (c && winOf.count(*c)) {
            table[o - 128] = static_cast<unsigned char>(winOf[*c]);
            used[winOf[*c]] = true;
        } else {
            missing.push_back(o);
        }
    }
    size_t next = 0;
    for (int w = 128; w < 256; ++w)
        if (!used[w]) {
            EXPECT_LT(next, missing.size());
            if (next < missing.size())
                table[missing[next++] - 128] = static_cast<unsigned char>(w);
        }
    EXPECT_EQ(next, missing.size());
    return table;
}

plat::TMemIniFile IniOf(const std::string& text)
{
    plat::TStringList lines;
    lines.SetText(text);
    plat::TMemIniFile ini("");
    ini.SetStrings(lines);
    return ini;
}

std::string LoadError(const std::string& text)
{
    TprTxReportOptions options;
    try {
        options.LoadFromIni(IniOf(text));
    } catch (const EprTxOptionsError& e) {
        return e.Message();
    }
    return {};
}

const std::string kCommands = "[TxCommands]\ntxcBoldOn=B Bold on\ntxcBoldOff=b Bold off\n";

} // namespace

TEST(TxOptions, BuiltInCatalogueLoadsWhole)
{
    TprTxReportOptions o;
    o.LoadFromResource();
    ASSERT_EQ(o.TxCommandsCount(), 23);
    EXPECT_EQ(o.TxCommands(0).Name(), "txcReset");
    EXPECT_EQ(o.TxCommands(0).Description(), "Reset priter settings to default");
    EXPECT_EQ(o.TxCommands(1).Code(), "=");
    EXPECT_EQ(o.TxCommands(1).Description(), "Form feed");
    EXPECT_EQ(o.TxCommands(22).Name(), "txcPortrait");
    ASSERT_EQ(o.TxFontStylesCount(), 3);
    EXPECT_EQ(o.TxFontStyles(2).Command, o.FindTxCommand("txcElite"));
    ASSERT_EQ(o.TxFontOptionsCount(), 8);
    EXPECT_EQ(o.TxFontOptions(7).Name, "tfo12cpi");
    EXPECT_EQ(o.TxFontOptions(7).Description, "12 cpi");
    ASSERT_EQ(o.ESCModelsCount(), 2);
    const TprESCModel& epson = o.ESCModels(0);
    EXPECT_EQ(epson.ModelName, "Epson printers");
    EXPECT_EQ(epson.PrinterDriver, "epson");
    EXPECT_EQ(epson.Items.size(), 20u);
    EXPECT_EQ(epson.SequenceByName("txcNormal"), Bytes({27, 120, 0}));
    EXPECT_EQ(epson.SequenceByCode("P"), Bytes({27, 120, 1, 27, 107, 0}));
    EXPECT_EQ(epson.FormFeedSequence(), "\f");
    const TprESCModel& hp = o.ESCModels(1);
    EXPECT_EQ(hp.Items.size(), 11u);
    EXPECT_EQ(hp.SequenceByName("txcNormal"), ""); // an empty value adds no item
    EXPECT_EQ(hp.SequenceByName("TXCUNDERLINEOFF"), Bytes({27, 38, 100, 64}));
    EXPECT_EQ(epson.SequenceByName("txcReset"), "");
    ASSERT_EQ(o.RecodeTablesCount(), 4);
    EXPECT_EQ(o.RecodeTables(0).Name, "Turkish_Auto_857_to_1254");
    EXPECT_EQ(o.RecodeTables(3).Description, "Russian DOS866 and Windows 1251");
    EXPECT_EQ(o.RecodeTables(3).BorderSchemes.size(), 7u);
    EXPECT_EQ(o.DefaultRecodeTable(), nullptr);
    ASSERT_EQ(o.BorderSchemesCount(), 1);
    EXPECT_EQ(o.BorderSchemes(0).Name, "Standard single");
    EXPECT_EQ(o.BorderSchemes(0).Chars, (std::array<unsigned char, 8>{124, 43, 45, 43, 124, 43, 45, 43}));
}

TEST(TxOptions, RuleATablesEqualIconv)
{
    TprTxReportOptions builtIn;
    builtIn.LoadFromResource();
    TprTxReportOptions shipped;
    shipped.LoadFromFile(testsupport::SourceFolder() + "/config/TxRO.ini");
    struct Case { const TprTxReportOptions* options; const char* name; const char* oem; const char* win; };
    for (const Case& c : {Case{&builtIn, "Turkish_Auto_857_to_1254", "CP857", "CP1254"},
                          Case{&builtIn, "Greece_Auto_737_to_1253", "CP737", "CP1253"},
                          Case{&builtIn, "German_Auto_850_to_1252", "CP850", "CP1252"},
                          Case{&shipped, "Polish_Auto_852_to_1250", "CP852", "CP1250"}}) {
        SCOPED_TRACE(c.name);
        const TprTxRecodeTable* table = c.options->FindRecodeTable(c.name);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->OEMtoWINTable(), RuleA(c.oem, c.win));
        // one to one: every Windows byte comes back to its OEM byte
        for (int o = 128; o < 256; ++o)
            EXPECT_EQ(table->WinToOemChar(table->OemToWinChar(static_cast<unsigned char>(o))), o);
    }
    const TprTxRecodeTable* german = builtIn.FindRecodeTable("german_auto_850_to_1252");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->OemToWin(Bytes({128, 129, 176, 179, 254, 'a', 0, 128})), Bytes({199, 252, 128, 132, 159, 'a', 0, 199}));
}

TEST(TxOptions, ShippedFileAddsThePolishDefaultTable)
{
    TprTxReportOptions o;
    o.LoadFromFile(testsupport::SourceFolder() + "/config/TxRO.ini");
    EXPECT_EQ(o.TxCommandsCount(), 23);
    EXPECT_EQ(o.RecodeTablesCount(), 5);
    const TprTxRecodeTable* polish = o.DefaultRecodeTable();
    ASSERT_NE(polish, nullptr);
    EXPECT_EQ(polish->Name, "Polish_Auto_852_to_1250");
    ASSERT_EQ(polish->BorderSchemes.size(), 5u);
    EXPECT_EQ(polish->BorderSchemes[0].Name, "Single");
    EXPECT_EQ(polish->BorderSchemes[1].Chars, (std::array<unsigned char, 8>{186, 201, 205, 187, 186, 188, 205, 200}));
    EXPECT_EQ(polish->BorderSchemes[4].Name, "Solid dark");
    // "Zażółć" in CP1250 to CP852 and back
    const std::string win = Bytes({'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6});
    EXPECT_EQ(polish->WinToOem(win), Bytes({'Z', 'a', 0xBE, 0xA2, 0x88, 0x86}));
    EXPECT_EQ(polish->OemToWin(polish->WinToOem(win)), win);
}

TEST(TxOptions, RussianTableAndLookups)
{
    TprTxReportOptions o;
    o.LoadFromResource();
    const TprTxRecodeTable* rus = o.FindRecodeTable("Russian866and1251");
    ASSERT_NE(rus, nullptr);
    EXPECT_EQ(rus->WinToOem(Bytes({188, 185, 192})), Bytes({32, 249, 128}));
    EXPECT_EQ(rus->OemToWinChar(252), 185);
    EXPECT_EQ(rus->OemToWinChar(176), 128);

    EXPECT_EQ(o.FindESCModelByDriver("EPSON LQ-300 ESC/P2"), &o.ESCModels(0));
    EXPECT_EQ(o.FindESCModelByDriver("hp LaserJet 4"), &o.ESCModels(1));
    EXPECT_EQ(o.FindESCModelByDriver("Epson with hp"), &o.ESCModels(0));
    EXPECT_EQ(o.FindESCModelByDriver("Generic text"), nullptr);
    EXPECT_EQ(o.IndexOfESCModel("hp printers"), 1);
    EXPECT_EQ(o.IndexOfESCModel("none"), -1);

    const TprTxFontOption* bold = o.FindTxFontOption("TFOBOLD");
    const TprTxFontOption* italic = o.FindTxFontOption("tfoItalic");
    ASSERT_TRUE(bold && italic);
    TprTxFontOptions set;
    EXPECT_EQ(set.Add(bold), 0);
    EXPECT_EQ(set.Add(italic), 1);
    EXPECT_EQ(set.Add(bold), -1);
    EXPECT_EQ(o.FontOptionsOnEscapes(set), "\x1b" "B\x1b" "I");
    EXPECT_EQ(o.FontOptionsOffEscapes(set), "\x1b" "i\x1b" "b");
    TprTxFontOptions copy;
    copy.Assign(set);
    EXPECT_TRUE(copy.IsEqual(set));
    copy.Remove(bold);
    copy.Add(bold);
    EXPECT_FALSE(copy.IsEqual(set));
    EXPECT_EQ(o.FontStyleEscape(o.FindTxFontStyle("tfsPica")), "\x1bP");
    EXPECT_EQ(o.FontStyleEscape(nullptr), "");
    EXPECT_EQ(o.IndexOfTxFontStyle(o.FindTxFontStyle("tfsElite")), 2);
}

TEST(TxOptions, CommandCodesAndCharacterLists)
{
    TprTxReportOptions o;
    o.LoadFromIni(IniOf("[TxCommands]\ntxcX=X\ntxcLong=ABC  Long one \n"));
    ASSERT_EQ(o.TxCommandsCount(), 2);
    EXPECT_EQ(o.TxCommands(0).Description(), "");
    EXPECT_EQ(o.TxCommands(1).Description(), "Long one");
    EXPECT_EQ(o.TxCommands(1).Escape(), "\x1b\x1b" "ABC");

    struct Case { const char* text; bool ok; std::string bytes; };
    for (const Case& c : {Case{"#027#038", true, Bytes({27, 38})}, Case{"", true, ""},
                          Case{"27#38", true, Bytes({27, 38})}, Case{"#255#0", true, Bytes({255, 0})},
                          Case{"#256", false, ""}, Case{"#1#x", false, ""}, Case{"#1##2", false, ""},
                          Case{"#-1", false, ""}}) {
        std::string bytes;
        EXPECT_EQ(prTxParseCharList(c.text, bytes), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
    }
}

TEST(TxOptions, DamagedOptionsGiveTheirMessages)
{
    const std::string table127 = [] {
        std::string s;
        for (int i = 0; i < 127; ++i)
            s += "#" + std::to_string(128 + i);
        return s;
    }();
    struct Case { std::string text; std::string message; };
    const std::vector<Case> cases = {
        {"[TxCommands]\ntxcBad=AB Two\n", "Invalid prefix for TxCommand [txcBad]"},
        {kCommands + "[TxFontStyles]\ntfsX=txcNone,X\n", "TxCommand [txcNone] in FontStyle [tfsX] not found"},
        {kCommands + "[TxFontOptions]\ntfoX=txcBoldOn,txcNone,X\n", "TxCommand [txcNone] in FontOption [tfoX] not found"},
        {kCommands + "[ESCModel_A]\nModelName=Model A\ntxcNone=#1\n", "TxCommand [txcNone] in ESCModel [Model A] not found"},
        {kCommands + "[ESCModel_A]\ntxcBoldOn=#1#300\n", "Invalid real ESC command in ESCModel [ESCModel_A] for TxCommand [txcBoldOn]"},
        {"[RecodeTable_X]\nOEMtoWINTable=#1#a\n", "Invalid table for RecodeTable [RecodeTable_X]"},
        {"[RecodeTable_X]\nOEMtoWINTable=" + table127 + "\n", "Length of table for RecodeTable [RecodeTable_X] must be 128"},
        {"[RecodeTable_X]\nOEMtoWINTable=" + table127 + "#1#2\n", "Length of table for RecodeTable [RecodeTable_X] must be 128"},
        {"[CommonBorderSchemas]\nBorderSchemasCount=1\nBorderScheme1=Short,#1#2#3\n", "Invalid border scheme [Short]"},
        {"[CommonBorderSchemas]\nBorderSchemasCount=2\nBorderScheme1=A,#1#2#3#4#5#6#7#8\n", "Invalid border scheme []"},
        {"[CommonBorderSchemas]\nBorderSchemasCount=1\nBorderScheme1=NoComma\n", "Invalid border scheme [NoComma]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.text), c.message) << c.text;

    // what was read before the error stays; the half-read model does not
    TprTxReportOptions o;
    EXPECT_THROW(o.LoadFromIni(IniOf(kCommands + "[ESCModel_A]\ntxcBoldOn=#1\ntxcNone=#2\n")), EprTxOptionsError);
    EXPECT_EQ(o.TxCommandsCount(), 2);
    EXPECT_EQ(o.ESCModelsCount(), 0);
}

TEST(TxOptions, StartUpUsesTheFileOrTheBuiltInCopyAndReportsErrors)
{
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 1;
    });
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/TxRO.ini";

    prTxLoadReportOptions(path); // no file: the built-in copy
    EXPECT_EQ(prTxReportOptionsFileName(), path);
    EXPECT_EQ(prTxReportOptions().RecodeTablesCount(), 4);

    std::ofstream(path) << kCommands << "[TxFontStyles]\ntfsX=txcNone,X\n";
    prTxLoadReportOptions(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error while loading TprTxReportOptions from file\rTxRO.ini\r\r"
                        "TxCommand [txcNone] in FontStyle [tfsX] not found");
    EXPECT_EQ(prTxReportOptions().TxCommandsCount(), 2); // runs on with what was read
    prTxDoneReportOptions();
    EXPECT_EQ(prTxReportOptionsFileName(), "");
    prSetMessageBoxHook(nullptr);
}
