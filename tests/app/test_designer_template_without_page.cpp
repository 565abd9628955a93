// "Edycja wydruku" over a document template that holds no page but the data page every read
// template gets: one the report library saved from a report without pages, or a file that is no
// template at all, chosen through "Przeglądaj..". The designer opens on the Code tab with nothing
// to edit; clicks across its middle and keys leave it alive and showing the script; the Data tab
// and a new page are edited as ever, and the page saved with Ctrl+S is there when "Edycja
// wydruku" opens the template again.
#include <QApplication>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <fstream>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

#include "platform/gui/file_dialog.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/workspace/designer_workspace.h"
#include "summary_support.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/screens.h"

using namespace dicttest;

namespace {

using DesignerOfATemplateWithoutAPage = SummaryWindowTest;

// The middle of the designer (where a page is shown), in the window's coordinates.
QRect WithoutPageMiddle(report::TfrxDesignerForm& w)
{
    QWidget* middle = w.findChild<QWidget*>("WorkspacePanel")->parentWidget();
    return QRect(middle->mapTo(&w, QPoint(0, 0)), middle->size());
}

// Clicks at nine points across the middle of the designer, each given to the widget the window
// shows there, as the window system gives a click; the window is alive after each.
void ClickAcrossTheMiddle(report::TfrxDesignerForm& w)
{
    const QRect middle = WithoutPageMiddle(w);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) {
            const QPoint at(middle.left() + middle.width() * column / 4, middle.top() + middle.height() * row / 4);
            QWidget* target = w.childAt(at);
            ASSERT_TRUE(target) << at.x() << ", " << at.y();
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
            QApplication::processEvents();
            ASSERT_TRUE(w.isVisible());
        }
}

// The mouse moved over the point, then pressed and released there.
void ClickWithTheMouseOver(QWidget* widget, QPoint at)
{
    for (auto [type, button, buttons] : {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons()},
                                         std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
                                         std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons()}}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        QApplication::processEvents();
    }
}

void WithoutPageClickTab(report::TfrxDesignerForm& w, const QString& text)
{
    QTabBar* tabs = w.PageTabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == text) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

QStringList WithoutPageTabTexts(report::TfrxDesignerForm& w)
{
    QStringList texts;
    for (int i = 0; i < w.PageTabs()->count(); ++i)
        texts << w.PageTabs()->tabText(i);
    return texts;
}

// The designer as it opens over a template of no page: the Code tab, showing the script.
void ExpectTheCodeTab(report::TfrxDesignerForm& w)
{
    EXPECT_EQ(w.Page(), nullptr);
    EXPECT_EQ(WithoutPageTabTexts(w), (QStringList{"Code", "Data"}));
    EXPECT_EQ(w.PageTabs()->currentIndex(), 0);
    EXPECT_TRUE(w.CodeEditor()->isVisible());
    EXPECT_FALSE(w.Workspace()->isVisible());
    EXPECT_TRUE(w.Objects().empty());
    EXPECT_TRUE(w.SelectedObjects().empty());
}

} // namespace

