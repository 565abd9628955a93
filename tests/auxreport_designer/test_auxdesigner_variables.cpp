// The variables window: value typing, several variables at once, names that clash, the
// clipboard format 22 (golden bytes, paste round trip, a bad block pasting nothing), the
// column widths in the settings, and the field selection dialog.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "auxreport/core/generation/values.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/list_editor_form.h"
#include "auxreport/designer/select_field_form.h"
#include "auxreport/designer/variables_editor.h"
#include "designer_fixture.h"
#include "platform/data/client_dataset.h"
#include "platform/rtl/sysutils.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class VariablesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldIni = prIniFileName();
        prSetIniFileName(dir.file("pr.ini"));
        host.Report.SetName("Raport");
        window = prCreateForm<TprVariablesEditorForm>();
    }
    void TearDown() override
    {
        window.reset();
        prSetIniFileName(oldIni);
    }
    TprVariable* Add(const std::string& name, const std::string& value)
    {
        TprVariable* v = host.Report.Variables()->Add();
        v->Name = name;
        prSetVariableFromText(v, value);
        return v;
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        QTreeWidget* lv = window->LV();
        lv->clearSelection();
        for (int r : rows)
            lv->topLevelItem(r)->setSelected(true);
    }
    void TypeValue(const QString& text)
    {
        auto* value = window->findChild<QLineEdit*>("EDValue");
        value->setFocus();
        value->selectAll();
        QTest::keyClicks(value, text);
        if (text.isEmpty())
            QTest::keyClick(value, Qt::Key_Backspace);
        QTest::keyClick(value, Qt::Key_Return);
    }
    dsgtest::Host host;
    testsupport::TempDir dir;
    std::string oldIni;
    TprFormPtr<TprVariablesEditorForm> window;
};

} // namespace

TEST_F(VariablesWindow, ValueTextsMakeTheirKinds)
{
    const char decimal = plat::FormatSettings().DecimalSeparator;
    Add("A", "x");
    Add("B", "y");
    window->SetReport(&host.Report, nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_EQ(window->windowTitle(), "Variables for report [Raport]");
    struct Case {
        QString typed;
        const char* type;
        std::string shown;
    };
    const Case cases[] = {{"12", "Integer", "12"},
                          {QString("12") + decimal + "5", "Double", std::string("12") + decimal + "5"},
                          {"abc", "String", "abc"},
                          {"=Page+1", "Formula", "Page+1"},
                          {"", "Null", ""}};
    SelectRows({0, 1});
    for (const Case& c : cases) {
        TypeValue(c.typed);
        for (int row : {0, 1}) {
            EXPECT_EQ(window->LV()->topLevelItem(row)->text(1), c.type) << c.typed.toStdString();
            EXPECT_EQ(window->LV()->topLevelItem(row)->text(2).toStdString(), c.shown);
        }
    }
    const TprVariable* a = host.Report.Variables()->Items(0);
    EXPECT_TRUE(a->IsNull());
    // Different kinds: no type chosen, no common value.
    TypeValue("=X");
    window->LV()->topLevelItem(1)->setSelected(false);
    TypeValue("7");
    SelectRows({0, 1});
    EXPECT_EQ(window->findChild<QComboBox*>("EDType")->currentIndex(), -1);
    EXPECT_EQ(window->findChild<QLineEdit*>("EDValue")->text(), "");
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*window), "variables_editor.png"));
}

TEST_F(VariablesWindow, NameClashesAndEmptyNamesAreRefused)
{
    Add("A", "1");
    Add("B", "2");
    window->SetReport(&host.Report, nullptr);
    dsgtest::Messages messages;
    SelectRows({1});
    auto* name = window->findChild<QLineEdit*>("EDName");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "a");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "B");
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "B");
    // In place: a clash is refused with the message, an empty name silently.
    QTreeWidgetItem* item = window->LV()->topLevelItem(1);
    item->setText(0, "A");
    item->setText(0, "  ");
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "B");
    item->setText(0, "Cena");
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "Cena");
    QApplication::processEvents();
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Variable with this name already exists",
                                                        "Variable with this name already exists"}));
}

TEST_F(VariablesWindow, NewNamesTakeTheLowestFreeNumber)
{
    window->SetReport(&host.Report, nullptr);
    window->Action("aNewVersion")->trigger();
    window->Action("aNewVersion")->trigger();
    ASSERT_EQ(host.Report.Variables()->Count(), 2);
    EXPECT_EQ(host.Report.Variables()->Items(0)->Name, "Variable1");
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "Variable2");
    SelectRows({0});
    window->Action("aDelVersion")->trigger();
    window->Action("aNewVersion")->trigger();
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "Variable1");
}

TEST_F(VariablesWindow, Format22GoldenBytesAndPasteRoundTrip)
{
    Add("Stawka", "23");
    Add("Opis", "abc");
    Add("Suma", "=A+B");
    window->SetReport(&host.Report, nullptr);
    SelectRows({0, 1, 2});
    window->Action("aCopy")->trigger();
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(prClipboardFormatName(22));
    static const char golden[] = "Stawka\0prvvtInteger\0" "23\0Opis\0prvvtString\0abc\0Suma\0formula\0A+B\0";
    EXPECT_EQ(bytes, QByteArray(golden, sizeof golden - 1));
    host.Report.SetTemplateModified(false);
    window->Action("aPaste")->trigger();
    ASSERT_EQ(host.Report.Variables()->Count(), 6);
    const TprVariable* copy = host.Report.Variables()->Items(3);
    EXPECT_EQ(copy->Name, "Variable1");
    EXPECT_EQ(prVariableTypeText(copy), "Integer");
    EXPECT_EQ(prVariableValueText(host.Report.Variables()->Items(5)), "A+B");
    EXPECT_TRUE(host.Report.Variables()->Items(5)->IsFormula);
    EXPECT_TRUE(host.Report.TemplateModified());
}

