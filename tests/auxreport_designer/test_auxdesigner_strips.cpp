// The band caption strips, the band hint, the object-links button and its menu, the links
// window and the position/size window, driven with the mouse and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/designer/links_form.h"
#include "auxreport/designer/pos_size_form.h"
#include "designer_fixture.h"
#include "platform/rtl/sysutils.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

struct StripsHost : dsgtest::Host {
    StripsHost()
    {
        Title = Panel->InsertBand(bthTitle);
        Detail = Panel->InsertBand(bthDetail);
        Panel->ClearSelection();
        Report.SetTemplateModified(false);
    }
    TprBandCaptions* Strip() const { return Panel->HorBandCaptions(); }
    QRect Band(const TprBand* band) const { return RectOf(band); }
    void Press(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(Strip(), Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    void Release(QPoint p)
    {
        QTest::mouseRelease(Strip(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    void StripDrag(QPoint from, QPoint to)
    {
        Press(from);
        for (int i = 1; i <= 4; ++i) {
            QMouseEvent move(QEvent::MouseMove, from + (to - from) * i / 4, Strip()->mapToGlobal(from + (to - from) * i / 4),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(Strip(), &move);
        }
        Release(to);
    }
    TprBand* Title = nullptr;
    TprBand* Detail = nullptr;
};

TEST(DesignerStrips, HitZonesOfTheStripOfHorizontalBands)
{
    StripsHost host;
    ASSERT_TRUE(host.Strip()->isVisible());
    const QRect t = host.Band(host.Title);
    const QRect d = host.Band(host.Detail);
    const int mid = d.top() + 30;
    struct Case {
        int x, y, kind;
        TprBand* band;
    };
    const Case cases[] = {
        {0, mid, TprBandCaptions::hkNone, nullptr},
        {1, mid, TprBandCaptions::hkNone, nullptr},
        {2, mid, TprBandCaptions::hkBody, host.Detail},
        {5, d.top() + 6, TprBandCaptions::hkMenu, host.Detail},
        {5, d.top() + 12, TprBandCaptions::hkMenu, host.Detail},
        {5, d.top() + 13, TprBandCaptions::hkBody, host.Detail},
        {5, d.bottom() + 1, TprBandCaptions::hkBottom, host.Detail},
        {5, d.bottom() - 1, TprBandCaptions::hkBottom, host.Detail},
        // Where two bands touch, the bottom edge of the upper one wins.
        {5, t.bottom() + 1, TprBandCaptions::hkBottom, host.Title},
        {5, t.top() + 1, TprBandCaptions::hkTop, host.Title},
        {5, d.bottom() + 40, TprBandCaptions::hkNone, nullptr},
    };
    for (const Case& c : cases) {
        int kind = -1;
        TprBand* band = nullptr;
        host.Strip()->GetHitInfo(c.x, c.y, kind, band);
        EXPECT_EQ(kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(band, c.band) << c.x << "," << c.y;
    }
    // The strip of vertical bands: the same with the axes exchanged.
    TprBand* vertical = host.Panel->InsertBand(btvDetail);
    ASSERT_NE(vertical, nullptr);
    const QRect v = host.Band(vertical);
    int kind = -1;
    TprBand* band = nullptr;
    host.Panel->VerBandCaptions()->GetHitInfo(v.left() + 20, 1, kind, band);
    EXPECT_EQ(kind, TprBandCaptions::hkNone);
    host.Panel->VerBandCaptions()->GetHitInfo(v.left() + 20, 2, kind, band);
    EXPECT_EQ(kind, TprBandCaptions::hkBody);
    host.Panel->VerBandCaptions()->GetHitInfo(v.right() - 5, 5, kind, band);
    EXPECT_EQ(kind, TprBandCaptions::hkMenu);
    host.Panel->VerBandCaptions()->GetHitInfo(v.right() + 1, 5, kind, band);
    EXPECT_EQ(kind, TprBandCaptions::hkRight);
}

TEST(DesignerStrips, HiddenStripsGiveTheirPlaceToTheDesignBox)
{
    StripsHost host;
    const int left = host.Box()->x();
    const int top = host.Box()->y();
    host.Panel->HorBandsCaptionsVisible = false;
    host.Panel->VerBandsCaptionsVisible = false;
    host.Panel->UpdateDesigner();
    EXPECT_FALSE(host.Strip()->isVisible());
    EXPECT_EQ(host.Box()->x(), left - TprBandCaptions::GetStripSize());
    EXPECT_EQ(host.Box()->y(), top - TprBandCaptions::GetStripSize());
}

TEST(DesignerStrips, PressSelectsAndShiftDoubleClickTogglesOnce)
{
    StripsHost host;
    const QRect d = host.Band(host.Detail);
    const QPoint body(8, d.top() + 30);
    host.Press(body);
    host.Release(body);
    ASSERT_EQ(host.Panel->GetSelectedCount(), 1);
    EXPECT_EQ(host.Panel->GetSelectedObject(0), host.Detail);
    host.Press(QPoint(8, host.Band(host.Title).top() + 20), Qt::ShiftModifier);
    host.Release(QPoint(8, host.Band(host.Title).top() + 20));
    EXPECT_EQ(host.Panel->GetSelectedCount(), 2);
    // Through the window, as the platform sends it: press, release, press, double click, release.
    QWidget* top = host.Strip()->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, host.Strip()->mapTo(top, body));
    QApplication::processEvents();
    EXPECT_EQ(host.Panel->GetSelectedCount(), 1) << "the second press of the double click is ignored";
    EXPECT_FALSE(host.Panel->IsSelected(host.Detail));
}

TEST(DesignerStrips, DraggingAnEdgeResizesTheBandOnlyWhenItStaysABand)
{
    StripsHost host;
    const int height = static_cast<TprCustomHBand*>(host.Detail)->Height;
    QRect d = host.Band(host.Detail);
    // Released where it started: nothing changes.
    host.StripDrag(QPoint(8, d.bottom() + 1), QPoint(8, d.bottom() + 1));
    EXPECT_EQ(static_cast<TprCustomHBand*>(host.Detail)->Height, height);
    EXPECT_FALSE(host.Report.TemplateModified());
    // Past its top edge: nothing changes and the outline is gone.
    host.StripDrag(QPoint(8, d.bottom() + 1), QPoint(8, d.top() - 10));
    EXPECT_EQ(static_cast<TprCustomHBand*>(host.Detail)->Height, height);
    auto* frame = host.Box()->viewport()->findChild<QWidget*>("DragFrame");
    EXPECT_TRUE(!frame || !frame->isVisible());
    // Twenty pixels down: twenty pixels higher, the template changed.
    const QImage before = host.Shot();
    host.StripDrag(QPoint(8, d.bottom() + 1), QPoint(8, d.bottom() + 21));
    EXPECT_EQ(static_cast<TprCustomHBand*>(host.Detail)->Height, height + 20);
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_NE(host.Shot(), before);
    testsupport::SaveShot(host.Window->grab().toImage(), "strips_resized.png");
}

TEST(DesignerStrips, ALowBandOpensItsMenuFromAnyInnerPoint)
{
    StripsHost host;
    static_cast<TprCustomHBand*>(host.Detail)->Height = 11;
    host.Panel->UpdateDesigner();
    const QRect d = host.Band(host.Detail);
    host.Press(QPoint(8, d.top() + 5));
    host.Release(QPoint(8, d.top() + 5));
    QMenu* menu = host.Strip()->BandMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(host.Strip()->PopupBand(), host.Detail);
    EXPECT_EQ(host.Strip()->DragMode(), TprBandCaptions::hkNone);
    std::vector<std::string> captions;
    for (QAction* a : menu->actions())
        captions.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isEnabled() ? "" : " [off]"));
    ASSERT_GE(captions.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(captions.end() - 3, captions.end()),
              (std::vector<std::string>{"Define link", "-", "Properties"}));
    // Properties selects the band and shows the objects-properties window.
    menu->actions().back()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(host.Panel->PropsFormVisible());
    ASSERT_EQ(host.Panel->GetSelectedCount(), 1);
    EXPECT_EQ(host.Panel->GetSelectedObject(0), host.Detail);
    host.Panel->SetPropsFormVisible(false);
    menu->hide();
}

TEST(DesignerStrips, HoverLightsTheBandAndShowsTheHintBesideIt)
{
    StripsHost host;
    const QRect d = host.Band(host.Detail);
    const QPoint over(8, d.top() + 30);
    QMouseEvent move(QEvent::MouseMove, over, host.Strip()->mapToGlobal(over), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(host.Strip(), &move);
    QApplication::processEvents();
    EXPECT_EQ(host.Strip()->HighlightedBand(), host.Detail);
    TprBandHintForm* hint = host.Strip()->HintForm();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_GE(hint->x(), host.Strip()->mapToGlobal(QPoint(host.Strip()->width(), 0)).x());
    testsupport::SaveShot(hint->grab().toImage(), "band_hint.png");
    testsupport::SaveShot(host.Strip()->grab().toImage(), "strip_lit.png");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.Strip(), &leave);
    EXPECT_EQ(host.Strip()->HighlightedBand(), nullptr);
    EXPECT_FALSE(hint->isVisible());
}

TEST(DesignerStrips, HintPositionsNearTheScreenEdges)
{
    const QRect screen(0, 0, 1000, 700);
    const QSize size(120, 24);
    struct Case {
        QRect rect;
        bool horizontal;
        QPoint at;
    };
    const Case cases[] = {
        {QRect(10, 100, 22, 40), true, QPoint(32, 100)},
        // No room right of the cell: the hint opens to its left.
        {QRect(900, 100, 22, 40), true, QPoint(780, 100)},
        // Past the bottom: moved up to end at the screen's bottom.
        {QRect(10, 690, 22, 40), true, QPoint(32, 676)},
        {QRect(100, 10, 60, 22), false, QPoint(100, 32)},
        {QRect(100, 680, 60, 22), false, QPoint(100, 656)},
        {QRect(950, 10, 60, 22), false, QPoint(880, 32)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TprBandHintForm::HintPosition(c.rect, size, c.horizontal, screen), c.at)
            << c.rect.x() << "," << c.rect.y();
}

TEST(DesignerLinks, TheLinksButtonMenuLinksOneMemoToAnother)
{
    dsgtest::Host host;
    dsgtest::Host::LinkPair pair = host.AddLinkPair();
    host.Panel->ClearSelection();
    QTest::mouseMove(host.Surface(), host.RectOf(pair.B).center());
    QApplication::processEvents();
    TprObjectLinksButton* button = host.Panel->ObjectLinksButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->pos(), host.RectOf(pair.B).topLeft());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    QMenu* menu = host.Panel->ObjectLinksMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    QAction* left = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Define left link")
            left = a;
    ASSERT_NE(left, nullptr);
    left->trigger();
    menu->hide();
    host.Click(host.RectOf(pair.A).center());
    ASSERT_TRUE(pair.B->LeftObjs.Contains(pair.A));
    EXPECT_TRUE(host.Report.TemplateModified());
    // The menu now offers to delete it, and the links window shows it.
    QTest::mouseMove(host.Surface(), host.RectOf(pair.B).center() + QPoint(1, 0));
    QApplication::processEvents();
    host.Panel->PopupObjectLinksMenu(pair.B, QPoint(10, 10));
    bool hasDelete = false;
    for (QAction* a : host.Panel->ObjectLinksMenu()->actions())
        hasDelete |= a->menu() && a->text() == "Delete link" && a->menu()->actions().size() == 1;
    EXPECT_TRUE(hasDelete);
    host.Panel->ObjectLinksMenu()->hide();
    host.Panel->SelectOnly(pair.B);
    host.Panel->SetObjLinksFormVisible(true);
    auto* links = qobject_cast<TprObjLinksForm*>(host.Panel->ObjLinksForm());
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->Pages()->count(), 4);
    EXPECT_EQ(links->List(0)->count(), 1);
    testsupport::SaveShot(links->grab().toImage(), "links_window.png");
    links->DeleteLink();
    EXPECT_FALSE(pair.B->LeftObjs.Contains(pair.A));
    // Nothing chosen: "No link selected".
    dsgtest::Messages messages;
    links->DeleteLink();
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"No link selected"});
    // A band shows only its "Size" page; a mode choice is written and marks the change.
    host.Panel->SelectOnly(pair.Detail);
    EXPECT_EQ(links->Pages()->count(), 1);
    EXPECT_EQ(links->Pages()->tabText(0), "Size");
    host.Report.SetTemplateModified(false);
    links->Mode(4)->setCurrentIndex(2);
    EXPECT_EQ(pair.Detail->ResizeMode, TprBand::prbrmMaxResizeObj);
    EXPECT_TRUE(host.Report.TemplateModified());
    host.Panel->ClearSelection();
    EXPECT_EQ(links->Caption(), "Object not selected");
    host.Panel->SetObjLinksFormVisible(false);
}

TEST(DesignerPosSize, ValuesFollowTheSelectionAndEnterSetsThem)
{
    plat::FormatSettings().DecimalSeparator = ',';
    dsgtest::Host host;
    dsgtest::Host::LinkPair pair = host.AddLinkPair();
    host.Panel->SetPosSizeFormVisible(true);
    auto* form = qobject_cast<TprObjectPosSizeForm*>(host.Panel->PosSizeForm());
    ASSERT_NE(form, nullptr);
    // One horizontal band: every value shown, only Height enabled.
    host.Panel->SelectOnly(pair.Detail);
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        EXPECT_FALSE(form->Edit(i)->text().isEmpty()) << i;
        EXPECT_EQ(form->Edit(i)->isEnabled(), i == prpsvHeight) << i;
    }
    // Two objects of the same width and top: Left differs.
    host.Panel->SelectOnly(pair.A);
    host.Panel->AddToSelection(pair.B);
    EXPECT_TRUE(form->Edit(prpsvLeft)->text().isEmpty());
    EXPECT_EQ(form->Edit(prpsvWidth)->text(), "60");
    // Inches: 96 pixels is one inch.
    host.Panel->SelectOnly(pair.A);
    form->UnitsBox()->setCurrentIndex(prpsuInch);
    EXPECT_EQ(form->Edit(prpsvWidth)->text().toStdString(), prPixelsToPosSizeUnitsText(60, prpsuInch, true));
    // 12,5 mm typed into Width and Enter: the nearest whole pixel width.
    form->UnitsBox()->setCurrentIndex(prpsuMM);
    form->show();
    form->Edit(prpsvWidth)->setFocus();
    form->Edit(prpsvWidth)->setText("12,5");
    QTest::keyClick(form->Edit(prpsvWidth), Qt::Key_Return);
    EXPECT_EQ(pair.A->DRec()->Right - pair.A->DRec()->Left, prPosSizeUnitsToPixels(prpsuMM, true, 12.5));
    // Letters change nothing and say nothing.
    dsgtest::Messages messages;
    const int width = pair.A->DRec()->Right - pair.A->DRec()->Left;
    form->Edit(prpsvWidth)->setText("abc");
    QTest::keyClick(form->Edit(prpsvWidth), Qt::Key_Return);
    EXPECT_EQ(pair.A->DRec()->Right - pair.A->DRec()->Left, width);
    EXPECT_TRUE(messages.Texts.empty());
    // Keys the window does not handle leave it shown.
    for (int key : {Qt::Key_Q, Qt::Key_F1, Qt::Key_Tab})
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, static_cast<Qt::Key>(key));
    EXPECT_TRUE(form->isVisible());
    testsupport::SaveShot(form->grab().toImage(), "possize_window.png");
    EXPECT_EQ(form->IndexOfEdit(form->UnitsBox()), kPosSizeValueCount);
    // Esc hides it; the panel keeps it.
    QTest::keyClick(form->Edit(0), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(host.Panel->PosSizeForm(), form);
    plat::ResetFormatSettings();
}

} // namespace
