// A template whose main block shows a helper form of its own (owned by the report, with a button
// whose click writes "Kliknięty" on it), run by the designer's Ctrl+P where "Edycja wydruku" opens
// the designer (modal over the register's window), under a real X server with openbox (see
// xvfb_rerun.h), in each language: after each of three Previews the clerk clicks the new helper
// form's button through the X server and its caption changes on the screen; a click on the button
// of an earlier run's form does nothing (its procedure is gone) and nothing ends; the designer
// answers again; and once the designer closes, the forms still shown take the clerk's clicks.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer_register_support.h"
#include "report/core/xml/xml_escape.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/screens.h"
#include "support/script_languages.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/x_requests.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

constexpr const char* kHelper = "Pomocnik";
constexpr const char* kUnclicked = "Przycisk";
constexpr const char* kClicked = "Kliknięty";

// The document template's script in the language: its band handler kept (doing nothing), a
// main block that shows the helper form (each run's where the last one's stands: the clerk brings
// the one to click to the front).
std::string ShowingAHelperForm(const std::string& language)
{
    return testsupport::ProgramIn(
        language, "W, B, V",
        {{"Child1OnBeforePrint", "TfrxComponent", {"V = 1"}},
         {"ButtonClick", "TObject", {std::string("B.Caption = \"") + kClicked + "\""}}},
        {"W = TForm.Create(Report)", std::string("W.Caption = \"") + kHelper + "\"",
         "W.SetBounds(330, 420, 260, 120)", "B = TButton.Create(W)", "B.Parent = W",
         std::string("B.Caption = \"") + kUnclicked + "\"", "B.SetBounds(20, 10, 180, 36)",
         "B.OnClick = \"ButtonClick\"", "W.Show()"});
}

// Writes the script and its language into the template file, the rest of it as it stands.
bool WriteScript(const std::string& file, const std::string& language, const std::string& script)
{
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::string text = f.readAll().toStdString();
    f.close();
    const size_t from = text.find(" ScriptText.Text=\""), to = text.find('"', from + 18);
    const size_t lang = text.find(" ScriptLanguage=\""), langEnd = text.find('"', lang + 17);
    if (from == std::string::npos || lang == std::string::npos || lang > from)
        return false;
    text.replace(from, to + 1 - from, report::frxXMLAttribute("ScriptText.Text", script));
    text.replace(lang, langEnd + 1 - lang, report::frxXMLAttribute("ScriptLanguage", language));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// The helper forms on the screen.
std::vector<QWidget*> HelperForms()
{
    std::vector<QWidget*> forms;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == kHelper)
            forms.push_back(window);
    return forms;
}

QPushButton* ButtonOf(QWidget& form) { return form.findChild<QPushButton*>(); }

// The pointer away from every window, and the window painted as it stands.
void PointerAway(QWidget& window)
{
    EXPECT_TRUE(testsupport::XMovePointer(QPoint(1270, 1010)));
    EXPECT_TRUE(testsupport::XSettle(window));
}

// Brings the form to the front as the clerk does (a click on its button in a panel): the window
// manager activates it.
void BringToFront(QWidget& form)
{
    ASSERT_TRUE(testsupport::XAskToActivate(testsupport::XId(form)));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 10000)) << "the window manager cannot activate it";
}

// Clicks the widget where the X server shows it, as the clerk's mouse does, once its window is
// in sight there: on a busy machine the window manager may still be placing or raising it, and
// the clerk brings it forward when it is not.
void ClickThroughX(QWidget& widget)
{
    const QPoint middle = widget.rect().center();
    if (!testsupport::XShowsAt(widget, middle)) {
        (void)testsupport::XAskToActivate(testsupport::XId(*widget.window()));
        (void)QTest::qWaitFor([&] { return testsupport::XShowsAt(widget, middle); }, 10000);
    }
    EXPECT_TRUE(testsupport::XClickAt(widget.mapToGlobal(middle)));
    EXPECT_TRUE(testsupport::XSettle(*widget.window()));
}

class DesignerHelperFormUnderX : public DesignerFromRegisterX, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(DesignerHelperFormUnderX, TheNewHelperFormsButtonWorksOverEachPreviewAndTheOldOnesDoNothing)
{
    const std::string language = GetParam();
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(summaries, nullptr);
    ASSERT_TRUE(WriteScript(copy, language, ShowingAHelperForm(language)));
    summaries->kZamknij->setChecked(false); // the window stays for "Edycja wydruku"

