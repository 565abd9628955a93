#include "auxreport/preview/control_bar.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>

#include "auxreport/core/util/settings_store.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

const char* const kBarNames[4] = {"LeftControlBar", "RightControlBar", "TopControlBar", "BottomControlBar"};

} // namespace

// ---- TvgrControlBar ----

TvgrControlBar::TvgrControlBar(TvgrSide side, QWidget* parent) : QWidget(parent), side_(side)
{
    setObjectName(kBarNames[side]);
    layout_ = new QBoxLayout(Horizontal() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

bool TvgrControlBar::Holds(const QToolBar* toolBar) const
{
    for (const auto& row : rows_)
        if (std::find(row.begin(), row.end(), toolBar) != row.end())
            return true;
    return false;
}

void TvgrControlBar::Dock(QToolBar* toolBar, int row)
{
    Undock(toolBar);
    toolBar->setParent(this);
    toolBar->setWindowFlags(Qt::Widget);
    toolBar->setOrientation(Horizontal() ? Qt::Horizontal : Qt::Vertical);
    toolBar->installEventFilter(this);
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        rows_.push_back({toolBar});
    else
        rows_[static_cast<size_t>(row)].push_back(toolBar);
    Rebuild();
}

void TvgrControlBar::Undock(QToolBar* toolBar)
{
    for (auto& row : rows_)
        row.erase(std::remove(row.begin(), row.end(), toolBar), row.end());
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const auto& r) { return r.empty(); }), rows_.end());
    Rebuild();
}

void TvgrControlBar::WriteLayout(plat::TStream& stream) const
{
    stream.WriteI32(static_cast<int32_t>(rows_.size()));
    for (const auto& row : rows_) {
        stream.WriteI32(Horizontal() ? row.front()->x() : row.front()->y());
        stream.WriteI32(static_cast<int32_t>(row.size()));
        for (const QToolBar* toolBar : row) {
            const std::string name = toolBar->objectName().toStdString();
            stream.WriteI32(static_cast<int32_t>(name.size()));
            stream.WriteBytes(name);
            stream.WriteU8(toolBar->isHidden() ? 0 : 1);
        }
    }
}

void TvgrControlBar::ReadLayout(plat::TStream& stream)
{
    auto count = [&stream]() {
        const int32_t n = stream.ReadI32();
        if (n < 0 || n > stream.Size() - stream.Position())
            throw plat::EReadError("Invalid stream format");
        return n;
    };
    std::vector<std::vector<std::pair<QToolBar*, bool>>> rows;
    for (int32_t r = count(); r > 0; --r) {
        stream.ReadI32(); // the row's first position
        std::vector<std::pair<QToolBar*, bool>> row;
        for (int32_t b = count(); b > 0; --b) {
            const QString name = QString::fromStdString(stream.ReadBytes(count()));
            const bool visible = stream.ReadU8() != 0;
            if (QToolBar* toolBar = window()->findChild<QToolBar*>(name))
                row.push_back({toolBar, visible});
        }
        if (!row.empty())
            rows.push_back(row);
    }
    ClearRows();
    for (size_t r = 0; r < rows.size(); ++r)
        for (const auto& [toolBar, visible] : rows[r]) {
            Dock(toolBar, static_cast<int>(r));
            toolBar->setVisible(visible);
        }
}

int TvgrControlBar::RowAt(const QPoint& point) const
{
    for (size_t r = 0; r < rows_.size(); ++r) {
        QRect area;
        for (const QToolBar* toolBar : rows_[r])
            area |= toolBar->geometry();
        const bool past = Horizontal() ? point.y() < area.bottom() + 1 : point.x() < area.right() + 1;
        if (past)
            return static_cast<int>(r);
    }
    return static_cast<int>(rows_.size());
}

