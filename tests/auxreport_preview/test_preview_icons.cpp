// The preview window's tool buttons all carry a picture, and the pictures of a pair of opposite
// commands differ.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/preview_icons.h"
#include "preview_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

TEST(PreviewIcons, EveryToolButtonHasAPicture)
{
    InitPreviewTests();
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprReport report;
    FillPreparedReport(report);
    report.PreviewPreparedReport(false);
    auto* form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
    ASSERT_NE(form, nullptr);
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
                EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
            }
        }
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (!button->defaultAction()) {
                EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
            }
        }
    }
    EXPECT_TRUE(prPreviewButtonIcon("no such button").isNull());

    auto image = [](const char* name) { return prPreviewButtonIcon(name).pixmap(16, 16).toImage(); };
    for (auto [a, b] : {std::pair{"aHToLeft", "aHToRight"}, {"aVToTop", "aVToBottom"}, {"aOTop", "aOBottom"},
                        {"aSTop", "aSBottom"}, {"aPreviewFirstPage", "aPreviewLastPage"}, {"aHToLeft", "aVToTop"}})
        EXPECT_NE(image(a), image(b)) << a << " " << b;
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