    // While the designer's own preview is up (the report's run over, its procedures alive), the
    // clerk clicks the helper form the run showed, then those of the runs before; then the preview
    // is closed.
    int ownShown = 0;
    std::vector<QPointer<QWidget>> helpers;
    auto clickHelpers = [&](int run) {
        QWidget* fresh = nullptr;
        for (QWidget* form : HelperForms())
            if (std::find(helpers.begin(), helpers.end(), form) == helpers.end())
                fresh = form;
        ASSERT_NE(fresh, nullptr) << "the script showed no helper form";
        helpers.emplace_back(fresh);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh, 10000));
        QPointer<QPushButton> button = ButtonOf(*fresh);
        ASSERT_TRUE(button);

        // The new form's button, clicked: its caption changes on the screen.
        BringToFront(*fresh);
        PointerAway(*fresh);
        const QImage unclicked = testsupport::WindowShot(*button);
        // A click that came to nothing (the window not yet where it shows) the clerk gives again;
        // under a modal window none would reach it.
        for (int click = 0; click < 3 && button && button->text() != kClicked; ++click) {
            ClickThroughX(*button);
            (void)QTest::qWaitFor([&] { return !button || button->text() == kClicked; }, 5000);
        }
        EXPECT_TRUE(button && button->text() == kClicked) << "the click did not reach the helper form over the modal windows";
        ASSERT_TRUE(button);
        PointerAway(*fresh);
        EXPECT_NE(testsupport::WindowShot(*button), unclicked) << "the button does not show its new caption";
        testsupport::SaveShot(testsupport::SteadyScreen(), QString("helper_%1_%2_screen.png").arg(language.c_str()).arg(run));

        // The earlier forms' buttons: their procedures are gone, a click does nothing.
        for (size_t i = 0; i + 1 < helpers.size(); ++i) {
            if (!helpers[i] || !helpers[i]->isVisible())
                continue;
            SCOPED_TRACE("the form of Preview " + std::to_string(i + 1));
            QPointer<QPushButton> old = ButtonOf(*helpers[i]);
            ASSERT_TRUE(old);
            const QString caption = old->text();
            BringToFront(*helpers[i]);
            PointerAway(*helpers[i]);
            const QImage before = testsupport::WindowShot(*old);
            ClickThroughX(*old);
            ASSERT_TRUE(old && helpers[i]) << "the click freed the form";
            PointerAway(*helpers[i]);
            EXPECT_EQ(old->text(), caption);
            EXPECT_EQ(testsupport::WindowShot(*old), before) << "the old button changed on the screen";
        }
    };
    UsePreviewWindows([&](report::TfrxPreviewForm* form) {
        WhenPagesMade(form, [&, form] {
            if (!(form->FormState() & plat::fsModal))
                return;
            ++ownShown;
            clickHelpers(ownShown);
            form->CancelB->click();
        });
    });

    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("Preview " + std::to_string(run));
            // The last run is over first (its template put back); a Ctrl+P that came to nothing on
            // a busy machine the clerk presses again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.RunInProgress(); }, 10000)) << "the last run did not end";
            for (int press = 0; press < 3 && ownShown < run; ++press) {
                ClickPage(w);
                testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
            }
            ASSERT_EQ(ownShown, run) << "the designer's preview did not come";
        }
        // The previews closed, the forms still shown are reached by the clerk over the designer.
        for (const QPointer<QWidget>& helper : helpers)
            if (helper && helper->isVisible()) {
                BringToFront(*helper);
                EXPECT_TRUE(testsupport::HearsAClickAndAKey(*helper, *ButtonOf(*helper))) << "a helper form stays deaf";
            }
        ClickPage(w);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(w, *w.Workspace())) << "the designer stays deaf";
    });
    // The designer closed: the forms still shown are reached by the clerk's clicks.
    for (const QPointer<QWidget>& helper : helpers)
        if (helper && helper->isVisible()) {
            QPushButton* button = ButtonOf(*helper);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(testsupport::HearsAClickAndAKey(*helper, *button)) << "a helper form stays deaf";
        }
    EXPECT_TRUE(main_->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignerHelperFormUnderX, ::testing::Values("PascalScript", "JScript"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(DesignerHelperFormWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("Languages/DesignerHelperFormUnderX.*", 2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
