// The pictures drawn in code for the designer: band kinds in the insert-band menu, the tools,
// the two link cursors of the design box, and the names the panel's parts carry.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSet>

#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/designer_cursors.h"
#include "auxreport/preview/preview_icons.h"
#include "designer_fixture.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

// The number of pixels the picture draws on (0 for a blank one).
int PictureInkPixels(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            inked += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return inked;
}

QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(DesignerPictures, TheInsertBandMenuShowsEveryBandKindWithItsOwnPicture)
{
    dsgtest::Host host;
    QMenu menu;
    host.Panel->FillInsertBandMenu(&menu);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), kBandTypeCount);
    QSet<QByteArray> seen;
    for (int kind = 0; kind < kBandTypeCount; ++kind) {
        QAction* item = items[kind];
        SCOPED_TRACE(prBandTypeName(static_cast<TprBandType>(kind)));
        EXPECT_EQ(item->text().toStdString(), prBandTypeCaption(static_cast<TprBandType>(kind)));
        EXPECT_EQ(item->data().toInt(), kind);
        EXPECT_TRUE(item->isEnabled());
        ASSERT_FALSE(item->icon().isNull());
        const QImage picture = IconImage(item->icon());
        EXPECT_GE(PictureInkPixels(picture), 40);
        const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "two band kinds share a picture";
        seen.insert(bytes);
    }
    items[bthDetail]->trigger();
    ASSERT_EQ(host.Panel->GetActivePage()->Bands().Count(), 1);
    EXPECT_EQ(host.Panel->GetActivePage()->Bands().GetItem(0)->BandType(), bthDetail);
}

TEST(DesignerPictures, TheToolsAndCursorsAreDrawn)
{
    for (const char* name : {"aGroups", "aAggregateValues", "aVariables", "aBringToFront", "aSendToBack", "aShowGrid",
                             "aAlignToGrid", "bObjArrow", "LinkAccepted", "LinkNotAccepted"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(PictureInkPixels(IconImage(prPreviewButtonIcon(name))), 12);
    }
    EXPECT_TRUE(prDrawnPicture("noSuchPicture").isNull());
    for (const QCursor* cursor : {&prLinkAcceptedCursor(), &prLinkRefusedCursor()}) {
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor->hotSpot(), QPoint(8, 2));
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
        EXPECT_GE(PictureInkPixels(cursor->pixmap().toImage()), 100);
    }
    EXPECT_NE(prLinkAcceptedCursor().pixmap().toImage(), prLinkRefusedCursor().pixmap().toImage());
}

TEST(DesignerPictures, DrawingALinkShowsTheDrawnCursors)
{
    dsgtest::Host host;
    const auto [detail, a, b, zone] = host.AddLinkPair();
    auto cursorKey = [&host] { return host.Surface()->cursor().pixmap().cacheKey(); };
    QTest::mouseMove(host.Surface(), zone);
    QTest::mousePress(host.Surface(), Qt::LeftButton, {}, zone);
    QTest::mouseMove(host.Surface(), host.RectOf(a).center());
    EXPECT_EQ(host.Surface()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursorKey(), prLinkAcceptedCursor().pixmap().cacheKey());
    const QPoint empty(host.RectOf(a).right() + 40, host.RectOf(detail).bottom() + 60);
    QTest::mouseMove(host.Surface(), empty);
    EXPECT_EQ(cursorKey(), prLinkRefusedCursor().pixmap().cacheKey());
    QTest::mouseRelease(host.Surface(), Qt::LeftButton, {}, empty);
    QApplication::processEvents();
    EXPECT_FALSE(b->LeftObjs.Contains(a));
    QTest::mouseMove(host.Surface(), empty + QPoint(5, 5));
    EXPECT_EQ(host.Surface()->cursor().shape(), Qt::ArrowCursor);
}

TEST(DesignerPictures, ThePanelsPartsCarryTheirNames)
{
    dsgtest::Host host;
    for (const char* name : {"TabControl", "DesignerBox", "HorRuler", "VerRuler"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(host.Panel->findChild<QWidget*>(name), nullptr);
    }
    EXPECT_EQ(host.Panel->objectName(), "TprDesignerPanel");
}

// A sheet of every picture, four times their size, with the cursors' hot spots marked.
TEST(DesignerPictures, ASheetOfThePicturesIsWritten)
{
    std::vector<QPixmap> pictures;
    for (int kind = 0; kind < kBandTypeCount; ++kind)
        pictures.push_back(prDrawnPicture(prBandTypeName(static_cast<TprBandType>(kind)), 64));
    for (const char* name : {"aGroups", "aAggregateValues", "aVariables", "aBringToFront", "aSendToBack", "aShowGrid",
                             "aAlignToGrid", "bObjArrow"})
        pictures.push_back(prDrawnPicture(name, 64));
    for (const QCursor* cursor : {&prLinkAcceptedCursor(), &prLinkRefusedCursor()}) {
        QPixmap marked = cursor->pixmap().scaled(64, 64);
        QPainter p(&marked);
        p.fillRect(cursor->hotSpot().x() * 2, cursor->hotSpot().y() * 2, 2, 2, Qt::magenta);
        pictures.push_back(marked);
    }
    const int columns = 9;
    QImage sheet(columns * 72, static_cast<int>((pictures.size() + columns - 1) / columns) * 72, QImage::Format_RGB32);
    sheet.fill(QColor(235, 235, 235));
    QPainter p(&sheet);
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_FALSE(pictures[i].isNull()) << i;
        p.drawPixmap(static_cast<int>(i % columns) * 72 + 4, static_cast<int>(i / columns) * 72 + 4, pictures[i]);
    }
    p.end();
    EXPECT_TRUE(testsupport::SaveShot(sheet, "pictures.png"));
}

} // namespace
