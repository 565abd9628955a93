// What the report wizard's Finish builds: the column widths against the page width, and the
// bands and text objects of each layout.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include <set>
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/styles.h"
#include "report/designer/startup.h"
#include "report/designer/wizards/std_wizard.h"
#include "report/designer/wizards/wizard_builder.h"
#include "report/designer/wizards/wizard_samples.h"
#include "report/designer/wizards/wizard_images.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/image_list.h"
#include "report/core/resources/message_boxes.h"
#include "platform/rtl/streams.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include <QPainter>
#include "report_designer/designer_wizards_fixture.h"

using namespace report;
using namespace wizardtest;

namespace {

constexpr double kBuildC = 3.77953;

struct TFitCase {
    const char* Name;
    std::vector<std::pair<double, double>> HeadAndData;
    double PageWidth;
    bool Fit;
    std::vector<double> Widths;
};

std::vector<double> FittedWidths(const TFitCase& c)
{
    std::vector<TfrxWizardColumn> columns;
    for (auto [h, d] : c.HeadAndData)
        columns.push_back({h, d, 0});
    frxFitWizardColumns(columns, c.PageWidth, c.Fit);
    std::vector<double> widths;
    for (const TfrxWizardColumn& column : columns)
        widths.push_back(column.W);
    return widths;
}

// A report with its data page and an A4 first page with margins of 10 mm.
struct TBuildReport {
    TBuildReport(bool dotMatrix = false)
    {
        frxStartUpDesigner();
        frxMakeWizardPages(report, dotMatrix);
        page = qobject_cast<TfrxReportPage*>(report.GetPage(1));
        page->SetPaperSize(9);
        page->SetLeftMargin(10);
        page->SetRightMargin(10);
        page->SetTopMargin(10);
        page->SetBottomMargin(10);
        plat::TStringStream sheet(kWizardStyleSheet);
        styles.LoadFromStream(sheet);
    }

    TfrxWizardChoice Choice(std::vector<std::string> columns, std::vector<std::string> groups = {})
    {
        TfrxWizardChoice choice;
        choice.DataSet = data.dataSet.get();
        choice.Columns = std::move(columns);
        choice.Groups = std::move(groups);
        choice.Style = styles.GetItems(1);
        return choice;
    }

    TWizardData data;
    TfrxReport report;
    TfrxReportPage* page = nullptr;
    TfrxStyleSheet styles;
};

std::vector<std::string> ColumnsWithout(const std::string& field)
{
    std::vector<std::string> columns;
    for (const std::string& name : TWizardData::FieldNames())
        if (name != field)
            columns.push_back(name);
    return columns;
}

double SumOfWidths(const std::vector<TfrxCustomMemoView*>& memos)
{
    return std::accumulate(memos.begin(), memos.end(), 0.0, [](double s, TfrxCustomMemoView* m) { return s + m->Width(); });
}

} // namespace

TEST(DesignerWizardsBuild, ColumnWidthsFollowTheirHeadsAndValuesAndFitThePage)
{
    const std::vector<TFitCase> cases = {
        {"narrow columns keep their widths", {{50, 80}, {60, 40}}, 500, true, {80, 60}},
        {"heads wider than the page scale to exactly the page", {{200, 100}, {250, 300}, {150, 150}}, 500, true,
         {200 * 500 / 600.0, 250 * 500 / 600.0, 150 * 500 / 600.0}},
        {"600 over 500 with E = 300 shrinks by 33.33 and 66.67", {{100, 200}, {100, 300}, {100, 50}}, 500, true,
         {200 - 100 / 3.0, 300 - 200 / 3.0, 100}},
        {"without fitting nothing shrinks", {{100, 200}, {100, 300}, {100, 50}}, 500, false, {200, 300, 100}},
        {"without fitting wide heads stay", {{200, 100}, {250, 300}, {150, 150}}, 500, false, {200, 300, 150}},
        {"a total equal to the page is kept", {{100, 250}, {100, 250}}, 500, true, {250, 250}},
    };
    for (const TFitCase& c : cases) {
        const std::vector<double> widths = FittedWidths(c);
        ASSERT_EQ(widths.size(), c.Widths.size()) << c.Name;
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.Widths[i], 1e-9) << c.Name << " column " << i;
        if (c.Fit) {
            EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0.0), c.PageWidth + 1e-9) << c.Name;
        }
    }
}

