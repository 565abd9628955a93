// The property editors of the report objects' own types: positions and paper sizes in each unit,
// paper and printer lists, data sets and fields binding a memo, styles, events, Booleans and the
// owner-drawn samples, the hidden properties and the registry's choice of editor.
#include <gtest/gtest.h>

#include <QImage>

#include "designer_dialogs_fixture.h"
#include "platform/component/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/styles.h"
#include "report/core/printing/printers.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/inspector/report_editors.h"
#include "support/stub_designer.h"

using namespace report;

namespace {

// A designer whose unit the test sets.
class TUnitsDesigner : public testsupport::TStubDesigner {
public:
    explicit TUnitsDesigner(TfrxReport* report) : TStubDesigner(report, false), lines(GetScriptLines()) {}
    int GetUnits() const override { return units; }
    plat::TStrings& lines;
    int units = 0;
};

class InspectorReportEditors : public ::testing::Test {
protected:
    InspectorReportEditors() : designer(fx.report.get()) {}

    TfrxPropertyEditor& Row(QObject* object, const std::string& name)
    {
        lists.push_back(frxCreatePropertyList({object}, &designer));
        TfrxPropertyItem* item = lists.back()->Find(name);
        if (!item)
            throw std::runtime_error("no row " + name);
        return *item->Editor;
    }

    std::vector<std::string> ValuesOf(TfrxPropertyEditor& editor)
    {
        editor.GetValues();
        std::vector<std::string> values;
        for (int i = 0; i < editor.Values.Count(); ++i)
            values.push_back(editor.Values[i]);
        return values;
    }

