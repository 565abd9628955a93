// Template files in the designer window: saving beside the file and renaming, failures that
// keep the template, its name and its changed state, the questions before New, Open, Save as
// and closing, and the report's own template events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/util/ui_texts.h"
#include "designer_fixture.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/streams.h"

using namespace auxreport;

namespace {

std::string ReadFilesFixtureFile(const std::string& name)
{
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

void WriteFilesFixtureFile(const std::string& name, const std::string& bytes)
{
    QFile file(QString::fromStdString(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Answers every file dialog with the name (empty: cancelled) and counts the dialogs.
struct FilesDialogAnswer {
    explicit FilesDialogAnswer(std::string answer) : Answer(std::move(answer))
    {
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest& request) {
            Modes.push_back(request.kind);
            return plat::TFileChoice{!Answer.empty(), QString::fromStdString(Answer), {}};
        });
    }
    ~FilesDialogAnswer() { plat::SetFileDialogHook(nullptr); }
    std::string Answer;
    std::vector<plat::TFileDialogKind> Modes;
};

const std::string kChangedQuestion = "Report template changed, save?";

class DesignerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        fileName = host.Dir.file("spis.prt");
    }
    // Marks the template changed the way an edit does.
    void Change() { ASSERT_NE(host.Panel()->InsertBand(bthPageHeader), nullptr); }
    dsgtest::WindowHost host;
    std::string fileName;
};

TEST_F(DesignerFiles, SaveWritesTheTextTemplateBesideTheFileAndRenamesIt)
{
    WriteFilesFixtureFile(fileName, "stara zawartość");
    host.Form->SetFileName(fileName);
    EXPECT_EQ(host.Form->Caption(), "Designer - [" + fileName + "]");
    Change();
    dsgtest::Messages messages;
    FilesDialogAnswer dialog("");
    ASSERT_TRUE(host.Form->SaveTemplate());
    EXPECT_TRUE(dialog.Modes.empty()) << "a named template is saved without a dialog";
    EXPECT_TRUE(messages.Texts.empty());
    const std::string saved = ReadFilesFixtureFile(fileName);
    EXPECT_EQ(saved.rfind("object ", 0), 0U) << saved.substr(0, 40);
    EXPECT_FALSE(host.Report.TemplateModified());
    // Nothing is left beside the file.
    QStringList files = QDir(QString::fromStdString(host.Dir.path())).entryList(QDir::Files);
    files.removeAll("pr.ini");
    EXPECT_EQ(files, QStringList{"spis.prt"});
}

TEST_F(DesignerFiles, AFailedSaveKeepsTheFileTheNameAndTheChangedState)
{
    WriteFilesFixtureFile(fileName, "stara zawartość");
    host.Form->SetFileName(fileName);
    Change();
    // The folder cannot take the temporary file: the save fails before the old file is touched.
    QFile::setPermissions(QString::fromStdString(host.Dir.path()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    dsgtest::Messages messages;
    const bool saved = host.Form->SaveTemplate();
    QFile::setPermissions(QString::fromStdString(host.Dir.path()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (geteuid() == 0 && saved)
        GTEST_SKIP() << "root writes into any folder";
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.Texts.size(), 1U);
    EXPECT_NE(messages.Texts[0].find("spis.prt"), std::string::npos) << messages.Texts[0];
    EXPECT_EQ(ReadFilesFixtureFile(fileName), "stara zawartość");
    EXPECT_EQ(host.Form->GetFileName(), fileName);
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(DesignerFiles, AFailedSaveIntoAFolderNameSaysSoAndKeepsTheChangedState)
{
    // A target that is a folder fails for every user.
    const std::string folder = host.Dir.file("katalog.prt");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    host.Form->SetFileName(folder);
    Change();
    dsgtest::Messages messages;
    EXPECT_FALSE(host.Form->SaveTemplate());
    EXPECT_EQ(messages.Texts.size(), 1U);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_EQ(host.Form->GetFileName(), folder);
}

TEST_F(DesignerFiles, AFailedOpenKeepsTheOldTemplateAndItsName)
{
    host.Form->SetFileName(fileName);
    const std::string damaged = host.Dir.file("zepsuty.prt");
    WriteFilesFixtureFile(damaged, "object TprReport\n  nonsense = \n");
    dsgtest::Messages messages;
    FilesDialogAnswer dialog(damaged);
    EXPECT_FALSE(host.Form->OpenTemplate());
    EXPECT_EQ(messages.Texts.size(), 1U);
    EXPECT_EQ(host.Form->GetFileName(), fileName);
    ASSERT_EQ(host.Report.GetPagesCount(), 1);
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    // A missing file says so too.
    dialog.Answer = host.Dir.file("brak.prt");
    EXPECT_FALSE(host.Form->OpenTemplate());
    EXPECT_EQ(messages.Texts.size(), 2U);
    EXPECT_EQ(host.Form->GetFileName(), fileName);
}

TEST_F(DesignerFiles, NewAndOpenAskBeforeDroppingChanges)
{
    host.Report.SaveTemplateToFile(fileName, false);
    Change();
    const int bands = host.Report.GetPage(0)->Bands().Count();
    for (const bool open : {false, true}) {
        dsgtest::Messages messages;
        messages.Answers = {2};
        FilesDialogAnswer dialog(fileName);
        const bool done = open ? host.Form->OpenTemplate() : (host.Form->NewTemplate(), false);
        EXPECT_FALSE(done);
        ASSERT_EQ(messages.Texts.size(), 1U) << open;
        EXPECT_EQ(messages.Texts[0], kChangedQuestion);
        EXPECT_TRUE(dialog.Modes.empty()) << "Cancel asks for no file";
        EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), bands) << open;
        EXPECT_TRUE(host.Report.TemplateModified());
    }
    // "No" goes on without saving.
    dsgtest::Messages messages;
    messages.Answers = {7};
    FilesDialogAnswer dialog(fileName);
    EXPECT_TRUE(host.Form->OpenTemplate());
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    EXPECT_EQ(host.Form->GetFileName(), fileName);
    EXPECT_FALSE(host.Report.TemplateModified());
}

TEST_F(DesignerFiles, SaveAsAsksBeforeOverwritingAnExistingFile)
{
    WriteFilesFixtureFile(fileName, "cudzy plik");
    FilesDialogAnswer dialog(fileName);
    {
        dsgtest::Messages messages;
        messages.Answers = {7};
        EXPECT_FALSE(host.Form->SaveTemplateAs());
        ASSERT_EQ(messages.Texts.size(), 1U);
        EXPECT_NE(messages.Texts[0].find("already exists"), std::string::npos);
        EXPECT_EQ(ReadFilesFixtureFile(fileName), "cudzy plik");
        EXPECT_EQ(host.Form->GetFileName(), "");
    }
    dsgtest::Messages messages;
    messages.Answers = {6};
    EXPECT_TRUE(host.Form->SaveTemplateAs());
    EXPECT_EQ(host.Form->GetFileName(), fileName);
    EXPECT_NE(ReadFilesFixtureFile(fileName), "cudzy plik");
    ASSERT_EQ(dialog.Modes.size(), 2U);
    EXPECT_EQ(dialog.Modes[0], plat::TFileDialogKind::Save);
}

TEST_F(DesignerFiles, TheCloseQuestionClosesOnlyOnceSaved)
{
    Change();
    {
        // Cancel keeps the window.
        dsgtest::Messages messages;
        messages.Answers = {2};
        EXPECT_FALSE(host.CloseWindow());
        EXPECT_EQ(messages.Texts, std::vector<std::string>{kChangedQuestion});
    }
    {
        // Yes with the save dialog cancelled keeps the window and the changes.
        dsgtest::Messages messages;
        messages.Answers = {6};
        FilesDialogAnswer dialog("");
        EXPECT_FALSE(host.CloseWindow());
        EXPECT_EQ(dialog.Modes.size(), 1U);
        EXPECT_TRUE(host.Report.TemplateModified());
    }
    // Yes with a name saves and closes.
    dsgtest::Messages messages;
    messages.Answers = {6};
    FilesDialogAnswer dialog(fileName);
    EXPECT_TRUE(host.CloseWindow());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(fileName)));
    EXPECT_EQ(host.Report.DesignerForm(), nullptr);
}

TEST_F(DesignerFiles, AnUnchangedTemplateClosesWithoutAQuestion)
{
    dsgtest::Messages messages;
    EXPECT_TRUE(host.CloseWindow());
    EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(DesignerFiles, TheReportsTemplateEventsSupplyStreamsAndNames)
{
    host.Report.OnDesignerSaveTemplate = [&](TprCustomReport*, std::string& name, std::unique_ptr<plat::TStream>& stream,
                                             bool&, bool& binary, bool saveAs) {
        EXPECT_FALSE(saveAs);
        name = "baza:szablon 7";
        binary = true;
        stream = std::make_unique<plat::TStringStream>(std::string());
    };
    FilesDialogAnswer dialog("");
    dsgtest::Messages messages;
    Change();
    ASSERT_TRUE(host.Form->SaveTemplate());
    EXPECT_TRUE(dialog.Modes.empty());
    EXPECT_FALSE(host.Report.TemplateModified());
    EXPECT_EQ(host.Form->Caption(), "Designer - [baza:szablon 7]");
    // The binary form written into the handed stream loads back through the open event.
    plat::TStringStream binary{std::string()};
    host.Report.SaveTemplateToStream(binary, true);
    const std::string bytes = binary.DataString();
    host.Report.OnDesignerOpenTemplate = [&](TprCustomReport*, std::string& name, std::unique_ptr<plat::TStream>& stream,
                                             bool&, bool& isBinary) {
        EXPECT_EQ(name, "baza:szablon 7");
        isBinary = true;
        stream = std::make_unique<plat::TStringStream>(bytes);
    };
    ASSERT_TRUE(host.Form->OpenTemplate());
    EXPECT_TRUE(dialog.Modes.empty());
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 3);
    // Cancelling in the event does nothing.
    host.Report.OnDesignerOpenTemplate = [](TprCustomReport*, std::string&, std::unique_ptr<plat::TStream>&,
                                            bool& cancel, bool&) { cancel = true; };
    EXPECT_FALSE(host.Form->OpenTemplate());
    EXPECT_TRUE(messages.Texts.empty());
}

} // namespace
