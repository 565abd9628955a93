#include "platform/component/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_items.h"
#include "script/fs_objects.h"
#include "script/fs_script.h"
#include "script/fs_tools.h"
#include "script/fs_xml.h"

#include <gtest/gtest.h>

#include <memory>

using namespace script;

namespace {

class ScriptProgram : public ::testing::Test {
protected:
    ScriptProgram() { script.AddRTTIModules(); }
    bool Compile(const std::string& text)
    {
        script.SetText(text);
        return script.Compile();
    }
    TfsScript script;
};

} // namespace

TEST_F(ScriptProgram, RunFunctionPassesParametersAndReturnsByReference)
{
    ASSERT_TRUE(Compile("function Add(a, b: Integer): Integer; begin Result := a + b; end;\n"
                        "procedure Twice(var x: Integer); begin x := x * 2; end;\n"
                        "begin end."))
        << script.ErrorMessage;
    script.Execute();
    EXPECT_EQ(script.RunFunction("Add", plat::VarArrayOf({2, 3})).AsInteger(), 5);
    EXPECT_TRUE(script.RunFunction("NoSuchName").IsNull());
    plat::Variant params = plat::VarArrayOf({21});
    script.RunFunctionVar("Twice", params);
    EXPECT_EQ(params.GetElement({0}).AsInteger(), 42);
}

TEST_F(ScriptProgram, EvaluateReturnsValueOrCompileMessage)
{
    ASSERT_TRUE(Compile("var k: Integer; begin k := 7; end."));
    script.Execute();
    EXPECT_EQ(script.Evaluate("2 * 3").AsInteger(), 6);
    EXPECT_FALSE(script.EvaluationFailed);
    EXPECT_EQ(script.Evaluate("k + 1").AsInteger(), 8);
    EXPECT_EQ(script.Evaluate("1 +").AsString(), "';' expected");
    EXPECT_TRUE(script.EvaluationFailed);
}

TEST_F(ScriptProgram, TerminateFromHandlerStopsLoopAndCallers)
{
    int calls = 0;
    script.AddMethod("procedure Tick", [&](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper*) {
        if (++calls == 3)
            script.Terminate();
        return plat::Null();
    });
    ASSERT_TRUE(Compile("var n: Integer;\n"
                        "procedure Loop; begin while True do begin Tick; n := n + 1; end; n := 1000; end;\n"
                        "begin n := 0; Loop; n := -1; end."))
        << script.ErrorMessage;
    script.Execute();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(script.GetVariableValue("n").AsInteger(), 2);
    EXPECT_FALSE(script.Terminated);
}

TEST_F(ScriptProgram, ClearKeepsLibraryAndStatementLinesAreRecorded)
{
    script.Clear();
    EXPECT_FALSE(Compile("begin\n  x := 1;\nend."));
    EXPECT_EQ(script.ErrorMessage, "Undeclared identifier: 'x'");
    EXPECT_EQ(script.ErrorPosition, "2:4");
    script.Clear();
    ASSERT_TRUE(Compile("var s: String;\nbegin\n  s := IntToStr(5);\n\n  s := s + 'a';\nend."));
    EXPECT_EQ(script.ErrorMessage, "");
    EXPECT_EQ(script.ErrorPosition, "");
    EXPECT_TRUE(script.HasStatementAt(3, ""));
    EXPECT_FALSE(script.HasStatementAt(4, ""));
    EXPECT_TRUE(script.HasStatementAt(5, ""));
}

TEST_F(ScriptProgram, RunLineReportsPositions)
{
    std::vector<std::string> lines;
    script.OnRunLine = [&](TfsScript*, const std::string&, const std::string& pos) { lines.push_back(pos); };
    ASSERT_TRUE(Compile("var i: Integer;\nbegin\n  i := 1;\n  if i = 1 then\n    i := 2;\nend."));
    script.Execute();
    EXPECT_EQ(lines, (std::vector<std::string>{"3:3", "4:3", "5:5"}));
}

TEST_F(ScriptProgram, RegistrationOfEnumsVariablesAndConstants)
{
    script.AddEnum("TAlign", "alNone, alTop");
    script.AddEnumSet("TStyles", "fsBold, fsItalic, fsUnderline");
    script.AddVariable("Host", "Integer", plat::Variant(5));
    EXPECT_EQ(script.AddVariable("Host", "Integer", plat::Variant(9))->ReadValue().AsInteger(), 5);
    EXPECT_EQ(script.AddConst("True", "Boolean", plat::Variant(false))->ReadValue().AsBoolean(), true);
    ASSERT_TRUE(Compile("begin ShowMessage(alTop + Host); ShowMessage(fsUnderline); Host := 11; end."))
        << script.ErrorMessage << " " << script.ErrorPosition;
    std::string shown;
    fsSetShowMessageHandler([&](const std::string& text) { shown += text + " "; });
    script.Execute();
    fsSetShowMessageHandler(nullptr);
    EXPECT_EQ(shown, "6 4 ");
    EXPECT_EQ(script.GetVariableValue("Host").AsInteger(), 11);
}

