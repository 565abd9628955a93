// A template's ShowMessage as the clerk meets it under a real X server with openbox (see
// xvfb_rerun.h): the print of a receipt (mode 7, "Tak") whose script says something before the
// pages are made shows a box with the text and an OK button over the preview that runs the report,
// offering no minimising and coming back when the window manager minimises it; Enter pressed at
// the X server answers it, and the run goes on to the page.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "designer_register_support.h"
#include "platform/gui/application.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

class ScriptMessageUnderX : public DesignerFromRegisterX {
protected:
    // The template's empty main block made to say the text.
    static void SayInMainBlock(const std::string& file, const std::string& text)
    {
        std::stringstream read;
        read << std::ifstream(file, std::ios::binary).rdbuf();
        std::string xml = read.str();
        const std::string empty = "begin&#13;&#10;&#13;&#10;end.";
        const size_t at = xml.find(empty);
        ASSERT_NE(at, std::string::npos) << "the template's main block";
        xml.replace(at, empty.size(), "begin&#13;&#10;  ShowMessage('" + text + "');&#13;&#10;end.");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << xml;
    }
};

} // namespace

TEST_F(ScriptMessageUnderX, TheTemplatesMessageWaitsOverThePreviewAndEnterAnswersIt)
{
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(summaries, nullptr);
    const std::string text = "Wydruk dokumentu P9/2025: zażółć gęślą jaźń";
    SayInMainBlock(copy, text);
    report::frxSetMessageBoxHook(nullptr); // the boxes the clerk sees

    QPointer<report::TfrxPreviewForm> preview;
    bool pagesMade = false;
    UsePreviewWindows([&](report::TfrxPreviewForm* form) {
        preview = form;
        WhenPagesMade(form, [&pagesMade, form] {
            pagesMade = true;
            form->CancelB->click();
        });
    });
    bool answered = false;
    testsupport::AnswerNextModalOf<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), text);
        EXPECT_EQ(box.windowTitle().toStdString(), plat::Application().Title());
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons().front()), QMessageBox::Ok);
        EXPECT_FALSE(pagesMade) << "the box waits before the pages are made";
        ASSERT_TRUE(preview) << "no preview runs the report";
        testsupport::ExpectKeptOverItsWindow(box, *preview, "show_message");
        testsupport::SaveShot(testsupport::WindowShot(box), "show_message.png");
        // Enter at the X server reaches the box, which has the keyboard.
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box, 10000));
        ASSERT_TRUE(testsupport::XPressKey("Return")) << "no XTest";
        answered = QTest::qWaitFor([&box] { return !box.isVisible(); }, 10000);
    });
    Run(summaries);
    EXPECT_TRUE(answered) << "Enter left the box up";
    EXPECT_TRUE(pagesMade) << "the run did not go on to the page";
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST(ScriptMessageWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ScriptMessageUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
