// Every dialog of the report library in a user's hands: keys it does not handle leave it open
// and alive, Enter presses its default button, Escape cancels it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <functional>

#include "prepared_fixture.h"
#include "report/core/forms/inherit_error.h"
#include "report/core/forms/password.h"
#include "report/core/preview/page_settings_form.h"
#include "report/core/preview/search_dialog.h"
#include "support/key_sweep.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;
using testsupport::SweepKey;

namespace {

class DialogKeysTest : public PreparedTest {
protected:
    // Shows the dialog modally while the keys are pressed; its result.
    int Sweep(const std::function<int()>& showModal, std::vector<SweepKey> keys, SweepKey closing)
    {
        const auto sweep = testsupport::SweepNextModal(keys, closing);
        const int result = showModal();
        EXPECT_TRUE(sweep->done);
        EXPECT_EQ(sweep->survived, static_cast<int>(keys.size()));
        return result;
    }

    // Enter after keys that change nothing presses OK; Escape after any keys cancels.
    void ExpectEnterAndEscape(const char* name, const std::function<int()>& showModal, int ok, int cancel)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Sweep(showModal, testsupport::HarmlessDialogKeys(), {Qt::Key_Return}), ok);
        EXPECT_EQ(Sweep(showModal, testsupport::UnhandledDialogKeys(), {Qt::Key_Escape}), cancel);
    }

    Template t;
};

} // namespace

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    {
        TfrxPasswordForm dialog;
        ExpectEnterAndEscape("password", [&] { return dialog.ShowModal(); }, plat::mrOk, plat::mrCancel);
    }
    {
        TfrxInheritErrorForm dialog;
        ExpectEnterAndEscape("inherit error", [&] { return dialog.ShowModal(); }, plat::mrOk, plat::mrCancel);
    }
    {
        TfrxSearchDialog dialog;
        ExpectEnterAndEscape("search", [&] { return frxShowPreviewDialog(dialog); }, plat::mrOk, plat::mrCancel);
        // It opens at its content's size: every check box shows its text whole.
        for (QCheckBox* box : {dialog.TopCB, dialog.CaseCB})
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_LT(dialog.height(), 300);
    }
    {
        t.Run(3, 10);
        TfrxPageSettingsForm dialog(t.page, &t.report);
        ExpectEnterAndEscape("page settings", [&] { return frxShowPreviewDialog(dialog); }, plat::mrOk, plat::mrCancel);
    }
}
