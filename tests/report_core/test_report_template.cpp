// The template format: value texts, leave-out rules, references, errors, ancestors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/strings.h"
#include "report/core/forms/inherit_error.h"
#include "report/core/model/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/util/messages.h"
#include "report/core/xml/xml_document.h"
#include "support/modal_answer.h"
#include "support/own_process.h"
#include "tool_run.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace fixture {

using namespace report;

// Stand-ins for the kinds of published properties templates hold.
class TfrxSampleView : public TfrxReportComponent {
    Q_OBJECT

public:
    enum TSampleAlign { saNone, saLeft, saRight };
    Q_ENUM(TSampleAlign)
    enum TSampleSide { ssLeft = 1, ssTop = 2, ssRight = 4, ssBottom = 8 };
    Q_DECLARE_FLAGS(TSampleSides, TSampleSide)
    Q_FLAG(TSampleSides)

private:
    Q_PROPERTY(fixture::TfrxSampleView::TSampleAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(fixture::TfrxSampleView::TSampleSides Sides READ Sides WRITE SetSides)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(qlonglong Big READ Big WRITE SetBig)
    Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption)
    Q_PROPERTY(report::TfrxPublishedStrings* Lines READ Lines)
    Q_PROPERTY(report::TfrxComponent* Link READ Link WRITE SetLink)
    Q_PROPERTY(QString OnBeforePrint READ QOnBeforePrint WRITE SetQOnBeforePrint)
    Q_CLASSINFO("Default.Align", "saNone")
    Q_CLASSINFO("Default.Sides", "[]")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.Count", "0")

public:
    using TfrxReportComponent::TfrxReportComponent;
    TSampleAlign Align() const { return align_; }
    void SetAlign(TSampleAlign v) { align_ = v; }
    TSampleSides Sides() const { return sides_; }
    void SetSides(TSampleSides v) { sides_ = v; }
    int Count() const { return count_; }
    void SetCount(int v) { count_ = v; }
    qlonglong Big() const { return big_; }
    void SetBig(qlonglong v) { big_ = v; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { caption_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Caption)
    TfrxPublishedStrings* Lines() { return &lines_; }
    TfrxComponent* Link() const { return link_; }
    void SetLink(TfrxComponent* v) { link_ = v; }

    // A text object's text and one extra binary property.
    bool HasStoredText() const override { return true; }
    std::string StoredText() const override { return text_; }
    void SetStoredText(const std::string& utf8) override { text_ = utf8; }
    std::string text_;
    int64_t extra_ = 0;
    void WriteExtraProperties(TfrxPropWriter& w) override
    {
        if (extra_) {
            w.WritePropName("pExtra");
            w.WriteInteger(extra_);
        }
    }
    bool ReadExtraProperty(const std::string& name, TfrxPropReader& r) override
    {
        if (name != "pExtra")
            return false;
        extra_ = r.ReadInteger();
        return true;
    }

private:
    TSampleAlign align_ = saNone;
    TSampleSides sides_;
    int count_ = 0;
    qlonglong big_ = 0;
    std::string caption_;
    TfrxPublishedStrings lines_;
    TfrxComponent* link_ = nullptr;
};

class TfrxSamplePage : public TfrxPage {
    Q_OBJECT
    Q_PROPERTY(QString Title READ QTitle WRITE SetQTitle)

public:
    using TfrxPage::TfrxPage;
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& v) { title_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Title)

private:
    std::string title_;
};

} // namespace fixture

namespace {

using namespace report;
using fixture::TfrxSamplePage;
using fixture::TfrxSampleView;

struct Template : ::testing::Test {
    void SetUp() override
    {
        frxRegisterClass<TfrxSampleView>();
        frxRegisterClass<TfrxSamplePage>();
        frxRegisterClass<TfrxReport>();
        saved = plat::FormatSettings();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        frxSetMessageBoxHook(nullptr);
        plat::FormatSettings() = saved;
    }