bool TvgrControlBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* toolBar = qobject_cast<QToolBar*>(watched);
    if (!toolBar || !Holds(toolBar))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int grip = toolBar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, toolBar);
        const QPoint p = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && toolBar->isMovable() &&
            (Horizontal() ? p.x() < grip : p.y() < grip)) {
            dragged_ = toolBar;
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && dragged_ == toolBar) {
        dragged_ = nullptr;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QPoint local = mapFromGlobal(global);
        if (rect().adjusted(-8, -8, 8, 8).contains(local)) {
            int row = RowAt(local);
            // A row left empty by the move goes, and the rows after it move up.
            for (size_t r = 0; r < rows_.size(); ++r)
                if (rows_[r].size() == 1 && rows_[r][0] == toolBar && static_cast<int>(r) < row)
                    --row;
            Undock(toolBar);
            Dock(toolBar, row);
        } else {
            // Dropped away from the bar: a floating tool window of the bar's window.
            Undock(toolBar);
            toolBar->setParent(window(), Qt::Tool);
            toolBar->move(global);
        }
        toolBar->show();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TvgrControlBar::ClearRows()
{
    rows_.clear();
    Rebuild();
}

void TvgrControlBar::Rebuild()
{
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QLayout* sub = item->layout()) {
            while (QLayoutItem* inner = sub->takeAt(0))
                delete inner;
        }
        delete item;
    }
    for (const auto& row : rows_) {
        auto* line = new QBoxLayout(Horizontal() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        line->setSpacing(0);
        for (QToolBar* toolBar : row)
            line->addWidget(toolBar);
        line->addStretch(1);
        layout_->addLayout(line);
    }
}

// ---- TvgrControlBarManager ----

TvgrControlBarManager::TvgrControlBarManager(QWidget* owner) : QObject(owner), owner_(owner)
{
    setObjectName("ControlBarManager");
}

std::vector<TvgrControlBar*> TvgrControlBarManager::Bars() const
{
    return {LeftCB.data(), RightCB.data(), TopCB.data(), BottomCB.data()};
}

std::vector<QToolBar*> TvgrControlBarManager::ToolBars() const
{
    std::vector<QToolBar*> result;
    for (QToolBar* toolBar : owner_->findChildren<QToolBar*>())
        result.push_back(toolBar);
    return result;
}

TvgrControlBar* TvgrControlBarManager::BarOf(const QToolBar* toolBar) const
{
    for (TvgrControlBar* bar : Bars())
        if (bar && bar->Holds(toolBar))
            return bar;
    return nullptr;
}

bool TvgrControlBarManager::IsFloating(const QToolBar* toolBar) const
{
    return BarOf(toolBar) == nullptr;
}

void TvgrControlBarManager::SetToolbarVisible(QToolBar* toolBar, bool visible)
{
    toolBar->setVisible(visible);
}

bool TvgrControlBarManager::IsToolbarVisible(const QToolBar* toolBar) const
{
    return !toolBar->isHidden();
}

void TvgrControlBarManager::FloatToolBar(QToolBar* toolBar, const QRect& rect)
{
    const bool visible = !toolBar->isHidden();
    if (TvgrControlBar* bar = BarOf(toolBar))
        bar->Undock(toolBar);
    // The owner keeps it (a tool window of the owner), so it is found and freed with it.
    toolBar->setParent(owner_, Qt::Tool);
    toolBar->setGeometry(rect);
    toolBar->setVisible(visible);
}

void TvgrControlBarManager::DockToolBar(QToolBar* toolBar, TvgrControlBar* bar, int row)
{
    const bool visible = !toolBar->isHidden();
    if (TvgrControlBar* old = BarOf(toolBar); old && old != bar)
        old->Undock(toolBar);
    bar->Dock(toolBar, row);
    toolBar->setVisible(visible);
}

void TvgrControlBarManager::SaveToIniFile(const std::string& fileName, const std::string& prefix)
{
    // One write of the file for all the bars.
    TvgrIniFileStorage storage(fileName, true);
    SaveToStorage(storage, prefix);
    storage.Flush();
}

void TvgrControlBarManager::LoadFromIniFile(const std::string& fileName, const std::string& prefix)
{
    TvgrIniFileStorage storage(fileName);
    LoadFromStorage(storage, prefix);
}

