// The report's preview events: the preview window passes the mouse over, pressed on and
// double-clicked on its pages to the report with the user data of the object under the mouse,
// and tells the report when the user switches between preview and edit mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <vector>

#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "preview_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class PreviewEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        prSetIniFileName(dir.file("pr.ini"));
        report.SetScreenPixelsPerInch(96, 96);
        FillPreparedReport(report);
        auto data = std::make_unique<TprPreviewUserData>();
        data->SetUserData(42);
        userData = data.get();
        report.AddPreviewUserData(std::move(data));
        memo = report.GetEndPage(0)->Objects[0].get();
        memo->PreviewUserData = userData;
        report.PreviewParams()->SetOptions(TprPreviewParams::prpoAllowChangePreviewMode);
        report.PreviewPreparedReport(false);
        form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
        ASSERT_NE(form, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (!form)
            return;
        form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    QWidget* View() const { return form->Preview()->Box()->viewport(); }
    // A point inside the memo carrying the user data.
    QPoint OnMemo() const
    {
        const plat::TRect r = form->Preview()->GetObjectClientRect(memo);
        return {r.Left + 3, r.Top + 3};
    }
    // A point on the grey space left of the first page, over no object.
    static QPoint OffPages() { return {3, 3}; }

    TempDir dir;
    TprReport report;
    TprPreviewUserData* userData = nullptr;
    TprExObjRecVersion* memo = nullptr;
    QPointer<TprPreviewForm> form;
};

TEST_F(PreviewEvents, MouseMovePassesUserDataAndTakesCursorAndHighlight)
{
    struct Call {
        TprCustomReport* Sender;
        TprPreviewUserData* Data;
    };
    std::vector<Call> calls;
    report.OnPreviewMouseMove = [&](TprCustomReport* sender, TprPreviewUserData* data,
                                    std::optional<QCursor>& cursor, bool& highlight) {
        calls.push_back({sender, data});
        EXPECT_FALSE(cursor.has_value());
        EXPECT_FALSE(highlight);
        if (data) {
            cursor = QCursor(Qt::PointingHandCursor);
            highlight = true;
        }
    };
    QTest::mouseMove(View(), OnMemo());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Sender, &report);
    EXPECT_EQ(calls[0].Data, userData);
    EXPECT_EQ(View()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->Preview()->Box()->HighlightedObject, memo);

    // Off the objects: no data; the handler leaves the cursor to the preview and the highlight goes.
    QTest::mouseMove(View(), OffPages());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Data, nullptr);
    EXPECT_NE(View()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->Preview()->Box()->HighlightedObject, nullptr);
}

TEST_F(PreviewEvents, MouseDownPassesUserDataAndModifiers)
{
    struct Call {
        TprCustomReport* Sender;
        TprPreviewUserData* Data;
        Qt::KeyboardModifiers Shift;
    };
    std::vector<Call> calls;
    report.OnPreviewMouseDown = [&](TprCustomReport* sender, TprPreviewUserData* data, Qt::KeyboardModifiers shift) {
        calls.push_back({sender, data, shift});
    };
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, OffPages());
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, OnMemo());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Sender, &report);
    EXPECT_EQ(calls[0].Data, nullptr);
    EXPECT_EQ(calls[0].Shift, Qt::NoModifier);
    EXPECT_EQ(calls[1].Data, userData);
    EXPECT_EQ(calls[1].Shift, Qt::ShiftModifier);
}

TEST_F(PreviewEvents, DoubleClickPassesUserDataInBothModes)
{
    std::vector<TprPreviewUserData*> seen;
    report.OnPreviewDblClick = [&](TprCustomReport* sender, TprPreviewUserData* data) {
        EXPECT_EQ(sender, &report);
        seen.push_back(data);
    };
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, OnMemo());
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, OffPages());
    form->Action("aPreviewEdit")->trigger();
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, OnMemo());
    EXPECT_EQ(seen, (std::vector<TprPreviewUserData*>{userData, nullptr, userData}));
}

TEST_F(PreviewEvents, ModeChangedFiresAfterEachSwitchWithTheWindowAsSender)
{
    std::vector<bool> editModes;
    report.OnPreviewModeChanged = [&](TprPreview* sender) {
        EXPECT_EQ(sender, form.data());
        editModes.push_back(report.CanUserEdit);
    };
    form->Action("aPreviewEdit")->trigger();
    form->Action("aPreviewEdit")->trigger();
    EXPECT_EQ(editModes, (std::vector<bool>{true, false}));
}

TEST_F(PreviewEvents, UnassignedEventsLeaveThePreviewAsItWas)
{
    QTest::mouseMove(View(), OnMemo());
    EXPECT_EQ(form->Preview()->Box()->HighlightedObject, nullptr);
    QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, OnMemo());
    form->Action("aPreviewEdit")->trigger();
    EXPECT_TRUE(report.CanUserEdit);
}

} // namespace
