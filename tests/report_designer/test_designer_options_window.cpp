// The report options, designer options and about commands opened from the designer window's
// menus with mouse clicks through the event loop: keys the dialogs do not handle leave them
// shown, each dialog and page is shot, the restriction disables report options, and the about
// box's links go to the URL opener (an address nothing opens leaves the box as it was).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <tuple>

#include "report/core/prepared/preview_pages.h"
#include "report/designer/dialogs/about_form.h"
#include "report/designer/window/options_editor.h"
#include "report/designer/window/report_editor.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"

using namespace report;
using designertest::TDesignerWindowFixture;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// Waits (bounded) for the popup menu to show; none when it does not.
QMenu* OptionsWaitForPopup()
{
    const auto shown = [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible() ? menu : nullptr;
    };
    return QTest::qWaitFor([&] { return shown() != nullptr; }, 10000) ? shown() : nullptr;
}

// Clicks the menu of the menu bar with that title, then the command's item in it.
void OptionsClickMenuCommand(TfrxDesignerForm& w, const QString& menuTitle, const char* command)
{
    auto* bar = w.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* menuAction = nullptr;
    for (QAction* a : bar->actions())
        if (a->text().remove('&') == menuTitle)
            menuAction = a;
    ASSERT_NE(menuAction, nullptr) << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* menu = OptionsWaitForPopup();
    ASSERT_NE(menu, nullptr) << menuTitle.toStdString();
    QAction* item = w.Action(command);
    ASSERT_TRUE(menu->actions().contains(item)) << command;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

// Each dialog opens from its menu, survives the keys it does not handle, and Escape closes it.
TEST(DesignerOptionsWindow, EachDialogOpensFromItsMenuAndSurvivesUnhandledKeys)
{
    struct Case {
        const char* menu;
        const char* command;
        const char* dialog;
    };
    for (const Case c : {Case{"Report", "ReportOptionsCmd", "frxReportEditorForm"},
                         Case{"View", "OptionsCmd", "frxOptionsEditor"}, Case{"Help", "AboutCmd", "frxAboutForm"}}) {
        TDesignerWindowFixture f;
        TfrxDesignerForm& w = f.Open();
        ASSERT_TRUE(w.Action(c.command)->isEnabled()) << c.command;
        const std::vector<testsupport::SweepKey> keys = testsupport::UnhandledDialogKeys();
        auto sweep = testsupport::SweepNextModal(keys, {Qt::Key_Escape});
        OptionsClickMenuCommand(w, c.menu, c.command);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sweep->done; }, 20000)) << c.command;
        EXPECT_EQ(sweep->survived, static_cast<int>(keys.size())) << c.command;
        EXPECT_TRUE(sweep->window.isNull() || !sweep->window->isVisible()) << c.command;
        EXPECT_EQ(sweep->window ? sweep->window->objectName().toStdString() : std::string(c.dialog), c.dialog);
        EXPECT_FALSE(w.Modified()) << c.command; // Escape cancels
        EXPECT_TRUE(w.isVisible());
    }
}

// Copy, select all and help change nothing on screen in any of the dialogs.
TEST(DesignerOptionsWindow, HarmlessKeysLeaveEachDialogAsItWas)
{
    for (const auto& [menu, command, dialog] :
         {std::tuple{"Report", "ReportOptionsCmd", "frxReportEditorForm"}, std::tuple{"View", "OptionsCmd", "frxOptionsEditor"},
          std::tuple{"Help", "AboutCmd", "frxAboutForm"}}) {
        TDesignerWindowFixture f;
        testsupport::SteadyCursor steady;
        TfrxDesignerForm& w = f.Open();
        int unchanged = 0;
        AnswerNextModal(dialog, [&](QWidget& window) {
            const QImage before = testsupport::WindowShot(window);
            for (const testsupport::SweepKey& k : testsupport::HarmlessDialogKeys()) {
                testsupport::KeyToFocus(window, k.key, k.modifiers);
                unchanged += window.isVisible() && testsupport::WindowShot(window) == before;
            }
            testsupport::KeyToFocus(window, Qt::Key_Escape);
        });
        OptionsClickMenuCommand(w, menu, command);
        EXPECT_EQ(unchanged, static_cast<int>(testsupport::HarmlessDialogKeys().size())) << command;
    }
}

