#include "preview_fixture.h"

#include <QApplication>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/preview/preview_form.h"
#include "platform/component/classes.h"
#include "platform/graphics/bitmap.h"

using namespace auxreport;

namespace testsupport {

TprExObjRecVersion* AddPreparedObject(TprEndPage& page, const std::string& versionClass, const plat::TRect& rect)
{
    plat::TCollection owner([&](plat::TCollection* c) { return plat::CreateCollectionItem(versionClass, c); });
    auto* made = dynamic_cast<TprExObjRecVersion*>(plat::CreateCollectionItem(versionClass, &owner));
    made->SetCollection(nullptr);
    made->InitDefaults();
    made->DrawRect = rect;
    page.Objects.emplace_back(made);
    return made;
}

TprMemoObjRecVersion* AddPreparedMemo(TprEndPage& page, const std::string& text, const plat::TRect& rect)
{
    auto* memo = static_cast<TprMemoObjRecVersion*>(AddPreparedObject(page, "TprMemoObjRecVersion", rect));
    memo->Memo.SetText(text);
    return memo;
}

TprEndPage& AddPreparedPage(TprReport& report, int width, int height)
{
    auto page = std::make_unique<TprEndPage>(&report);
    page->PageInfo().SetWidth(width);
    page->PageInfo().SetHeight(height);
    if (width > height)
        page->PageInfo().SetOrientation(TprPrinterOrientation::poLandscape);
    TprEndPage& ref = *page;
    report.AppendEndPage(std::move(page));
    return ref;
}

void FillPreparedReport(TprReport& report, int count)
{
    TprEndPage& first = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(first, "Total 10", plat::TRect{40, 40, 240, 60});
    AddPreparedMemo(first, "Report of total items", plat::TRect{40, 80, 340, 100});
    auto* shape = static_cast<TprShapeObjRecVersion*>(
        AddPreparedObject(first, "TprShapeObjRecVersion", plat::TRect{40, 120, 200, 180}));
    shape->Style = TprShapeObjRecVersion::prssEllipse;
    auto* image = static_cast<TprImageObjRecVersion*>(
        AddPreparedObject(first, "TprImageObjRecVersion", plat::TRect{220, 120, 280, 180}));
    auto bitmap = std::make_unique<plat::TBitmap>();
    bitmap->SetSize(20, 20);
    bitmap->Canvas().Brush().SetColor(plat::clRed);
    bitmap->Canvas().FillRect(plat::TRect{0, 0, 20, 20});
    image->Picture.SetGraphic(std::move(bitmap));
    auto* rich = static_cast<TprRichObjRecVersion*>(
        AddPreparedObject(first, "TprRichObjRecVersion", plat::TRect{40, 200, 340, 240}));
    rich->SetRichText("{\\rtf1\\ansi {\\b Rich} total text}");
    auto* barcode = static_cast<TprBarCodeObjRecVersion*>(
        AddPreparedObject(first, "TprBarCodeObjRecVersion", plat::TRect{40, 260, 240, 320}));
    barcode->SetQText("12345678");
    TprEndPage& second = AddPreparedPage(report, 2100, 1480);
    AddPreparedMemo(second, "Total 20", plat::TRect{40, 40, 240, 60});
    for (int i = 2; i < count; ++i) {
        TprEndPage& page = AddPreparedPage(report, 2100, 2970);
        AddPreparedMemo(page, "Total " + std::to_string(i * 10), plat::TRect{40, 40, 240, 60});
        AddPreparedMemo(page, "Page " + std::to_string(i + 1), plat::TRect{40, 1000, 240, 1020});
    }
}

void InitPreviewTests()
{
    prInitReportCore();
    prInitPreview();
}

void PreparePreviewReport(TprReport& report, const std::string& settingsFile)
{
    InitPreviewTests();
    prSetIniFileName(settingsFile);
    report.SetScreenPixelsPerInch(96, 96);
    FillPreparedReport(report);
}

std::unique_ptr<TprPreviewPanel> MakePanel(TprReport& report, int width, int height)
{
    auto panel = std::make_unique<TprPreviewPanel>();
    report.SetScreenPixelsPerInch(96, 96);
    // The box's scroll bars take no room, so the client size is the panel's size.
    panel->Box()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->Box()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->resize(width, height);
    panel->show();
    QApplication::processEvents();
    panel->SetReport(&report);
    return panel;
}

} // namespace testsupport