TEST(DesignerWizardsBuild, TabularReportHasTheBandsAndMemosOfItsChoice)
{
    TBuildReport b;
    frxBuildWizardReport(b.report, b.Choice(ColumnsWithout("Grupa"), {"Grupa"}));
    const double pw = 190 * 96 / 25.4;

    EXPECT_TRUE(b.report.FileName().empty());
    ASSERT_EQ(b.report.DataSets().Count(), 1);
    EXPECT_EQ(b.report.DataSets()[0]->DataSet(), b.data.dataSet.get());

    const auto titles = BandsOf<TfrxReportTitle>(b.report);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NEAR(titles[0]->Height(), 7 * kBuildC, 1e-6);
    const auto titleMemos = MemosOf(titles[0]);
    ASSERT_EQ(titleMemos.size(), 1u);
    EXPECT_EQ(MemoText(titleMemos[0]), u"Report");
    EXPECT_EQ(titleMemos[0]->Style(), "Title");
    EXPECT_EQ(titleMemos[0]->Align(), TfrxView::baWidth);
    EXPECT_EQ(titleMemos[0]->HAlign, TfrxCustomMemoView::haCenter);
    EXPECT_EQ(titleMemos[0]->VAlign, TfrxCustomMemoView::vaCenter);
    EXPECT_TRUE(titleMemos[0]->Font()->Style().testFlag(plat::gfx::fsBold)) << "the Title style is applied";

    const auto headers = BandsOf<TfrxPageHeader>(b.report);
    ASSERT_EQ(headers.size(), 1u);
    auto heads = MemosOf(headers[0]);
    ASSERT_EQ(heads.size(), 12u) << "the header line and one head per column";
    EXPECT_EQ(heads[0]->Style(), "Header line");
    EXPECT_NEAR(heads[0]->Width(), pw, 1e-6);
    EXPECT_NEAR(heads[0]->Height(), headers[0]->Height(), 1e-6);
    heads.erase(heads.begin());

    const auto groups = BandsOf<TfrxGroupHeader>(b.report);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->Condition(), "Sprzet.\"Grupa\"");
    const auto groupMemos = MemosOf(groups[0]);
    ASSERT_EQ(groupMemos.size(), 1u);
    EXPECT_EQ(groupMemos[0]->DataField(), "Grupa");
    EXPECT_EQ(groupMemos[0]->Style(), "Group header");

    const auto masters = BandsOf<TfrxMasterData>(b.report);
    ASSERT_EQ(masters.size(), 1u);
    EXPECT_EQ(masters[0]->DataSet(), b.data.dataSet.get());
    const auto values = MemosOf(masters[0]);
    ASSERT_EQ(values.size(), 11u);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i]->DataField(), ColumnsWithout("Grupa")[i]);
        EXPECT_NE(values[i]->DataField(), "Grupa") << "a group field is no column";
        EXPECT_EQ(MemoText(heads[i]), plat::Utf8ToUtf16(values[i]->DataField()));
        EXPECT_NEAR(heads[i]->Width(), values[i]->Width(), 1e-9);
        EXPECT_NEAR(values[i]->Height(), 5 * kBuildC, 1e-6);
        EXPECT_EQ(values[i]->Top(), 0) << "fitted columns stand in one row";
    }
    EXPECT_NEAR(SumOfWidths(values), pw, 1e-6) << "wider than the page, fitted to it";
    EXPECT_NEAR(masters[0]->Height(), 5 * kBuildC, 1e-6);

    EXPECT_EQ(BandsOf<TfrxGroupFooter>(b.report).size(), 1u);
    const auto footers = BandsOf<TfrxPageFooter>(b.report);
    ASSERT_EQ(footers.size(), 1u);
    const auto footerMemos = MemosOf(footers[0]);
    ASSERT_EQ(footerMemos.size(), 3u);
    EXPECT_TRUE(footerMemos[0]->FrameLook().Typ().testFlag(TfrxFrameStyles::ftTop));
    EXPECT_EQ(MemoText(footerMemos[1]), u"[Date] [Time]");
    EXPECT_TRUE(footerMemos[1]->AutoWidth);
    EXPECT_EQ(MemoText(footerMemos[2]), u"Page [Page#]");
    EXPECT_EQ(footerMemos[2]->Align(), TfrxView::baRight);
    EXPECT_EQ(b.report.Styles().Count(), 6) << "the chosen style set is the report's";

    // Names are unique in the report.
    std::set<std::string> names;
    for (TfrxComponent* c : b.report.GetAllObjects())
        EXPECT_TRUE(names.insert(c->Name()).second) << c->Name();
}

