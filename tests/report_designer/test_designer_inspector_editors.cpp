// The inspector's property editors and property lists: value texts, parsing, value lists, the
// registry's choice of editor, and the common list of several selected objects.
#include <gtest/gtest.h>

#include <QObject>
#include <functional>

#include "designer_trees_fixture.h"
#include "platform/component/properties.h"
#include "platform/gui/font_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/registries.h"
#include "report/designer/inspector/property_editor.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/startup.h"

using namespace report;

namespace {

class InspectorEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        designer = std::make_unique<designertest::TTreesDesigner>(data.report.get());
    }

    // The list item of the property for the objects, which must exist.
    TfrxPropertyEditor& EditorOf(std::unique_ptr<TfrxPropertyList>& list, const std::string& name)
    {
        TfrxPropertyItem* item = list->Find(name);
        EXPECT_TRUE(item) << name;
        if (!item)
            throw std::runtime_error("no row " + name);
        return *item->Editor;
    }

    designertest::TTreesReport data;
    std::unique_ptr<designertest::TTreesDesigner> designer;
};

TEST_F(InspectorEditors, TypeNamesComeFromTheClassDeclarationElseTheCppType)
{
    const QMetaObject* memo = data.name->metaObject();
    const auto typeOf = [&](const char* name) {
        return plat::GetPropTypeName(memo, *plat::FindPropInfo(memo, name));
    };
    EXPECT_EQ(typeOf("Color"), "TColor");
    EXPECT_EQ(typeOf("OnBeforePrint"), "TfrxNotifyEvent");
    EXPECT_EQ(typeOf("OnPreviewClick"), "TfrxPreviewClickEvent");
    EXPECT_EQ(typeOf("Name"), "TComponentName");
    EXPECT_EQ(typeOf("Cursor"), "TCursor");
    EXPECT_EQ(typeOf("Left"), "double");
    EXPECT_EQ(typeOf("Tag"), "int");
    EXPECT_EQ(typeOf("Font"), "TFont");
    EXPECT_EQ(typeOf("FlowTo"), "TfrxCustomMemoView");
}

TEST_F(InspectorEditors, RegistryChoosesTheStandardEditors)
{
    auto list = frxCreatePropertyList({data.name}, designer.get());
    ASSERT_TRUE(list);
    struct Case {
        const char* property;
        bool (*is)(TfrxPropertyEditor*);
    };
    const Case cases[] = {
        {"Name", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxNameProperty*>(e) != nullptr; }},
        {"Color", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxColorProperty*>(e) != nullptr; }},
        {"Font", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxFontProperty*>(e) != nullptr; }},
        {"Cursor", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxCursorProperty*>(e) != nullptr; }},
        {"Left", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxFloatProperty*>(e) != nullptr; }},
        {"Tag", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxIntegerProperty*>(e) != nullptr; }},
        {"HAlign", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxEnumProperty*>(e) != nullptr; }},
        {"FlowTo", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxComponentProperty*>(e) != nullptr; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.is(&EditorOf(list, c.property))) << c.property;
    // The font's own rows: its name and charset have their editors, its style its elements.
    TfrxPropertyList* font = list->Find("Font")->SubProperty.get();
    ASSERT_TRUE(font);
    EXPECT_TRUE(dynamic_cast<TfrxFontNameProperty*>(font->Find("Name")->Editor.get()));
    EXPECT_TRUE(dynamic_cast<TfrxFontCharsetProperty*>(font->Find("Charset")->Editor.get()));
    TfrxPropertyItem* style = font->Find("Style");
    ASSERT_TRUE(style && style->SubProperty);
    EXPECT_EQ(style->SubProperty->Items(0).Editor->GetName(), "fsBold");
    // Rows are in name order, whatever the order of declaration.
    for (int i = 1; i < list->Count(); ++i)
        EXPECT_LT(plat::CompareText(list->Items(i - 1).Editor->GetName(), list->Items(i).Editor->GetName()), 0);
}

TEST_F(InspectorEditors, ValuesOfTheMemoReadAndWriteAsTheirTexts)
{
    auto list = frxCreatePropertyList({data.name}, designer.get());
    struct Case {
        const char* property;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Tag", "42", "42"},
        {"GapX", " 1.5 ", "1,5"},
        {"GapX", "2,25", "2,25"},
        {"Color", "clRed", "clRed"},
        {"Color", "$00123456", "$00123456"},
        {"Color", "255", "clRed"},
        {"HAlign", "harIGHT", "haRight"},
        {"WordWrap", "false", "False"},
        {"Cursor", "crHandPoint", "crHandPoint"},
        {"Cursor", "7", "7"},
        {"Name", "Customer", "Customer"},
    };
    for (const Case& c : cases) {
        TfrxPropertyEditor& editor = EditorOf(list, c.property);
        editor.SetValue(c.typed);
        EXPECT_EQ(editor.GetValue(), c.shown) << c.property << " " << c.typed;
    }
    EXPECT_EQ(data.name->Name(), "Customer");
    TfrxPropertyList* font = list->Find("Font")->SubProperty.get();
    TfrxPropertyItem* style = font->Find("Style");
    style->SubProperty->Find("fsItalic")->Editor->SetValue("true");
    style->SubProperty->Find("fsBold")->Editor->SetValue("TRUE");
    EXPECT_EQ(style->Editor->GetValue(), "[fsBold,fsItalic]");
    EXPECT_EQ(style->SubProperty->Find("fsBold")->Editor->GetValue(), "True");
    EXPECT_EQ(style->SubProperty->Find("fsUnderline")->Editor->GetValue(), "False");
    EXPECT_EQ(font->Find("Charset")->Editor->GetValue(), "DEFAULT_CHARSET");
    EXPECT_EQ(list->Find("Font")->Editor->GetValue(), "(TFont)");
}

