#pragma once
// The report designer's Standard bar and inspector floated as an author floats them: a double
// click on the bar's grip and on the inspector's caption, each then left apart over the page.
// Header only: the tests that include it link the report designer, Qt Widgets and Qt Test.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <utility>

#include "report/designer/inspector/object_inspector.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/window/dock_site.h"
#include "support/tool_windows_above.h"

namespace testsupport {

// The floating windows of the bar and of the inspector (null where one did not float).
inline std::pair<QWidget*, QWidget*> FloatStandardBarAndInspector(report::TfrxDesignerForm& w)
{
    auto* bar = w.findChild<QToolBar*>("StandardTB");
    QTest::mouseDClick(bar, Qt::LeftButton, {}, FreePointOf(*bar));
    auto* zone = qobject_cast<report::TfrxDockZone*>(w.Inspector()->parentWidget());
    if (zone)
        QTest::mouseDClick(zone->Caption(), Qt::LeftButton);
    if (!w.DockTop()->Floating(bar) || !zone || !zone->Floating()) {
        ADD_FAILURE() << "the Standard bar or the inspector did not float";
        return {nullptr, nullptr};
    }
    QWidget* barWindow = w.DockTop()->FloatingWindow(bar);
    barWindow->move(300, 200);
    zone->setGeometry(650, 250, 220, 360);
    return {barWindow, zone};
}

} // namespace testsupport