TEST(DesignerWizardsBuild, WidthCasesOfOrientationAndFitting)
{
    struct TWidthCase {
        bool Landscape;
        bool Fit;
    };
    double fittedPortrait = 0, unfittedPortrait = 0;
    for (const TWidthCase& c : {TWidthCase{false, true}, TWidthCase{true, true}, TWidthCase{false, false},
                                TWidthCase{true, false}}) {
        SCOPED_TRACE(std::string(c.Landscape ? "landscape" : "portrait") + (c.Fit ? ", fitted" : ", not fitted"));
        TBuildReport b;
        TfrxWizardChoice choice = b.Choice(TWizardData::FieldNames());
        choice.Landscape = c.Landscape;
        choice.FitToWidth = c.Fit;
        frxBuildWizardReport(b.report, choice);
        const double pw = (c.Landscape ? 277 : 190) * 96 / 25.4;
        EXPECT_EQ(b.page->Orientation(), c.Landscape ? TfrxReportPage::poLandscape : TfrxReportPage::poPortrait);
        const auto values = MemosOf(BandsOf<TfrxMasterData>(b.report)[0]);
        auto heads = MemosOf(BandsOf<TfrxPageHeader>(b.report)[0]);
        heads.erase(heads.begin());
        ASSERT_EQ(values.size(), 12u);
        const double total = SumOfWidths(values);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i]->Width(), heads[i]->Width(), 1e-9);
            if (i > 0) {
                EXPECT_EQ(values[i]->Left() == 0, values[i]->Top() > values[i - 1]->Top()) << "a new row starts at the left";
            }
            if (!c.Fit) {
                EXPECT_GE(values[i]->Width() + 1e-9, heads[i]->CalcWidth()) << "never narrower than its head";
            }
            // Every memo ends within the page unless it is too wide for a row of its own.
            if (values[i]->Left() > 0) {
                EXPECT_LE(values[i]->Left() + values[i]->Width(), pw + 1 + 1e-9);
            }
        }
        if (c.Fit) {
            EXPECT_LE(total, pw + 1e-6);
            for (TfrxCustomMemoView* v : values)
                EXPECT_EQ(v->Top(), 0);
        }
        if (!c.Landscape)
            (c.Fit ? fittedPortrait : unfittedPortrait) = total;
        if (c.Fit && c.Landscape) {
            EXPECT_GT(total, fittedPortrait) << "landscape widens the page before fitting";
        }
    }
    EXPECT_NEAR(fittedPortrait, 190 * 96 / 25.4, 1e-6);
    EXPECT_GT(unfittedPortrait, fittedPortrait);
}

