// A template whose image object holds a JPEG picture that declares 30,000 x 30,000 pixels in 2 KB,
// opened in the designer window as a user opens it (File > Open, the name chosen in the dialog):
// the window says why it cannot be read and keeps the template it had, unchanged on screen and
// usable under keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <fstream>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_page.h"
#include "designer_fixture.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/streams.h"
#include "support/hostile_files.h"
#include "support/monkey.h"

using namespace auxreport;

namespace {

// The frame header's length, sample precision, height and width.
const std::string kDeclaredFrame("\x00\x0B\x08\x75\x30\x75\x30", 7); // 30,000 x 30,000 pixels
const std::string kSmallFrame("\x00\x0B\x08\x00\x10\x00\x10", 7);   // 16 x 16 pixels

// Writes `to` over the first run of hexadecimal digits of the text that spells `from` (line
// breaks may part it), digit for digit; false when there is none.
bool ReplaceHexDigits(std::string& text, const std::string& from, const std::string& to)
{
    std::string digits;
    std::vector<size_t> places;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i]))) {
            digits += text[i];
            places.push_back(i);
        }
    const size_t at = digits.find(from);
    if (at == std::string::npos)
        return false;
    for (size_t k = 0; k < to.size(); ++k)
        text[places[at + k]] = to[k];
    return true;
}

// The text template of the fixture's report with an image object on its title band holding the
// JPEG file (its frame made 16 x 16 pixels, so that it can be read) as it is stored.
std::string TemplateWithSmallJpeg(const std::string& hostileJpeg)
{
    std::string readable = hostileJpeg;
    const size_t at = readable.find(kDeclaredFrame);
    EXPECT_NE(at, std::string::npos);
    readable.replace(at, kDeclaredFrame.size(), kSmallFrame);
    TprReport report;
    dsgtest::WindowHost::BuildTemplate(report);
    auto* image = new TprImageObj(&report);
    image->SetName(prMakeUniqueComponentName(image));
    image->SetBand(report.GetPage(0)->Bands().GetItem(0));
    image->DRec()->SetRect(10, 4, 110, 36);
    auto jpeg = std::make_unique<plat::TJPEGImage>();
    plat::TStringStream in(readable);
    jpeg->LoadFromStream(in);
    image->DefaultImageVersion()->Picture.SetGraphic(std::move(jpeg));
    plat::TStringStream out;
    report.SaveTemplateToStream(out, false);
    return out.DataString();
}

// Opens the file through the window's Open command, the name chosen in the dialog.
bool OpenChosen(dsgtest::WindowHost& host, const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
    plat::SetFileDialogHook([&path](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(path), {}}; });
    const bool opened = host.Form->OpenTemplate();
    plat::SetFileDialogHook(nullptr);
    return opened;
}

} // namespace

TEST(DesignerHostile, TemplateWithAHugeJpegIsRefusedWithItsReasonAndTheWindowKeepsItsTemplate)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    const QImage before = host.Shot("designer_hostile_before");
    const std::string path = host.Dir.file("obrazek.prt");
    for (const char* file : {"jpeg_30000.jpg", "jpeg_30000_progressive.jpg"}) {
        SCOPED_TRACE(file);
        std::string text = TemplateWithSmallJpeg(testsupport::HostileFile(file));
        ASSERT_TRUE(ReplaceHexDigits(text, dsgtest::Hex(kSmallFrame), dsgtest::Hex(kDeclaredFrame)));
        dsgtest::Messages messages;
        EXPECT_FALSE(OpenChosen(host, path, text));
        ASSERT_EQ(messages.Texts.size(), 1U);
        EXPECT_NE(messages.Texts[0].find("JPEG error: Image too big to be loaded: 30000 x 30000 pixels"),
                  std::string::npos)
            << messages.Texts[0];
        ASSERT_TRUE(host.Form && host.Form->isVisible());
        ASSERT_EQ(host.Report.GetPagesCount(), 1);
        EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
        EXPECT_EQ(host.Shot(std::string("designer_hostile_after_") + file), before);
        // Keys the window does not act on leave it as it was.
        for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_Q, Qt::NoModifier}}) {
            host.Key(key, modifiers);
            ASSERT_TRUE(host.Form && host.Form->isVisible()) << key;
            EXPECT_EQ(host.Shot("designer_hostile_key"), before) << key;
        }
    }
    // The same template with a picture of a size its bytes hold opens, and shows the picture.
    dsgtest::Messages messages;
    EXPECT_TRUE(OpenChosen(host, path, TemplateWithSmallJpeg(testsupport::HostileFile("jpeg_30000.jpg"))));
    EXPECT_TRUE(messages.Texts.empty());
    EXPECT_NE(host.Shot("designer_hostile_good"), before);
}

// Random keys, clicks and drags over the window after it refused the template (seeded; longer
// runs through VUSKAN_MONKEY_SECONDS): it stays up.
TEST(DesignerHostile, RandomKeysClicksAndDragsAfterARefusedTemplateLeaveTheWindowAlive)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    std::string text = TemplateWithSmallJpeg(testsupport::HostileFile("jpeg_30000_progressive.jpg"));
    ASSERT_TRUE(ReplaceHexDigits(text, dsgtest::Hex(kSmallFrame), dsgtest::Hex(kDeclaredFrame)));
    {
        dsgtest::Messages messages;
        EXPECT_FALSE(OpenChosen(host, host.Dir.file("obrazek.prt"), text));
    }
    dsgtest::Messages messages; // whatever the keys ask is answered
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{false, {}, {}}; });
    QPointer<QWidget> alive(host.Form);
    testsupport::Monkey monkey(testsupport::MonkeySeed(8001), [&alive](int) { return alive && alive->isVisible(); });
    const int done = monkey.Run(*host.Form, 150);
    plat::SetFileDialogHook(nullptr);
    ASSERT_TRUE(alive && alive->isVisible()) << done;
    host.Shot("designer_hostile_monkey");
}
