// The report component: new-report template, stored lists, password, files, errors, options,
// variables and styles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <csignal>
#include <cstring>
#include <functional>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/settings/registry.h"
#include "report/core/forms/password.h"
#include "report/core/model/classes.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "report/core/xml/xml_document.h"
#include "support/modal_answer.h"
#include "tool_run.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace fixture {

using namespace report;

// A data-set adapter as the report's lists see one: a component with a user name.
class TfrxNamedDataSet : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName)

public:
    using plat::TComponent::TComponent;
    QString UserName() const { return userName_; }
    void SetUserName(const QString& v) { userName_ = v; }

private:
    QString userName_;
};

} // namespace fixture

namespace {

using namespace report;
using fixture::TfrxNamedDataSet;

const char* const kEmptyListsPropData = "0844617461736574730100095661726961626C65730100055374796C650100";

std::string Save(TfrxReport& report)
{
    plat::TStringStream s;
    report.SaveToStream(s);
    return s.DataString();
}

void Load(TfrxReport& report, const std::string& xml)
{
    plat::TStringStream s(xml);
    report.LoadFromStream(s);
}

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ReportComponent : ::testing::Test {
    void SetUp() override
    {
        frxStartUp();
        frxRegisterClass<TfrxPage>();
        saved = plat::FormatSettings();
        plat::FormatSettings().DecimalSeparator = ',';
        messages.clear();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        frxSetMessageBoxHook(nullptr);
        plat::FormatSettings() = saved;
    }
    // A report whose dates do not change from run to run.
    static void FixDates(TfrxReport& report)
    {
        report.ReportOptions()->SetCreateDate(46000.5);
        report.ReportOptions()->SetLastChange(46001.25);
    }

    plat::TFormatSettings saved;
    std::vector<std::string> messages;
    testsupport::TempDir dir;
};

TEST_F(ReportComponent, NewReportMatchesTheGoldenTemplate)
{
    TfrxReport report;
    FixDates(report);
    const std::string xml = Save(report);
    EXPECT_NE(xml.find(std::string(" PropData=\"") + kEmptyListsPropData + "\""), std::string::npos);
    EXPECT_EQ(xml, checktools::DataFile("model/new_report.zu3"));

    // Loads back without errors or messages and saves the same bytes.
    // A loaded template always has its data page, first among the pages.
    TfrxReport copy;
    Load(copy, xml);
    EXPECT_EQ(copy.Errors().Count(), 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_GE(copy.GetPageCount(), 1);
    EXPECT_EQ(frxClassName(copy.GetPage(0)), "TfrxDataPage");
    EXPECT_EQ(copy.GetPage(0)->Name(), "Data");
    report.EnsureDataPage();
    EXPECT_EQ(Save(copy), Save(report));
}

TEST_F(ReportComponent, StoredListsRoundTripWithReferences)
{
    TfrxNamedDataSet frxDok(nullptr);
    frxDok.SetName("frxDok");
    frxDok.SetUserName("frxDok");
    plat::TComponent form(nullptr); // the form that holds the report and its adapters
    form.SetName("fZestawienia");
    auto* header = new TfrxNamedDataSet(&form);
    header->SetName("frxNaglowek");
    header->SetUserName("Nagłówek");
    auto* report = new TfrxReport(&form);
    report->DataSets().AddDataSet(header);
    report->Variables().SetVariable("Dzien", std::string("'2026-12-12'"));
    report->Variables().SetVariable(" Kategoria", plat::Null());
    TfrxStyleItem* style = report->Styles().Add();
    style->SetName("Nagłówek");
    style->SetColor(255);
    FixDates(*report);
    const std::string xml = Save(*report);
    EXPECT_EQ(xml.find(kEmptyListsPropData), std::string::npos);

    auto* copy = new TfrxReport(&form);
    Load(*copy, xml);
    EXPECT_EQ(copy->Errors().Count(), 0) << copy->Errors().Text();
    ASSERT_EQ(copy->DataSets().Count(), 1);
    EXPECT_EQ(copy->DataSets()[0]->DataSet(), header); // found on the report's owner
    EXPECT_EQ(copy->GetDataset("nagłówek"), header);
    EXPECT_EQ(copy->GetDataSetAlias(header), "Nagłówek");
    EXPECT_EQ(plat::VarToStr(copy->Variables().GetVariable("DZIEN")), "'2026-12-12'");
    EXPECT_EQ(copy->Variables().Count(), 2);
    ASSERT_EQ(copy->Styles().Count(), 1);
    EXPECT_EQ(copy->Styles()[0]->Name(), "Nagłówek");
    EXPECT_EQ(copy->Styles()[0]->Color(), 255);
    report->EnsureDataPage(); // which loading gave the copy
    EXPECT_EQ(Save(*copy), Save(*report));

    plat::TComponent* ds = nullptr;
    std::string field;
    copy->SplitDataFieldRef("Nagłówek.\"Opis\"", ds, field);
    EXPECT_EQ(ds, header);
    EXPECT_EQ(field, "Opis");
    copy->SplitDataFieldRef("Nagłówek.Opis", ds, field);
    EXPECT_EQ(ds, nullptr);
    EXPECT_EQ(field, "");
}

TEST_F(ReportComponent, PasswordIsStoredShiftedOnCodePageCodes)
{
    EXPECT_EQ(frxEncodePassword("abc"), "WXY");
    EXPECT_EQ(frxDecodePassword(frxEncodePassword("Zażółć1")), "Zażółć1");
    // An older template: the shifted password as CP1250 bytes.
    const std::string old = plat::FromUtf8(frxEncodePassword("łódź"), plat::CodePage::Ansi);
    EXPECT_FALSE(plat::IsValidUtf8(old));

    TfrxReport report;
    report.ReportOptions()->SetPassword("tajne");
    FixDates(report);
    const std::string xml = Save(report);
    EXPECT_NE(xml.find("ReportOptions.Password=\"jW`d[\""), std::string::npos);
    EXPECT_EQ(report.ReportOptions()->Password(), "tajne");
    // Saved and loaded again in the same report: not asked for.
    Load(report, xml);
    EXPECT_EQ(report.ReportOptions()->Password(), "tajne");
    EXPECT_TRUE(messages.empty());
}

// Answers the password window once it shows.
void AnswerPasswordWindow(const std::string& typed, bool confirm)
{
    testsupport::AnswerNextModalOf<TfrxPasswordForm>([typed, confirm](TfrxPasswordForm& form) {
        form.PasswordE()->setText(QString::fromStdString(typed));
        (confirm ? form.OkB() : form.CancelB())->click();
    });
}

TEST_F(ReportComponent, WrongPasswordIsReportedAndClearsTheReport)
{
    TfrxReport author;
    new TfrxPage(&author);
    author.ReportOptions()->SetPassword("tajne");
    const std::string xml = Save(author);

    TfrxReport reader;
    AnswerPasswordWindow("zgadnij", true);
    Load(reader, xml);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The following error(s) have occured:\r\nInvalid password\r\n");
    EXPECT_EQ(reader.GetPageCount(), 0);

    messages.clear();
    AnswerPasswordWindow("tajne", true);
    Load(reader, xml);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(reader.GetPageCount(), 2); // the page and the data page loading adds
    EXPECT_EQ(reader.ReportOptions()->AcceptedPassword(), "tajne");

    // The host knows it: no window at all.
    TfrxReport host;
    host.ReportOptions()->SetPresetPassword("tajne");
    Load(host, xml);
    EXPECT_EQ(host.GetPageCount(), 2);
}

TEST_F(ReportComponent, ErrorsAreReportedOnceByTheSilentMode)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TfrxReport>"
                            "<TfrxFoo Name=\"A\"/><TfrxPage Name=\"P\" Visible=\"maybe\"/><TfrxFoo Name=\"B\"/>"
                            "</TfrxReport>";
    TfrxReport report;
    Load(report, xml);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The following error(s) have occured:\r\nCannot find class TfrxFoo\r\n"
                           "Invalid property value Visible=\"maybe\"\r\n");
    EXPECT_EQ(report.GetPageCount(), 2); // the page and the data page loading adds

