// The tab order editor and the connections editor, answered from a timer through the event loop;
// connections kept in a settings folder of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "designer_dialogs_fixture.h"
#include "platform/settings/registry.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/util/messages.h"
#include "report/designer/dialogs/conn_editor.h"
#include "report/designer/dialogs/tab_order_editor.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// A dialog control wrapping an edit box.
class TTabOrderTestEdit : public TfrxDialogControl {
public:
    explicit TTabOrderTestEdit(plat::TComponent* owner) : TfrxDialogControl(owner)
    {
        SetControl(std::make_unique<QLineEdit>());
    }
};

struct TTabOrderPage {
    explicit TTabOrderPage(dialogtest::TDialogsReport& t)
    {
        page = new TfrxDialogPage(t.report.get());
        page->SetName("DialogPage1");
        for (const char* name : {"NameE", "CityE", "PhoneE"}) {
            auto* edit = new TTabOrderTestEdit(page);
            edit->SetName(name);
            edits.push_back(edit);
        }
        t.designer->SetCurrentPage(page);
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (TfrxComponent* c : page->Objects())
            names.push_back(c->Name());
        return names;
    }
    TfrxDialogPage* page = nullptr;
    std::vector<TfrxComponent*> edits;
};

using TOrder = std::vector<std::string>;

} // namespace

TEST(DesignerDialogsTabOrder, MovesControlsAndCancelPutsOrderAndTabOrdersBack)
{
    dialogtest::TDialogsReport t;
    TTabOrderPage p(t);
    TfrxTabOrderEditorForm cancelled(t.designer.get());
    AnswerNextModal("frxTabOrderEditorForm", [&](QWidget&) {
        ASSERT_EQ(cancelled.ControlsLB->count(), 3);
        EXPECT_EQ(cancelled.ControlsLB->item(0)->text().left(7), "NameE: ");
        ClickControl(cancelled.UpB); // the first one goes nowhere
        EXPECT_EQ(p.Order(), TOrder({"NameE", "CityE", "PhoneE"}));
        ClickControl(cancelled.DownB);
        ClickControl(cancelled.DownB);
        ClickControl(cancelled.DownB); // the last one goes nowhere
        EXPECT_EQ(p.Order(), TOrder({"CityE", "PhoneE", "NameE"}));
        EXPECT_EQ(frxTabOrder(p.edits[0]), 2);
        EXPECT_EQ(cancelled.ControlsLB->currentRow(), 2);
        dialogtest::DialogShot(cancelled, "tab_order_editor.png");
        ClickControl(cancelled.CancelB);
    });
    EXPECT_FALSE(cancelled.Execute());
    EXPECT_EQ(p.Order(), TOrder({"NameE", "CityE", "PhoneE"}));
    EXPECT_EQ(frxTabOrder(p.edits[0]), 0);
    EXPECT_EQ(frxTabOrder(p.edits[2]), 2);

    TfrxTabOrderEditorForm kept(t.designer.get());
    AnswerNextModal("frxTabOrderEditorForm", [&](QWidget&) {
        kept.ControlsLB->setCurrentRow(2);
        ClickControl(kept.UpB);
        ClickControl(kept.OkB);
    });
    EXPECT_TRUE(kept.Execute());
    EXPECT_EQ(p.Order(), TOrder({"NameE", "PhoneE", "CityE"}));
    EXPECT_EQ(frxTabOrder(p.edits[2]), 1);
    EXPECT_EQ(frxTabOrder(p.edits[1]), 2);
}

TEST(DesignerDialogsTabOrder, SurvivesKeysItDoesNotHandle)
{
    dialogtest::TDialogsReport t;
    TTabOrderPage p(t);
    TfrxTabOrderEditorForm form(t.designer.get());
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sweep->survived, static_cast<int>(testsupport::UnhandledDialogKeys().size()));
    EXPECT_EQ(p.Order(), TOrder({"NameE", "CityE", "PhoneE"}));
}

namespace {

// The settings store in a folder of the test, the machine-wide file written beforehand, and the
// message boxes answered (Yes to questions) with their texts kept.
class ConnectionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("VUSKAN_REGISTRY_DIR", dir.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("VUSKAN_REGISTRY_DIR"); }
    void WriteMachineStore(const std::string& content)
    {
        QFile file(QString::fromStdString(plat::TRegistry::StoreFile(plat::HKEY_LOCAL_MACHINE)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.c_str());
    }
    // The rows of the list as "name|kind|type".
    static std::vector<std::string> Listed(const TfrxConnEditorForm& form)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < form.ConnLV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = form.ConnLV->topLevelItem(i);
            rows.push_back((item->text(0) + "|" + item->text(1) + "|" + item->text(2)).toStdString());
        }
        return rows;
    }
    // Answers the next item dialog with the name, string and kind (or cancels it); `then` runs
    // once the dialog has closed.
    static void AnswerItem(const QString& name, const QString& connection, bool system, bool ok = true,
                           std::function<void()> then = {})
    {
        AnswerNextModal("frxConnectionItemEdit", [=](QWidget& window) {
            auto& item = static_cast<TfrxConnectionItemEdit&>(window);
            EXPECT_EQ(TfrxConnEditorForm::ItemDialog(), &item);
            item.NameE->setText(name);
            item.ConnE->setText(connection);
            ClickControl(system ? item.SystemRB : item.UserRB);
            // What answers the dialog a refused OK brings back is armed before the click.
            if (then)
                then();
            ClickControl(ok ? item.OkB : item.CancelB);
        });
    }

    testsupport::TempDir dir;
    dialogtest::TDialogsReport t;
    dialogtest::TDialogMessages boxes;
    std::vector<std::string>& messages = boxes.texts;
};