    static std::string Save(TfrxComponent& root)
    {
        plat::TStringStream s;
        root.SaveToStream(s);
        return s.DataString();
    }
    static void Load(TfrxComponent& root, const std::string& xml)
    {
        plat::TStringStream s(xml);
        root.LoadFromStream(s);
    }
    // "View1" on the page, with a value of every kind of published property.
    static TfrxSampleView* ViewOfEveryKind(TfrxSamplePage* page)
    {
        auto* view = new TfrxSampleView(page);
        view->SetName("View1");
        view->SetAlign(TfrxSampleView::saRight);
        view->SetSides(TfrxSampleView::TSampleSides(TfrxSampleView::ssLeft) | TfrxSampleView::ssRight);
        view->SetBounds(1.5, 37.7953, 100, 18.9);
        view->SetCount(-7);
        view->SetBig(int64_t(1) << 40);
        view->SetCaption("Żółw & \"ryba\"");
        view->Lines()->Lines().Add("a");
        view->Lines()->Lines().Add("b");
        view->SetLink(page);
        view->SetQOnBeforePrint("View1OnBeforePrint");
        view->text_ = "Zażółć\r\ngęślą";
        view->extra_ = 300;
        return view;
    }

    plat::TFormatSettings saved;
    std::vector<std::string> shown; // the error boxes the loads showed
};

// The round trips below compare the text saved again with the text loaded, which holds while the
// library has not been started (a started library gives every loaded report its data page): they
// run in processes of their own, whatever the tests before them started.
TEST_F(Template, ValueTextsOfEveryKind)
{
    if (!testsupport::InAProcessOfItsOwn())
        return;
    TfrxReport report;
    auto* page = new TfrxSamplePage(&report);
    page->SetName("Page1");
    ViewOfEveryKind(page);
    plat::FormatSettings().DecimalSeparator = ',';

    const std::string xml = Save(report);
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TfrxReport Version=\"1.0.0\""));
    EXPECT_EQ(xml.substr(xml.find("\r\n  <TfrxSamplePage") + 2),
              "  <TfrxSamplePage Name=\"Page1\">\r\n"
              "    <TfrxSampleView Name=\"View1\" Align=\"saRight\" Sides=\"5\" Left=\"1,5\" Top=\"37,7953\""
              " Width=\"100\" Height=\"18,9\" Count=\"-7\" Big=\"1099511627776\""
              " Caption=\"Żółw &#38; &#34;ryba&#34;\" Lines.Text=\"a&#13;&#10;b\" Link=\"Page1\""
              " OnBeforePrint=\"View1OnBeforePrint\" Text=\"Zażółć&#13;&#10;gęślą\" PropData=\"06704578747261032C01\"/>\r\n"
              "  </TfrxSamplePage>\r\n"
              "</TfrxReport>\r\n");
    EXPECT_TRUE(plat::IsValidUtf8(xml));

    // Read back under a '.' locale: the same tree and values.
    plat::FormatSettings().DecimalSeparator = '.';
    TfrxReport copy;
    Load(copy, xml);
    EXPECT_EQ(copy.Errors().Count(), 0) << copy.Errors().Text();
    auto* v = qobject_cast<TfrxSampleView*>(copy.FindObject("View1"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Parent(), copy.FindObject("Page1"));
    EXPECT_EQ(v->Align(), TfrxSampleView::saRight);
    EXPECT_EQ(int(v->Sides()), 5);
    EXPECT_DOUBLE_EQ(v->Left(), 1.5);
    EXPECT_DOUBLE_EQ(v->Top(), 37.7953);
    EXPECT_EQ(v->Big(), int64_t(1) << 40);
    EXPECT_EQ(v->Caption(), "Żółw & \"ryba\"");
    EXPECT_EQ(v->Lines()->Lines().Count(), 2);
    EXPECT_EQ(v->Link(), copy.FindObject("Page1"));
    EXPECT_EQ(v->text_, "Zażółć\r\ngęślą");
    EXPECT_EQ(v->extra_, 300);
    EXPECT_FALSE(v->IsLoading());
    plat::FormatSettings().DecimalSeparator = ',';
    copy.ReportOptions()->SetCreateDate(report.ReportOptions()->CreateDate());
    copy.ReportOptions()->SetLastChange(report.ReportOptions()->LastChange());
    EXPECT_EQ(Save(copy), xml);
}

