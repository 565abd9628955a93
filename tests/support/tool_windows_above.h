#pragma once
// Floating tool windows over their window, as the screen shows them under a window manager (the
// private Xvfb of xvfb_rerun.h): stacked above it and shown at their middle. Header only: the
// tests that include it link Qt Widgets and Qt Test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <string>
#include <vector>

#include "support/x_window_props.h"

namespace testsupport {

// Each tool window is stacked above the window and is what the screen shows at its middle.
inline void ExpectToolsAbove(QWidget& window, const std::vector<QWidget*>& tools, const char* when)
{
    for (QWidget* tool : tools) {
        SCOPED_TRACE(std::string(when) + ": " + tool->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return XAbove(*tool, window); }, 10000));
        // Where the window is once the window manager has placed it.
        const auto middle = [tool] { return tool->mapToGlobal(tool->rect().center()); };
        const auto shown = [&] { return QApplication::topLevelAt(middle()); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == tool; }, 10000))
            << "shown there: " << (shown() ? shown()->objectName().toStdString() : "-");
    }
}

// A point of the bar that none of its controls covers (where a double click floats it).
inline QPoint FreePointOf(QToolBar& bar)
{
    for (int x = 0; x < bar.width(); ++x)
        if (!bar.childAt(x, bar.height() / 2))
            return QPoint(x, bar.height() / 2);
    ADD_FAILURE() << "no free point on " << bar.objectName().toStdString();
    return QPoint(0, 0);
}

} // namespace testsupport
