// The groups and aggregate-values windows: their grids, actions and clipboard formats 20 and 19
// (golden bytes and paste round trips), the dialogs' validation messages, and the column widths
// in the settings.
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/groups_editor.h"
#include "auxreport/designer/values_editor.h"
#include "platform/data/client_dataset.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class GroupsWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldIni = prIniFileName();
        prSetIniFileName(dir.file("pr.ini"));
        host.Report.SetName("Raport");
        detail = host.Panel->InsertBand(bthDetail);
        detail->SetName("Detail1");
        data = new plat::TClientDataSet(&host.Report);
        data->SetName("Srodki");
    }
    void TearDown() override { prSetIniFileName(oldIni); }
    TprGroup* AddGroup(const std::string& name, const std::string& valid, TprBand* band)
    {
        auto* g = new TprGroup(&host.Report);
        g->SetName(name);
        g->Valid = valid;
        g->SetDetailBand(band);
        return g;
    }
    static QByteArray ClipboardBytes(int format)
    {
        return QGuiApplication::clipboard()->mimeData()->data(prClipboardFormatName(format));
    }
    dsgtest::Host host;
    testsupport::TempDir dir;
    std::string oldIni;
    TprBand* detail = nullptr;
    plat::TClientDataSet* data = nullptr;
};

} // namespace

TEST_F(GroupsWindows, GroupsGridActionsAndFormat20)
{
    auto window = prCreateForm<TprGroupsEditorForm>();
    window->SetReport(&host.Report);
    EXPECT_EQ(window->windowTitle(), "Groups for report [Raport]");
    // No groups: one empty row, item actions disabled.
    EXPECT_EQ(window->Grid()->rowCount(), 1);
    for (const char* name : {"aEditVersion", "aDelVersion", "aCut", "aCopy"})
        EXPECT_FALSE(window->Action(name)->isEnabled()) << name;
    AddGroup("Dzial", "Srodki.Dzial", detail);
    window->SetReport(&host.Report);
    window->SetCurrentItem(0);
    EXPECT_EQ(window->Grid()->item(0, 2)->text(), "Detail1");
    window->Action("aCopy")->trigger();
    EXPECT_EQ(ClipboardBytes(20), QByteArray("Dzial\rSrodki.Dzial\rDetail1\r"));
    EXPECT_TRUE(window->Action("aPaste")->isEnabled());
    host.Report.SetTemplateModified(false);
    window->Action("aPaste")->trigger();
    ASSERT_EQ(host.Report.Groups().size(), 2u);
    // The name is taken: the pasted group is named as Add names one.
    const TprGroup* pasted = host.Report.Groups()[1];
    EXPECT_FALSE(pasted->Name().empty());
    EXPECT_NE(pasted->Name(), "Dzial");
    EXPECT_EQ(pasted->Valid, "Srodki.Dzial");
    EXPECT_EQ(pasted->DetailBand(), detail);
    EXPECT_TRUE(host.Report.TemplateModified());
    // A band name that does not exist here leaves no detail band.
    auto* data = new QMimeData;
    data->setData(prClipboardFormatName(20), QByteArray("Obca\rX\rBrak\r"));
    QGuiApplication::clipboard()->setMimeData(data);
    window->Action("aPaste")->trigger();
    ASSERT_EQ(host.Report.Groups().size(), 3u);
    EXPECT_EQ(host.Report.Groups()[2]->Name(), "Obca");
    EXPECT_EQ(host.Report.Groups()[2]->DetailBand(), nullptr);
    // Delete asks; No keeps the group, Yes deletes it.
    std::vector<int> answers{7, 6};
    prSetMessageBoxHook([&](const std::string& text, const std::string& caption, int) {
        EXPECT_EQ(text, "Delete group?");
        EXPECT_EQ(caption, "Attention");
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    window->SetCurrentItem(2);
    window->Action("aDelVersion")->trigger();
    EXPECT_EQ(host.Report.Groups().size(), 3u);
    window->Action("aDelVersion")->trigger();
    EXPECT_EQ(host.Report.Groups().size(), 2u);
    prSetMessageBoxHook(nullptr);
    // Cut does not ask.
    window->SetCurrentItem(1);
    window->Action("aCut")->trigger();
    EXPECT_EQ(host.Report.Groups().size(), 1u);
}

TEST_F(GroupsWindows, GroupDialogValidatesThenWrites)
{
    TprGroup* group = AddGroup("G", "", nullptr);
    dsgtest::Messages messages;
    testsupport::TempDir shots;
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("EDName");
        auto* valid = dialog->findChild<QLineEdit*>("EDValid");
        auto* band = dialog->findChild<QComboBox*>("CBDetailBand");
        auto* ok = dialog->findChild<QPushButton*>("bOK");
        name->setText(" ");
        ok->click();
        name->setText("Grupa1");
        ok->click();
        valid->setText("Srodki.Dzial");
        band->setCurrentIndex(-1);
        ok->click();
        band->setCurrentIndex(0);
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*dialog), "group_dialog.png"));
        for (auto key : {Qt::Key_X, Qt::Key_F1})
            testsupport::KeyToFocus(*dialog, key);
        name->setText("Grupa1");
        ok->click();
    });
    auto dialog = prCreateForm<TprGroupEditorForm>();
    EXPECT_TRUE(dialog->EditGroup(group));
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Group name not defined", "Group valid not defined",
                                                        "Group detail band not defined"}));
    EXPECT_EQ(group->Name(), "Grupa1");
    EXPECT_EQ(group->Valid, "Srodki.Dzial");
    EXPECT_EQ(group->DetailBand(), detail);
}

