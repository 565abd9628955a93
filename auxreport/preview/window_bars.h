#pragma once
// The parts the preview window and the designer window build alike: the menu and dock bars
// around the window's panel, the status bar's panels, the window's named actions (the alignment
// commands among them), tool bars and tool buttons, the filling of tool bars and menus with
// actions by name, and the MDI mode a report asks of its windows.
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "auxreport/core/generation/custom_report.h"

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace auxreport {

class TvgrControlBar;
class TvgrControlBarManager;

// A command's name and the text of its caption.
struct TprNamedText {
    const char* Name;
    int TextId;
};
// The alignment commands of the preview and the designer (their codes by prAlignActionCodeByName).
inline constexpr TprNamedText kprAlignActions[] = {
    {"aHToLeft", 82},       {"aHCenterInWindow", 83}, {"aHCenters", 84},            {"aHSpaceEqually", 85},
    {"aHToRight", 86},      {"aVToTop", 87},          {"aVCenterInWindow", 88},     {"aVCenters", 89},
    {"aVSpaceEqually", 90}, {"aVToBottom", 91},       {"aWToSmall", 100},           {"aWToLarge", 101},
    {"aHToSmall", 102},     {"aHToLarge", 103},       {"aAlignToGridLeftTop", 104}, {"aAlignToGridAll", 105}};

// A window being shown whose report asks for it as an MDI child (by the report's mode given)
// becomes one, unless the report itself is being designed.
void prTakeReportFormMode(plat::TForm& window, const TprCustomReport* report,
                          TprCustomReport::TprFormMode TprCustomReport::*mode);

// The window's layout without margins or spacing, with its main menu ("MainMenu") on top.
QVBoxLayout* prNewMenuLayout(QWidget* window, QMenuBar*& menu);

// The dock bars of a window and their manager, made before the window's panel.
struct TprDockBars {
    explicit TprDockBars(QWidget* window);
    // Lays out the window below its menu: the top bar, then the left bar, the panel (taking the
    // room) and the right bar in a row.
    void Surround(QVBoxLayout* layout, QWidget* panel) const;

    TvgrControlBar* Top;
    TvgrControlBar* Left;
    TvgrControlBar* Right;
    TvgrControlBarManager* Manager;
};

// The status bar ("SB", no size grip) and its label panels ("SBPanel0"...) of the minimum widths
// given; the caller adds the panels to the bar.
QStatusBar* prNewStatusBar(QWidget* window, QLabel** panels, std::initializer_list<int> widths);

// A command of the window: an action named, with its shortcut for the window, that runs through
// prRunCommand and then `after`.
QAction* prNewWindowAction(QWidget* window, const std::string& name, const QString& text, const QString& shortcut,
                           std::function<void()> run, std::function<void()> after);
// A movable tool bar of 16-pixel buttons, named and captioned, docked at the end of a row.
QToolBar* prNewDockedToolBar(QWidget* window, const std::string& name, const QString& caption, TvgrControlBar* dock,
                             int row);
// A tool button, named, with its hint as text and tip.
QToolButton* prNewToolButton(QToolBar* bar, const std::string& name, const QString& hint, bool checkable);
// The checked selection arrow ("bObjArrow", data -1) of an insert-object tool bar: clicking it
// unchecks the bar's other buttons, then runs clicked.
QAction* prAddObjectArrow(QToolBar* objects, const QString& text, std::function<void(QAction* arrow)> clicked);

// Adds the named actions to a tool bar or a menu; "-" stands for a separator.
template <class Bar>
void prAddNamedActions(Bar* bar, std::initializer_list<const char*> names,
                       const std::function<QAction*(const std::string& name)>& action)
{
    for (const char* name : names) {
        if (std::string(name) == "-")
            bar->addSeparator();
        else
            bar->addAction(action(name));
    }
}

// The entry of a name, nullptr when there is none.
template <class T>
T* prFindNamed(const std::map<std::string, T*>& entries, const std::string& name)
{
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

} // namespace auxreport