// A list of lines ending in empty ones is stored without its final line break and comes back
// with every line.
TEST_F(Template, LinesEndingInEmptyOnesComeBackWhole)
{
    if (!testsupport::InAProcessOfItsOwn())
        return;
    const std::vector<std::vector<std::string>> cases = {
        {"a"}, {"a", ""}, {"a", "", ""}, {"", ""}, {"a", "", "b"}, {"", "a"}};
    for (const auto& lines : cases) {
        TfrxReport report;
        auto* view = new TfrxSampleView(&report);
        view->SetName("View1");
        for (const auto& line : lines)
            view->Lines()->Lines().Add(line);
        const std::string xml = Save(report);
        TfrxReport copy;
        Load(copy, xml);
        auto* v = qobject_cast<TfrxSampleView*>(copy.FindObject("View1"));
        ASSERT_NE(v, nullptr);
        std::vector<std::string> read;
        for (int i = 0; i < v->Lines()->Lines().Count(); ++i)
            read.push_back(v->Lines()->Lines().Strings(i));
        EXPECT_EQ(read, lines) << xml;
        copy.ReportOptions()->SetCreateDate(report.ReportOptions()->CreateDate());
        copy.ReportOptions()->SetLastChange(report.ReportOptions()->LastChange());
        EXPECT_EQ(Save(copy), xml);
    }
}

TEST_F(Template, DefaultsAndEmptyValuesAreLeftOutFloatsAndListsAreNot)
{
    TfrxReport report;
    auto* view = new TfrxSampleView(&report);
    view->SetName("V");
    plat::TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    font.SetColor(0);
    view->SetFont(&font);
    plat::FormatSettings().DecimalSeparator = '.';
    TfrxXMLSerializer s;
    EXPECT_EQ(s.PropertiesToXML(view),
              " Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-13\""
              " Font.Name=\"Arial\" Font.Style=\"0\" ParentFont=\"False\" Big=\"0\" Lines.Text=\"\" Text=\"\"");
    s.SetSaveDefaultValues(true);
    const std::string all = s.PropertiesToXML(view);
    EXPECT_NE(all.find(" Align=\"saNone\""), std::string::npos);
    EXPECT_NE(all.find(" Caption=\"\""), std::string::npos);
    EXPECT_EQ(all.find(" Link="), std::string::npos); // references are not values
}

TEST_F(Template, CodePageBytesAndBothSeparatorsLoad)
{
    // An older template: CP1250 bytes in a text property, floats with ',' and '.'.
    const std::string cp1250Caption = plat::FromUtf8("Łódź", plat::CodePage::Ansi);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TfrxReport>\r\n"
                            "<TfrxSampleView Name=\"V\" Left=\"1,25\" Top=\"2.5\" Width=\"1 000,5\" Caption=\"" +
                            cp1250Caption + "\" Align=\"2\" Visible=\"0\"/>\r\n</TfrxReport>\r\n";
    TfrxReport report;
    Load(report, xml);
    auto* v = qobject_cast<TfrxSampleView*>(report.FindObject("V"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Caption(), "Łódź");
    EXPECT_DOUBLE_EQ(v->Left(), 1.25);
    EXPECT_DOUBLE_EQ(v->Top(), 2.5);
    EXPECT_DOUBLE_EQ(v->Width(), 1000.5);
    EXPECT_EQ(v->Align(), TfrxSampleView::saRight); // enums by number too
    EXPECT_FALSE(v->Visible());
}

TEST_F(Template, ErrorsAreCollectedSortedOnceAndTheRestLoads)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TfrxReport>\r\n"
                            "<TfrxFoo Name=\"X\"><TfrxSampleView Name=\"Lost\"/></TfrxFoo>\r\n"
                            "<TfrxSampleView Name=\"A\" Count=\"abc\" Align=\"saNowhere\" Width=\"5\"/>\r\n"
                            "<TfrxSampleView Name=\"B\" Count=\"abc\" Unknown=\"1\" Link=\"A\" Height=\"7\"/>\r\n"
                            "<TfrxSampleView Name=\"C\" Link=\"Nobody\"/>\r\n"
                            "</TfrxReport>\r\n";
    TfrxReport report;
    Load(report, xml);
    // The views stand where pages belong, which the reading says too.
    EXPECT_EQ(report.Errors().Text(), "'abc' is not a valid integer value\r\n"
                                      "Cannot find class TfrxFoo\r\n"
                                      "Invalid property value Align=\"saNowhere\"\r\n"
                                      "Page object is not page\r\n");
    ASSERT_EQ(shown.size(), 1u); // reported once, all together
    EXPECT_EQ(shown[0], "The following error(s) have occured:\r\n" + report.Errors().Text());
    EXPECT_EQ(report.FindObject("Lost"), nullptr);
    auto* a = qobject_cast<TfrxSampleView*>(report.FindObject("A"));
    auto* b = qobject_cast<TfrxSampleView*>(report.FindObject("B"));
    auto* c = qobject_cast<TfrxSampleView*>(report.FindObject("C"));
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(a->Width(), 5);
    EXPECT_DOUBLE_EQ(b->Height(), 7);
    EXPECT_EQ(b->Link(), a);       // resolved after the whole document
    EXPECT_EQ(c->Link(), nullptr); // a name that resolves to nothing: unchanged, no error
}

