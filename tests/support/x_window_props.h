#pragma once
// What the X server and its window manager hold about a test's windows, read with xprop (under
// the private Xvfb of xvfb_rerun.h): a window's properties, its type, the window it is transient
// for, its frame extents, and the managed windows from bottom to top. Header only: the tests
// that include it link Qt Widgets.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace testsupport {

// "PROP(TYPE) = value" of the window (or of the root window when id is 0), as xprop prints it;
// empty when the property is not set or xprop cannot run.
inline std::string XProperty(unsigned long id, const std::string& property)
{
    std::vector<std::string> args = id ? std::vector<std::string>{"-id", std::to_string(id), property}
                                       : std::vector<std::string>{"-root", property};
    const ToolResult r = RunTool(FindTool("xprop").toStdString(), args, {}, 20000);
    if (r.exitCode != 0 || (r.out.find(" = ") == std::string::npos && r.out.find(": window id") == std::string::npos))
        return {};
    return r.out;
}

// The X window of the widget's window as the server has it now: the platform window's, which a
// change of the window's kind makes anew (the widget's own id may still name the one before).
inline unsigned long XId(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle())
        return static_cast<unsigned long>(handle->winId());
    return static_cast<unsigned long>(const_cast<QWidget&>(window).winId());
}

// The window ids (and numbers) a property holds, in order.
inline std::vector<unsigned long> XNumbers(const std::string& text)
{
    std::vector<unsigned long> out;
    const QString all = QString::fromStdString(text);
    const QString value = all.contains('#') ? all.section('#', 1) : all.section('=', 1);
    static const QRegularExpression number("(0x[0-9a-fA-F]+|\\b\\d+\\b)");
    for (auto it = number.globalMatch(value); it.hasNext();) {
        const QString n = it.next().captured(1);
        out.push_back(n.startsWith("0x") ? n.mid(2).toULong(nullptr, 16) : n.toULong());
    }
    return out;
}

// The window the given one is transient for (0: none).
inline unsigned long XTransientFor(const QWidget& window)
{
    const std::string out = XProperty(XId(window), "WM_TRANSIENT_FOR");
    const size_t at = out.find("window id # ");
    return at == std::string::npos ? 0 : std::stoul(out.substr(at + 12), nullptr, 16);
}

// The managed windows, bottom first (_NET_CLIENT_LIST_STACKING of the root window).
inline std::vector<unsigned long> XStacking()
{
    return XNumbers(XProperty(0, "_NET_CLIENT_LIST_STACKING"));
}

// Whether `upper` is stacked above `lower` by the window manager.
inline bool XAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<unsigned long> order = XStacking();
    const auto u = std::find(order.begin(), order.end(), XId(upper));
    const auto l = std::find(order.begin(), order.end(), XId(lower));
    return u != order.end() && l != order.end() && u > l;
}

} // namespace testsupport