    dialogtest::TDialogsReport fx;
    TUnitsDesigner designer;
    std::vector<std::unique_ptr<TfrxPropertyList>> lists;
};

TEST_F(InspectorReportEditors, PositionsAndPaperSizesInEachUnit)
{
    fx.memo->SetBounds(96, 96, 300, 20);
    struct Case {
        int units;
        const char* property;
        const char* shown;
    };
    const Case cases[] = {
        {0, "Left", "2,54"},       {1, "Left", "1"},          {2, "Left", "96"},   {3, "Left", "10"},
        {0, "Top", "2,54"},        {3, "Top", "5,65"},
        {0, "PaperWidth", "21"},   {1, "PaperWidth", "8,27"}, {2, "PaperWidth", "793,70"},
        {3, "PaperWidth", "82,68"}, {3, "PaperHeight", "66,03"}, {1, "LeftMargin", "0,39"},
    };
    for (const Case& c : cases) {
        designer.units = c.units;
        QObject* object = std::string(c.property).starts_with("Paper") || std::string(c.property).ends_with("Margin")
                              ? static_cast<QObject*>(fx.page)
                              : fx.memo;
        EXPECT_EQ(Row(object, c.property).GetValue(), c.shown) << c.property << " in unit " << c.units;
    }

    designer.units = 0;
    Row(fx.memo, "Left").SetValue("1");
    EXPECT_NEAR(fx.memo->Left(), 96 / 2.54, 1e-9);
    designer.units = 3;
    Row(fx.memo, "Height").SetValue("2");
    EXPECT_DOUBLE_EQ(fx.memo->Height(), 34);
    designer.units = 1;
    Row(fx.page, "PaperWidth").SetValue("10");
    EXPECT_DOUBLE_EQ(fx.page->PaperWidth(), 254);
    EXPECT_THROW(Row(fx.page, "PaperWidth").SetValue("dziesięć"), plat::EConvertError);
    EXPECT_DOUBLE_EQ(fx.page->PaperWidth(), 254);
}

TEST_F(InspectorReportEditors, PaperListRefusesANameThePrinterLacks)
{
    TfrxPropertyEditor& paper = Row(fx.page, "PaperSize");
    const std::vector<std::string> papers = ValuesOf(paper);
    const TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
    ASSERT_TRUE(printer);
    ASSERT_EQ(papers.size(), printer->Papers().size());
    if (papers.empty())
        GTEST_SKIP() << "the selected printer lists no paper";
    // The last paper whose name no earlier paper has.
    const auto& list = printer->Papers();
    size_t pick = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (std::none_of(list.begin(), list.begin() + static_cast<long>(i),
                         [&](const TfrxPrinterItem& other) { return other.Name == list[i].Name; }))
            pick = i;
    const TfrxPrinterItem& last = list[pick];
    paper.SetValue(last.Name);
    EXPECT_EQ(fx.page->PaperSize(), last.Code);
    EXPECT_EQ(paper.GetValue(), last.Name);
    try {
        paper.SetValue("Papier, którego nie ma");
        ADD_FAILURE() << "an unknown paper was taken";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
    EXPECT_EQ(fx.page->PaperSize(), last.Code);

    TfrxPropertyEditor& printerRow = Row(fx.report->PrintOptions(), "Printer");
    const std::vector<std::string> printers = ValuesOf(printerRow);
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.front(), "Default");
    EXPECT_EQ(printers.size(), frxGetPrinterList().Printers().size() + 1);
}

TEST_F(InspectorReportEditors, DataSetAndFieldBindTheMemoText)
{
    TfrxPropertyEditor& dataSet = Row(fx.memo, "DataSet");
    EXPECT_EQ(dataSet.GetValue(), "(Not assigned)");
    EXPECT_EQ(ValuesOf(dataSet), (std::vector<std::string>{"Orders", "Customers"}));
    dataSet.SetValue("Customers");
    EXPECT_EQ(fx.memo->DataSet(), fx.customers);
    EXPECT_EQ(dataSet.GetValue(), "Customers");

    TfrxPropertyEditor& field = Row(fx.memo, "DataField");
    EXPECT_EQ(ValuesOf(field), (std::vector<std::string>{"Name", "Country"}));
    field.SetValue("Name");
    EXPECT_EQ(fx.memo->Text(), u"[Customers.\"Name\"]\r\n");

    EXPECT_THROW(dataSet.SetValue("Suppliers"), plat::Exception);
    EXPECT_EQ(fx.memo->DataSet(), fx.customers);
    dataSet.SetValue("");
    EXPECT_EQ(fx.memo->DataSet(), nullptr);

    // A data set not listed in the report says so.
    fx.report->DataSets().Clear();
    fx.memo->SetDataSet(fx.orders);
    EXPECT_EQ(Row(fx.memo, "DataSet").GetValue(), "(dataset is not included in Report.DataSets)");
}

TEST_F(InspectorReportEditors, StylesEventsAndBooleans)
{
    fx.report->Styles().Add()->SetName("Nagłówek");
    fx.report->Styles().Add()->SetName("Suma");
    EXPECT_EQ(ValuesOf(Row(fx.memo, "Style")), (std::vector<std::string>{"Nagłówek", "Suma"}));

    fx.report->SetScriptLanguage("PascalScript");
    frxMakeEmptyScript(designer.lines, "PascalScript");
    frxInsertHandlerStub(designer.lines, "PascalScript", "TfrxNotifyEvent", "Memo1OnBeforePrint");
    EXPECT_EQ(ValuesOf(Row(fx.memo, "OnBeforePrint")), (std::vector<std::string>{"Memo1OnBeforePrint"}));
    EXPECT_TRUE(ValuesOf(Row(fx.memo, "OnPreviewClick")).empty());

    TfrxPropertyEditor& wrap = Row(fx.memo, "WordWrap");
    EXPECT_EQ(ValuesOf(wrap), (std::vector<std::string>{"False", "True"}));
    const bool before = fx.memo->GetWordWrap();
    EXPECT_TRUE(wrap.Edit());
    EXPECT_EQ(fx.memo->GetWordWrap(), !before);
    EXPECT_THROW(wrap.SetValue("Tak"), plat::Exception);
}

TEST_F(InspectorReportEditors, EventEditMakesTheHandlerOrRaisesAndClearsTheEvent)
{
    fx.report->SetScriptLanguage("PascalScript");
    designer.lines.Clear(); // a script without a main block has no place for a stub
    TfrxPropertyEditor& event = Row(fx.memo, "OnBeforePrint");
    try {
        event.Edit();
        ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Could not locate the main proc");
    }
    EXPECT_EQ(fx.memo->OnBeforePrint(), "");

    frxMakeEmptyScript(designer.lines, "PascalScript");
    EXPECT_TRUE(event.Edit());
    EXPECT_EQ(fx.memo->OnBeforePrint(), "Memo1OnBeforePrint");
    EXPECT_EQ(designer.Page(), nullptr);
}

TEST_F(InspectorReportEditors, RegistryGivesTheReportEditorsAndHidesProperties)
{
    struct Case {
        QObject* object;
        const char* property;
        bool (*is)(TfrxPropertyEditor*);
    };
    TfrxPictureView picture(fx.masterData);
    const Case cases[] = {
        {fx.memo, "Left", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxLocSizeXProperty*>(e) != nullptr; }},
        {fx.memo, "Height", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxLocSizeYProperty*>(e) != nullptr; }},
        {fx.page, "TopMargin", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxPaperYProperty*>(e) != nullptr; }},
        {fx.page, "PaperSize", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxPaperProperty*>(e) != nullptr; }},
        {fx.memo, "WordWrap", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxBooleanProperty*>(e) != nullptr; }},
        {fx.memo, "BrushStyle", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxBrushProperty*>(e) != nullptr; }},
        {fx.memo, "Frame", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxFrameProperty*>(e) != nullptr; }},
        {fx.memo, "DataSet", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxDataSetProperty*>(e) != nullptr; }},
        {fx.memo, "DataField", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxDataFieldProperty*>(e) != nullptr; }},
        {fx.memo, "Style", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxStyleProperty*>(e) != nullptr; }},
        {fx.memo, "DisplayFormat",
         [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxDisplayFormatProperty*>(e) != nullptr; }},
        {fx.memo, "OnBeforePrint", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxEventProperty*>(e) != nullptr; }},
        {fx.masterData, "ColumnGap",
         [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxLocSizeXProperty*>(e) != nullptr; }},
        {&picture, "Picture", [](TfrxPropertyEditor* e) { return dynamic_cast<TfrxPictureProperty*>(e) != nullptr; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.is(&Row(c.object, c.property))) << c.property;
    EXPECT_EQ(Row(&picture, "Picture").GetValue(), "(Not assigned)");
    auto memoList = frxCreatePropertyList({fx.memo}, &designer);
    TfrxPropertyList* frameList = memoList->Find("Frame")->SubProperty.get();
    ASSERT_TRUE(frameList);
    EXPECT_TRUE(dynamic_cast<TfrxFrameStyleProperty*>(frameList->Find("Style")->Editor.get()));
    EXPECT_EQ(plat::GetPropTypeName(fx.memo->metaObject(), *plat::FindPropInfo(fx.memo->metaObject(), "BrushStyle")),
              "TBrushStyle");

    struct Hidden {
        QObject* object;
        const char* property;
    };
    for (const Hidden& h : {Hidden{fx.memo, "FirstParaBreak"}, Hidden{fx.memo, "DataSetName"},
                            Hidden{fx.memo, "GroupIndex"}, Hidden{fx.page, "ColumnWidth"},
                            Hidden{fx.masterData, "Vertical"}, Hidden{fx.report.get(), "ScriptLanguage"},
                            Hidden{&picture, "ImageIndex"}})
        EXPECT_FALSE(frxCreatePropertyList({h.object}, &designer)->Find(h.property)) << h.property;
    TfrxPropertyList* font = memoList->Find("Font")->SubProperty.get();
    EXPECT_FALSE(font->Find("Height"));
    EXPECT_FALSE(font->Find("Pitch"));
    EXPECT_TRUE(font->Find("Size"));
}

