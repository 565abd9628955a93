#include <gtest/gtest.h>

#include <QStringList>

#include "auxreport/core/text/findreplace.h"
#include "platform/component/component.h"
#include "platform/graphics/graphics_objects.h"

using namespace auxreport;

// A report object of the kind the search walks: text properties, a string list, a font and
// a content sub-object, a link to another component and a number.
class TTestContent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QStringList Memo MEMBER Memo)
    Q_PROPERTY(TTestContent* Next MEMBER Next)

public:
    QString Caption;
    QStringList Memo;
    TTestContent* Next = nullptr;
};

// A content of a class of its own: a path read from many objects meets sub-objects of either.
class TTestMoreContent : public TTestContent {
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER Extra)

public:
    int Extra = 7;
};

class TTestObject : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Hint MEMBER Hint)
    Q_PROPERTY(QChar Accel MEMBER Accel)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(plat::TFont* Font READ Font)
    Q_PROPERTY(TTestContent* Content READ Content)
    Q_PROPERTY(plat::TComponent* Link MEMBER Link)
    Q_PROPERTY(TTestContent* Empty MEMBER Empty)
    Q_PROPERTY(QString Title READ Title)

public:
    using plat::TComponent::TComponent;
    plat::TFont* Font() { return &font_; }
    TTestContent* Content() { return &content_; }
    QString Title() const { return "Fixed Name"; }

    QString Hint;
    QChar Accel;
    int Count = 42;
    plat::TComponent* Link = nullptr;
    TTestContent* Empty = nullptr;

private:
    plat::TFont font_;
    TTestContent content_;
};

namespace {

TEST(FindReplaceText, Contains)
{
    struct Case {
        const char* Value;
        const char* Pattern;
        bool WholeWord, CaseSensitive, Expected;
    } cases[] = {
        {"[Name] zł", "Name", true, true, true},       // brackets are delimiters
        {"Total Name", "Name", true, true, false},     // the blank is not: one token
        {"a_Name", "Name", true, true, false},
        {"x/Name", "Name", true, true, false},
        {"Name,Name", "Name", true, true, true},
        {"Name", "Name", true, true, true},
        {"Name", "name", true, true, false},
        {"Name", "name", true, false, true},
        {"ZAŻÓŁĆ", "żółć", false, false, true},        // Polish letters change case too
        {"Zażółć", "ŻÓŁĆ", false, true, false},
        {"abc", "", false, false, false},
        {"line1\r\nName\r\n", "Name", true, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prTextContains(c.Value, c.Pattern, c.WholeWord, c.CaseSensitive), c.Expected)
            << c.Value << " / " << c.Pattern;
}

TEST(FindReplaceText, Replace)
{
    struct Case {
        const char* Value;
        const char* Old;
        const char* New;
        bool WholeWord, CaseSensitive;
        const char* Expected;
    } cases[] = {
        {"banana", "a", "o", false, true, "bonono"},           // inside words as well
        {"bAnana", "a", "o", false, false, "bonono"},
        {"bAnana", "a", "o", false, true, "bAnono"},
        {"[a]+a.ab a", "a", "xyz", true, true, "[xyz]+xyz.ab a"},
        {"[A]+a", "a", "b", true, false, "[b]+b"},
        {"[ąę]", "ĄĘ", "x", true, false, "[x]"},
        {"abc", "", "x", false, false, "abc"},
        {"abc", "", "x", true, false, "abc"},
    };
    for (const Case& c : cases) {
        std::string result = "stale";
        prReplaceText(c.Value, c.Old, c.New, c.WholeWord, c.CaseSensitive, result);
        EXPECT_EQ(result, c.Expected) << c.Value;
    }
}

class FindReplace : public ::testing::Test {
protected:
    FindReplace()
    {
        object.Hint = "Hint with Name";
        object.Font()->SetName("Arial");
        object.Content()->Caption = "Caption";
        object.Content()->Memo = {"Hello [Name]", "Second line"};
        object.Link = &other;
        other.setObjectName("Name");
    }

    std::vector<std::string> Paths(const TprTemplateFoundList& list)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < list.Count(); ++i) paths.push_back(list.GetItem(i).PropPath);
        return paths;
    }

    plat::TComponent owner;
    TTestObject object{&owner};
    plat::TComponent other;
};

TEST_F(FindReplace, FindsTextPropertiesOfTheObjectAndItsSubObjects)
{
    TprTemplateFoundList list;
    prFindTextInObject(&object, &owner, "name", false, false, list);
    // Name of the object itself, its hint, the font's name ("Arial" does not match), the memo;
    // not the linked component's name.
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Hint", "Content.Memo", "Title"}));
    object.setObjectName("NameOfObject");
    list.Clear();
    prFindTextInObject(&object, &owner, "Name", true, true, list);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Content.Memo"}));
    const TprTemplateFoundObject& found = list.GetItem(0);
    EXPECT_EQ(found.Owner, &owner);
    EXPECT_EQ(found.Object, object.Content());
    EXPECT_EQ(found.PropValue, "Hello [Name]\r\nSecond line\r\n");

    list.Clear();
    prFindTextInObject(&object, &owner, "Arial", false, true, list);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Font.Name"}));
    EXPECT_EQ(list.GetItem(0).Object, object.Font());
}