// The dialogs and the pages of the report options, shot as the window opens them; OK on the
// report options marks the report modified.
TEST(DesignerOptionsWindow, ShotsOfEveryDialogAndPage)
{
    TDesignerWindowFixture f;
    testsupport::SteadyCursor steady;
    TfrxDesignerForm& w = f.Open();
    int shots = 0;
    AnswerNextModal("frxReportEditorForm", [&](QWidget& window) {
        auto& form = static_cast<TfrxReportEditorForm&>(window);
        const char* const names[] = {"report_options_general.png", "report_options_inheritance.png",
                                     "report_options_description.png"};
        QImage previous;
        for (int page = 0; page < 3; ++page) {
            QTest::mouseClick(form.PageControl->tabBar(), Qt::LeftButton, {},
                              form.PageControl->tabBar()->tabRect(page).center());
            EXPECT_EQ(form.PageControl->currentIndex(), page);
            const QImage shot = testsupport::WindowShot(form);
            EXPECT_NE(shot, previous) << page;
            previous = shot;
            shots += testsupport::SaveShot(shot, names[page]);
        }
        ClickControl(form.OkB);
    });
    OptionsClickMenuCommand(w, "Report", "ReportOptionsCmd");
    EXPECT_TRUE(w.Modified());

    AnswerNextModal("frxOptionsEditor", [&](QWidget& window) {
        shots += testsupport::SaveShot(testsupport::WindowShot(window), "designer_options.png");
        ClickControl(static_cast<TfrxOptionsEditor&>(window).CancelB);
    });
    OptionsClickMenuCommand(w, "View", "OptionsCmd");
    AnswerNextModal("frxAboutForm", [&](QWidget& window) {
        shots += testsupport::SaveShot(testsupport::WindowShot(window), "about.png");
        ClickControl(static_cast<TfrxAboutForm&>(window).OkB);
    });
    OptionsClickMenuCommand(w, "Help", "AboutCmd");
    EXPECT_EQ(shots, 5);
}

// The restriction disables report options, and the command does nothing when run anyway.
TEST(DesignerOptionsWindow, RestrictionDisablesReportOptions)
{
    TfrxDesigner component;
    component.SetRestrictions(TfrxDesigner::drDontChangeReportOptions);
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    EXPECT_FALSE(w.Action("ReportOptionsCmd")->isEnabled());
    EXPECT_TRUE(w.Action("OptionsCmd")->isEnabled());
    frxReportOptionsCommand(w); // would wait for the dialog if it opened one
    EXPECT_FALSE(w.Modified());
}

// The links go to the URL opener; the mail address, which nothing opens here, leaves the box as
// it was, and so does the web page.
TEST(DesignerOptionsWindow, AboutLinksGoToTheUrlOpenerAndTheBoxStays)
{
    TDesignerWindowFixture f;
    testsupport::SteadyCursor steady;
    TfrxDesignerForm& w = f.Open();
    std::vector<std::string> opened;
    const auto savedOpener = frxOpenURLHook();
    frxOpenURLHook() = [&opened](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return url.scheme() != "mailto";
    };
    TfrxAboutForm about(&w);
    AnswerNextModal("frxAboutForm", [&](QWidget&) {
        EXPECT_EQ(about.ProductL->text(), "DovaVavudo");
        EXPECT_TRUE(about.VersionL->text().contains(QString::fromStdString(f.Report().Version())));
        const QImage before = testsupport::WindowShot(*about.ProductL);
        const QSize size = about.size();
        for (QLabel* link : {about.MailL, about.SiteL}) {
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            EXPECT_TRUE(about.isVisible());
            EXPECT_EQ(about.size(), size);
            EXPECT_EQ(testsupport::WindowShot(*about.ProductL), before);
        }
        ClickControl(about.OkB);
    });
    EXPECT_TRUE(about.Execute());
    frxOpenURLHook() = savedOpener;
    EXPECT_EQ(opened, std::vector<std::string>({std::string("mailto:") + TfrxAboutForm::MailAddress, TfrxAboutForm::HomePage}));
    EXPECT_EQ(about.windowTitle(), "About DovaVavudo");
}
