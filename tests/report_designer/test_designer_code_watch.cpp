// The evaluate and watch windows: the value text rule, watches by their flags and the running
// state, and both windows driven by keys and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "designer_workspace_fixture.h"
#include "support/focus_keys.h"
#include "report/core/resources/help.h"
#include "report/designer/code/evaluate_form.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/startup.h"
#include "script/fs_script.h"
#include "support/modal_answer.h"

namespace report {

namespace {

// A PascalScript program that has run, so its globals hold values.
struct TWatchScriptFixture {
    script::TfsScript script;
    TWatchScriptFixture()
    {
        frxStartUpDesigner();
        script.AddRTTIModules();
        script.SetText("var s: String; n: Integer; b: Boolean; v: Variant;\r\n"
                       "begin\r\n  s := 'abc'; n := 42; b := n > 40; v := Null;\r\nend.");
        EXPECT_TRUE(script.Compile()) << script.ErrorMessage;
        script.Execute();
    }
};

QStringList WatchRows(TfrxWatchForm& form)
{
    QStringList rows;
    for (int i = 0; i < form.WatchLB()->count(); ++i)
        rows << form.WatchLB()->item(i)->text();
    return rows;
}

} // namespace

TEST(DesignerCodeWatch, ValueTextRule)
{
    TWatchScriptFixture fixture;
    const std::pair<const char*, const char*> cases[] = {
        {"s", "'abc'"},      {"n", "42"},        {"n + 1", "43"},    {"b", "True"},
        {"n < 0", "False"},  {"v", "Null"},      {"'x' + s", "'xabc'"},
    };
    for (auto [expression, text] : cases)
        EXPECT_EQ(frxEvaluateText(fixture.script, expression), text) << expression;
    // A bad expression shows the compiler's message, whatever it is, and does not throw.
    EXPECT_FALSE(frxEvaluateText(fixture.script, "n +").empty());
}

TEST(DesignerCodeWatch, WatchesFollowFlagsAndRunningState)
{
    TWatchScriptFixture fixture;
    TfrxWatchForm form;
    std::vector<std::string> answers = {"s", "n"};
    form.OnAskExpression = [&](std::string& expression) {
        if (answers.empty())
            return false;
        expression = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    form.AddWatch();
    form.AddWatch();
    EXPECT_EQ(WatchRows(form), (QStringList{"s: not accessible", "n: not accessible"}));
    form.SetScript(&fixture.script);
    form.UpdateWatches();
    EXPECT_EQ(WatchRows(form), (QStringList{"s: not accessible", "n: not accessible"}));
    form.SetScriptRunning(true);
    form.UpdateWatches();
    EXPECT_EQ(WatchRows(form), (QStringList{"s: 'abc'", "n: 42"}));

    // Unticking keeps the expression and shows it disabled.
    form.WatchLB()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(WatchRows(form), (QStringList{"s: 'abc'", "n: disabled"}));
    EXPECT_EQ(form.Watches().Get(1), "n");

    // Edit and Delete act on the selected entry only.
    form.WatchLB()->setCurrentRow(-1);
    answers = {"b"};
    form.EditWatch();
    form.DeleteWatch();
    EXPECT_EQ(form.Watches().Count(), 2);
    form.WatchLB()->setCurrentRow(0);
    form.EditWatch();
    EXPECT_EQ(WatchRows(form), (QStringList{"b: True", "n: disabled"}));
    form.WatchLB()->setCurrentRow(0);
    form.DeleteWatch();
    EXPECT_EQ(WatchRows(form), (QStringList{"n: disabled"}));

    // The stored list comes back with every watch disabled.
    form.Watches().SetText("s\r\nn + 1\r\n");
    form.UpdateWatches();
    EXPECT_EQ(WatchRows(form), (QStringList{"s: disabled", "n + 1: disabled"}));
    form.WatchLB()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(WatchRows(form), (QStringList{"s: disabled", "n + 1: 43"}));
}

TEST(DesignerCodeWatch, WatchWindowKeysClicksAndNoClose)
{
    TWatchScriptFixture fixture;
    testsupport::SteadyCursor steady;
    int helpCalls = 0;
    frxSetHtmlHelpViewer([&](QWidget*, const std::string&, int, int) { ++helpCalls; });
    TfrxWatchForm form;
    form.SetScript(&fixture.script);
    form.SetScriptRunning(true);
    form.resize(260, 140);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The Add button through the default dialog, the evaluate window answered when it shows.
    testsupport::AnswerNextModalOf<TfrxEvaluateForm>([](TfrxEvaluateForm* dialog) {
        EXPECT_TRUE(dialog->WatchMode());
        EXPECT_FALSE(dialog->ResultM()->isVisible());
        EXPECT_TRUE(dialog->OkB()->isVisible());
        dialog->ExpressionE()->setFocus();
        dialog->ExpressionE()->setText("n * 2");
        QTest::keyClick(dialog->ExpressionE(), Qt::Key_Return);
    });
    QTest::mouseClick(form.AddB(), Qt::LeftButton, {}, form.AddB()->rect().center());
    EXPECT_EQ(WatchRows(form), QStringList{"n * 2: 84"});

    form.WatchLB()->setFocus();
    form.WatchLB()->setCurrentRow(0);
    const QImage before = testsupport::WindowShot(form);
    testsupport::SaveShot(before, "designer_code_watch.png");
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        testsupport::KeyToFocus(form, key, modifiers);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(WatchRows(form), QStringList{"n * 2: 84"});
    }
    EXPECT_EQ(helpCalls, 1);
    // The user cannot close it.
    form.close();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    // A click on the check box disables the watch.
    const QRect row = form.WatchLB()->visualItemRect(form.WatchLB()->item(0));
    QTest::mouseClick(form.WatchLB()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(WatchRows(form), QStringList{"n * 2: disabled"});
    EXPECT_NE(testsupport::WindowShot(form), before);
    frxSetHtmlHelpViewer(nullptr);
}

TEST(DesignerCodeWatch, EvaluateWindowEnterEvaluates)
{
    TWatchScriptFixture fixture;
    testsupport::SteadyCursor steady;
    frxSetHtmlHelpViewer([](QWidget*, const std::string&, int, int) {});
    TfrxEvaluateForm form;
    form.SetScript(&fixture.script);
    form.ExpressionE()->setText("s");
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Evaluate");
    EXPECT_FALSE(form.OkB()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.ExpressionE());
    EXPECT_EQ(form.ExpressionE()->selectedText(), "s");
    testsupport::KeyToFocus(form, Qt::Key_Return);
    EXPECT_EQ(form.ResultM()->toPlainText(), "'abc'");
    EXPECT_EQ(form.ExpressionE()->selectedText(), "s");
    testsupport::TypeToFocus(form, "b");
    testsupport::KeyToFocus(form, Qt::Key_Enter);
    EXPECT_EQ(form.ResultM()->toPlainText(), "True");
    testsupport::SaveShot(testsupport::WindowShot(form), "designer_code_evaluate.png");
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier}}) {
        testsupport::KeyToFocus(form, key, modifiers);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ResultM()->toPlainText(), "True");
    }
    testsupport::KeyToFocus(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    frxSetHtmlHelpViewer(nullptr);
}

} // namespace report