TEST_F(InspectorEditors, RejectedTextsRaiseAndKeepTheOldValue)
{
    auto list = frxCreatePropertyList({data.name}, designer.get());
    struct Case {
        const char* property;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"Tag", "4x", "'4x' is not a valid integer value"},
        {"Left", "abc", "'abc' is not a valid floating point value"},
        {"HAlign", "haNowhere", "Invalid property value"},
        {"Color", "clNoSuch", "'clNoSuch' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        TfrxPropertyEditor& editor = EditorOf(list, c.property);
        const std::string before = editor.GetValue();
        try {
            editor.SetValue(c.typed);
            ADD_FAILURE() << c.property << " took " << c.typed;
        } catch (const plat::Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.property;
        }
        EXPECT_EQ(editor.GetValue(), before) << c.property;
    }
    TfrxPropertyEditor& set = *list->Find("Font")->SubProperty->Find("Style")->SubProperty->Find("fsBold")->Editor;
    EXPECT_THROW(set.SetValue("yes"), plat::Exception);
}

TEST_F(InspectorEditors, ComponentReferenceTakesOnlyObjectsOfThePropertysClass)
{
    auto list = frxCreatePropertyList({data.name}, designer.get());
    TfrxPropertyEditor& flowTo = EditorOf(list, "FlowTo");
    flowTo.GetValues();
    EXPECT_GE(flowTo.Values.IndexOf("Title"), 0);   // a memo of the same page
    EXPECT_LT(flowTo.Values.IndexOf("CustomerName"), 0); // not the edited memo itself
    EXPECT_LT(flowTo.Values.IndexOf("PageHeader1"), 0); // a band is no memo
    flowTo.SetValue("title");
    EXPECT_EQ(flowTo.GetValue(), "Title");
    // A band has the name but not the class: refused, the old reference kept.
    EXPECT_THROW(flowTo.SetValue(data.header->Name()), plat::Exception);
    EXPECT_THROW(flowTo.SetValue("NoSuchObject"), plat::Exception);
    EXPECT_EQ(flowTo.GetValue(), "Title");
    flowTo.SetValue("");
    EXPECT_EQ(flowTo.GetValue(), "");
}

TEST_F(InspectorEditors, EditStepsToTheNextValueAndWraps)
{
    auto list = frxCreatePropertyList({data.name}, designer.get());
    TfrxPropertyEditor& align = EditorOf(list, "HAlign");
    align.GetValues();
    align.SetValue(align.Values[align.Values.Count() - 1]);
    EXPECT_TRUE(align.Edit());
    EXPECT_EQ(align.GetValue(), align.Values[0]);
    EXPECT_FALSE(EditorOf(list, "Tag").Edit()); // no list, nothing to step through
}

// The editors of the standard types work on any property of the C++ type that holds them.
template <class Editor>
std::unique_ptr<TfrxPropertyEditor> InspectorEditorOn(QObject* object, const char* property)
{
    auto editor = std::make_unique<Editor>(nullptr);
    editor->AddObject(object, *plat::FindPropInfo(object->metaObject(), property));
    return editor;
}