    messages.clear();
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    Load(report, xml);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(report.Errors().Count(), 2);

    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    EXPECT_THROW(Load(report, xml), plat::Exception);

    // A document that is not a template at all is an error of the list too.
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    Load(report, "garbage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Invalid file format"), std::string::npos);
}

// While it lives, no file may grow beyond the given size (a write past it fails with EFBIG), so a
// save fails whatever the user's rights.
struct FileSizeLimit {
    explicit FileSizeLimit(size_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
};

TEST_F(ReportComponent, FilesAreWrittenBesideAndFailedSavesKeepTheOldFile)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    const std::string name = dir.path() + "/wzor.zu3";
    TfrxReport report;
    FixDates(report);
    report.SaveToFile(name);
    const std::string first = ReadFile(name);
    EXPECT_EQ(first, Save(report));
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", name}).exitCode, 0);

    // A save that cannot be completed keeps the old file and says why: the template, its styles
    // and its variables alike.
    report.ScriptText()->Lines().Add("// changed");
    report.Styles().Add()->SetName("Nagłówek");
    report.Variables().SetVariable("Dzien", std::string("'2026-12-12'"));
    const std::string styles = dir.path() + "/style.zs3", variables = dir.path() + "/zmienne.xml";
    std::ofstream(styles) << "old styles";
    std::ofstream(variables) << "old variables";
    const std::vector<std::pair<std::string, std::function<void()>>> saves = {
        {name, [&] { report.SaveToFile(name); }},
        {styles, [&] { report.Styles().SaveToFile(styles); }},
        {variables, [&] { report.Variables().SaveToFile(variables); }},
    };
    for (const auto& [file, save] : saves) {
        const std::string before = ReadFile(file);
        try {
            FileSizeLimit limit(before.size());
            save();
            ADD_FAILURE() << file;
        } catch (const plat::EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + file + "\". " + std::strerror(EFBIG));
        }
        EXPECT_EQ(ReadFile(file), before) << file;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3); // no leftovers

    TfrxReport loaded;
    EXPECT_TRUE(loaded.LoadFromFile(name));
    EXPECT_EQ(loaded.FileName(), name);
    EXPECT_FALSE(loaded.LoadFromFile(dir.path() + "/missing.zu3"));
    EXPECT_EQ(loaded.FileName(), "");
    EXPECT_THROW(loaded.LoadFromFile(dir.path() + "/missing.zu3", true), plat::EFOpenError);
}

