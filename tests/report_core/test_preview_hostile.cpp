// A template holding a picture that declares far more pixels than its bytes hold, opened and
// previewed the way the program does it: the loading says why the picture is left out, and the
// preview window shows the report as it shows it with an empty picture, and stays usable under
// keys and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

#include "engine_fixture.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/util/messages.h"
#include "support/focus_keys.h"
#include "support/hostile_files.h"
#include "support/report_preparation.h"
#include "support/monkey.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;

namespace {

class PreviewHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
        testsupport::ParkMouse();
    }
    void TearDown() override { frxSetMessageBoxHook(nullptr); }

    // Loads the template as the program does (its errors told in a message box), shows it in the
    // preview window (modeless) and gives the window once its page is drawn.
    TfrxPreviewForm& Preview(TEngineReport& r, const std::string& templateText)
    {
        r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
        const std::string file = temp.file("szablon.zu3");
        std::ofstream(file, std::ios::binary) << templateText;
        r->LoadFromFile(file);
        r->PreviewOptions()->SetModal(false);
        r->PreviewOptions()->SetMaximized(false);
        r->ShowReport(true);
        auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(testsupport::WaitForPreparation(*r));
        EXPECT_FALSE(form->Preview()->Running());
        form->resize(800, 600);
        QApplication::setActiveWindow(form);
        return *form;
    }

    std::string Messages() const
    {
        std::string all;
        for (const std::string& m : messages)
            all += m + "\n";
        return all;
    }

    std::vector<std::string> messages;
    testsupport::TempDir temp;
};

} // namespace

TEST_F(PreviewHostile, HugeJpegInATemplateIsLeftOutWithAMessageAndThePreviewShowsTheRest)
{
    TEngineReport empty;
    TfrxPreviewForm& plain = Preview(empty, testsupport::PictureTemplateText("", ""));
    ASSERT_TRUE(messages.empty()) << Messages();
    const QImage expected = testsupport::WindowShot(plain);
    plain.Close();
    QApplication::processEvents();

    for (const char* file : {"jpeg_30000.jpg", "jpeg_30000_progressive.jpg"}) {
        SCOPED_TRACE(file);
        messages.clear();
        TEngineReport r;
        TfrxPreviewForm& form =
            Preview(r, testsupport::PictureTemplateText("TJPEGImage", testsupport::HostileFile(file)));
        QPointer<TfrxPreviewForm> alive(&form);
        EXPECT_NE(Messages().find("JPEG error: Image too big to be loaded: 30000 x 30000 pixels"), std::string::npos)
            << Messages();
        EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
        const QImage shown = testsupport::WindowShot(form);
        EXPECT_EQ(shown, expected) << "the page shows as with an empty picture";
        testsupport::SaveShot(shown, QString("preview_hostile_%1.png").arg(file));
        // Keys the window does not act on change nothing; a click on the page and Tab leave it shown.
        for (auto [key, modifiers] :
             {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
              std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Q, Qt::NoModifier}}) {
            testsupport::KeyToFocus(form, key, modifiers);
            ASSERT_TRUE(alive);
            EXPECT_EQ(testsupport::WindowShot(form), expected) << key;
        }
        QWidget* page = form.Preview()->Workspace()->viewport();
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        testsupport::KeyToFocus(form, Qt::Key_Tab);
        ASSERT_TRUE(alive);
        EXPECT_TRUE(form.isVisible());
        form.Close();
        QApplication::processEvents();
    }
}

// Random keys, clicks and drags over the preview of that template (seeded; longer runs through
// VUSKAN_MONKEY_SECONDS) end at most in the window's own closing (Escape, its Close button), after
// which the template is previewed again and the sequence goes on.
TEST_F(PreviewHostile, RandomKeysClicksAndDragsOverThePreviewOfADamagedTemplate)
{
    const std::string text = testsupport::PictureTemplateText("TJPEGImage", testsupport::HostileFile("jpeg_30000.jpg"));
    auto report = std::make_unique<TEngineReport>();
    QPointer<TfrxPreviewForm> form = &Preview(*report, text);
    const unsigned seed = testsupport::MonkeySeed(7001);
    testsupport::Monkey monkey(seed, [&](int step) {
        // Whenever up, the preview holds the one page of the template.
        if (form && form->isVisible()) {
            EXPECT_EQ((*report)->PreviewPages()->GetCount(), 1) << "seed " << seed << ", step " << step;
        }
        return !HasFailure();
    });
    const int done = monkey.Run(*form, 150, [&]() -> QWidget* {
        report = std::make_unique<TEngineReport>();
        form = &Preview(*report, text);
        return form.data();
    });
    EXPECT_GE(done, 150) << "seed " << seed;
    if (form)
        form->Close();
    QApplication::processEvents();
}