TEST_F(GroupsWindows, ValuesFormat19RoundTripAndUniqueNames)
{
    TprGroup* group = AddGroup("Dzial", "X", detail);
    TprValue* sum = host.Report.Values()->Add();
    sum->SetName("Suma");
    sum->SetGroup(group);
    sum->SetFormula("Srodki.Wartosc");
    sum->ResetOn = TprValue::rvtGroup;
    sum->DataSetName = "Srodki";
    auto window = prCreateForm<TprValuesEditorForm>();
    window->SetReport(&host.Report);
    EXPECT_EQ(window->windowTitle(), "Aggregate variables for report [Raport]");
    EXPECT_EQ(window->Grid()->item(0, 1)->text(), "prafSum");
    EXPECT_EQ(window->Grid()->item(0, 7)->text(), "Dzial");
    window->SetCurrentItem(0);
    window->Action("aCopy")->trigger();
    EXPECT_EQ(ClipboardBytes(19),
              QByteArray("Suma\rDzial\rprafSum\rSrodki.Wartosc\rrvtGroup\rcvtDataSetNext\rSrodki\r\r\r"));
    window->Action("aPaste")->trigger();
    window->Action("aPaste")->trigger();
    ASSERT_EQ(host.Report.Values()->Count(), 3);
    EXPECT_EQ(host.Report.Values()->GetItem(1)->Name(), "Suma1");
    EXPECT_EQ(host.Report.Values()->GetItem(2)->Name(), "Suma2");
    const TprValue* copy = host.Report.Values()->GetItem(1);
    EXPECT_EQ(copy->Group(), group);
    EXPECT_EQ(copy->Formula(), "Srodki.Wartosc");
    EXPECT_EQ(copy->ResetOn, TprValue::rvtGroup);
    EXPECT_EQ(copy->DataSetName, "Srodki");
    // Bad enumeration names leave the defaults.
    auto* data = new QMimeData;
    data->setData(prClipboardFormatName(19), QByteArray("Inna\rBrak\rzle\rA\r"));
    QGuiApplication::clipboard()->setMimeData(data);
    window->Action("aPaste")->trigger();
    const TprValue* other = host.Report.Values()->GetItem(3);
    EXPECT_EQ(other->Name(), "Inna");
    EXPECT_EQ(other->Group(), nullptr);
    EXPECT_EQ(other->AggFunction, TprValue::prafSum);
    EXPECT_EQ(other->Formula(), "A");
}

