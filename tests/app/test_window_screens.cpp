// The main window and the login window rendered offscreen: the painted tool bar buttons, the
// painted background behind the child windows and the connection animation's progress fill.
// The pictures are kept to look at (support/screens.h).
#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <set>

#include "app/core/global_settings.h"
#include "controls/kvcbtn.h"
#include "controls/kvccontrols.h"
#include "controls/kvcformfill.h"
#include "session_support.h"
#include "support/screens.h"

using namespace sessiontest;

namespace {

class WindowScreens : public ProgramFixture {
protected:
    QImage Shoot(QWidget* window, const std::string& name)
    {
        QApplication::processEvents();
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(testsupport::SaveShot(shot, QString::fromStdString(name)));
        return shot;
    }

    static plat::TColor At(const QImage& shot, QPoint p) { return plat::FromPixel(shot.pixel(p)); }
    // Colours within a gradient band of each other.
    static bool Near(plat::TColor a, plat::TColor b)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 4)
                return false;
        return true;
    }

    // Colours found in a widget's area of a window picture.
    static std::set<plat::TColor> ColoursIn(const QImage& shot, QWidget* window, QWidget* control)
    {
        std::set<plat::TColor> colours;
        const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                colours.insert(At(shot, QPoint(x, y)));
        return colours;
    }

    testsupport::TempDir dir_;
};

TEST_F(WindowScreens, MainWindowShowsPaintedButtonsAndBackground)
{
    main_->setEnabled(true); // as after a login
    main_->resize(640, 480);
    const QImage shot = Shoot(main_.get(), "fGlowny.png");

    // The area behind the child windows is painted in the window's colour by RysujNapis.
    kvc::TKvcBack* back = main_->RysujNapis;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), "RysujNapis");
    EXPECT_EQ(back->Target(), main_->MDIArea->viewport());
    EXPECT_EQ(back->PaintMode(), kvc::pcOwnerDraw);
    QWidget* viewport = main_->MDIArea->viewport();
    const QPoint middle = viewport->mapTo(main_.get(), viewport->rect().center());
    EXPECT_EQ(At(shot, middle), plat::ColorToRGB(plat::clTeal));

    // Two painted speed buttons with their glyphs: the tool bar shows around a glyph drawn in
    // greys (the up look of this style), and never the glyph's transparent magenta.
    for (const char* name : {"btnEXIT", "btnGetAllRecords"}) {
        auto* button = main_->findChild<kvc::TKvcSpeedButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->Style(), kvc::ubsExplorer);
        EXPECT_EQ(button->NumGlyphs(), 2);
        const std::set<plat::TColor> colours = ColoursIn(shot, main_.get(), button);
        const QPoint corner = button->mapTo(main_.get(), QPoint(0, 0));
        EXPECT_EQ(At(shot, corner), At(shot, corner - QPoint(0, 1))) << name; // see-through face
        EXPECT_GE(colours.size(), 3u) << name;
        EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](plat::TColor c) {
            return (c & 0xFF) < 0x90 && ((c >> 8) & 0xFF) < 0x90 && ((c >> 16) & 0xFF) < 0x90;
        })) << name; // the glyph's dark outline
        EXPECT_FALSE(colours.count(plat::RGB(255, 0, 255))) << name;
    }
    EXPECT_EQ(main_->btnEXIT->toolTip().toStdString(), "Zakończ");

    // The window's resize repaints the new area in the same colour.
    main_->resize(700, 520);
    const QImage wider = Shoot(main_.get(), "fGlowny-wider.png");
    const QPoint corner = viewport->mapTo(main_.get(), QPoint(viewport->width() - 3, viewport->height() - 3));
    EXPECT_EQ(At(wider, corner), plat::ColorToRGB(plat::clTeal));
    EXPECT_TRUE(back->Enabled());
}

TEST_F(WindowScreens, LoginWindowAnimatesTheProgressFill)
{
    login_->Show();
    kvc::TKvcProgressFill* fill = login_->CnnWait;
    ASSERT_EQ(login_->findChild<kvc::TKvcProgressFill*>("CnnWait"), fill);
    EXPECT_EQ(fill->size(), QSize(104, 15));
    EXPECT_EQ(fill->Position(), 0); // showing the window starts it empty

    // Let the login thread move the fill part of the way up, then take the picture.
    const int draws = fill->BarDrawCount();
    login_->Animate(true);
    for (int i = 0; i < 100000 && fill->UserValue() < 50; ++i)
        app::Delay(1);
    EXPECT_GE(fill->UserValue(), 50);
    EXPECT_GT(fill->BarDrawCount(), draws); // every step was drawn at once
    const int position = fill->Position();
    const QImage shot = Shoot(login_.get(), "fServerLogin.png");
    login_->Animate(false);
    EXPECT_EQ(fill->Position(), 0);

    // The bar covers the whole control (no bevel border in this style): the gradient starts at
    // the button shadow on the left and the unfilled rest shows the face colour.
    const QPoint origin = fill->mapTo(login_.get(), QPoint(0, 0));
    EXPECT_EQ(fill->BarRect(), plat::Rect(0, 0, 104, 15));
    EXPECT_TRUE(Near(At(shot, origin + QPoint(0, 7)), plat::ColorToRGB(plat::clBtnShadow)));
    EXPECT_EQ(At(shot, origin + QPoint(103, 7)), plat::ColorToRGB(plat::clBtnFace));
    const int filled = 104 * position / 100;
    EXPECT_NE(At(shot, origin + QPoint(filled / 2, 7)), plat::ColorToRGB(plat::clBtnFace));
}

} // namespace
