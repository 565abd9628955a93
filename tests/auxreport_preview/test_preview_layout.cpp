// Page layout, zoom, navigation, hit test and painting of the banded preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include "auxreport/core/util/geometry.h"
#include "preview_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class PreviewLayout : public ::testing::Test {
protected:
    void SetUp() override { InitPreviewTests(); }
    TprReport report;
};

} // namespace

TEST_F(PreviewLayout, PageWidthPlacesPagesOfTwoSizesInSlotsOfTheLargest)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 814, 600);
    EXPECT_EQ(panel->MaxPageWidth(), 794);
    EXPECT_EQ(panel->MaxPageHeight(), 1123);
    EXPECT_EQ(panel->ScaleNum(), 794);
    EXPECT_EQ(panel->ScaleDen(), 794);
    EXPECT_EQ(panel->ScalePercent(), 100);
    EXPECT_EQ(panel->PreviewPage(0)->PageRect, (plat::TRect{10, 10, 804, 1133}));
    // The smaller page sits at the top-left corner of a slot as large as the largest page.
    EXPECT_EQ(panel->PreviewPage(1)->PageRect, (plat::TRect{10, 1138, 804, 1697}));
    EXPECT_EQ(panel->PreviewPage(2)->PageRect, (plat::TRect{10, 2266, 804, 3389}));
    EXPECT_EQ(panel->ScrollWidth(), 814);
    EXPECT_EQ(panel->ScrollHeight(), 1123 * 3 + 20 + 10);
    EXPECT_DOUBLE_EQ(panel->PreviewPage(1)->ScaleX(), 1.0);
}

TEST_F(PreviewLayout, ManyPagesFitsTheBoxAndCountsRows)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 814, 600);
    panel->SetPagesLayout(2, 2);
    EXPECT_EQ(panel->ScaleNum(), 580);
    EXPECT_EQ(panel->ScaleDen(), 1123 * 2 + 5);
    EXPECT_EQ(panel->PreviewPage(0)->PageRect, (plat::TRect{10, 10, 215, 299}));
    EXPECT_EQ(panel->PreviewPage(1)->PageRect, (plat::TRect{220, 10, 425, 154}));
    EXPECT_EQ(panel->PreviewPage(2)->PageRect, (plat::TRect{10, 304, 215, 593}));
    EXPECT_EQ(panel->ScrollWidth(), 205 * 2 + 20 + 5);
    EXPECT_EQ(panel->ScrollHeight(), 289 * 2 + 20 + 5);

    // Five pages, three a row: two rows.
    TprReport five;
    FillPreparedReport(five, 5);
    auto wide = MakePanel(five, 814, 600);
    wide->SetPagesLayout(1, 3);
    const int slotH = plat::MulDiv(1123, wide->ScaleNum(), wide->ScaleDen());
    EXPECT_EQ(wide->ScrollHeight(), slotH * 2 + 20 + 5);
    EXPECT_EQ(wide->PreviewPage(3)->PageRect.Top, slotH + 5 + 10);
}

TEST_F(PreviewLayout, ZoomFloorsAndRefusals)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 15, 15);
    panel->SetPagesLayout(2, 2);
    EXPECT_EQ(panel->ScalePercent(), 1);
    // Page width in a box narrower than the margins: 1 % as well.
    panel->SetScaleMode(TprPreviewPanel::smPageWidth);
    EXPECT_EQ(panel->ScalePercent(), 1);

    auto big = MakePanel(report, 814, 600);
    int changes = 0;
    big->OnScalePercentChanged = [&](TprPreviewPanel*) { ++changes; };
    big->SetScalePercent(1);
    EXPECT_EQ(big->ScaleMode(), TprPreviewPanel::smPageWidth);
    EXPECT_EQ(changes, 0);
    big->SetScalePercent(2);
    EXPECT_EQ(big->ScaleMode(), TprPreviewPanel::smOnePagePercent);
    EXPECT_EQ(big->ScalePercent(), 2);
    EXPECT_EQ(changes, 1); // the setter tells it (the layout sees the zoom already set)
    EXPECT_EQ(big->ScrollWidth(), plat::MulDiv(794, 2, 100) + 20);
    big->SetPagesPerWidth(0);
    EXPECT_EQ(big->ScaleMode(), TprPreviewPanel::smOnePagePercent);
}

TEST_F(PreviewLayout, EmptyReportAndNoReport)
{
    auto panel = MakePanel(report, 300, 200);
    EXPECT_EQ(panel->PreviewPageCount(), 0);
    EXPECT_EQ(panel->ScrollWidth(), 300);
    EXPECT_EQ(panel->ScrollHeight(), 200);
    // Navigation without pages does nothing.
    panel->SetActivePageIndex(3);
    panel->LastPage();
    EXPECT_EQ(panel->GetActivePageIndex(), -1);
    EXPECT_EQ(panel->GetPageCount(), 0);

    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    panel->Box()->PaintRegion(painter, QRegion(0, 0, 300, 200));
    EXPECT_EQ(image.pixel(150, 100), panel->palette().color(QPalette::Button).rgb());
    panel->SetReport(nullptr);
    panel->Box()->PaintRegion(painter, QRegion(0, 0, 300, 200));
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 255, 255));
}

