// Colour and font dialogs asked through the platform: the hook stands in for the person and sees
// what the dialog would open on; a cancelled choice changes nothing; without a hook the real
// dialog opens on the value and its choice comes back (answered through its own controls).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/font_dialog.h"
#include "support/modal_answer.h"

using namespace plat;

namespace {

struct ChooseDialogs : ::testing::Test {
    ~ChooseDialogs() override
    {
        SetColorDialogHook(nullptr);
        SetFontDialogHook(nullptr);
    }
};

} // namespace

TEST_F(ChooseDialogs, TheColourHookSeesTheColourAndItsChoiceIsTakenOnlyWhenConfirmed)
{
    TColor offeredTo = 0;
    bool confirm = false;
    SetColorDialogHook([&](TColor& color) {
        offeredTo = color;
        color = 0x336699;
        return confirm;
    });
    TColor color = 0x00FF00;
    EXPECT_FALSE(ChooseColor(color));
    EXPECT_EQ(offeredTo, 0x00FF00);
    EXPECT_EQ(color, 0x00FF00) << "a cancelled dialog leaves the colour";
    confirm = true;
    EXPECT_TRUE(ChooseColor(color));
    EXPECT_EQ(color, 0x336699);
}

TEST_F(ChooseDialogs, TheRealColourDialogOpensOnTheColourAndGivesItsChoice)
{
    struct Case {
        const char* what;
        TColor start;
        QColor opensOn;
    };
    for (const Case& c : {Case{"a colour", 0x0000FF, QColor(255, 0, 0)}, Case{"none: white", clNone, QColor(Qt::white)}}) {
        QColor shown;
        testsupport::AnswerNextModalOf<QColorDialog>([&](QColorDialog& dialog) {
            shown = dialog.currentColor();
            dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
            dialog.accept();
        });
        TColor color = c.start;
        EXPECT_TRUE(ChooseColor(color)) << c.what;
        EXPECT_EQ(shown, c.opensOn) << c.what;
        EXPECT_EQ(color, RGB(0x11, 0x22, 0x33)) << c.what;
    }
    testsupport::AnswerNextModalOf<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(Qt::black);
        dialog.reject();
    });
    TColor color = 0x0000FF;
    EXPECT_FALSE(ChooseColor(color));
    EXPECT_EQ(color, 0x0000FF);
}

// A custom colour set through the platform becomes the dialog's custom colour.
TEST_F(ChooseDialogs, ACustomColourIsOfferedByTheDialog)
{
    const QColor before = QColorDialog::customColor(0);
    SetCustomColor(0, 0x336699);
    EXPECT_EQ(QColorDialog::customColor(0), ToQColor(0x336699));
    QColorDialog::setCustomColor(0, before);
}

TEST_F(ChooseDialogs, ACanvasFontTakesTheChosenNameSizeAndStyleAndKeepsItsColour)
{
    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    font.SetColor(clRed);
    font.SetStyle(gfx::fsItalic);
    QFont offered;
    bool confirm = false;
    SetFontDialogHook([&](QFont& chosen) {
        offered = chosen;
        chosen.setFamily("Courier New");
        chosen.setPointSize(14);
        chosen.setItalic(false);
        chosen.setBold(true);
        return confirm;
    });
    EXPECT_FALSE(ChooseFont(font));
    EXPECT_EQ(offered.family(), "Arial");
    EXPECT_EQ(offered.pointSize(), 10) << "the dialog opens on the size in points";
    EXPECT_TRUE(offered.italic());
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Size(), 10);
    confirm = true;
    EXPECT_TRUE(ChooseFont(font));
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Style(), gfx::TFontStyles(gfx::fsBold));
    EXPECT_EQ(font.Color(), clRed);

    // An answer that leaves the font as it was keeps its size.
    SetFontDialogHook([](QFont&) { return true; });
    EXPECT_TRUE(ChooseFont(font));
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Name(), "Courier New");
}

TEST_F(ChooseDialogs, TheRealFontDialogOpensOnTheFontAndGivesItsChoice)
{
    QFont shown;
    testsupport::AnswerNextModalOf<QFontDialog>([&](QFontDialog& dialog) {
        shown = dialog.currentFont();
        dialog.setCurrentFont(QFont("Liberation Serif", 16));
        dialog.accept();
    });
    QFont font("DejaVu Sans", 11);
    EXPECT_TRUE(ChooseFont(font));
    EXPECT_EQ(shown.family(), "DejaVu Sans");
    EXPECT_EQ(shown.pointSize(), 11);
    EXPECT_EQ(font.family(), "Liberation Serif");
    EXPECT_EQ(font.pointSize(), 16);

    testsupport::AnswerNextModalOf<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    QFont kept("DejaVu Sans", 9);
    EXPECT_FALSE(ChooseFont(kept));
    EXPECT_EQ(kept.pointSize(), 9);
    EXPECT_EQ(kept.family(), "DejaVu Sans");
}
