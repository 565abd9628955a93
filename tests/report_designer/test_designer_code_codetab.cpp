// The Code tab: its tool bar and language box, the language change question, the script file
// dialogs, the status and text notices, code completion from the report, data-tree drops and
// double clicks, and the tab driven by keys through the event loop with screenshots.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "designer_code_fixture.h"
#include "platform/gui/file_dialog.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/code_utils.h"
#include "support/focus_keys.h"

namespace report {

using designertest::TCodeTabWindow;

namespace {

const char* const kCodeTabPascal = "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\nend.";

// Answers the next file dialog with the file, recording the dialog's filter and suffix.
struct TCodeTabFileAnswer {
    QString file;
    QString filter;
    QString suffix;
    bool confirmsOverwrite = false;
    TCodeTabFileAnswer()
    {
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest& request) {
            filter = request.selectedFilter;
            suffix = request.defaultSuffix;
            confirmsOverwrite = request.confirmOverwrite;
            return plat::TFileChoice{!file.isEmpty(), file, {}};
        });
    }
    ~TCodeTabFileAnswer() { plat::SetFileDialogHook(nullptr); }
};

std::string CodeTabKinds(const plat::TStrings& items)
{
    std::string out;
    for (int i = 0; i < items.Count(); ++i)
        out += std::to_string(reinterpret_cast<intptr_t>(items.Objects(i)));
    return out;
}

