#include "auxreport/preview/window_bars.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/custom_preview.h"

namespace auxreport {

void prTakeReportFormMode(plat::TForm& window, const TprCustomReport* report,
                          TprCustomReport::TprFormMode TprCustomReport::*mode)
{
    if (report && report->*mode == TprCustomReport::fmMDIChild && !report->HasState(plat::csDesigning) &&
        window.FormStyle() != plat::fsMDIChild)
        window.SetFormStyle(plat::fsMDIChild);
}

QVBoxLayout* prNewMenuLayout(QWidget* window, QMenuBar*& menu)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menu = new QMenuBar(window);
    menu->setObjectName("MainMenu");
    layout->setMenuBar(menu);
    return layout;
}

TprDockBars::TprDockBars(QWidget* window)
    : Top(new TvgrControlBar(TvgrControlBar::sideTop, window)),
      Left(new TvgrControlBar(TvgrControlBar::sideLeft, window)),
      Right(new TvgrControlBar(TvgrControlBar::sideRight, window)),
      Manager(new TvgrControlBarManager(window))
{
    Manager->TopCB = Top;
    Manager->LeftCB = Left;
    Manager->RightCB = Right;
}

void TprDockBars::Surround(QVBoxLayout* layout, QWidget* panel) const
{
    layout->addWidget(Top);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(Left);
    middle->addWidget(panel, 1);
    middle->addWidget(Right);
    layout->addLayout(middle, 1);
}

QStatusBar* prNewStatusBar(QWidget* window, QLabel** panels, std::initializer_list<int> widths)
{
    auto* bar = new QStatusBar(window);
    bar->setObjectName("SB");
    bar->setSizeGripEnabled(false);
    int i = 0;
    for (int width : widths) {
        panels[i] = new QLabel(bar);
        panels[i]->setObjectName(QString("SBPanel%1").arg(i));
        panels[i]->setMinimumWidth(width);
        ++i;
    }
    return bar;
}

QAction* prNewWindowAction(QWidget* window, const std::string& name, const QString& text, const QString& shortcut,
                           std::function<void()> run, std::function<void()> after)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromStdString(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run), after = std::move(after)] {
        prRunCommand(run);
        after();
    });
    return action;
}

QToolBar* prNewDockedToolBar(QWidget* window, const std::string& name, const QString& caption, TvgrControlBar* dock,
                             int row)
{
    auto* bar = new QToolBar(caption, window);
    bar->setObjectName(QString::fromStdString(name));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(true);
    dock->Dock(bar, row);
    return bar;
}

QToolButton* prNewToolButton(QToolBar* bar, const std::string& name, const QString& hint, bool checkable)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromStdString(name));
    button->setToolTip(hint);
    button->setText(hint);
    button->setCheckable(checkable);
    bar->addWidget(button);
    return button;
}

QAction* prAddObjectArrow(QToolBar* objects, const QString& text, std::function<void(QAction* arrow)> clicked)
{
    QAction* arrow = objects->addAction(text);
    arrow->setObjectName("bObjArrow");
    arrow->setCheckable(true);
    arrow->setChecked(true);
    arrow->setData(-1);
    QObject::connect(arrow, &QAction::triggered, objects, [objects, arrow, clicked = std::move(clicked)] {
        for (QAction* a : objects->actions())
            a->setChecked(a == arrow);
        clicked(arrow);
    });
    return arrow;
}

} // namespace auxreport