TEST_F(ReportComponent, ClearingKeepsWhatTheHostSet)
{
    TfrxReport report;
    report.EngineOptions()->SetDoublePass(true);
    report.EngineOptions()->SetMaxMemSize(64);
    report.EngineOptions()->SetTempDir("/tmp/x");
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    report.Clear();
    EXPECT_FALSE(report.EngineOptions()->DoublePass());
    EXPECT_EQ(report.EngineOptions()->MaxMemSize(), 64);
    EXPECT_EQ(report.EngineOptions()->TempDir(), "/tmp/x");
    EXPECT_EQ(report.EngineOptions()->NewSilentMode(), TfrxEngineOptions::simReThrow);
    report.EngineOptions()->SetSilentMode(false);
    EXPECT_EQ(report.EngineOptions()->NewSilentMode(), TfrxEngineOptions::simMessageBoxes);
    EXPECT_EQ(report.ScriptText()->Lines().Text(), "begin\r\n\r\nend.\r\n");
    EXPECT_EQ(report.SysVariables().Count(), 9);

    // A template cannot change the host's own settings.
    TfrxReport other;
    other.SetIniFile("/tmp/elsewhere.ini");
    other.SetShowProgress(false);
    Load(other, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TfrxReport IniFile=\"x.ini\" ShowProgress=\"True\""
                " EngineOptions.DoublePass=\"True\" EngineOptions.MaxMemSize=\"1\"/>");
    EXPECT_EQ(other.IniFile(), "/tmp/elsewhere.ini");
    EXPECT_FALSE(other.ShowProgress());
    EXPECT_TRUE(other.EngineOptions()->DoublePass());
    EXPECT_EQ(other.EngineOptions()->MaxMemSize(), 10);
}

TEST_F(ReportComponent, IniFileIsTheSettingsStoreOrAFile)
{
    setenv("VUSKAN_REGISTRY_DIR", dir.path().c_str(), 1);
    TfrxReport report;
    auto store = report.GetIniFile();
    store->WriteString("Preview", "Zoom", "1,5");
    plat::TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zizo Davedav\\Preview"));
    EXPECT_EQ(reg.ReadString("Zoom"), "1,5");
    EXPECT_EQ(store->ReadString("Preview", "Zoom", ""), "1,5");

    report.SetIniFile(dir.path() + "/report.ini");
    auto file = report.GetIniFile();
    file->WriteString("Preview", "Zoom", "2");
    EXPECT_NE(ReadFile(dir.path() + "/report.ini").find("Zoom=2"), std::string::npos);
    unsetenv("VUSKAN_REGISTRY_DIR");
}

// --- variables --------------------------------------------------------------------------------------

struct Variables : ::testing::Test {
    void SetUp() override
    {
        // A, [Cat1] B, [Cat2] C
        list.SetVariable("A", 1);
        list.SetVariable(" Cat1", plat::Null());
        list.SetVariable("B", 2);
        list.SetVariable(" Cat2", plat::Null());
        list.SetVariable("C", 3);
    }
    std::string Names()
    {
        std::string s;
        for (int i = 0; i < list.Count(); ++i)
            s += (s.empty() ? "" : ",") + list[i]->Name();
        return s;
    }
    TfrxVariables list;
    testsupport::TempDir dir;
};