TEST_F(Template, InvalidDocumentRaises)
{
    TfrxReport report;
    plat::TStringStream s("not xml at all");
    EXPECT_THROW(report.TfrxComponent::LoadFromStream(s), plat::Exception);
}

TEST_F(Template, AncestorObjectsAreWrittenAsDifferencesAndMatchedByName)
{
    TfrxReport ancestor;
    auto* ancestorView = new TfrxSampleView(&ancestor);
    ancestorView->SetName("V");
    ancestorView->SetBounds(1, 2, 3, 4);
    ancestorView->SetCaption("same");
    ancestorView->SetLink(ancestorView);

    TfrxReport report;
    auto* view = new TfrxSampleView(&report);
    view->SetName("V");
    view->SetBounds(1, 2.0000001, 30, 4);
    view->SetCaption("same");
    view->SetIsAncestor(true);
    auto* own = new TfrxSampleView(view);
    own->SetName("Own");

    TfrxXMLSerializer s;
    s.SetOwner(&report);
    s.SetOnGetAncestor([&](const std::string& name) -> QObject* { return ancestor.FindObject(name); });
    TfrxXMLDocument doc;
    s.WriteComponentTree(&report, true, doc.Root());
    TfrxXMLItem* inherited = doc.Root()->GetItem(0);
    EXPECT_EQ(inherited->Name(), "inherited");
    EXPECT_EQ(inherited->Text(), " Name=\"V\" Width=\"30\" Link=\"nil\"");
    EXPECT_EQ(inherited->GetItem(0)->Name(), "TfrxSampleView");

    // Reading: the inherited element is matched to the existing object; a missing one is skipped.
    TfrxReport target;
    auto* existing = new TfrxSampleView(&target);
    existing->SetName("V");
    doc.Root()->Add()->SetName("inherited");
    doc.Root()->GetItem(1)->SetText(" Name=\"Gone\"");
    TfrxXMLSerializer r;
    r.SetOwner(&target);
    r.ReadComponentTree(&target, doc.Root());
    EXPECT_EQ(target.Objects().size(), 1u);
    EXPECT_DOUBLE_EQ(existing->Width(), 30);
    ASSERT_EQ(existing->Objects().size(), 1u);
    EXPECT_EQ(existing->Objects()[0]->Name(), "Own");
    EXPECT_EQ(r.Errors().Count(), 0);
}

TEST_F(Template, SingleObjectsAsStringsAndAssign)
{
    TfrxReport report;
    auto* page = new TfrxSamplePage(&report);
    auto* view = new TfrxSampleView(page);
    view->SetName("V1");
    view->SetCount(3);
    view->SetAlign(TfrxSampleView::saLeft);
    new TfrxSampleView(view);

    TfrxXMLSerializer s;
    s.SetOwner(&report);
    const std::string text = s.WriteComponentToString(view);
    EXPECT_TRUE(text.starts_with("TfrxSampleView Align=\"saLeft\""));
    TfrxComponent* made = s.ReadComponentFromString(page, text);
    auto* copy = qobject_cast<TfrxSampleView*>(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->Parent(), page);
    EXPECT_EQ(s.ReadComponentFromString(page, "   "), nullptr);
    EXPECT_THROW(s.ReadComponentFromString(page, "TfrxFoo A=\"1\""), plat::EClassNotFound);

    // Assign copies the stored values, not the name, and drops the target's own children.
    auto* target = new TfrxSampleView(page);
    new TfrxSampleView(target);
    target->Assign(view);
    EXPECT_EQ(target->Count(), 3);
    EXPECT_EQ(target->Name(), "");
    EXPECT_TRUE(target->Objects().empty());
}

