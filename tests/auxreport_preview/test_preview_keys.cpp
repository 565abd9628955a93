// The auxiliary preview window in a user's hands: the page clicked, then every key of its key
// table and keys it does not handle, each sent through the event loop to the widget that has the
// focus; after each the window is alive and its page box names the page the view shows, and some
// widget of it has the focus (Tab and Shift+Tab move it on and back). A dialog a key opens is
// closed again by a timer that keeps trying.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "preview_fixture.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

TEST(PreviewKeys, EveryKeyLeavesTheWindowAliveOnItsPage)
{
    InitPreviewTests();
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 1; });
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    FillPreparedReport(report, 6);
    report.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.data()));
    EXPECT_TRUE(testsupport::SaveShot(form->ToolBarByName("tbPreviewCommon")->grab().toImage(), "aux_preview_toolbar.png"));
    EXPECT_TRUE(testsupport::SaveShot(form->grab().toImage(), "aux_preview.png"));
    QTest::mouseClick(form->Preview(), Qt::LeftButton, {}, QPoint(60, 60));

    // Dialogs some keys open (find, page parameters, properties) are closed as they come.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    closer.start(20);

    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, none},      {Qt::Key_Up, none},         {Qt::Key_Right, none},     {Qt::Key_Left, none},
        {Qt::Key_PageDown, none},  {Qt::Key_PageUp, none},     {Qt::Key_PageDown, ctrl},  {Qt::Key_PageDown, ctrl},
        {Qt::Key_PageUp, ctrl},    {Qt::Key_C, ctrl},          {Qt::Key_Insert, ctrl},    {Qt::Key_V, ctrl},
        {Qt::Key_X, ctrl},         {Qt::Key_Delete, none},     {Qt::Key_G, ctrl},         {Qt::Key_F, ctrl},
        {Qt::Key_F3, none},        {Qt::Key_F3, shift},        {Qt::Key_E, ctrl},         {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_X, none},         {Qt::Key_7, none},          {Qt::Key_A, ctrl},         {Qt::Key_F1, none},
        {Qt::Key_F4, Qt::AltModifier}, {Qt::Key_Space, none},  {Qt::Key_Tab, none},       {Qt::Key_X, none},
        {Qt::Key_Tab, none},       {Qt::Key_Tab, none},        {Qt::Key_Tab, none},       {Qt::Key_Backtab, shift},
        {Qt::Key_Backtab, shift},  {Qt::Key_Backtab, shift},   {Qt::Key_C, ctrl},         {Qt::Key_Escape, none},
    };
    auto* page = form->findChild<QLineEdit*>("EDPage");
    ASSERT_NE(page, nullptr);
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        // A window of the preview that a key opened and another closed leaves the preview to be
        // activated again (offscreen, no window manager does it).
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(form.data());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        if (key == Qt::Key_Escape) {
            EXPECT_TRUE(!form || !form->isVisible()); // Escape closes the window
            break;
        }
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(page->text(), QString::number(form->Preview()->GetActivePageIndex() + 1));
        // Tab and Shift+Tab move the focus on to another widget of the window, both ways.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->window(), form.data());
            EXPECT_NE(QApplication::focusWidget(), focus);
        }
    }
    closer.stop();
    if (form)
        form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prSetMessageBoxHook(nullptr);
}