TEST(DesignerWizardsBuild, ColumnarLayoutHasLabelsBesideValuesAndNoPageHeader)
{
    TBuildReport b;
    TfrxWizardChoice choice = b.Choice({"Nazwa", "Ilosc", "Uwagi"});
    choice.Columnar = true;
    frxBuildWizardReport(b.report, choice);
    EXPECT_TRUE(BandsOf<TfrxPageHeader>(b.report).empty());
    const auto masters = BandsOf<TfrxMasterData>(b.report);
    ASSERT_EQ(masters.size(), 1u);
    const auto memos = MemosOf(masters[0]);
    ASSERT_EQ(memos.size(), 6u);
    double widestLabel = 0;
    for (size_t i = 0; i < 6; i += 2)
        widestLabel = std::max(widestLabel, memos[i]->Width());
    for (size_t row = 0; row < 3; ++row) {
        TfrxCustomMemoView* label = memos[2 * row];
        TfrxCustomMemoView* value = memos[2 * row + 1];
        EXPECT_EQ(MemoText(label), plat::Utf8ToUtf16(choice.Columns[row]));
        EXPECT_EQ(label->Style(), "Header");
        EXPECT_EQ(label->Left(), 0);
        EXPECT_NEAR(label->Width(), widestLabel, 1e-9) << "every label as wide as the widest head";
        EXPECT_NEAR(label->Top(), row * 5 * kBuildC, 1e-6);
        EXPECT_EQ(value->DataField(), choice.Columns[row]);
        EXPECT_NEAR(value->Left(), widestLabel + 5 * kBuildC, 1e-6);
        EXPECT_NEAR(value->Top(), label->Top(), 1e-9);
    }
    EXPECT_GT(memos[5]->Width(), memos[3]->Width()) << "a value is as wide as its data: 40 characters over 10";
    EXPECT_NEAR(masters[0]->Height(), 4 * 5 * kBuildC, 1e-6);
}

TEST(DesignerWizardsBuild, WithoutDataSetTheReportHasItsFrameOnly)
{
    TBuildReport b;
    TfrxWizardChoice choice;
    choice.Style = b.styles.GetItems(0);
    frxBuildWizardReport(b.report, choice);
    EXPECT_EQ(b.report.DataSets().Count(), 0);
    EXPECT_EQ(BandsOf<TfrxReportTitle>(b.report).size(), 1u);
    const auto headers = BandsOf<TfrxPageHeader>(b.report);
    ASSERT_EQ(headers.size(), 1u);
    const auto line = MemosOf(headers[0]);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]->Style(), "Header line");
    const auto masters = BandsOf<TfrxMasterData>(b.report);
    ASSERT_EQ(masters.size(), 1u);
    EXPECT_EQ(masters[0]->DataSet(), nullptr);
    EXPECT_TRUE(MemosOf(masters[0]).empty());
    EXPECT_EQ(BandsOf<TfrxPageFooter>(b.report).size(), 1u);
    EXPECT_TRUE(BandsOf<TfrxGroupHeader>(b.report).empty());
}

TEST(DesignerWizardsBuild, DotMatrixReportHasDotMatrixMemosNoStylesNoHeaderLine)
{
    TBuildReport b(true);
    ASSERT_TRUE(qobject_cast<TfrxDMPPage*>(b.report.GetPage(1)));
    TfrxWizardChoice choice = b.Choice({"Numer", "Nazwa"}, {"Grupa"});
    choice.DotMatrix = true;
    frxBuildWizardReport(b.report, choice);
    EXPECT_TRUE(b.report.DotMatrixReport());
    EXPECT_EQ(b.report.Styles().Count(), 0);
    const auto heads = MemosOf(BandsOf<TfrxPageHeader>(b.report)[0]);
    ASSERT_EQ(heads.size(), 2u) << "no header line";
    EXPECT_EQ(MemoText(heads[0]), u"Numer");
    for (TfrxComponent* c : b.report.GetAllObjects())
        if (qobject_cast<TfrxCustomMemoView*>(c)) {
            EXPECT_TRUE(qobject_cast<TfrxDMPMemoView*>(c)) << c->Name();
        }
}