TEST_F(FindReplace, SubObjectsThatReferToEachOtherAreWalkedOnce)
{
    TTestContent loop;
    loop.Caption = "Name";
    loop.Next = &loop;
    object.Content()->Next = &loop;
    TprTemplateFoundList list;
    prFindTextInObject(&object, &owner, "Name", true, true, list);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Content.Memo", "Content.Next.Caption"}));
}

TEST_F(FindReplace, ReplacesInOnePropertyByPath)
{
    prReplaceTextInProperty(&object, "Hint", "Name", "Title", true, true); // one token
    EXPECT_EQ(object.Hint, "Hint with Name");
    prReplaceTextInProperty(&object, "Hint", "name", "Title", false, false);
    EXPECT_EQ(object.Hint, "Hint with Title");
    prReplaceTextInProperty(&object, "Content.Memo", "Name", "Title", true, true);
    EXPECT_EQ(object.Content()->Memo, (QStringList{"Hello [Title]", "Second line"}));
    prReplaceTextInProperty(&object, "font.name", "Arial", "Courier New", false, false);
    EXPECT_EQ(object.Font()->Name(), "Courier New");
    prReplaceTextInProperty(&object, "Content", "a", "b", false, false); // not text
    prReplaceTextInProperty(&object, "Count", "4", "5", false, false);
    EXPECT_EQ(object.Count, 42);
    prReplaceTextInProperty(&object, "Title", "Name", "X", false, false); // read-only
    EXPECT_EQ(object.Title(), "Fixed Name");
}

TEST_F(FindReplace, PathsThatDoNotResolveChangeNothing)
{
    TTestContent next;
    next.Caption = "Caption";
    object.Content()->Next = &next;
    EXPECT_FALSE(prFindPropByPath(&object, "Content.Next.Caption").has_value());
    prReplaceTextInProperty(&object, "Content.Next.Caption", "Caption", "X", false, false);
    EXPECT_EQ(next.Caption, "Caption");
    EXPECT_FALSE(prFindPropByPath(&object, "Nothing").has_value());
    EXPECT_FALSE(prFindPropByPath(&object, "Hint.Length").has_value());
    EXPECT_FALSE(prFindPropByPath(&object, "Empty.Caption").has_value()); // no sub-object
    EXPECT_FALSE(prFindPropByPath(&object, ".Hint").has_value());           // no sub-object named
    const auto found = prFindPropByPath(&object, "Content.Caption");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Holder, object.Content());
    EXPECT_EQ(found->Prop.Name, "Caption");
}

// A path reader gives, object after object of changing classes, what prFindPropByPath finds
// and the property then holds.
TEST_F(FindReplace, APathReadFromManyObjectsResolvesAsEachObjectDoes)
{
    TTestObject second(&owner);
    second.Hint = "Second";
    second.Count = 5;
    TTestMoreContent more;
    more.Caption = "More";
    second.Empty = &more;
    TTestContent next;
    next.Caption = "Next";
    TTestContent content;
    content.Caption = "Content";
    content.Next = &next;
    QObject plain;
    const std::vector<QObject*> objects = {&object, &content, &second, &plain, nullptr, &more, &object, &second, &next};
    for (const char* path : {"Hint", "count", "Caption", "Extra", "Content.Caption", "Empty.Caption", "Empty.Extra",
                             "Font.Name", "Next.Caption", "Content.Next.Caption", "Nothing", "Hint.Length",
                             "Link.Name", ""}) {
        TprPropPathReader reader(path);
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::optional<TprFoundProp> found = prFindPropByPath(objects[i], path);
            QVariant value("untouched");
            const bool read = reader.Read(objects[i], value);
            ASSERT_EQ(read, found.has_value()) << path << " of object " << i;
            if (found)
                EXPECT_EQ(value, plat::GetPropValue(found->Holder, found->Prop.Name)) << path << " of object " << i;
            else
                EXPECT_EQ(value, QVariant("untouched")) << path << " of object " << i;
        }
    }
}

TEST_F(FindReplace, DeleteItemFreesTheResultOnly)
{
    TprTemplateFoundList list;
    prFindTextInObject(&object, &owner, "e", false, false, list);
    ASSERT_GE(list.Count(), 2);
    const int count = list.Count();
    const std::string second = list.GetItem(1).PropPath;
    list.DeleteItem(0);
    EXPECT_EQ(list.Count(), count - 1);
    EXPECT_EQ(list.GetItem(0).PropPath, second);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(object.Hint, "Hint with Name");
    EXPECT_EQ(object.Content()->Caption, "Caption");
}

} // namespace

#include "test_findreplace.moc"
