// The designer component, its restriction test and the designer's text table.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QStringList>
#include <memory>

#include "platform/component/classes.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/designer.h"
#include "report/designer/startup.h"

namespace report {

namespace {

class DesignerComponentTest : public ::testing::Test {
protected:
    void SetUp() override { frxStartUpDesigner(); }
};

} // namespace

TEST_F(DesignerComponentTest, DefaultsAreTheBuiltInOnes)
{
    TfrxDesigner designer;
    EXPECT_TRUE(designer.CloseQuery());
    EXPECT_EQ(designer.DefaultScriptLanguage(), "PascalScript");
    EXPECT_EQ(designer.DefaultFont()->Name(), "Arial");
    EXPECT_EQ(designer.DefaultFont()->Size(), 10);
    for (double margin : {designer.DefaultLeftMargin(), designer.DefaultRightMargin(), designer.DefaultTopMargin(),
                          designer.DefaultBottomMargin()})
        EXPECT_EQ(margin, 10);
    EXPECT_EQ(designer.DefaultPaperSize(), 9);
    EXPECT_EQ(designer.DefaultOrientation(), TfrxReportPage::poPortrait);
    EXPECT_EQ(designer.TemplatesExt(), "zu3");
    EXPECT_TRUE(designer.OpenDir().empty() && designer.SaveDir().empty() && designer.TemplateDir().empty());
    EXPECT_FALSE(designer.Standalone() || designer.RTLLanguage() || designer.MemoParentFont());
    EXPECT_EQ(designer.Restrictions(), TfrxDesignerRestrictions());
}

TEST_F(DesignerComponentTest, PublishedPropertiesComeInTheirOrder)
{
    const QMetaObject& meta = TfrxDesigner::staticMetaObject;
    QStringList names;
    for (int i = plat::TComponent::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        names << meta.property(i).name();
    EXPECT_EQ(names.join(' ').toStdString(),
              "CloseQuery DefaultScriptLanguage DefaultFont DefaultLeftMargin DefaultRightMargin DefaultTopMargin "
              "DefaultBottomMargin DefaultPaperSize DefaultOrientation OpenDir SaveDir TemplatesExt TemplateDir "
              "Standalone Restrictions RTLLanguage MemoParentFont");
    // A form stream finds the class by its plain name.
    std::unique_ptr<plat::TComponent> made(plat::CreateComponent("TfrxDesigner", nullptr));
    EXPECT_NE(qobject_cast<TfrxDesigner*>(made.get()), nullptr);
}

TEST_F(DesignerComponentTest, SettingTheDefaultFontCopiesIt)
{
    TfrxDesigner designer;
    plat::TFont font;
    font.SetName("Tahoma");
    font.SetSize(14);
    designer.SetDefaultFont(&font);
    font.SetSize(20);
    EXPECT_EQ(designer.DefaultFont()->Name(), "Tahoma");
    EXPECT_EQ(designer.DefaultFont()->Size(), 14);
}

TEST_F(DesignerComponentTest, TheLastCreatedGovernsAndFreeingAnyLeavesNone)
{
    EXPECT_EQ(frxDesignerComponent(), nullptr);
    EXPECT_TRUE(frxDesignerAllows(TfrxDesigner::drDontSaveReport));
    auto first = std::make_unique<TfrxDesigner>();
    auto second = std::make_unique<TfrxDesigner>();
    EXPECT_EQ(frxDesignerComponent(), second.get());
    second->SetRestrictions(TfrxDesigner::drDontSaveReport | TfrxDesigner::drDontEditInternalDatasets);
    EXPECT_FALSE(frxDesignerAllows(TfrxDesigner::drDontSaveReport));
    EXPECT_FALSE(frxDesignerAllows(TfrxDesigner::drDontEditInternalDatasets));
    EXPECT_TRUE(frxDesignerAllows(TfrxDesigner::drDontInsertObject));
    first.reset();
    EXPECT_EQ(frxDesignerComponent(), nullptr);
    EXPECT_TRUE(frxDesignerAllows(TfrxDesigner::drDontSaveReport));
}

TEST_F(DesignerComponentTest, RestrictionBitsFollowTheirOrder)
{
    EXPECT_EQ(int(TfrxDesigner::drDontInsertObject), 1 << 0);
    EXPECT_EQ(int(TfrxDesigner::drDontShowRecentFiles), 1 << 11);
    EXPECT_EQ(int(TfrxDesigner::drDontEditInternalDatasets), 1 << 13);
}

TEST_F(DesignerComponentTest, TextTableGivesTheDesignersTexts)
{
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"2307", "Align"},
        {"2319", "Same Height"},
        {"2000", "Object Inspector"},
        {"2478", "Add child band"},
        {"2458", "90°"},
        {"2471", "Report (*.zu3)|*.zu3"},
        {"5611", "Add >"},
        {"dsSaveChangesTo", "Save changes to "},
        {"dsTextNotFound", "Text '%s' not found"},
        {"fkNumber2", "1234.50;%2.2f"},
        {"obText", "Text object"},
        {"IntToStr", "Converts an integer value to a string"},
        // The core's own texts stay as they were.
        {"5000", "Password"},
        {"obReport", "Report object"},
        {"zmPageWidth", "Page width"},
        {"1", "OK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxGetResources().Get(c.key), c.text) << c.key;
    // Keys no window defines a text for still read as English, not as the bare key.
    EXPECT_EQ(frxGetResources().Get("3400"), "Text 3400");
    EXPECT_EQ(frxGetResources().Get("dsColorOth"), "dsColorOth");
}

} // namespace report
