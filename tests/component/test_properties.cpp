#include <gtest/gtest.h>

#include <QFlags>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "platform/component/properties.h"

using namespace plat;

class TSample : public TComponent {
    Q_OBJECT
public:
    enum TAlign { alNone, alTop, alBottom };
    Q_ENUM(TAlign)
    enum TStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
    Q_DECLARE_FLAGS(TStyles, TStyle)
    Q_FLAG(TStyles)

private:
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(TAlign Align MEMBER align)
    Q_PROPERTY(TStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(int Scratch MEMBER scratch STORED false)
    Q_PROPERTY(int Width MEMBER width RESET ResetWidth)
    Q_PROPERTY(int Count READ Count)
    Q_CLASSINFO("Default.Align", "alTop")
    Q_CLASSINFO("Default.Enabled", "True")
    Q_CLASSINFO("Default.Style", "[fsBold]")

public:
    using TComponent::TComponent;
    int Count() const { return 3; }
    TStyles Style() const { return style; }
    void SetStyle(TStyles s) { style = s; }
    void ResetWidth() { width = 64; }

    QString caption;
    TAlign align = alTop;
    TStyles style = fsBold;
    bool enabled = true;
    double ratio = 0;
    int scratch = 0;
    int width = 10;
};

class TSampleChild : public TSample {
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER extra)
    Q_CLASSINFO("Default.Align", "alBottom")

public:
    using TSample::TSample;
    int extra = 0;
};

// A descendant that declares an inherited property again under another letter case.
class TSampleRecased : public TSample {
    Q_OBJECT
    Q_PROPERTY(int width MEMBER ownWidth)

public:
    using TSample::TSample;
    int ownWidth = 0;
};

// A holder of a nested object, as a report object holds its font.
class THolder : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TSample* Inner READ Inner)
    Q_PROPERTY(QObject* Nothing READ Nothing)

public:
    using TComponent::TComponent;
    TSample* Inner() const { return inner; }
    QObject* Nothing() const { return nullptr; }
    TSample* inner = new TSample(this);
};

namespace {

std::vector<std::string> Names(const std::vector<TPropInfo>& list)
{
    std::vector<std::string> names;
    for (const TPropInfo& p : list)
        names.push_back(p.Name);
    return names;
}

} // namespace

TEST(Properties, ListedInDeclarationOrderBaseFirstWithoutQtsOwn)
{
    TSampleChild child;
    EXPECT_EQ(Names(GetPropList(&child)),
              (std::vector<std::string>{"Name", "Tag", "Caption", "Align", "Style", "Enabled", "Ratio",
                                        "Scratch", "Width", "Count", "Extra"}));
    EXPECT_FALSE(IsPublishedProp(&child, "objectName"));
    EXPECT_TRUE(IsPublishedProp(&child, "cAPTION"));
    const auto align = FindPropInfo(child.metaObject(), "align");
    ASSERT_TRUE(align);
    EXPECT_EQ(align->Kind, TPropKind::Enum);
    EXPECT_EQ(GetEnumNames(*align), (std::vector<std::string>{"alNone", "alTop", "alBottom"}));
    EXPECT_EQ(FindPropInfo(child.metaObject(), "Style")->Kind, TPropKind::Set);
    EXPECT_EQ(FindPropInfo(child.metaObject(), "Ratio")->Kind, TPropKind::Float);
}

TEST(Properties, NamesAreFoundWhateverTheirLetterCase)
{
    struct Case {
        const char* looked; // the name looked up
        const char* found;  // the published property's name, "" for none
    };
    const std::vector<Case> cases = {
        {"Caption", "Caption"},
        {"caption", "Caption"},
        {"CAPTION", "Caption"},
        {"Name", "Name"}, // TComponent's, inherited
        {"tag", "Tag"},
        {"Extra", "Extra"}, // the descendant's own
        {"eXTRA", "Extra"},
        {"objectName", ""}, // Qt's own
        {"Captio", ""},
        {"Captions", ""},
        {"Caption ", ""},
        {"", ""},
        {"Width.", ""},
        // Other than ASCII letters the look-up folds the case as Unicode does: the long s is an s.
        {"\u017Fcratch", "Scratch"},
        {"ZAŻÓŁĆ", ""},
        {"Rati\xC3\xB3", ""},
    };
    TSampleChild child;
    for (const Case& c : cases) {
        const std::optional<TPropInfo> info = FindPropInfo(child.metaObject(), c.looked);
        const TPropInfo* kept = FindPublishedProp(child.metaObject(), c.looked);
        EXPECT_EQ(info ? info->Name : std::string(), c.found) << c.looked;
        EXPECT_EQ(kept ? kept->Name : std::string(), c.found) << c.looked;
        EXPECT_EQ(IsPublishedProp(&child, c.looked), *c.found != 0) << c.looked;
    }
    // The name looked up by its whole length, not up to a zero.
    EXPECT_FALSE(FindPublishedProp(child.metaObject(), std::string_view("Tag\0x", 5)));
    EXPECT_FALSE(FindPublishedProp(nullptr, "Tag"));
    // The entry is the class's kept one.
    EXPECT_EQ(FindPublishedProp(child.metaObject(), "ratio"), &PublishedProps(child.metaObject())[6]);
}