TEST_F(Variables, CategoriesAndLookups)
{
    plat::TStringList l;
    list.GetCategoriesList(l);
    EXPECT_EQ(l.CommaText(), "Cat1,Cat2");
    list.GetVariablesList("", l);
    EXPECT_EQ(l.CommaText(), "A");
    list.GetVariablesList("cat1", l);
    EXPECT_EQ(l.CommaText(), "B");
    list.GetVariablesList("Cat3", l);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(list.IndexOf("b"), list.IndexOf("B"));

    list.AddVariable("Cat1", "D", 4);
    list.AddVariable("Cat2", "E", 5);
    list.AddVariable("Cat1", "C", 33);
    list.AddVariable("Cat9", "F", 6);
    EXPECT_EQ(Names(), "A, Cat1,B,D, Cat2,C,E");
    EXPECT_EQ(plat::VarToStr(list.GetVariable("c")), "33");
    list.DeleteCategory("Cat1");
    EXPECT_EQ(Names(), "A, Cat2,C,E");
    EXPECT_TRUE(list.GetVariable("nothing").IsNull());
}

TEST_F(Variables, FilesRoundTripAndOtherRootsLeaveTheListEmpty)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    list.SetVariable("Ograniczenia", std::string("'Magazyn <główny> & \"boczny\"'"));
    const std::string name = dir.path() + "/zmienne.xml";
    list.SaveToFile(name);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", name}).exitCode, 0);
    TfrxVariables copy;
    copy.LoadFromFile(name);
    ASSERT_EQ(copy.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(copy[i]->Name(), list[i]->Name());
        EXPECT_EQ(plat::VarToStr(copy[i]->Value()), plat::VarToStr(list[i]->Value()));
    }
    // A damaged file is refused and the list stays as it was.
    plat::TStringStream damaged("<?xml version=\"1.0\"?><variables><item Name=");
    EXPECT_THROW(copy.LoadFromStream(damaged), plat::Exception);
    EXPECT_EQ(copy.Count(), list.Count());
    plat::TStringStream other("<?xml version=\"1.0\"?><style><item Name=\"x\"/></style>");
    copy.LoadFromStream(other);
    EXPECT_EQ(copy.Count(), 0);

    TfrxArray array;
    array.SetItem(7, std::string("siedem"));
    EXPECT_EQ(plat::VarToStr(array.GetItem(std::string("7"))), "siedem");
    EXPECT_TRUE(array.GetItem(8).IsNull());
}

// --- styles ------------------------------------------------------------------------------------------

TEST(Styles, NamesFilesAndSheets)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    testsupport::TempDir dir;
    TfrxStyles styles;
    styles.SetName("Firmowe");
    TfrxStyleItem* a = styles.Add();
    a->MakeUniqueName();
    TfrxStyleItem* b = styles.Add();
    b->SetName("Style3");
    TfrxStyleItem* c = styles.Add();
    c->MakeUniqueName();
    a->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight);
    a->Frame()->SetColor(plat::clRed);
    a->Frame()->RightLine()->SetWidth(3);
    EXPECT_EQ(a->Name(), "Style1");
    EXPECT_EQ(c->Name(), "Style2");
    EXPECT_THROW(c->SetName("style1"), plat::Exception);
    EXPECT_EQ(c->Name(), "Style2");
    c->SetName("Style2");

    const std::string name = dir.path() + "/style.zs3";
    styles.SaveToFile(name);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", name}).exitCode, 0);
    TfrxStyles copy;
    copy.LoadFromFile(name);
    EXPECT_EQ(copy.Name(), "Firmowe");
    plat::TStringList l;
    copy.GetList(l);
    EXPECT_EQ(l.CommaText(), "Style1,Style3,Style2");
    EXPECT_TRUE(copy.Find("Style1")->Frame()->SameAs(*a->Frame()));
    EXPECT_EQ(copy.Find("Style1")->Frame()->RightLine()->Width(), 3);
    TfrxStyles assigned;
    assigned.Assign(copy);
    EXPECT_TRUE(assigned[0]->Frame()->SameAs(*a->Frame()));
    plat::TStringStream damaged("<?xml version=\"1.0\"?><style><item Name=");
    EXPECT_THROW(copy.LoadFromStream(damaged), plat::Exception);
    EXPECT_EQ(copy.Count(), 3);

    const std::string sheet = dir.path() + "/sheet.xml";
    std::ofstream(sheet) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<stylesheet><style Name=\"A\">"
                            "<item Name=\"S\" Color=\"5\"/></style><other/><style Name=\"B\"/></stylesheet>";
    TfrxStyleSheet styleSheet;
    styleSheet.LoadFromFile(sheet);
    ASSERT_EQ(styleSheet.Count(), 2);
    EXPECT_EQ(styleSheet.Find("a")->Find("s")->Color(), 5);
}

} // namespace

#include "test_report_component.moc"