TEST_F(DesignerOfATemplateWithoutAPage, OpensOnTheCodeTabAndClicksAndKeysLeaveItWorking)
{
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(summaries, nullptr);
    summaries->kZamknij->setChecked(false);
    const testsupport::SteadyCursor steady;

    const struct {
        const char* name;
        std::function<void()> write;
        size_t boxes; // the report library's error boxes as the template is read
        int saveAsks; // the file dialogs Ctrl+S opens
    } cases[] = {
        {"saved by the report library from a report without pages",
         [&] {
             report::TfrxReport pageless(nullptr);
             pageless.SaveToFile(copy);
         },
         0, 0},
        {"no template", [&] { std::ofstream(copy, std::ios::binary | std::ios::trunc) << "Spis z natury, 2025\r\n"; }, 1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        boxes_.clear();
        ASSERT_TRUE(DesignTemplate(*summaries, [&](report::TfrxDesignerForm& w) {
            QApplication::setActiveWindow(&w);
            EXPECT_EQ(boxes_.size(), c.boxes) << (boxes_.empty() ? std::string() : boxes_.front());
            ExpectTheCodeTab(w);
            const QImage code = testsupport::WindowShot(*w.CodeEditor());
            EXPECT_GT(testsupport::DistinctColours(code), 2) << "the script is not shown";
            ClickAcrossTheMiddle(w);
            // The click the reported crash came from: sent to the workspace itself, where the
            // page would be.
            QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(5, 5));
            QApplication::processEvents();
            for (auto [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_Left, Qt::ControlModifier},
                                          std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
                testsupport::KeyToFocus(w, key, modifiers);
                ASSERT_TRUE(w.isVisible()) << key;
            }
            ExpectTheCodeTab(w);
            testsupport::SaveShot(testsupport::WindowShot(w), "code_tab.png");

            // The data page is edited as ever: a click on it selects nothing but the page.
            WithoutPageClickTab(w, "Data");
            ASSERT_TRUE(qobject_cast<report::TfrxDataPage*>(w.Page()));
            EXPECT_TRUE(w.Workspace()->isVisible());
            ClickAcrossTheMiddle(w);
            EXPECT_EQ(w.SelectedObjects(), report::TfrxObjectList{w.Page()});

            // A new page, a text object drawn on it with its tool, saved with Ctrl+S.
            auto* standard = w.findChild<QToolBar*>("StandardTB");
            QTest::mouseClick(standard->widgetForAction(w.Action("NewPageCmd")), Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(qobject_cast<report::TfrxReportPage*>(w.Page()));
            const QImage empty = testsupport::WindowShot(*w.Workspace());
            auto* objects = w.findChild<QToolBar*>("ObjectsTB1");
            QAction* text = objects ? objects->findChild<QAction*>("TfrxMemoViewB0") : nullptr;
            ASSERT_TRUE(text);
            QTest::mouseClick(objects->widgetForAction(text), Qt::LeftButton);
            // The new object's editor opens at once; closed with Escape.
            const auto editor = testsupport::SweepNextModal({}, {Qt::Key_Escape});
            ClickWithTheMouseOver(w.Workspace(), QPoint(60, 60));
            EXPECT_TRUE(editor->done);
            ASSERT_EQ(w.SelectedObjects().size(), 1u);
            EXPECT_TRUE(qobject_cast<report::TfrxMemoView*>(w.SelectedObjects().front()));
            EXPECT_NE(testsupport::WindowShot(*w.Workspace()), empty) << "the new text object is not shown";
            testsupport::SaveShot(testsupport::WindowShot(w), "new_page.png");
            // A file that was no template is no file of the report: Ctrl+S asks where, and the
            // clerk names the template's file.
            int asked = 0;
            plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
                ++asked;
                return plat::TFileChoice{true, QString::fromStdString(copy), {}};
            });
            testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
            plat::SetFileDialogHook({});
            EXPECT_EQ(asked, c.saveAsks);
            EXPECT_FALSE(w.Modified());
        }));
        // Opened again, the template has its page, shown and edited.
        ASSERT_TRUE(DesignTemplate(*summaries, [&](report::TfrxDesignerForm& w) {
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(qobject_cast<report::TfrxReportPage*>(w.Page()));
            EXPECT_EQ(WithoutPageTabTexts(w), (QStringList{"Code", "Data", "Page1"}));
            ASSERT_EQ(w.Objects().size(), 3u) << "the text object, the report, the page";
            report::TfrxComponent* memo = w.Objects().front();
            const double scale = w.Workspace()->Scale();
            QTest::mouseClick(w.Workspace(), Qt::LeftButton, {},
                              QPoint(qRound((memo->AbsLeft() + 5) * scale), qRound((memo->AbsTop() + 5) * scale)));
            QApplication::processEvents();
            EXPECT_EQ(w.SelectedObjects(), report::TfrxObjectList{memo});
        }));
    }
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr);
    EXPECT_TRUE(main_->isEnabled());
}