TEST(Properties, ADescendantsRedeclaredPropertyIsFoundInItsInheritedPlace)
{
    TSampleRecased s;
    const std::vector<TPropInfo>& list = PublishedProps(s.metaObject());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Name", "Tag", "Caption", "Align", "Style", "Enabled", "Ratio",
                                                     "Scratch", "width", "Count"}));
    for (const char* looked : {"Width", "width", "WIDTH"}) {
        const TPropInfo* found = FindPublishedProp(s.metaObject(), looked);
        ASSERT_TRUE(found) << looked;
        EXPECT_EQ(found->Meta.enclosingMetaObject(), &TSampleRecased::staticMetaObject) << looked;
    }
    SetPropValue(&s, "WIDTH", 7);
    EXPECT_EQ(s.ownWidth, 7);
    EXPECT_EQ(s.width, 10);
}

TEST(Properties, TextRoundTripsByKind)
{
    struct Case {
        const char* prop;
        const char* text;
        const char* expected; // text read back
    };
    const std::vector<Case> cases = {
        {"Caption", "Zażółć", "Zażółć"},
        {"Name", "Sample1", "Sample1"},
        {"Tag", "-42", "-42"},
        {"Enabled", "false", "False"},
        {"Ratio", "0.1", "0.1"},
        {"Align", "ALBOTTOM", "alBottom"},
        {"Style", "[fsUnderline, fsBold]", "[fsBold,fsUnderline]"},
        {"Style", "[]", "[]"},
    };
    TSample s;
    for (const Case& c : cases) {
        SetPropText(&s, c.prop, c.text);
        EXPECT_EQ(GetPropText(&s, c.prop), c.expected) << c.prop << " " << c.text;
    }
    EXPECT_EQ(s.Name(), "Sample1");
    EXPECT_EQ(s.ratio, 0.1);
}

TEST(Properties, VariantAccessAcceptsOrdinalsAndNamesForEnumsAndSets)
{
    TSample s;
    SetPropValue(&s, "align", QVariant(2));
    EXPECT_EQ(s.align, TSample::alBottom);
    SetPropValue(&s, "Align", QVariant(QString("alNone")));
    EXPECT_EQ(s.align, TSample::alNone);
    SetPropValue(&s, "Style", QVariant(6));
    EXPECT_EQ(int(s.style), 6);
    SetPropValue(&s, "Style", QVariant(QString("[fsBold]")));
    EXPECT_EQ(s.style, TSample::TStyles(TSample::fsBold));
    SetPropValue(&s, "Width", QVariant(33));
    EXPECT_EQ(GetPropValue(&s, "WIDTH").toInt(), 33);
    EXPECT_EQ(GetPropValue(&s, "Caption").toString(), "");
}

TEST(Properties, OwnTypeOrdinalsAndObjectReadsGoStraightToTheDeclaringClass)
{
    TSampleChild s;
    const TPropInfo align = *FindPropInfo(s.metaObject(), "Align");
    const TPropInfo style = *FindPropInfo(s.metaObject(), "Style");
    const QVariant bottom = PropOrdinalValue(align, TSample::alBottom);
    const QVariant bits = PropOrdinalValue(style, TSample::fsBold | TSample::fsUnderline);
    EXPECT_EQ(bottom.metaType(), align.Meta.metaType());
    EXPECT_EQ(bits.metaType(), style.Meta.metaType());
    ASSERT_TRUE(WritePropertyOfOwnType(&s, align.Meta, bottom));
    ASSERT_TRUE(WritePropertyOfOwnType(&s, style.Meta, bits));
    EXPECT_EQ(s.align, TSample::alBottom);
    EXPECT_EQ(int(s.style), 5);
    // The adapter writes the same values.
    SetPropValue(&s, style, bits);
    EXPECT_EQ(int(s.style), 5);
    // A plain number is not of the property's type: nothing is written that way.
    EXPECT_FALSE(WritePropertyOfOwnType(&s, align.Meta, QVariant(0)));
    EXPECT_EQ(s.align, TSample::alBottom);

    THolder holder;
    const TPropInfo inner = *FindPropInfo(holder.metaObject(), "Inner");
    EXPECT_EQ(ReadObjectProperty(&holder, inner.Meta), holder.inner);
    EXPECT_EQ(ReadObjectProperty(&holder, inner.Meta), inner.Meta.read(&holder).value<QObject*>());
    EXPECT_EQ(ReadObjectProperty(&holder, FindPropInfo(holder.metaObject(), "Nothing")->Meta), nullptr);
}