using TRows = std::vector<std::string>;

} // namespace

TEST_F(ConnectionsDialogTest, NoStoreGivesAnEmptyList)
{
    TfrxConnEditorForm form(t.designer.get());
    AnswerNextModal("frxConnEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.ConnLV->topLevelItemCount(), 0);
        ClickControl(form.CloseB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(messages.empty());
}

// A user connection saved comes back after the system ones, typed "User".
TEST_F(ConnectionsDialogTest, SavedConnectionsComeBackAsSystemAndUserRows)
{
    WriteMachineStore("[Software\\Zizo Davedav\\Connections]\nCentrala=s:Provider=SQLOLEDB;Data Source=srv\n");
    {
        TfrxConnEditorForm form(t.designer.get());
        AnswerNextModal("frxConnEditorForm", [&](QWidget&) {
            EXPECT_EQ(Listed(form), TRows({"Centrala|System|ADO Database"}));
            AnswerItem("Lokalna", "host=/tmp dbname=EWIDENCJA", false);
            ClickControl(form.NewB);
            EXPECT_EQ(form.ConnLV->currentItem()->text(0), "Lokalna");
            dialogtest::DialogShot(form, "connections_editor.png");
            // The keys are back on New, clicked last, where Enter would add another: from the
            // list, Enter closes the form.
            QTest::mouseClick(form.ConnLV->viewport(), Qt::LeftButton, {},
                              form.ConnLV->visualItemRect(form.ConnLV->currentItem()).center());
            testsupport::KeyToFocus(form, Qt::Key_Return);
        });
        EXPECT_TRUE(form.Execute());
    }
    EXPECT_TRUE(messages.empty());
    TfrxConnEditorForm again(t.designer.get());
    AnswerNextModal("frxConnEditorForm", [&](QWidget&) {
        EXPECT_EQ(Listed(again), TRows({"Centrala|System|ADO Database", "Lokalna|User|ADO Database"}));
        ClickControl(again.CloseB);
    });
    EXPECT_TRUE(again.Execute());
    const std::vector<TfrxConnectionRow> rows = frxLoadConnections();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].ConnectionString, "host=/tmp dbname=EWIDENCJA");
}

// The machine-wide store cannot be written here: Close says so and stays open; the user's store
// is written at once, whatever happens to the other.
TEST_F(ConnectionsDialogTest, ASystemConnectionCannotBeSavedAndTheDialogStaysOpen)
{
    TfrxConnEditorForm form(t.designer.get());
    bool stayedOpen = false;
    AnswerNextModal("frxConnEditorForm", [&](QWidget&) {
        AnswerItem("Wspólna", "dbname=WSPOLNA", true);
        ClickControl(form.NewB);
        ClickControl(form.CloseB);
        stayedOpen = form.isVisible();
        form.ConnLV->setCurrentItem(form.ConnLV->topLevelItem(0));
        ClickControl(form.DeleteB);
        EXPECT_EQ(form.ConnLV->topLevelItemCount(), 0);
        ClickControl(form.CloseB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("read-only"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], "Delete connection Wspólna?");
    EXPECT_TRUE(frxLoadConnections().empty());
}

TEST_F(ConnectionsDialogTest, ADuplicateNameWithinATypeIsRefused)
{
    TfrxConnEditorForm form(t.designer.get());
    AnswerNextModal("frxConnEditorForm", [&](QWidget&) {
        AnswerItem("Biuro", "dbname=A", false);
        ClickControl(form.NewB);
        // The same name as a user connection again: refused, the item dialog comes back.
        AnswerItem("biuro", "dbname=B", false, true, [] { AnswerItem("Biuro", "dbname=B", false, false); });
        ClickControl(form.NewB);
        EXPECT_EQ(Listed(form), TRows({"Biuro|User|ADO Database"}));
        // Edited into a new string, the row keeps its place.
        AnswerItem("Biuro", "dbname=C", false);
        ClickControl(form.EditB);
        ClickControl(form.CloseB);
    });
    EXPECT_TRUE(form.Execute());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("biuro"), std::string::npos) << messages[0];
    const std::vector<TfrxConnectionRow> rows = frxLoadConnections();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ConnectionString, "dbname=C");
}

TEST_F(ConnectionsDialogTest, SurvivesKeysItDoesNotHandleAndEscapeSavesNothing)
{
    TfrxConnEditorForm form(t.designer.get());
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sweep->survived, static_cast<int>(testsupport::UnhandledDialogKeys().size()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(plat::TRegistry::StoreFile(plat::HKEY_CURRENT_USER))));
}