TEST_F(Template, ADescriptionReadOnceBuildsObjectsAsItsTextWould)
{
    TfrxReport report;
    auto* page = new TfrxSamplePage(&report);
    page->SetName("Page1");
    auto* view = ViewOfEveryKind(page);
    view->Font()->SetName("Courier New");

    TfrxXMLSerializer writer;
    writer.SetOwner(&report);
    // A value that does not convert and a name that matches nothing stay in the description.
    const std::string text = writer.WriteComponentToString(view) + " Count=\"abc\" Font.Nothing=\"1\"";
    TfrxObjectDescription description(text);
    EXPECT_EQ(description.ClassName(), "TfrxSampleView");

    // Each object: the description's attributes, then its own differences over them.
    const char* const differences[] = {"", "l=\"7\" u=\"Inny\" Font.Name=\"Arial\" Align=\"saLeft\"",
                                       "Lines.Text=\"x&#13;&#10;y\" Link=\"nil\" Count=\"4\""};
    for (const char* own : differences) {
        SCOPED_TRACE(own);
        TfrxXMLSerializer fromText, fromDescription;
        fromText.SetOwner(&report);
        fromDescription.SetOwner(&report);
        TfrxComponent* expected = fromText.ReadComponentFromString(page, text + " " + own);
        TfrxComponent* made = fromDescription.ReadComponentFromDescription(page, description, own);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Parent(), page);
        EXPECT_FALSE(made->IsLoading());
        EXPECT_EQ(writer.WriteComponentToString(made), writer.WriteComponentToString(expected));
        EXPECT_EQ(fromDescription.Errors().Text(), fromText.Errors().Text());
        EXPECT_EQ(fromDescription.Errors().Text(), "'abc' is not a valid integer value\r\n"); // every time
    }
    auto* last = qobject_cast<TfrxSampleView*>(page->Objects().back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Count(), 4);
    EXPECT_EQ(last->Link(), page); // references resolve after all attributes, as from text
    EXPECT_EQ(last->Lines()->Lines().Count(), 2);
    EXPECT_EQ(last->extra_, 300);
    EXPECT_EQ(last->Font()->Name(), "Courier New");

    TfrxXMLSerializer s;
    TfrxObjectDescription unknown("TfrxFoo A=\"1\"");
    EXPECT_THROW(s.ReadComponentFromDescription(page, unknown, ""), plat::EClassNotFound);
}

TEST_F(Template, DiffAndAllAttributes)
{
    TfrxSampleView ref(nullptr), v(nullptr);
    ref.SetBounds(1, 2, 3, 4);
    v.SetBounds(1.00001, 2.5, 3, 40);
    v.SetVisible(false);
    plat::FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(v.DiffAttributes(&ref), " t=\"2.5\" h=\"40\" Visible=\"0\"");
    v.Font()->SetSize(12);
    v.SetTag(5);
    EXPECT_EQ(v.DiffAttributes(&ref), " t=\"2.5\" h=\"40\" Visible=\"0\" Font.Size=\"12\" ParentFont=\"0\" Tag=\"5\"");
    EXPECT_TRUE(v.AllAttributes(&ref).ends_with("  t=\"2.5\" h=\"40\" Visible=\"0\" Font.Size=\"12\" ParentFont=\"0\" Tag=\"5\""));
    // The same positions again under the other separator.
    plat::FormatSettings().DecimalSeparator = ',';
    EXPECT_TRUE(v.DiffAttributes(&ref).starts_with(" t=\"2,5\" h=\"40\""));
}

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Template, TwoLevelAncestorChainLoadsAndSavesIdentical)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    testsupport::TempDir dir;
    {
        TfrxReport base;
        auto* page = new TfrxSamplePage(&base);
        page->SetName("Page1");
        page->SetTitle("Nagłówek");
        auto* a = new TfrxSampleView(page);
        a->SetName("A");
        a->SetBounds(0, 0, 100, 20);
        a->SetCaption("z bazy");
        base.SaveToFile(dir.file("base.zu3"));
    }
    {
        TfrxReport mid;
        mid.SetFileName(dir.file("mid.zu3"));
        mid.SetParentReport("base.zu3");
        auto* a = qobject_cast<TfrxSampleView*>(mid.FindObject("A"));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->IsAncestor());
        a->SetWidth(50);
        auto* b = new TfrxSampleView(a->Parent());
        b->SetName("B");
        b->SetLink(a);
        mid.SaveToFile(dir.file("mid.zu3"));
    }
    const std::string midXml = ReadFile(dir.file("mid.zu3"));
    EXPECT_NE(midXml.find("ParentReport=\"base.zu3\""), std::string::npos);
    EXPECT_NE(midXml.find("<inherited Name=\"Page1\">"), std::string::npos);
    EXPECT_NE(midXml.find("<inherited Name=\"A\" Width=\"50\"/>"), std::string::npos);
    EXPECT_NE(midXml.find("<TfrxSampleView Name=\"B\""), std::string::npos);
    {
        TfrxReport top;
        top.SetFileName(dir.file("top.zu3"));
        top.SetParentReport("mid.zu3");
        auto* c = new TfrxSampleView(top.FindObject("Page1"));
        c->SetName("C");
        c->SetCaption("własny");
        top.SaveToFile(dir.file("top.zu3"));
    }
    TfrxReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.file("top.zu3")));
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* a = qobject_cast<TfrxSampleView*>(loaded.FindObject("A"));
    auto* b = qobject_cast<TfrxSampleView*>(loaded.FindObject("B"));
    auto* c = qobject_cast<TfrxSampleView*>(loaded.FindObject("C"));
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(a->Width(), 50);
    EXPECT_EQ(a->Caption(), "z bazy");
    EXPECT_EQ(b->Link(), a);
    EXPECT_EQ(c->Caption(), "własny");
    EXPECT_TRUE(b->IsAncestor());
    EXPECT_FALSE(c->IsAncestor());
    EXPECT_EQ(loaded.ParentReport(), "mid.zu3");
    ASSERT_NE(loaded.AncestorReport(), nullptr);
    loaded.SaveToFile(dir.file("again.zu3"));
    EXPECT_EQ(ReadFile(dir.file("again.zu3")), ReadFile(dir.file("top.zu3")));
    for (const char* f : {"base.zu3", "mid.zu3", "top.zu3"})
        EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file(f)}).exitCode, 0) << f;
    EXPECT_TRUE(shown.empty());
}

