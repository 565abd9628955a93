#include "designer_trees_fixture.h"

#include <QColor>
#include <QTest>
#include <cstdlib>

#include "platform/graphics/colors.h"
#include "report/designer/startup.h"

using namespace report;

namespace designertest {

TfrxUserDataSet* AddDataSet(TfrxReport& report, TfrxComponent* owner, const std::string& userName,
                            const std::string& fieldLines)
{
    auto* dataSet = new TfrxUserDataSet(owner);
    dataSet->SetName(userName + "DS");
    dataSet->SetUserName(userName);
    plat::TStringList fields;
    fields.SetText(fieldLines);
    dataSet->SetFields(fields);
    report.DataSets().AddDataSet(dataSet);
    return dataSet;
}

TTreesReport::TTreesReport()
{
    frxStartUpDesigner();
    report = std::make_unique<TfrxReport>();
    report->SetName("Report");
    dataPage = new TfrxDataPage(report.get());
    dataPage->SetName("Data");
    customers = AddDataSet(*report, dataPage, "Customers", "Name\nCity\nAccount");
    orders = AddDataSet(*report, dataPage, "Orders", "Number\nDate");

    TfrxVariables& variables = report->Variables();
    for (const char* category : {" Firma", " Okres", " Puste"})
        variables.Add()->SetName(category);
    variables.AddVariable("Firma", "NazwaFirmy", plat::Variant(std::string("'Biuro Zarządu'")));
    variables.AddVariable("Firma", "NIP", plat::Variant(std::string("'123'")));
    variables.AddVariable("Okres", "DataOd", plat::Variant(std::string("'2026-01-01'")));

    page = new TfrxReportPage(report.get());
    page->SetName("Page1");
    header = new TfrxPageHeader(page);
    header->SetName("PageHeader1");
    header->SetBounds(0, 0, 718, 30);
    title = new TfrxMemoView(header);
    title->SetName("Title");
    title->SetBounds(0, 0, 400, 20);
    data = new TfrxMasterData(page);
    data->SetName("MasterData1");
    data->SetBounds(0, 60, 718, 20);
    name = new TfrxMemoView(data);
    name->SetName("CustomerName");
    name->SetBounds(0, 0, 300, 20);
    page2 = new TfrxReportPage(report.get());
    page2->SetName("Page2");
    auto* summary = new TfrxReportSummary(page2);
    summary->SetName("ReportSummary1");
    total = new TfrxMemoView(summary);
    total->SetName("Total");
    dialog = new TfrxDialogPage(report.get());
    dialog->SetName("DialogPage1");
}

plat::TColor PixelColor(const QImage& image, int x, int y)
{
    return plat::FromPixel(image.pixel(x, y));
}

bool ShowsImage(const QTreeWidgetItem* node, const TfrxImageList& images, int index)
{
    if (index < 0 || index >= images.Count())
        return node->icon(0).isNull();
    const QImage shown = node->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    return shown == images.Image(index).convertToFormat(QImage::Format_ARGB32);
}

void DoubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

bool NearColor(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

} // namespace designertest