TEST_F(InspectorReportEditors, OwnerDrawnSamples)
{
    const auto draw = [](TfrxPropertyEditor& editor) {
        QImage image(120, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        editor.ItemHeight = 18;
        editor.DrawValue(canvas, plat::TRect{0, 0, 120, 18});
        return image;
    };
    const auto blackIn = [](const QImage& image, int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x)
            for (int y = 0; y < image.height(); ++y)
                count += image.pixelColor(x, y) == QColor(Qt::black);
        return count;
    };
    TfrxPropertyEditor& wrap = Row(fx.memo, "WordWrap");
    fx.memo->SetWordWrap(false);
    const QImage unticked = draw(wrap);
    fx.memo->SetWordWrap(true);
    const QImage ticked = draw(wrap);
    EXPECT_GT(blackIn(ticked, 0, 13), blackIn(unticked, 0, 13)); // the tick inside the box

    TfrxPropertyEditor& brush = Row(fx.memo, "BrushStyle");
    fx.memo->SetBrushStyle(plat::bsSolid);
    const QImage solid = draw(brush);
    fx.memo->SetBrushStyle(plat::bsCross);
    const QImage cross = draw(brush);
    EXPECT_GT(blackIn(solid, 1, 12), blackIn(cross, 1, 12));

    auto memoList = frxCreatePropertyList({fx.memo}, &designer);
    TfrxPropertyEditor& style = *memoList->Find("Frame")->SubProperty->Find("Style")->Editor;
    const QImage sample = draw(style);
    EXPECT_GT(blackIn(sample, 1, 34), 30); // a 32-pixel line, two pixels thick
}

} // namespace
