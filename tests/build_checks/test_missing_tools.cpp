// A test whose program is missing skips, naming it, or fails, naming it, in a run that needs every
// tool (VUSKAN_REQUIRE_TOOLS): a test of the suite that needs the program runs with a PATH that
// holds every program of this one but that (a folder of links to the others), once without the
// variable and once with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

#include "support/build_folders.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

struct NeededTool {
    const char* tool;
    const char* folder; // the test folder whose executable holds the test
    const char* test;
};

// python3 (looked for in /usr/bin first) and the CUPS daemon's programs (in the sbin folders
// first) are found whatever PATH says, and stay out of the table.
const NeededTool kNeededTools[] = {
    {"Xvfb", "gui", "FormWindowManager.UnderXvfbWithoutAWindowManager"},
    {"openbox", "gui", "FormWindowManager.UnderXvfbWithOpenbox"},
    {"touch", "gui", "FormWindowManager.UnderXvfbWithOpenbox"},
    {"xprop", "gui", "FormWindowManager.UnderXvfbWithoutAWindowManager"},
    {"xwininfo", "gui", "FormWindowManager.UnderXvfbWithoutAWindowManager"},
    {"setxkbmap", "app", "AltShortcutErrors.UnderXvfbWithOpenboxAndAPolishKeyboard"},
    {"qpdf", "locale", "MachineNumbers.KeepTheirPointUnderADecimalComma"},
    {"pdftoppm", "graphics", "TextAdvances.TextOutGlyphsDrawsWhatTextOutDraws"},
    {"pdftotext", "auxreport_core", "PlainVersionData.PlainPagesPrintAndKeepTheirTexts"},
    {"pdfinfo", "auxreport_core", "AuxPrinter.ThePdfPrinterPrintsAnyPaperAt1200PixelsPerInch"},
    {"pdffonts", "auxreport_core", "PrintRunOfEveryKind.TheReportPrintsAsAReaderSeesIt"},
    {"pdfimages", "auxreport_core", "PrintRunOfEveryKind.TheReportPrintsAsAReaderSeesIt"},
    {"xmllint", "report_designer", "VarEditorTest.DictionarySavedPassesXmllintAndLoadsBackEqual"},
    {"pngcheck", "report_core", "PngPil.NewImagesOfEveryFormatPassPngcheck"},
    {"file", "auxreport_text", "TxExportTest.BothCodePagesReadBackThroughIconvWithCrLf"},
    {"iconv", "auxreport_text", "TxExportTest.BothCodePagesReadBackThroughIconvWithCrLf"},
    {"zbarimg", "auxreport_core", "BarcodeTables.ParityRows"},
    {"soffice", "auxreport_preview", "XlsReaders.LibreOfficeOpensValuesMergesWeightsFormulasAndPictures"},
    {"bash", "db", "LocalServer.FirstStartStoresTheDemoChoiceAndKeepsAClerksOwn"},
    {"lpstat", "auxreport_text", "TxPrint.RawJobArrivesOnTheQueue"},
};

// A folder of links to every program of this process's PATH (the first of each name), as PATH.
class LinkedPath {
public:
    LinkedPath()
    {
        for (const QString& folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts))
            for (const QFileInfo& program : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
                if (program.isExecutable())
                    QFile::link(program.absoluteFilePath(), Link(program.fileName()));
    }
    QString Path() const { return QString::fromStdString(links_.path()); }
    QString Link(const QString& name) const { return QString::fromStdString(links_.file(name.toStdString())); }

private:
    testsupport::TempDir links_;
};

// The case's name in CTest's list.
void PrintTo(const NeededTool& c, std::ostream* out)
{
    *out << c.tool;
}

class ProgramMissingFromPath : public testing::TestWithParam<NeededTool> {};

} // namespace

TEST_P(ProgramMissingFromPath, ATestThatNeedsItSkipsOrFailsNamingIt)
{
    const NeededTool& c = GetParam();
    VUSKAN_NEEDS_TOOLS(c.tool);
    const LinkedPath path;
    ASSERT_TRUE(QFile::remove(path.Link(c.tool)));
    const std::string program = std::string(testsupport::BuildFolder()) + "/tests/" + c.folder + "/tests_" + c.folder;
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "VUSKAN_REQUIRE_TOOLS=1" : "VUSKAN_REQUIRE_TOOLS unset");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", path.Path());
        if (required)
            environment.insert("VUSKAN_REQUIRE_TOOLS", "1");
        else
            environment.remove("VUSKAN_REQUIRE_TOOLS");
        const testsupport::ToolResult run =
            testsupport::RunToolIn(environment, program, {std::string("--gtest_filter=") + c.test});
        const std::string said = run.out + run.err;
        EXPECT_NE(said.find(std::string("[ RUN      ] ") + c.test), std::string::npos) << said;
        EXPECT_NE(said.find(testsupport::NotInstalled(c.tool)), std::string::npos) << said;
        if (required) {
            EXPECT_NE(run.exitCode, 0) << said;
            EXPECT_NE(said.find(std::string("[  FAILED  ] ") + c.test), std::string::npos) << said;
        } else {
            EXPECT_EQ(run.exitCode, 0) << said;
            EXPECT_NE(said.find(std::string("[  SKIPPED ] ") + c.test), std::string::npos) << said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SuiteTools, ProgramMissingFromPath, testing::ValuesIn(kNeededTools),
                         [](const testing::TestParamInfo<NeededTool>& info) { return std::string(info.param.tool); });
