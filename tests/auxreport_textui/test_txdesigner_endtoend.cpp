// A text template built in the designer window the way a user builds it (bands from the
// insert-band menu, objects drawn with the object buttons, text typed in place, the text tool
// bar, the parameter dialogs answered from timers) saves, reopens and saves byte for byte, and
// generates and exports the same text as the same template built in code.
#include "platform/gui/file_dialog.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_export.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_print_dialog.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/textui/tx_command_editor.h"
#include "auxreport/textui/tx_line_editor.h"
#include "platform/gui/file_dialog.h"
#include "auxreport/textui/tx_memo_editor.h"
#include "platform/printing/printers.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

std::string FileBytes(const std::string& name)
{
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class TxDesignerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A line combination saved in an earlier session.
        plat::TIniFile ini(host.Ini());
        ini.WriteInteger("TprTxLineEditorForm", "CharCombinationCount", 1);
        ini.WriteString("TprTxLineEditorForm", "CharCombination0", "C9CDBB");
        host.Design();
    }
    TprTxDesignerForm* Form() const { return host.Form; }
    QPoint Cell(int col, int line) const
    {
        const TprTxDesignerPanel* p = host.Panel();
        return QPoint(col * p->CharWidth() + 2, line * p->CharHeight() + 2);
    }
    // The insert-band button's menu, the item of the band type.
    TprBand* InsertBand(TprBandType type)
    {
        const int before = host.Panel()->ActiveTxPage()->Bands().Count();
        ClickPopupItem([type](QMenu* menu) {
            for (QAction* item : menu->actions())
                if (item->data().toInt() == type)
                    return item;
            return menu->actions().at(0);
        });
        QTest::mouseClick(Form()->Button("bInsertBand"), Qt::LeftButton);
        QApplication::processEvents();
        const TprBands& bands = host.Panel()->ActiveTxPage()->Bands();
        return bands.Count() > before ? bands.GetItem(bands.Count() - 1) : nullptr;
    }
    // The object button of the class, then a drag over the cells from (l, t) to (r - 1, b - 1).
    TprObj* DrawObject(const char* className, int l, int t, int r, int b)
    {
        QToolBar* objects = Form()->ToolBarByName("tbObjects");
        auto* action = objects->findChild<QAction*>(QString("b") + className);
        EXPECT_NE(action, nullptr) << className;
        if (!action)
            return nullptr;
        QTest::mouseClick(objects->widgetForAction(action), Qt::LeftButton);
        EXPECT_EQ(host.Panel()->InsertingObjClass, className);
        QWidget* surface = host.Panel()->DesignerBox()->viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, Cell(l, t));
        QTest::mouseMove(surface, Cell((l + r) / 2, (t + b) / 2));
        QTest::mouseMove(surface, Cell(r, b));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, Cell(r, b));
        QApplication::processEvents();
        QTest::mouseClick(objects->widgetForAction(objects->findChild<QAction*>("bObjArrow")), Qt::LeftButton);
        return host.Panel()->GetSelectedCount() == 1 ? qobject_cast<TprObj*>(host.Panel()->GetSelectedObject(0))
                                                     : nullptr;
    }
    // Ctrl+Enter opens the selected memo's editor in place; the text is typed key by key and
    // Ctrl+Enter keeps it.
    void TypeInPlace(const QString& text)
    {
        QWidget* got = KeyToFocus(*Form(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(host.Panel()->IsInplaceEditing())
            << "Ctrl+Enter went to " << got->metaObject()->className() << " '" << got->objectName().toStdString()
            << "'; the active window is "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
            << "; selected " << host.Panel()->GetSelectedCount();
        for (QChar c : text) {
            QWidget* editor = QApplication::focusWidget();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
        KeyToFocus(*Form(), Qt::Key_Return, Qt::ControlModifier);
        for (int i = 0; i < 50 && host.Panel()->IsInplaceEditing(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Alt+Enter shows the properties window on the selection; the editor it hosts.
    template <class Editor>
    Editor* OpenEditor()
    {
        KeyToFocus(*Form(), Qt::Key_Return, Qt::AltModifier);
        TprObjectsPropsForm* props = host.Panel()->ObjectsPropsForm();
        auto* editor = dynamic_cast<Editor*>(props->PropsForm());
        EXPECT_NE(editor, nullptr);
        if (editor) {
            EXPECT_TRUE(editor->isVisible());
            EXPECT_TRUE(txedtest::WaitActive(editor));
        }
        return editor;
    }
    // The designer window active again, the focus in its design box.
    void ActivateDesigner()
    {
        EXPECT_TRUE(txedtest::WaitActive(Form()));
        host.Panel()->DesignerBox()->setFocus();
        QApplication::processEvents();
    }
    // OK in the properties window.
    void PropsOK()
    {
        txedtest::ClickOn(host.Panel()->ObjectsPropsForm()->findChild<QPushButton*>("bOK"));
        ActivateDesigner();
    }
    // A dialog of the window answered from a timer: the edits get the texts, then OK.
    void RunDialog(const char* action, std::vector<std::pair<const char*, QString>> edits)
    {
        testsupport::AnswerNextModal([edits](QWidget* dialog) {
            for (const auto& [name, text] : edits) {
                auto* edit = dialog->findChild<QLineEdit*>(name);
                ASSERT_NE(edit, nullptr) << name;
                txedtest::ClickOn(edit);
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                txedtest::TypeText(text, edit);
            }
            txedtest::ClickOn(dialog->findChild<QPushButton*>("bOK"));
        });
        Form()->Action(action)->trigger();
        ActivateDesigner();
    }

    TxDesignerHost host;
    TxMessages messages;
};

// The same template made in code.
void BuildInCode(TprTxReport& report)
{
    report.ClearTemplate();
    report.Title = "Zestawienie";
    auto* page = static_cast<TprTxPage*>(report.InsertPage(0));
    page->SetName("Page1");
    page->SetColNum(40);
    page->SetLineNum(20);
    auto band = [&](TprBand* b, int height) {
        b->SetName(prMakeUniqueComponentName(b));
        b->SetPage(page);
        static_cast<TprCustomHBand*>(b)->Height = height;
    };
    auto* title = new TprTxHTitleBand(&report);
    band(title, 5);
    auto* summary = new TprTxHSummaryBand(&report);
    band(summary, 5);
    auto memo = [&](TprBand* b, const std::string& text, int l, int t, int r, int bottom) {
        auto* m = new TprTxMemoObj(&report);
        m->SetName(prMakeUniqueComponentName(m));
        m->SetBand(b);
        m->DRec()->SetRect(l, t, r, bottom);
        m->DefaultMemoVersion()->Memo.SetText(text);
        return m;
    };
    TprTxMemoObj* head = memo(title, "Zestawienie wyposażenia", 1, 1, 31, 4);
    head->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhCenter;
    head->DefaultMemoVersion()->vAlign = TprMemoObjRecVersion::prvCenter;
    head->DefaultMemoVersion()->Borders = {186, 201, 205, 187, 186, 188, 205, 200};
    memo(summary, "Biurko dębowe", 1, 0, 20, 1);
    auto* command = new TprTxCommandObj(&report);
    command->SetName(prMakeUniqueComponentName(command));
    command->SetBand(title);
    command->DRec()->SetRect(34, 1, 35, 2);
    static_cast<TprTxCommandObjRecVersion*>(command->GetDefaultVersion())
        ->AddCommand(&prTxReportOptions().TxCommands(0));
    auto* line = new TprTxHLineObj(&report);
    line->SetName(prMakeUniqueComponentName(line));
    line->SetBand(summary);
    line->DRec()->SetRect(1, 2, 31, 3);
    auto* chars = static_cast<TprTxLineObjRecVersion*>(line->GetDefaultVersion());
    chars->StartingChar = 0xC9;
    chars->MainChar = 0xCD;
    chars->EndingChar = 0xBB;
}

// The report generated and exported to a text file: the file's bytes.
std::string GeneratedText(TprTxReport& report, const std::string& fileName)
{
    report.PrepareReport();
    TprTxExportParams params;
    params.FileName = fileName;
    prTxExportLines(prTxReportOptions(), report.Device().Lines(), params);
    return FileBytes(fileName);
}

} // namespace

TEST_F(TxDesignerEndToEnd, TemplateBuiltInTheWindowMatchesOneBuiltInCode)
{
    // Both parameter dialogs, answered from timers.
    RunDialog("aPageParams", {{"EDColNum", "40"}, {"EDLineNum", "20"}});
    RunDialog("aReportParams", {{"EDTitle", "Zestawienie"}});
    ASSERT_EQ(host.Panel()->ActiveTxPage()->ColNum(), 40);
    ASSERT_EQ(host.Report.Title, "Zestawienie");

    ASSERT_NE(InsertBand(bthTitle), nullptr);
    ASSERT_NE(InsertBand(bthSummary), nullptr);

    TprObj* head = DrawObject("TprTxMemoObj", 1, 1, 31, 4);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(plat::ToQRect(plat::TRect{head->DRec()->Left, head->DRec()->Top, head->DRec()->Right,
                                        head->DRec()->Bottom}),
              QRect(1, 1, 30, 3));
    TypeInPlace(QString::fromUtf8("Zestawienie wyposażenia"));
    QTest::mouseClick(Form()->Button("bHCenter"), Qt::LeftButton);
    QTest::mouseClick(Form()->Button("bVCenter"), Qt::LeftButton);
    // The double border from the memo editor's schemes.
    auto* memoEditor = OpenEditor<TprTxMemoEditorForm>();
    ASSERT_NE(memoEditor, nullptr);
    txedtest::ClickTab(memoEditor, "Borders");
    QComboBox* schemes = memoEditor->BorderSchemes();
    schemes->setFocus();
    for (int i = 0; i < 10 && schemes->currentText() != "Double"; ++i)
        QTest::keyClick(schemes, Qt::Key_Down);
    ASSERT_EQ(schemes->currentText(), "Double");
    PropsOK();
    EXPECT_EQ(static_cast<TprTxMemoObj*>(head)->DefaultMemoVersion()->Borders,
              (std::array<unsigned char, 8>{186, 201, 205, 187, 186, 188, 205, 200}));

    // A command: the first the command editor lists.
    TprObj* command = DrawObject("TprTxCommandObj", 34, 1, 35, 2);
    ASSERT_NE(command, nullptr);
    auto* commandEditor = OpenEditor<TprTxCommandEditorForm>();
    ASSERT_NE(commandEditor, nullptr);
    QListWidget* all = commandEditor->All();
    ASSERT_GT(all->count(), 0);
    // The first command clicked, then Space moves it to the chosen ones.
    QTest::mouseClick(all->viewport(), Qt::LeftButton, {}, all->visualItemRect(all->item(0)).center());
    KeyToFocus(*all->window(), Qt::Key_Space);
    ASSERT_EQ(commandEditor->Selected()->count(), 1);
    PropsOK();
    const auto& commands = static_cast<TprTxCommandObjRecVersion*>(command->GetDefaultVersion())->Commands;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], &prTxReportOptions().TxCommands(0));

    const TprBands& bands = host.Panel()->ActiveTxPage()->Bands();
    const int summaryTop = bands.GetItem(bands.Count() - 1)->Top;
    TprObj* name = DrawObject("TprTxMemoObj", 1, summaryTop, 20, summaryTop + 1);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name, head);
    TypeInPlace(QString::fromUtf8("Biurko dębowe"));

    // A line from the combination saved earlier.
    TprObj* line = DrawObject("TprTxHLineObj", 1, summaryTop + 2, 31, summaryTop + 3);
    ASSERT_NE(line, nullptr);
    auto* lineEditor = OpenEditor<TprTxLineEditorForm>();
    ASSERT_NE(lineEditor, nullptr);
    txedtest::ClickTab(lineEditor, "Templates");
    auto* saved = lineEditor->findChild<QListWidget*>("lbSaved");
    ASSERT_EQ(saved->count(), 1);
    QTest::mouseClick(saved->viewport(), Qt::LeftButton, {}, saved->visualItemRect(saved->item(0)).center());
    txedtest::ClickOn(lineEditor->findChild<QPushButton*>("bLoad"));
    PropsOK();
    EXPECT_EQ(static_cast<TprTxLineObjRecVersion*>(line->GetDefaultVersion())->EndingChar, 0xBB);
    host.Panel()->SetPropsFormVisible(false);
    host.Shot("txdesigner_endtoend.png");

    // Saved, reopened in a new window and saved again: the same bytes.
    const std::string first = host.Dir.file("pierwszy.prt"), second = host.Dir.file("drugi.prt");
    Form()->SetFileName(first);
    Form()->Action("aSave")->trigger();
    EXPECT_FALSE(host.Report.TemplateModified());
    ASSERT_TRUE(host.CloseWindow());
    {
        // The closed windows left their settings: the designer's and the line editor's.
        plat::TIniFile ini(host.Ini());
        EXPECT_EQ(ini.ReadInteger("TprTxDesignerForm", "HorRulerOptionsRulerUnits", 0), 4);
        EXPECT_EQ(ini.ReadString("TprTxLineEditorForm", "CharCombination0", ""), "C9CDBB");
    }
    host.Report.LoadTemplateFromFile(first);
    host.Design();
    // "Save as..." with the file dialog answered through the dialog hook: a real dialog's accept
    // depends on its folder model having been read, which a loaded machine may not have done yet.
    plat::SetFileDialogHook([second](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(second), {}};
    });
    Form()->Action("aSaveAs")->trigger();
    plat::SetFileDialogHook(nullptr);
    ASSERT_FALSE(FileBytes(first).empty());
    EXPECT_EQ(FileBytes(second), FileBytes(first));

    // Printed from the reopened window with F9: the print dialog, confirmed, then the raw job on
    // the virtual printer.
    TempDir printed;
    plat::SetVirtualPrinterDir(printed.path());
    int dialogs = 0;
    prSetTxPrintDialogHook([&dialogs](TprTxPrintDialog& dialog) {
        ++dialogs;
        // The virtual printer, as an Epson printer.
        EXPECT_EQ(dialog.findChild<QComboBox*>("ctl1139")->currentText().toStdString(), plat::kVirtualPrinterName);
        auto* model = dialog.findChild<QComboBox*>("ctl1002");
        model->setCurrentIndex(model->findText("Epson printers"));
        EXPECT_GE(model->currentIndex(), 0);
        dialog.findChild<QPushButton*>("ctl1")->click();
        return dialog.result();
    });
    QApplication::setActiveWindow(Form());
    host.Panel()->DesignerBox()->setFocus();
    TxMessages messages;
    KeyToFocus(*Form(), Qt::Key_F9);
    EXPECT_TRUE(messages.Texts.empty()) << messages.Texts.front();
    prSetTxPrintDialogHook(nullptr);
    plat::SetVirtualPrinterDir("");
    EXPECT_EQ(dialogs, 1);
    const QStringList jobs = QDir(QString::fromStdString(printed.path())).entryList({"*.prn"}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1) << QDir(QString::fromStdString(printed.path())).entryList().join(",").toStdString();
    const std::string job = FileBytes(printed.file(jobs.front().toStdString()));
    EXPECT_NE(job.find("Biurko d"), std::string::npos) << job;

    TprTxReport inCode;
    BuildInCode(inCode);
    const std::string designed = GeneratedText(host.Report, host.Dir.file("a.txt"));
    EXPECT_FALSE(designed.empty());
    EXPECT_EQ(designed, GeneratedText(inCode, host.Dir.file("b.txt")));
}