// The table finds names whatever their case (Polish letters too); of equal names the one added
// last is found, and once it is taken out the one before it again; the names a report registers
// by the thousand are all found.
TEST_F(ScriptProgram, TableFindsNamesWithoutCaseAndTheLatestOfEqualNames)
{
    auto* first = script.AddItem("Żółw", std::make_unique<TfsVariable>("Żółw", vkInteger, "Integer"));
    first->WriteValue(plat::Variant(1));
    EXPECT_EQ(script.FindName("żÓŁW"), first);
    auto* second = script.AddItem("ŻÓŁW", std::make_unique<TfsVariable>("ŻÓŁW", vkInteger, "Integer"));
    second->WriteValue(plat::Variant(2));
    EXPECT_EQ(script.FindName("żółw"), second);
    EXPECT_EQ(script.GetVariableValue("Żółw").AsInteger(), 2);
    std::unique_ptr<TfsObject> removed = script.RemoveItem(second);
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(script.FindName("ŻÓŁW"), first);
    for (int i = 0; i < 5000; ++i)
        script.AddVariable("Memo" + std::to_string(i), "Integer", plat::Variant(i));
    EXPECT_EQ(script.GetVariableValue("memo0").AsInteger(), 0);
    EXPECT_EQ(script.GetVariableValue("MEMO4999").AsInteger(), 4999);
    EXPECT_EQ(script.FindName("Memo5000"), nullptr);
    EXPECT_EQ(script.FindName("żółw"), first);
    ASSERT_TRUE(Compile("begin Memo17 := Memo17 + MEMO3; end.")) << script.ErrorMessage << " " << script.ErrorPosition;
    script.Execute();
    EXPECT_EQ(script.GetVariableValue("Memo17").AsInteger(), 20);
}

// The table reads in the order of its names, compared without case as the locale compares them
// (a Polish letter after its base letter, punctuation before digits and letters), whatever order
// they were added in; of equal names the one added last comes first. Taking an item out or
// adding one keeps that order.
TEST(ScriptTableOrder, ItemsReadSortedByNameTheLatestOfEqualNamesFirst)
{
    TfsScript table;
    const auto add = [&table](const std::string& name) {
        return table.AddItem(name, std::make_unique<TfsVariable>(name, vkInteger, "Integer"));
    };
    TfsVariable* firstCopy = add("copy");
    add("Żaba");
    add("zebra");
    add("Length");
    add("_Hidden");
    add("Ćma");
    add("cma");
    TfsVariable* secondCopy = add("Copy");
    add("Pos");
    add("Abs2");
    add("abs10");
    const auto names = [&table] {
        std::vector<std::string> read;
        for (int i = 0; i < table.ItemCount(); ++i) {
            EXPECT_EQ(static_cast<TfsCustomVariable*>(table.GetItem(i))->Name, table.GetItemName(i));
            read.push_back(table.GetItemName(i));
        }
        return read;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"_Hidden", "abs10", "Abs2", "cma", "Copy", "copy", "Ćma", "Length",
                                                 "Pos", "zebra", "Żaba"}));
    EXPECT_EQ(table.FindOwnName("COPY"), secondCopy);
    std::unique_ptr<TfsObject> removed = table.RemoveItem(secondCopy);
    add("Bąk");
    EXPECT_EQ(names(), (std::vector<std::string>{"_Hidden", "abs10", "Abs2", "Bąk", "cma", "copy", "Ćma", "Length",
                                                 "Pos", "zebra", "Żaba"}));
    EXPECT_EQ(table.FindOwnName("COPY"), firstCopy);
}

TEST_F(ScriptProgram, HostVariableHandlerAnswersFirst)
{
    script.OnGetVarValue = [](const std::string& name, TfsVarType, const plat::Variant&) {
        return name == "Answer" ? plat::Variant(42) : plat::Null();
    };
    script.AddVariable("Answer", "Integer", plat::Variant(1));
    script.AddVariable("Other", "Integer", plat::Variant(7));
    EXPECT_EQ(script.GetVariableValue("Answer").AsInteger(), 42);
    EXPECT_EQ(script.GetVariableValue("Other").AsInteger(), 7);
}

