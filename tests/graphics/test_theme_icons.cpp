// Tool-bar pictures by their freedesktop names: with the installed theme as the theme, the paging
// arrows and zoom signs (pale grey in that theme) are drawn dark enough to read on a light bar,
// and names the theme draws well keep the theme's picture.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "platform/graphics/theme_icons.h"

namespace {

// The pixels of the 16-pixel picture that are dark and at least half opaque.
int DarkPixels(const QIcon& icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qAlpha(image.pixel(x, y)) >= 128 && qGray(image.pixel(x, y)) < 100;
    return dark;
}

} // namespace

TEST(ThemeIcons, PagingArrowsAndZoomSignsAreDark)
{
    plat::ThemeIcon({"document-print"}); // takes the installed theme where the desktop has none
    if (QIcon::themeName() != plat::kFallbackIconTheme)
        GTEST_SKIP() << "the desktop's own icon theme is in use";
    for (const char* name : {"go-first", "go-previous", "go-next", "go-last", "zoom-in", "zoom-out"}) {
        // The theme's own have 3 to 16 such pixels.
        EXPECT_GE(DarkPixels(plat::ThemeIcon({name})), 30) << name;
    }
    // The theme's own full-colour picture stays.
    const QIcon print = plat::ThemeIcon({"document-print"});
    ASSERT_FALSE(print.isNull());
    EXPECT_EQ(print.cacheKey(), QIcon::fromTheme("document-print").cacheKey());
}