TEST(DesignerWizardsBuild, TheWizardImageListHoldsItsPicturesDrawnAt32)
{
    frxStartUpDesigner();
    TfrxImageList& images = frxGetResources().GetWizardImages();
    // The New Item window adds the registered wizards' own pictures after these (a test run
    // earlier may have opened it).
    ASSERT_GE(images.Count(), kWizardImageCount);
    QImage strip(kWizardImageCount * 36, 36, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    std::set<std::vector<uchar>> distinct;
    for (int i = 0; i < kWizardImageCount; ++i) {
        const QImage image = images.Image(i).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(32, 32)) << i;
        EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << "the ground is see-through: " << i;
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 100) << i;
        distinct.insert(std::vector<uchar>(image.constBits(), image.constBits() + image.sizeInBytes()));
        painter.drawImage(i * 36 + 2, 2, image);
    }
    painter.end();
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kWizardImageCount)) << "every picture differs";
    testsupport::SaveShot(strip.scaled(strip.size() * 3), "wizard_images.png");
}

TEST(DesignerWizardsBuild, TheBuiltInStyleSheetHoldsTheFourStylesItemByItem)
{
    frxStartUpDesigner();
    TfrxStyleSheet sheet;
    frxLoadWizardStyleSheet(sheet, {});
    plat::TStringList names;
    sheet.GetList(names);
    ASSERT_EQ(names.Text(), "DovaVavudo\r\nStandard\r\nSoft gray\r\nCorporate\r\n");
    for (int i = 0; i < sheet.Count(); ++i) {
        plat::TStringList items;
        sheet.GetItems(i)->GetList(items);
        EXPECT_EQ(items.Text(), "Title\r\nHeader\r\nGroup header\r\nData\r\nGroup footer\r\nHeader line\r\n") << i;
    }
    const TfrxStyleItem* title = sheet.Find("DovaVavudo")->Find("Title");
    EXPECT_EQ(title->Color(), 8421504);
    EXPECT_EQ(title->Font()->Color(), 16777215);
    EXPECT_EQ(title->Font()->Height(), -16);
    EXPECT_TRUE(title->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_EQ(sheet.Find("DovaVavudo")->Find("Data")->Color(), 0x1FFFFFFF);
    EXPECT_EQ(sheet.Find("Standard")->Find("Group footer")->Frame()->Typ(), TfrxFrameStyles::ftTop);
    EXPECT_EQ(sheet.Find("Standard")->Find("Header line")->Frame()->Typ(), TfrxFrameStyles::ftBottom);
    EXPECT_EQ(sheet.Find("Soft gray")->Find("Header line")->Frame()->Width(), 2);
    EXPECT_FALSE(sheet.Find("Soft gray")->Find("Data")->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_EQ(sheet.Find("Corporate")->Find("Group header")->Color(), 52479);
}

TEST(DesignerWizardsBuild, AStyleSheetFileIsUsedWhenReadableElseToldByName)
{
    frxStartUpDesigner();
    testsupport::TempDir dir;
    std::vector<std::string> told;
    frxSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        told.push_back(text);
        return IDOK;
    });
    struct TSheetCase {
        const char* Name;
        const char* Content; // none: no file
        const char* FirstStyle;
        bool Told;
    };
    const TSheetCase cases[] = {
        {"brak.xml", nullptr, "DovaVavudo", false},
        {"wlasny.xml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><stylesheet><style Name=\"Biuro\"><item Name=\"Title\" "
         "Color=\"255\"/></style></stylesheet>",
         "Biuro", false},
        {"zepsuty.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><stylesheet><style Name=\"X\"", "DovaVavudo", true},
        {"inny.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><style Name=\"Biuro\"/>", "DovaVavudo", true},
    };
    for (const TSheetCase& c : cases) {
        told.clear();
        const std::string file = dir.file(c.Name);
        if (c.Content)
            plat::SaveFileAtomically(file, c.Content);
        TfrxStyleSheet sheet;
        frxLoadWizardStyleSheet(sheet, file);
        ASSERT_GT(sheet.Count(), 0) << c.Name;
        EXPECT_EQ(sheet.GetItems(0)->Name(), c.FirstStyle) << c.Name;
        ASSERT_EQ(told.size(), c.Told ? 1u : 0u) << c.Name;
        if (c.Told) {
            EXPECT_NE(told[0].find(c.Name), std::string::npos) << told[0];
        }
    }
    frxSetMessageBoxHook({});
}
