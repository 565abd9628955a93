// The report library's texts, language files, button strips, help path and message boxes.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <QFile>
#include <QWidget>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "report/core/resources/button_strips.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/help.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/temp_files.h"
#include "report/core/xml/xml_reader.h"
#include "report/core/zlib/gzip.h"
#include "script/fs_messages.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace helptest {
// A window class with a help topic, and one without.
class TfrxDesignerForm : public QWidget {
    Q_OBJECT
};
class TfrxUnlistedForm : public QWidget {
    Q_OBJECT
};
} // namespace helptest

namespace {

class Resources : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The script engine's messages follow the last table loaded.
        TfrxResources english(dir.path());
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        plat::SaveFileAtomically(dir.file(name), bytes);
    }
    testsupport::TempDir dir;
};

std::string StripBytes(const std::string& name)
{
    frxRegisterButtonStrips();
    QFile file(QString::fromStdString(frxButtonStripPath(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

} // namespace

TEST_F(Resources, BuiltInEnglishTable)
{
    TfrxResources res(dir.path());
    EXPECT_EQ(res.Count(), 179);
    EXPECT_EQ(res.CodePage(), 1252);
    const std::pair<const char*, const char*> texts[] = {
        {"1", "OK"}, {"2", "Cancel"}, {"5", "Pages:"}, {"142", "Page Number"}, {"207", "Other"},
        {"211", "Order"}, {"213", "Print mode"}, {"poDirect", "Direct (1-9)"}, {"poReverse", "Reverse (9-1)"},
        {"clCancel", "Cancel"}, {"CLCANCEL", "Cancel"}, {"510", "Printer file (*.prn)|*.prn"},
        {"9", "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
        {"clFirstPass", "First pass: page "}, {"clErrors", "The following error(s) have occured:"},
        {"clDSNotIncl", "(dataset is not included in Report.DataSets)"}, {"uChar", "chr"},
        {"SClassError", "Class %s does not have a default property"}, {"601", "Collapse all"},
        {"Invalid password", "Invalid password"}, {"", ""},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(res.Get(key), text) << key;
    // Every script message has its text in the table.
    for (const script::TfsMessageEntry& entry : script::fsMessages())
        EXPECT_NE(res.Get(entry.key), entry.key) << entry.key;
}

TEST_F(Resources, AddAndNumericKeys)
{
    TfrxResources res(dir.path());
    EXPECT_EQ(res.Get("5000"), "5000");
    res.AddWide("5000", u"Password");
    EXPECT_EQ(res.Get("5000"), "Password");
    res.Add("5000", "Hasło");
    EXPECT_EQ(res.Get("5000"), "Hasło");
    EXPECT_EQ(res.Count(), 180);
}

TEST_F(Resources, ProcessTableGetsTheTablesOfOtherParts)
{
    // A key no table of the program has (the core's start-up loads the designer's texts).
    EXPECT_EQ(frxGetResText(1), "OK");
    EXPECT_EQ(frxGetResText(9999), "9999");
    frxGetResources().LoadFromXMLString(
        "<?xml version=\"1.1\" encoding=\"utf-8\"?><Resources CodePage=\"1252\">"
        "<StrRes Name=\"9999\" Text=\"Password\"/></Resources>");
    EXPECT_EQ(frxGetResText(9999), "Password");
    EXPECT_EQ(&frxGetResources(), &frxGetResources());
}

TEST_F(Resources, LanguageFileOverridesOnlyItsKeys)
{
    WriteFile("polski.zrc", checktools::DataFile("polski.zrc"));
    TfrxResources res(dir.path());
    res.LoadFromFile(dir.file("polski.zrc"));
    EXPECT_EQ(res.Get("2"), "Anuluj");
    EXPECT_EQ(res.Get("1"), "OK");
    EXPECT_EQ(res.Get("4"), "Bieżąca strona"); // CP1250 bytes of an older file
    EXPECT_EQ(res.Get("clStrNotFound"), "Nie znaleziono tekstu & \"koniec\"");
    EXPECT_EQ(res.Count(), 179);
    EXPECT_EQ(res.CodePage(), 1250);
    EXPECT_EQ(script::SLangNotFound, "Nie znaleziono języka '%s'");
    EXPECT_EQ(script::SEventError, "Event handler must be a procedure");

    res.LoadFromFile(dir.file("missing.zrc"));
    EXPECT_EQ(res.Get("2"), "Anuluj");
}

TEST_F(Resources, OtherRootsAddNothingButRefreshScriptMessages)
{
    TfrxResources res(dir.path());
    res.Add("SForError", "Zmienna pętli musi być liczbą");
    res.LoadFromXMLString("<?xml version=\"1.0\"?><Other CodePage=\"1\"><StrRes Name=\"1\" Text=\"x\"/></Other>");
    EXPECT_EQ(res.Get("1"), "OK");
    EXPECT_EQ(res.CodePage(), 1252);
    EXPECT_EQ(script::SForError, "Zmienna pętli musi być liczbą");

    EXPECT_THROW(res.LoadFromXMLString("<?xml version=\"1.0\"?><Resources CodePage=\"abc\"/>"),
                 plat::EConvertError);
    EXPECT_THROW(res.LoadFromXMLString("<Resources CodePage=\"1250\">"), TfrxInvalidXMLException);
}

TEST_F(Resources, LanguageListFromTheFolder)
{
    for (const char* name : {"english.zrc", "Polski.ZRC", "deutsch.zrc", "notes.txt", "zrc.txt"})
        WriteFile(name, "");
    TfrxResources res(dir.path());
    ASSERT_EQ(res.Languages().Count(), 3);
    EXPECT_EQ(res.Languages()[0], "Deutsch");
    EXPECT_EQ(res.Languages()[1], "English");
    EXPECT_EQ(res.Languages()[2], "Polski");
}

TEST_F(Resources, ALanguageIsLoadedFromItsFileWhateverTheFileNameCase)
{
    WriteFile("Polski.ZRC", "<?xml version=\"1.1\" encoding=\"utf-8\"?><Resources CodePage=\"1250\">"
                            "<StrRes Name=\"1\" Text=\"Dobrze\"/></Resources>");
    TfrxResources res(dir.path());
    const std::string file = res.LanguageFile("Polski");
    EXPECT_EQ(QFileInfo(QString::fromStdString(file)).fileName(), "Polski.ZRC");
    res.LoadFromFile(file);
    EXPECT_EQ(res.Get("1"), "Dobrze");
    // Another folder lists its own files.
    TfrxResources other;
    other.SetLanguageFolder(dir.path());
    EXPECT_EQ(other.Languages().Count(), 1);
    EXPECT_EQ(other.LanguageFolder(), dir.path() + "/");
}

TEST_F(Resources, PackedStripsPassGzipAndFillTheImageLists)
{
    VUSKAN_NEEDS_TOOLS("gzip");
    for (const char* name : {"DesgnButtons", "PreviewButtons", "ObjectButtons", "WizardButtons"}) {
        const std::string packed = StripBytes(name);
        ASSERT_GT(packed.size(), 18u) << name;
        WriteFile(std::string(name) + ".gz", packed);
        const checktools::Result r = checktools::Run("gzip", {"-t", dir.file(std::string(name) + ".gz")});
        EXPECT_EQ(r.exitCode, 0) << name << r.err;

        plat::TStringStream source(packed);
        plat::TMemoryStream bitmap;
        EXPECT_EQ(frxGZipDecompress(source, bitmap), "1");
        const auto* tail = reinterpret_cast<const unsigned char*>(packed.data() + packed.size() - 4);
        const int64_t isize = tail[0] | tail[1] << 8 | tail[2] << 16 | int64_t(tail[3]) << 24;
        EXPECT_EQ(bitmap.Size(), isize) << name;
    }

    TfrxResources res(dir.path());
    EXPECT_EQ(res.GetDesignerButtonImages().Count(), 48);
    EXPECT_EQ(res.GetDisabledButtonImages().Count(), 48);
    EXPECT_EQ(res.GetPreviewButtonImages().Count(), 32);
    EXPECT_EQ(res.GetObjectImages().Count(), 48);
    TfrxImageList& wizard = res.GetWizardImages();
    ASSERT_EQ(wizard.Count(), 8);
    EXPECT_EQ(wizard.Image(0).size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(wizard.Image(0).pixel(0, 31)), 0);
    // Filled once: asking again does not add.
    EXPECT_EQ(res.GetPreviewButtonImages().Count(), 32);
    // An enabled tile has colour, its disabled twin is grey.
    const QImage enabled = res.GetDesignerButtonImages().Image(1);
    const QImage disabled = res.GetDisabledButtonImages().Image(1);
    const QRgb e = enabled.pixel(7, 1), d = disabled.pixel(7, 1);
    EXPECT_EQ(qAlpha(e), 255);
    EXPECT_FALSE(qRed(e) == qGreen(e) && qGreen(e) == qBlue(e));
    EXPECT_TRUE(qRed(d) == qGreen(d) && qGreen(d) == qBlue(d));

    plat::TBitmap strip(64, 16);
    res.SetPreviewButtonImages(strip, false);
    EXPECT_EQ(res.GetPreviewButtonImages().Count(), 36);
    res.SetPreviewButtonImages(strip, true);
    EXPECT_EQ(res.GetPreviewButtonImages().Count(), 4);
    res.SetDesignerButtonImages(strip, true);
    EXPECT_EQ(res.GetDesignerButtonImages().Count(), 2);
    EXPECT_EQ(res.GetDisabledButtonImages().Count(), 2);
}

TEST_F(Resources, HelpPathByWindowClass)
{
    TfrxResources res(dir.path());
    helptest::TfrxDesignerForm designer;
    helptest::TfrxUnlistedForm other;
    const std::string folder = frxGetModuleFolder();
    EXPECT_EQ(res.HelpPath(&designer), folder + "DARava.chm::/Designer.htm");
    EXPECT_EQ(res.HelpPath(&other), folder + "DARava.chm");
    EXPECT_EQ(res.HelpPath(nullptr), folder + "DARava.chm");

    // Without a viewer nothing happens; a bound one gets the path and command 1.
    EXPECT_FALSE(frxHtmlHelpBound());
    res.Help(&designer);
    std::string path;
    int command = -1;
    frxSetHtmlHelpViewer([&](QWidget*, const std::string& p, int c, int) {
        path = p;
        command = c;
    });
    res.SetHelpFile("other.chm");
    res.Help(&designer);
    frxSetHtmlHelpViewer(nullptr);
    EXPECT_EQ(path, folder + "other.chm::/Designer.htm");
    EXPECT_EQ(command, 1);
}

TEST(MessageBoxes, CaptionsIconsAndAnswers)
{
    std::vector<std::tuple<std::string, std::string, int>> shown;
    frxSetMessageBoxHook([&](const std::string& text, const std::string& caption, int flags) {
        shown.emplace_back(text, caption, flags);
        return IDNO;
    });
    frxShowErrorMessage("bad");
    EXPECT_EQ(frxShowConfirmMessage("sure?", MB_YESNO), IDNO);
    frxShowInfoMessage("done");
    frxSetMessageBoxHook(nullptr);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::make_tuple(std::string("bad"), std::string("Error"), MB_OK | MB_ICONERROR));
    EXPECT_EQ(shown[1], std::make_tuple(std::string("sure?"), std::string("Confirm"), MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(shown[2], std::make_tuple(std::string("done"), std::string("Information"), MB_OK | MB_ICONINFORMATION));
}

#include "test_resources.moc"