TEST_F(GroupsWindows, ValueDialogMessagesInOrder)
{
    TprValue* other = host.Report.Values()->Add();
    other->SetName("Inna");
    TprValue* value = host.Report.Values()->Add();
    dsgtest::Messages messages;
    testsupport::TempDir shots;
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        auto* ok = dialog->findChild<QPushButton*>("bOK");
        auto* formula = dialog->findChild<QLineEdit*>("EDFormula");
        auto* calc = dialog->findChild<QComboBox*>("CBCalcOn");
        auto* reset = dialog->findChild<QComboBox*>("CBResetOn");
        auto* name = dialog->findChild<QLineEdit*>("EDName");
        ok->click(); // formula
        formula->setText("Srodki.Wartosc");
        calc->setCurrentIndex(TprValue::cvtEventOnReset);
        ok->click(); // invalid method
        calc->setCurrentIndex(TprValue::cvtDataSetNext);
        dialog->findChild<QComboBox*>("CBAggFunction")->setCurrentIndex(TprValue::prafCount);
        formula->clear();
        ok->click(); // data set
        dialog->findChild<QComboBox*>("CBDataSetName")->setCurrentIndex(0);
        calc->setCurrentIndex(TprValue::cvtCrossTab);
        ok->click(); // horizontal data set
        calc->setCurrentIndex(TprValue::cvtDataSetNext);
        reset->setCurrentIndex(TprValue::rvtGroup);
        ok->click(); // group
        reset->setCurrentIndex(TprValue::rvtDataSetEof);
        ok->click(); // scope data set
        reset->setCurrentIndex(TprValue::rvtPage);
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*dialog), "value_dialog.png"));
        name->setText("INNA");
        dialog->findChild<QPushButton*>("bCancel")->click();
    });
    auto dialog = prCreateForm<TprValueEditorForm>();
    EXPECT_FALSE(dialog->EditValue(value));
    // Every data-set list starts empty: the first check of a data-set method fails.
    EXPECT_EQ(messages.Texts,
              (std::vector<std::string>{"Formula not defined", "Invalid method of calculate var", "Dataset not defined",
                                        "Horizontal dataset not defined (used for CrossTab)",
                                        "Not defined group that describe scope visiblity of var",
                                        "Not defined dataset that describe scope visiblity of var"}));
}

TEST_F(GroupsWindows, ValueNameClashIsReported)
{
    TprValue* other = host.Report.Values()->Add();
    other->SetName("Inna");
    TprValue* value = host.Report.Values()->Add();
    value->SetName("Moja");
    value->SetFormula("Srodki.Wartosc");
    value->DataSetName = "Srodki";
    dsgtest::Messages messages;
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("EDName")->setText("INNA");
        dialog->findChild<QPushButton*>("bOK")->click();
        // The dialog stays open with what was typed; a name differing in case only is kept.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("EDName")->text(), "INNA");
        dialog->findChild<QLineEdit*>("EDName")->setText("MOJA");
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    auto dialog = prCreateForm<TprValueEditorForm>();
    EXPECT_TRUE(dialog->EditValue(value));
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"Var with name [INNA] already exists in report [Raport]"});
    EXPECT_EQ(value->Name(), "Moja");
    EXPECT_EQ(value->DataSetName, "Srodki");
}

TEST_F(GroupsWindows, ColumnWidthsRoundTrip)
{
    {
        auto window = prCreateForm<TprGroupsEditorForm>();
        window->SetReport(&host.Report);
        window->Grid()->setColumnWidth(1, 211);
    }
    auto window = prCreateForm<TprGroupsEditorForm>();
    EXPECT_EQ(window->Grid()->columnWidth(1), 211);
}

TEST_F(GroupsWindows, KeysThroughTheEventLoop)
{
    AddGroup("Dzial", "Srodki.Dzial", detail);
    TprGroupsEditorForm::GroupDialogHook = [](TprGroup*) { return false; };
    auto window = prCreateForm<TprGroupsEditorForm>();
    window->SetReport(&host.Report);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->Grid()->setFocus();
    window->SetCurrentItem(0);
    const QImage before = testsupport::WindowShot(*window);
    EXPECT_TRUE(testsupport::SaveShot(before, "groups_window.png"));
    for (auto [key, mods] : {std::pair{Qt::Key_X, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        testsupport::KeyToFocus(*window, key, mods);
        EXPECT_TRUE(window->isVisible()) << key;
    }
    window->Grid()->setFocus();
    testsupport::KeyToFocus(*window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardBytes(20), QByteArray("Dzial\rSrodki.Dzial\rDetail1\r"));
    testsupport::KeyToFocus(*window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.Report.Groups().size(), 2u);
    EXPECT_EQ(window->Grid()->item(1, 1)->text(), "Srodki.Dzial");
    // Ins adds through the dialog; Cancel frees the new group.
    testsupport::KeyToFocus(*window, Qt::Key_Insert);
    EXPECT_EQ(host.Report.Groups().size(), 2u);
    TprGroupsEditorForm::GroupDialogHook = nullptr;
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*window), "groups_window_pasted.png"));
}