TEST(HandleTable, FreedAndForeignObjectsAreErrors)
{
    auto* object = new plat::TComponent;
    const int handle = fsObjectHandle(object);
    EXPECT_EQ(fsObjectHandle(object), handle);
    EXPECT_EQ(fsHandleToObject(handle).AsQObject(), object);
    EXPECT_FALSE(fsHandleToObject(0));
    delete object;
    EXPECT_THROW(fsHandleToObject(handle), plat::EInvalidCast);
    EXPECT_THROW(fsHandleToObject(987654321), plat::EInvalidCast);
    EXPECT_THROW(fsVariantToObject(plat::Variant("text")), plat::EInvalidCast);
    int plain = 0;
    const TfsClassType* cls = fsDefineClass("TPlainThing", nullptr);
    const int plainHandle = fsObjectHandle(&plain, cls, typeid(int));
    EXPECT_EQ(fsHandleToObject(plainHandle).As<int>(), &plain);
    fsReleaseObject(&plain);
    EXPECT_THROW(fsHandleToObject(plainHandle), plat::EInvalidCast);
}

// A handle learns of its object's end however the object goes: a part with its owner, an XML
// item with its parent; and a plain object is never taken for one of another family.
TEST(HandleTable, PartsAndXmlItemsEndWithTheirOwners)
{
    const TfsClassType* cls = fsDefineClass("TPlainPart", nullptr);
    auto owner = std::make_unique<plat::TComponent>();
    int part = 0;
    const int partHandle = fsObjectHandle(&part, cls, typeid(int), owner.get());
    EXPECT_EQ(fsHandleToObject(partHandle).As<int>(), &part);
    EXPECT_EQ(fsPlainObject<long>(fsHandleToObject(partHandle)), nullptr) << "another family";
    owner.reset();
    EXPECT_THROW(fsHandleToObject(partHandle), plat::EInvalidCast);
    // The same address kept by a new owner is a new part.
    plat::TComponent next;
    const int again = fsObjectHandle(&part, cls, typeid(int), &next);
    EXPECT_NE(again, partHandle);
    EXPECT_EQ(fsHandleToObject(again).As<int>(), &part);

    TfsXMLDocument doc;
    const int item = fsPlainHandle(doc.Root()->Add()->Add(), fsClassesTypes().XMLItem);
    EXPECT_TRUE(fsHandleToObject(item));
    doc.Root()->Clear();
    EXPECT_THROW(fsHandleToObject(item), plat::EInvalidCast);
}

TEST(TypeTools, LiteralsDeclarationsAndCompatibility)
{
    plat::ResetFormatSettings();
    EXPECT_EQ(fsTextToValue("'5'").AsString(), "5");
    EXPECT_EQ(fsTextToValue("$FF").AsInteger(), 255);
    EXPECT_EQ(fsTextToValue("1.5").AsDouble(), 1.5); // the locale's separator is ","
    EXPECT_EQ(fsTextToValue("4294967296").VarType(), plat::varInt64);
    EXPECT_EQ(fsTextToValue("4294967296").AsInt64(), 4294967296LL);
    EXPECT_TRUE(fsTextToValue("").IsNull());

    TfsScript script;
    script.AddRTTIModules();
    std::unique_ptr<TfsCustomVariable> sum(
        fsParseMethodSyntax("macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant", &script));
    EXPECT_TRUE(sum->IsMacro);
    EXPECT_EQ(sum->Name, "SUM");
    ASSERT_EQ(sum->Count(), 3);
    EXPECT_EQ(sum->RequiredParamCount(), 1);
    std::unique_ptr<TfsCustomVariable> decode(
        fsParseMethodSyntax("procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", &script));
    ASSERT_EQ(decode->Count(), 4);
    EXPECT_TRUE(static_cast<TfsParamItem*>(decode->GetParam(3))->IsVarParam);
    EXPECT_FALSE(static_cast<TfsParamItem*>(decode->GetParam(0))->IsVarParam);
    EXPECT_EQ(decode->GetParam(0)->Typ, vkFloat);

    TfsVariable integer("i", vkInteger, "Integer");
    TfsVariable floating("f", vkFloat, "Extended");
    EXPECT_FALSE(fsIsCompatible(&integer, &floating, &script));
    EXPECT_TRUE(fsKindsCompatible(vkInteger, "", vkFloat, "", &script));
    EXPECT_TRUE(fsIsCompatible(&floating, &integer, &script));
}