TEST(Properties, OwnTypeWriterMadeOnceWritesEveryObjectOfTheClass)
{
    TSample first;
    TSampleChild second;
    const TPropInfo align = *FindPropInfo(first.metaObject(), "Align");
    const QVariant bottom = PropOrdinalValue(align, TSample::alBottom);
    const TOwnTypeWriter writer(align.Meta, bottom.metaType());
    ASSERT_TRUE(writer);
    writer.Write(&first, bottom);
    writer.Write(&second, bottom);
    EXPECT_EQ(first.align, TSample::alBottom);
    EXPECT_EQ(second.align, TSample::alBottom);
    const TPropInfo caption = *FindPropInfo(first.metaObject(), "Caption");
    const TOwnTypeWriter captionWriter(caption.Meta, QMetaType::fromType<QString>());
    ASSERT_TRUE(captionWriter);
    captionWriter.Write(&second, QVariant(QString("Wyposażenie")));
    EXPECT_EQ(second.caption, "Wyposażenie");
    // Values of another type, and properties without a setter, get no writer.
    EXPECT_FALSE(TOwnTypeWriter(align.Meta, QMetaType::fromType<int>()));
    EXPECT_FALSE(TOwnTypeWriter(FindPropInfo(first.metaObject(), "Count")->Meta, QMetaType::fromType<int>()));
    EXPECT_FALSE(TOwnTypeWriter());
}

TEST(Properties, BadNamesAndValuesRaise)
{
    TSample s;
    try {
        GetPropValue(&s, "Nope");
        ADD_FAILURE();
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Nope does not exist");
    }
    struct Case {
        const char* prop;
        const char* text;
    };
    const std::vector<Case> bad = {
        {"Align", "alLeft"}, {"Style", "fsBold"},   {"Style", "[fsBold,fsNone]"},
        {"Tag", "12x"},      {"Enabled", "yes"},    {"Ratio", "1,5"},
    };
    for (const Case& c : bad)
        EXPECT_THROW(SetPropText(&s, c.prop, c.text), EPropertyConvertError) << c.prop << " " << c.text;
    EXPECT_EQ(s.align, TSample::alTop); // unchanged
    EXPECT_THROW(SetPropText(&s, "Count", "4"), EPropertyError);
}

TEST(Properties, DefaultsStoringAndReset)
{
    TSample s;
    TSampleChild child;
    EXPECT_EQ(GetPropDefaultText(s.metaObject(), "Align"), "alTop");
    EXPECT_EQ(GetPropDefaultText(child.metaObject(), "Align"), "alBottom"); // a descendant's default
    EXPECT_EQ(GetPropDefaultText(s.metaObject(), "Tag"), "0");
    EXPECT_FALSE(GetPropDefaultText(s.metaObject(), "Caption"));

    EXPECT_TRUE(IsDefaultValue(&s, "Align"));
    EXPECT_FALSE(IsDefaultValue(&child, "Align"));
    EXPECT_TRUE(IsDefaultValue(&s, "Style"));
    EXPECT_TRUE(IsDefaultValue(&s, "Enabled"));
    EXPECT_FALSE(IsDefaultValue(&s, "Caption")); // no declared default: always written

    EXPECT_TRUE(IsStoredProp(&s, "Width"));
    EXPECT_FALSE(IsStoredProp(&s, "Scratch"));

    EXPECT_TRUE(ResetPropValue(&s, "Width"));
    EXPECT_EQ(s.width, 64);
    s.align = TSample::alNone;
    EXPECT_TRUE(ResetPropValue(&s, "Align"));
    EXPECT_EQ(s.align, TSample::alTop);
    EXPECT_TRUE(ResetPropValue(&child, "Align"));
    EXPECT_EQ(child.align, TSample::alBottom);
    EXPECT_FALSE(ResetPropValue(&s, "Caption"));
}

#include "test_properties.moc"