// A bad field anywhere in the block pastes nothing and says so.
TEST_F(VariablesWindow, BadBlockPastesNothing)
{
    window->SetReport(&host.Report, nullptr);
    auto* data = new QMimeData;
    static const char block[] = "Dobra\0prvvtInteger\0" "5\0Zla\0prvvtInteger\0abc\0";
    data->setData(prClipboardFormatName(22), QByteArray(block, sizeof block - 1));
    QGuiApplication::clipboard()->setMimeData(data);
    dsgtest::Messages messages;
    host.Report.SetTemplateModified(false);
    window->Paste();
    EXPECT_EQ(host.Report.Variables()->Count(), 0);
    EXPECT_EQ(window->LV()->topLevelItemCount(), 0);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find("abc"), std::string::npos);
    EXPECT_FALSE(host.Report.TemplateModified());
}

TEST_F(VariablesWindow, ColumnWidthsRoundTrip)
{
    window->LV()->setColumnWidth(2, 123);
    window.reset();
    window = prCreateForm<TprVariablesEditorForm>();
    EXPECT_EQ(window->LV()->columnWidth(2), 123);
}

TEST_F(VariablesWindow, KeysThroughTheEventLoop)
{
    Add("A", "1");
    window->SetReport(&host.Report, nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->LV()->setFocus();
    const QImage before = testsupport::WindowShot(*window);
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(*window, key, mods);
        EXPECT_TRUE(window->isVisible());
    }
    window->LV()->setFocus();
    testsupport::KeyToFocus(*window, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>("EDValue"));
    testsupport::KeyToFocus(*window, Qt::Key_Tab);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host.Report.Variables()->Items(0)->Name, "A");
}

TEST_F(VariablesWindow, FieldSelectionInsertsIntoTheMemoWithoutTheClipboard)
{
    auto* customers = new plat::TClientDataSet(&host.Report);
    customers->SetName("Customers");
    customers->AddField("Id", plat::TFieldType::ftInteger);
    customers->AddField("Name", plat::TFieldType::ftString, 30);
    QGuiApplication::clipboard()->setText("schowek");
    QPlainTextEdit memo;
    memo.setPlainText("Klient: ");
    memo.moveCursor(QTextCursor::End);
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        auto* sets = dialog->findChild<QListWidget*>("EDDataSet");
        sets->setCurrentRow(sets->row(sets->findItems("Customers", Qt::MatchExactly).value(0)));
        auto* fields = dialog->findChild<QListWidget*>("LBFields");
        EXPECT_EQ(fields->count(), 2);
        fields->setCurrentRow(1);
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*dialog), "select_field.png"));
        testsupport::KeyToFocus(*dialog, Qt::Key_F1);
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(TprSelectFieldForm::SelectField(&host.Report, &memo));
    EXPECT_EQ(memo.toPlainText(), "Klient: [Customers.Name]");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "schowek");
    EXPECT_FALSE(customers->Active());
}

namespace {

// The warnings Qt prints while it lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Handler); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && !text.startsWith("This plugin does not support"))
            Texts().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

} // namespace

// Renaming in the list, by keys: a new variable's name typed in place, an existing one renamed
// with F2; the names go to the report and Qt has nothing to complain about.
TEST_F(VariablesWindow, RenamingInPlaceByKeys)
{
    Add("A", "1");
    window->SetReport(&host.Report, nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->LV()->setFocus();
    QApplication::processEvents();
    QtWarnings warnings;
    QtWarnings::Texts().clear();
    testsupport::KeyToFocus(*window, Qt::Key_Insert);
    ASSERT_EQ(host.Report.Variables()->Count(), 2);
    testsupport::KeyToFocus(*window, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(*window, "Cena");
    testsupport::KeyToFocus(*window, Qt::Key_Return);
    EXPECT_EQ(host.Report.Variables()->Items(1)->Name, "Cena");
    window->LV()->setFocus();
    window->LV()->setCurrentItem(window->LV()->topLevelItem(0));
    testsupport::KeyToFocus(*window, Qt::Key_F2);
    testsupport::KeyToFocus(*window, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(*window, "Ilosc");
    testsupport::KeyToFocus(*window, Qt::Key_Return);
    EXPECT_EQ(host.Report.Variables()->Items(0)->Name, "Ilosc");
    // A name taken: refused with the message, the editor closed, the old name kept.
    dsgtest::Messages messages;
    window->LV()->setCurrentItem(window->LV()->topLevelItem(0));
    testsupport::KeyToFocus(*window, Qt::Key_F2);
    testsupport::KeyToFocus(*window, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(*window, "Cena");
    testsupport::KeyToFocus(*window, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(host.Report.Variables()->Items(0)->Name, "Ilosc");
    EXPECT_EQ(window->LV()->topLevelItem(0)->text(0), "Ilosc");
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"Variable with this name already exists"});
    EXPECT_TRUE(QtWarnings::Texts().empty()) << QtWarnings::Texts().front();
    EXPECT_TRUE(window->isVisible());
}