void TvgrControlBarManager::SaveToStorage(TvgrIniStorage& storage, const std::string& prefix)
{
    for (TvgrControlBar* bar : Bars()) {
        if (!bar)
            continue;
        const std::string section = prefix + kBarNames[bar->Side()];
        storage.EraseSection(section);
        const auto& rows = bar->Rows();
        storage.WriteInteger(section, "RowsCount", static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string row = "Row" + std::to_string(r);
            storage.WriteInteger(section, row + "_Min", 0);
            storage.WriteInteger(section, row + "_Count", static_cast<int>(rows[r].size()));
            for (size_t b = 0; b < rows[r].size(); ++b) {
                const std::string band = row + "_Band" + std::to_string(b);
                storage.WriteString(section, band + "_Control", rows[r][b]->objectName().toStdString());
                storage.WriteBool(section, band + "_Visible", !rows[r][b]->isHidden());
            }
        }
    }
    for (QToolBar* toolBar : ToolBars()) {
        const std::string section = prefix + toolBar->objectName().toStdString();
        storage.EraseSection(section);
        storage.WriteBool(section, "Visible", !toolBar->isHidden());
        TvgrControlBar* bar = BarOf(toolBar);
        storage.WriteBool(section, "Floating", bar == nullptr);
        if (bar) {
            storage.WriteInteger(section, "DockSide", bar->Side());
        } else {
            const QRect r = toolBar->geometry();
            storage.WriteInteger(section, "Left", r.left());
            storage.WriteInteger(section, "Top", r.top());
            storage.WriteInteger(section, "Right", r.left() + r.width());
            storage.WriteInteger(section, "Bottom", r.top() + r.height());
        }
    }
}

void TvgrControlBarManager::LoadFromStorage(TvgrIniStorage& storage, const std::string& prefix)
{
    const std::vector<TvgrControlBar*> bars = Bars();
    for (QToolBar* toolBar : ToolBars()) {
        const std::string section = prefix + toolBar->objectName().toStdString();
        if (!storage.SectionExists(section))
            continue;
        const int side = storage.ReadInteger(section, "DockSide", -1);
        TvgrControlBar* target = side >= 0 && side < 4 ? bars[static_cast<size_t>(side)] : nullptr;
        if (!target || storage.ReadBool(section, "Floating", true)) {
            const int left = storage.ReadInteger(section, "Left", 0), top = storage.ReadInteger(section, "Top", 0);
            const int right = storage.ReadInteger(section, "Right", toolBar->width());
            const int bottom = storage.ReadInteger(section, "Bottom", toolBar->height());
            FloatToolBar(toolBar, QRect(left, top, std::max(1, right - left), std::max(1, bottom - top)));
        } else if (BarOf(toolBar) != target) {
            DockToolBar(toolBar, target, -1);
        }
        toolBar->setVisible(storage.ReadBool(section, "Visible", true));
    }
    for (TvgrControlBar* bar : bars) {
        if (!bar)
            continue;
        const std::string section = prefix + kBarNames[bar->Side()];
        if (!storage.SectionExists(section))
            continue;
        // The rows are rebuilt from the section; bands of unknown controls are skipped.
        std::vector<std::pair<QToolBar*, bool>> placed;
        std::vector<std::vector<QToolBar*>> rows;
        const int count = storage.ReadInteger(section, "RowsCount", 0);
        for (int r = 0; r < count; ++r) {
            const std::string row = "Row" + std::to_string(r);
            std::vector<QToolBar*> line;
            const int bands = storage.ReadInteger(section, row + "_Count", 0);
            for (int b = 0; b < bands; ++b) {
                const std::string band = row + "_Band" + std::to_string(b);
                const QString name = QString::fromStdString(storage.ReadString(section, band + "_Control", ""));
                if (QToolBar* toolBar = name.isEmpty() ? nullptr : owner_->findChild<QToolBar*>(name))
                    line.push_back(toolBar);
            }
            if (!line.empty())
                rows.push_back(line);
        }
        for (QToolBar* toolBar : ToolBars())
            if (bar->Holds(toolBar))
                bar->Undock(toolBar);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (QToolBar* toolBar : rows[r]) {
                const bool visible = !toolBar->isHidden();
                if (TvgrControlBar* old = BarOf(toolBar))
                    old->Undock(toolBar);
                bar->Dock(toolBar, static_cast<int>(r));
                toolBar->setVisible(visible);
            }
        }
    }
}

} // namespace auxreport