TEST_F(PreviewLayout, NavigationClampsAndFollowsTheShownPage)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 814, 600);
    int shown = 0;
    panel->OnShowPageChanged = [&](TprPreviewPanel*) { ++shown; };
    EXPECT_EQ(panel->GetActivePageIndex(), 0);
    panel->PriorPage();
    EXPECT_EQ(shown, 0);
    panel->SetActivePageIndex(7);
    EXPECT_EQ(panel->GetActivePageIndex(), 2);
    EXPECT_EQ(panel->Box()->VertPosition(), 2266);
    panel->NextPage();
    EXPECT_EQ(panel->GetActivePageIndex(), 2);
    panel->SetActivePageIndex(-4);
    EXPECT_EQ(panel->GetActivePageIndex(), 0);
    EXPECT_EQ(shown, 2);
}

TEST_F(PreviewLayout, HitTestFindsTheTopmostObjectAndHandles)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    auto* below = AddPreparedMemo(page, "below", plat::TRect{100, 100, 200, 200});
    auto* above = AddPreparedMemo(page, "above", plat::TRect{150, 150, 250, 250});
    auto panel = MakePanel(report, 814, 600);
    TprPreviewBox::THit hit = panel->Box()->HitTest(10 + 170, 10 + 170);
    EXPECT_EQ(hit.Object, above);
    EXPECT_EQ(hit.Kind, 1);
    hit = panel->Box()->HitTest(10 + 120, 10 + 120);
    EXPECT_EQ(hit.Object, below);
    hit = panel->Box()->HitTest(5, 5);
    EXPECT_EQ(hit.Page, nullptr);
    hit = panel->Box()->HitTest(400, 900);
    EXPECT_EQ(hit.Page, &page);
    EXPECT_EQ(hit.Object, nullptr);
    // A selected object is tried first, its handles before its inside.
    panel->AddToSelection(below);
    hit = panel->Box()->HitTest(10 + 198, 10 + 202);
    EXPECT_EQ(hit.Object, below);
    EXPECT_EQ(hit.Kind, 2);
    EXPECT_EQ(hit.Handle, 4);
}

TEST_F(PreviewLayout, PaintsPagesOutlinesAndHighlight)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    auto* memo = AddPreparedMemo(page, "", plat::TRect{100, 100, 200, 200});
    memo->FillColor = static_cast<int>(plat::clRed);
    auto panel = MakePanel(report, 814, 600);
    QImage image(814, 600, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        panel->Box()->PaintRegion(painter, QRegion(0, 0, 814, 600));
    }
    const QRgb face = panel->palette().color(QPalette::Button).rgb();
    EXPECT_EQ(image.pixel(3, 3), face);
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 0));      // outline, one pixel outside the page
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255)); // paper
    EXPECT_EQ(image.pixel(160, 160), qRgb(255, 0, 0)); // the object's fill
    // A highlighted object is inverted.
    panel->Box()->HighlightedObject = memo;
    panel->Box()->HighlightedPage = &page;
    {
        QPainter painter(&image);
        panel->Box()->PaintRegion(painter, QRegion(100, 100, 150, 150));
    }
    EXPECT_EQ(image.pixel(160, 160), qRgb(0, 255, 255));
    EXPECT_EQ(image.pixel(300, 300), qRgb(255, 255, 255));
    // The current page of edit mode is outlined in blue.
    report.CanUserEdit = true;
    panel->SetCurrentPage(&page);
    {
        QPainter painter(&image);
        panel->Box()->PaintRegion(painter, QRegion(0, 0, 814, 600));
    }
    EXPECT_EQ(image.pixel(9, 300), qRgb(0, 0, 255));
}

TEST_F(PreviewLayout, KeysWheelAndViewDraggingScroll)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 814, 600);
    QWidget* box = panel->Box();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(panel->Box()->VertPosition(), panel->ScrollHeight() - 600);
    QTest::keyClick(box, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(panel->Box()->VertPosition(), 0);
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(panel->Box()->VertPosition(), 600);
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel->Box()->viewport(), &wheel);
    EXPECT_EQ(panel->Box()->VertPosition(), 660);
    // Outside edit mode a left-button drag moves the view with the mouse.
    QWidget* view = panel->Box()->viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), view->mapToGlobal(QPointF(300, 250)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(panel->Box()->VertPosition(), 710);
    EXPECT_EQ(view->cursor().shape(), crPRScrollDrag().shape());
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_EQ(view->cursor().shape(), crPRScroll().shape());
}

TEST_F(PreviewLayout, HighlightFollowsTheHandlerUntilTheMouseLeaves)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    auto* memo = AddPreparedMemo(page, "", plat::TRect{100, 100, 200, 200});
    auto panel = MakePanel(report, 814, 600);
    int calls = 0;
    panel->OnMouseMove = [&](TprPreviewPanel*, TprPreviewUserData*, int, int, std::optional<QCursor>& cursor,
                             bool& highlight) {
        ++calls;
        highlight = true;
        cursor = QCursor(Qt::PointingHandCursor);
    };
    QWidget* view = panel->Box()->viewport();
    QTest::mouseMove(view, QPoint(150, 150));
    EXPECT_GE(calls, 1);
    EXPECT_EQ(panel->Box()->HighlightedObject, memo);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QImage image(814, 600, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        panel->Box()->PaintRegion(painter, QRegion(0, 0, 814, 600));
    }
    EXPECT_EQ(image.pixel(160, 160), qRgb(0, 0, 0)); // white paper inverted
    QTest::mouseMove(view, QPoint(500, 500));
    EXPECT_EQ(panel->Box()->HighlightedObject, nullptr);
}