TEST_F(Template, InheritingFromATemplateSettlesClashingNames)
{
    testsupport::TempDir dir;
    {
        TfrxReport base;
        auto* page = new TfrxSamplePage(&base);
        page->SetName("Page1");
        (new TfrxSampleView(page))->SetName("A");
        base.ScriptText()->Lines().SetText("begin\r\n  base;\r\nend.");
        base.SaveToFile(dir.file("base.zu3"));
    }
    auto makeOwn = [&](TfrxReport& report) {
        report.SetFileName(dir.file("own.zu3"));
        auto* page = new TfrxSamplePage(&report);
        page->SetName("Page1");
        auto* a = new TfrxSampleView(page);
        a->SetName("A");
        a->SetCount(7);
        auto* x = new TfrxSampleView(page);
        x->SetName("X");
        x->SetLink(a);
    };
    for (int choice : {1, 2, 0}) {
        TfrxReport report;
        makeOwn(report);
        if (choice == 0) {
            testsupport::AnswerNextModalOf<TfrxInheritErrorForm>([](TfrxInheritErrorForm& form) {
                form.RenameRB()->setChecked(true);
                form.OkB()->click();
            });
        }
        ASSERT_TRUE(report.SetAncestorTemplate(dir.file("base.zu3"), choice)) << choice;
        EXPECT_EQ(report.ParentReport(), "base.zu3");
        auto* a = qobject_cast<TfrxSampleView*>(report.FindObject("A"));
        auto* x = qobject_cast<TfrxSampleView*>(report.FindObject("X"));
        ASSERT_TRUE(a && x) << choice;
        EXPECT_TRUE(a->IsAncestor());
        EXPECT_FALSE(x->IsAncestor());
        auto* renamed = qobject_cast<TfrxSampleView*>(report.FindObject("Sample1"));
        if (choice == 1) {
            EXPECT_EQ(renamed, nullptr);
            EXPECT_EQ(a->Count(), 0);  // the ancestor's object stays
            EXPECT_EQ(x->Link(), a);
        } else {
            ASSERT_NE(renamed, nullptr) << choice;
            EXPECT_EQ(renamed->Count(), 7);
            EXPECT_EQ(x->Link(), renamed); // references follow the new name
        }
        EXPECT_NE(report.ScriptText()->Lines().Text().find("{\r\n**********Script from parent report**********\r\n"
                                                            "begin\r\n  base;\r\nend.\r\n}"),
                  std::string::npos);
    }
    TfrxReport same;
    same.SetFileName(dir.file("base.zu3"));
    EXPECT_FALSE(same.SetAncestorTemplate(dir.file("base.zu3"), 1));
}

} // namespace

#include "test_report_template.moc"