TEST_F(InspectorEditors, StandardTypesReadAndWriteTheirTexts)
{
    struct Case {
        std::function<std::unique_ptr<TfrxPropertyEditor>(QObject*)> make;
        std::string typed;
        std::string shown;
    };
    const auto modal = [](QObject* o) { return InspectorEditorOn<TfrxModalResultProperty>(o, "Tag"); };
    const auto shortCut = [](QObject* o) { return InspectorEditorOn<TfrxShortCutProperty>(o, "Tag"); };
    const auto charset = [](QObject* o) { return InspectorEditorOn<TfrxFontCharsetProperty>(o, "Tag"); };
    const auto stamp = [](QObject* o) { return InspectorEditorOn<TfrxDateTimeProperty>(o, "Left"); };
    const auto day = [](QObject* o) { return InspectorEditorOn<TfrxDateProperty>(o, "Left"); };
    const std::string date = plat::DateToStr(plat::EncodeDate(2026, 12, 13));
    const Case cases[] = {
        {modal, "mrok", "mrOk"},           {modal, "11", "11"},
        {modal, "", "mrNone"},             {shortCut, "Ctrl+S", "Ctrl+S"},
        {shortCut, "Shift+Ctrl+F1", "Shift+Ctrl+F1"},
        {shortCut, "(żaden)", "(Żaden)"},  {charset, "EASTEUROPE_CHARSET", "EASTEUROPE_CHARSET"},
        {charset, "5", "5"},               {stamp, "", ""},
        {day, date, date},
    };
    for (const Case& c : cases) {
        auto editor = c.make(data.name);
        editor->SetValue(c.typed);
        EXPECT_EQ(editor->GetValue(), c.shown) << c.typed;
    }
    auto shortCuts = shortCut(data.name);
    shortCuts->GetValues();
    ASSERT_EQ(shortCuts->Values.Count(), 109);
    EXPECT_EQ(shortCuts->Values[0], "(Żaden)");
    EXPECT_EQ(shortCuts->Values[1], "Ctrl+A");
    EXPECT_EQ(shortCuts->Values[108], "Shift+Alt+BkSp");
    auto modals = modal(data.name);
    modals->GetValues();
    EXPECT_EQ(modals->Values.Count(), 11);
    EXPECT_EQ(modals->Values[10], "mrYesToAll");
}

TEST_F(InspectorEditors, TextToFloatTakesBothSeparators)
{
    EXPECT_DOUBLE_EQ(frxTextToFloat(" 1,5 "), 1.5);
    EXPECT_DOUBLE_EQ(frxTextToFloat("1.5"), 1.5);
    EXPECT_THROW(frxTextToFloat("1,5x"), plat::EConvertError);
}

TEST_F(InspectorEditors, SeveralObjectsShareOnlyCommonMultiSelectProperties)
{
    TfrxPictureView picture(data.data);
    picture.SetName("Picture1");
    auto list = frxCreatePropertyList({data.name, &picture}, designer.get());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->Find("Name"));     // never for several objects
    EXPECT_FALSE(list->Find("WordWrap")); // a memo's only
    EXPECT_FALSE(list->Find("Center"));   // a picture's only
    TfrxPropertyEditor& left = EditorOf(list, "Left");
    data.name->SetLeft(96);
    picture.SetLeft(20);
    EXPECT_EQ(left.GetValue(), "2,54"); // the first object's value, in centimetres
    left.SetValue("1");
    EXPECT_DOUBLE_EQ(data.name->Left(), 96 / 2.54);
    EXPECT_DOUBLE_EQ(picture.Left(), 96 / 2.54);
    // Sub-properties are merged as well: a frame typed once frames both.
    TfrxPropertyList* frame = list->Find("Frame")->SubProperty.get();
    ASSERT_TRUE(frame);
    frame->Find("Width")->Editor->SetValue("2");
    EXPECT_EQ(data.name->Frame()->Width(), 2);
    EXPECT_EQ(picture.Frame()->Width(), 2);
    EXPECT_FALSE(frxCreatePropertyList({}, designer.get()));
}

TEST_F(InspectorEditors, FontDialogResultGoesToEverySelectedObject)
{
    auto list = frxCreatePropertyList({data.name, data.title}, designer.get());
    TfrxPropertyEditor& font = EditorOf(list, "Font");
    ASSERT_TRUE(font.GetAttributes() & attrDialog);
    plat::SetFontDialogHook([](QFont& f) {
        f.setFamily("Courier New");
        return false;
    });
    const std::string before = data.name->Font()->Name();
    EXPECT_FALSE(font.Edit());
    EXPECT_EQ(data.name->Font()->Name(), before);
    plat::SetFontDialogHook([](QFont& f) {
        f.setFamily("Courier New");
        f.setBold(true);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        return true;
    });
    EXPECT_TRUE(font.Edit());
    plat::SetFontDialogHook(nullptr);
    for (TfrxMemoView* memo : {data.name, data.title}) {
        EXPECT_EQ(memo->Font()->Name(), "Courier New");
        EXPECT_EQ(memo->Font()->Style(), plat::gfx::TFontStyles(plat::gfx::fsBold));
    }
}

TEST_F(InspectorEditors, HiddenPropertiesHaveNoRow)
{
    TfrxPictureView picture(data.data);
    frxHideProperties(&TfrxPictureView::staticMetaObject, "HightQuality; TransparentColor");
    auto list = frxCreatePropertyList({&picture}, designer.get());
    EXPECT_FALSE(list->Find("HightQuality"));
    EXPECT_FALSE(list->Find("TransparentColor"));
    EXPECT_TRUE(list->Find("Transparent"));
    EXPECT_TRUE(frxCreatePropertyList({data.name}, designer.get())->Find("Color")); // other classes keep theirs
}

} // namespace