void CodeTabDrop(QWidget* target, const char* format, QEvent::Type type, bool& accepted)
{
    QMimeData data;
    data.setData(format, QByteArray("x"));
    if (type == QEvent::Drop) {
        QDropEvent drop(QPointF(60, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        accepted = drop.isAccepted();
    } else {
        QDragEnterEvent enter(QPoint(60, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        accepted = enter.isAccepted();
    }
}

} // namespace

TEST(DesignerCodeTab, ToolBarLanguagesAndScriptDialogs)
{
    TCodeTabWindow w;
    TfrxCodeTab& tab = w.Tab();
    const std::pair<QToolButton*, const char*> buttons[] = {
        {tab.OpenScriptB(), "Open Script File"},  {tab.SaveScriptB(), "Save Script to File"},
        {tab.RunScriptB(), "Run Script"},         {tab.RunToCursorB(), "Run to cursor"},
        {tab.StepScriptB(), "Trace Into"},        {tab.StopScriptB(), "Terminate Script"},
        {tab.EvaluateB(), "Evaluate"},            {tab.BreakPointB(), "Toggle breakpoint"},
    };
    for (auto [button, hint] : buttons) {
        EXPECT_EQ(button->toolTip().toStdString(), hint);
        EXPECT_FALSE(button->icon().isNull()) << hint;
    }
    EXPECT_EQ(tab.LangL()->text(), "Language:");
    QStringList languages;
    for (int i = 0; i < tab.LangCB()->count(); ++i)
        languages << tab.LangCB()->itemText(i);
    for (const char* name : {"PascalScript", "C++Script", "JScript", "BasicScript"})
        EXPECT_TRUE(languages.contains(name)) << name;

    const std::tuple<const char*, int, const char*> kinds[] = {
        {"PascalScript", 1, "pas"}, {"C++Script", 2, "cpp"}, {"jscript", 3, "js"},
        {"BasicScript", 4, "vb"},   {"SQL", 5, ""},
    };
    for (auto [language, index, extension] : kinds) {
        w.LoadScript(language, "");
        EXPECT_EQ(tab.ScriptFilterIndex(), index) << language;
        EXPECT_EQ(tab.ScriptDefaultExt(), extension) << language;
        EXPECT_EQ(w.Memo().Syntax(), language);
    }
    w.LoadScript("C++Script", "{\r\n}");
    EXPECT_EQ(tab.LangCB()->currentText(), "C++Script");
    TCodeTabFileAnswer answer;
    tab.OpenScriptB()->click();
    EXPECT_EQ(answer.filter, "C++ files (*.cpp)");
    EXPECT_EQ(answer.suffix, "cpp");
    tab.SaveScriptB()->click();
    EXPECT_EQ(answer.filter, "C++ files (*.cpp)");
    EXPECT_TRUE(answer.confirmsOverwrite);
    EXPECT_TRUE(w.modified.empty()) << "a cancelled dialog changes nothing";
}

TEST(DesignerCodeTab, LanguageChangeAsksFirst)
{
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    QComboBox* box = w.Tab().LangCB();
    const int cpp = box->findText("C++Script");
    ASSERT_GE(cpp, 0);
    w.answer = IDNO;
    box->setCurrentIndex(cpp);
    emit box->activated(cpp);
    EXPECT_EQ(w.messages, std::vector<std::string>{"This will clear all code. Do you want to continue?"});
    EXPECT_EQ(box->currentText(), "PascalScript");
    EXPECT_EQ(w.fixture.report.ScriptLanguage(), "PascalScript");
    EXPECT_EQ(w.Memo().Line(4), "  n := 1;");
    EXPECT_TRUE(w.modified.empty());

    // Choosing the language the script has asks nothing and keeps the code.
    emit box->activated(box->currentIndex());
    EXPECT_EQ(w.messages.size(), 1u);

    // Chosen with the keyboard on the focused box.
    w.answer = IDYES;
    box->setFocus();
    const bool down = cpp > 0;
    box->setCurrentIndex(down ? cpp - 1 : cpp + 1);
    testsupport::KeyToFocus(*w.window, down ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.fixture.report.ScriptLanguage(), "C++Script");
    plat::TStringList empty;
    frxMakeEmptyScript(empty, "C++Script");
    ASSERT_GT(empty.Count(), 0);
    plat::TStringList shown;
    w.Memo().GetLines(shown);
    EXPECT_EQ(shown.Text(), empty.Text());
    EXPECT_EQ(w.Memo().Syntax(), "C++Script");
    EXPECT_EQ(w.Tab().ScriptFilterIndex(), 2);
    EXPECT_EQ(w.modified, std::vector<bool>{true});
    EXPECT_EQ(QApplication::focusWidget(), w.tab->Memo());
}

TEST(DesignerCodeTab, ScriptFilesLoadLegacyBytesAndSaveWhole)
{
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    QTemporaryDir dir;
    const QString legacy = dir.filePath("old.pas");
    {
        QFile f(legacy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("begin\r\n  ShowMessage('Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1');\r\nend.\r\n");
    }
    TCodeTabFileAnswer answer;
    answer.file = legacy;
    w.Tab().OpenScript();
    EXPECT_EQ(w.Memo().Line(2), "  ShowMessage('Zażółć gęślą jaźń');");
    EXPECT_EQ(w.modified, std::vector<bool>{true});

    answer.file = dir.filePath("new.pas");
    w.Tab().SaveScript();
    QFile saved(answer.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "begin\r\n  ShowMessage('Zażółć gęślą jaźń');\r\nend.\r\n");
    EXPECT_TRUE(w.messages.empty());

    // A file that cannot be read or written says so, and the code stays as it was.
    answer.file = dir.filePath("missing.pas");
    w.Tab().OpenScript();
    answer.file = dir.filePath("no/such/folder/x.pas");
    w.Tab().SaveScript();
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_NE(w.messages[0].find("missing.pas"), std::string::npos) << w.messages[0];
    EXPECT_NE(w.messages[1].find("x.pas"), std::string::npos) << w.messages[1];
    EXPECT_EQ(w.Memo().Line(2), "  ShowMessage('Zażółć gęślą jaźń');");
    EXPECT_EQ(w.modified.size(), 1u);
}

TEST(DesignerCodeTab, StatusAndTextNoticesOnlyOnTheCodeTab)
{
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    w.Memo().SetCaretPos(3, 4);
    EXPECT_EQ(w.status, (std::vector<std::string>{"4; 3", "", ""}));
    testsupport::KeyToFocus(*w.window, Qt::Key_Down);
    EXPECT_EQ(w.status[0], "5; 3");
    testsupport::TypeToFocus(*w.window, "ab");
    EXPECT_EQ(w.codeChanged, 2);
    EXPECT_EQ(w.status[0], "5; 5");
    w.codeTabCurrent = false;
    testsupport::TypeToFocus(*w.window, "c");
    EXPECT_EQ(w.codeChanged, 2);
    EXPECT_EQ(w.status[0], "5; 5");
}

TEST(DesignerCodeTab, CompletionItemsFromTheReport)
{
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    w.fixture.report.CompileReportScript();
    plat::TStringList items;
    w.Tab().CodeCompletionItems("", items);
    EXPECT_NE(items.IndexOf("Memo3 : TfrxMemoView"), -1) << items.Text();
    EXPECT_NE(items.IndexOf("Page1 : TfrxReportPage"), -1) << items.Text();
    EXPECT_EQ(CodeTabKinds(items), std::string(items.Count(), '0'));

    w.Tab().CodeCompletionItems("Report.", items);
    ASSERT_GT(items.Count(), 3);
    for (int i = 1; i < items.Count(); ++i)
        EXPECT_LT(items[i - 1], items[i]);
    auto kindOf = [&](const char* name) -> intptr_t {
        for (int i = 0; i < items.Count(); ++i)
            if (items[i].starts_with(name))
                return reinterpret_cast<intptr_t>(items.Objects(i));
        return -1;
    };
    EXPECT_EQ(kindOf("LoadFromFile("), 3) << items.Text();
    EXPECT_EQ(kindOf("SaveToFile("), 2);
    EXPECT_EQ(kindOf("ScriptLanguage:"), 1);

    // A text object's name, a property and a full stop: the members of the property's class.
    w.Tab().CodeCompletionItems("memo3 . Frame.", items);
    bool size = false;
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].starts_with("Width:")) {
            size = true;
            EXPECT_EQ(reinterpret_cast<intptr_t>(items.Objects(i)), 1);
        }
    EXPECT_TRUE(size) << items.Text();

    // The font of a text object lists the font class's members.
    w.Tab().CodeCompletionItems("Memo3.Font.", items);
    bool colour = false;
    for (int i = 0; i < items.Count(); ++i)
        colour = colour || items[i].starts_with("Color:");
    EXPECT_TRUE(colour) << items.Text();

    // A first word that names nothing, or a member that does not exist, leaves the items.
    const std::string before = items.Text();
    w.Tab().CodeCompletionItems("Nothing.", items);
    w.Tab().CodeCompletionItems("Memo3.NoSuch.", items);
    EXPECT_EQ(items.Text(), before);
}

TEST(DesignerCodeTab, DataTreeTextGoesIntoTheCode)
{
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    w.Memo().SetCaretPos(8, 4);
    QWidget* viewport = w.Memo().viewport();
    bool accepted = false;
    CodeTabDrop(viewport, "text/plain", QEvent::DragEnter, accepted);
    EXPECT_FALSE(accepted);
    CodeTabDrop(viewport, "application/x-qabstractitemmodeldatalist", QEvent::DragEnter, accepted);
    EXPECT_TRUE(accepted);
    CodeTabDrop(viewport, "application/x-qabstractitemmodeldatalist", QEvent::Drop, accepted);
    EXPECT_EQ(w.Memo().Line(4), "  n := <DS.\"Name\">1;");
    EXPECT_EQ(QApplication::focusWidget(), w.tab->Memo());

    // The double click of the tree: the selection is replaced.
    w.Memo().SetSelection(QPoint(8, 5), QPoint(9, 5));
    w.tree.text = "Value";
    w.Tab().InsertDataTreeText();
    EXPECT_EQ(w.Memo().Line(5), "  n := Value + 1;");
    // Nothing to insert: a drag is refused and a double click changes nothing.
    w.tree.text.clear();
    CodeTabDrop(viewport, "application/x-qabstractitemmodeldatalist", QEvent::DragEnter, accepted);
    EXPECT_FALSE(accepted);
    w.Tab().InsertDataTreeText();
    EXPECT_EQ(w.Memo().Line(5), "  n := Value + 1;");
}

TEST(DesignerCodeTab, KeysThroughTheWindowAndScreenshots)
{
    testsupport::SteadyCursor steady;
    TCodeTabWindow w;
    w.LoadScript("PascalScript", kCodeTabPascal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.Memo().SetCaretPos(3, 6);
    testsupport::TypeToFocus(*w.window, "x");
    EXPECT_EQ(w.Memo().Line(6), "enxd.");
    const QImage typed = testsupport::WindowShot(*w.window);
    // Keys the editor and the tab leave alone change nothing on screen.
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_F3, Qt::NoModifier}, std::pair{Qt::Key_F12, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(*w.window, key, mods);
        EXPECT_TRUE(w.window->isVisible());
        EXPECT_EQ(testsupport::WindowShot(*w.window), typed) << key;
    }
    // Tab stays in the editor as spaces; Ctrl+A selects everything.
    testsupport::KeyToFocus(*w.window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.tab->Memo());
    EXPECT_EQ(w.Memo().Line(6), "enx    d.");
    testsupport::KeyToFocus(*w.window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.Memo().GetSelText(), "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\nenx    d.");
    testsupport::KeyToFocus(*w.window, Qt::Key_Z, Qt::ControlModifier);
    testsupport::KeyToFocus(*w.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Memo().Line(6), "end.");

    // Paused on line 5 with a breakpoint over the executable dot of line 4.
    w.Memo().AddBreakpoint(4, "");
    QImage paused;
    ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunScript(); }, {[&] { w.Tab().StepScript(); },
                                                            [&] {
                                                                paused = testsupport::WindowShot(*w.window);
                                                                w.Tab().RunScript();
                                                            }}));
    ASSERT_FALSE(paused.isNull());
    testsupport::SaveShot(paused, "designer_code_tab_paused.png");
    const int lineHeight = w.Memo().CharHeight();
    const QPoint memoTop = w.tab->Memo()->viewport()->mapTo(w.window.get(), QPoint(0, 0));
    // The breakpoint's red circle on line 4, the active line in the selection colour on line 5.
    EXPECT_EQ(paused.pixelColor(memoTop + QPoint(7, 3 * lineHeight + 9)), QColor(Qt::red));
    EXPECT_EQ(paused.pixelColor(memoTop + QPoint(200, 4 * lineHeight + 3)),
              w.tab->Memo()->palette().color(QPalette::Highlight));
    EXPECT_EQ(paused.pixelColor(memoTop + QPoint(6, 4 * lineHeight + 9)), QColor(Qt::blue));
    const QImage after = testsupport::WindowShot(*w.window);
    EXPECT_NE(after.pixelColor(memoTop + QPoint(200, 4 * lineHeight + 3)),
              w.tab->Memo()->palette().color(QPalette::Highlight));
}

} // namespace report
