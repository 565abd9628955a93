#include "auxreport/designer/list_editor_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/messages.h"

namespace auxreport {

QString prClipboardFormatName(int format)
{
    return QString("application/x-vuskan-prformat-%1").arg(format);
}

std::vector<std::string> prSplitClipboardFields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        fields.push_back(text.substr(start, cr - start));
        start = cr + 1;
    }
    if (start < text.size())
        fields.push_back(text.substr(start));
    return fields;
}

std::string prJoinClipboardFields(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& f : fields)
        text += f + '\r';
    return text;
}

bool prGetClipboardFields(int format, std::vector<std::string>& fields)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(prClipboardFormatName(format)))
        return false;
    fields = prSplitClipboardFields(data->data(prClipboardFormatName(format)).toStdString());
    return true;
}

void prSetClipboardFields(int format, const std::vector<std::string>& fields)
{
    auto* data = new QMimeData;
    data->setData(prClipboardFormatName(format), QByteArray::fromStdString(prJoinClipboardFields(fields)));
    QGuiApplication::clipboard()->setMimeData(data);
}

TprListEditorForm::TprListEditorForm(int clipboardFormat, const QStringList& columns,
                                     const QStringList& actionCaptions)
    : format_(clipboardFormat)
{
    Q_ASSERT(actionCaptions.size() == 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBar_ = prNamed(new QToolBar, "ToolBar");
    layout->addWidget(toolBar_);
    grid_ = prNamed(new QTableWidget(0, static_cast<int>(columns.size())), "Grid");
    grid_->setHorizontalHeaderLabels(columns);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideRight);
    layout->addWidget(grid_);
    const struct { const char* name; QKeySequence key; void (TprListEditorForm::*run)(); } defs[] = {
        {"aNewVersion", QKeySequence(Qt::Key_Insert), nullptr},
        {"aEditVersion", QKeySequence(Qt::Key_Return), nullptr},
        {"aDelVersion", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TprListEditorForm::Delete},
        {"aCut", QKeySequence(Qt::CTRL | Qt::Key_X), &TprListEditorForm::Cut},
        {"aCopy", QKeySequence(Qt::CTRL | Qt::Key_C), &TprListEditorForm::Copy},
        {"aPaste", QKeySequence(Qt::CTRL | Qt::Key_V), &TprListEditorForm::Paste}};
    for (int i = 0; i < 6; ++i) {
        auto* action = new QAction(actionCaptions[i], this);
        action->setObjectName(defs[i].name);
        action->setToolTip(actionCaptions[i]);
        action->setShortcut(defs[i].key);
        action->setShortcutContext(Qt::WindowShortcut);
        QPixmap glyph;
        if (prLoadResBitmap(glyph, QString(defs[i].name).mid(1).toUpper().toStdString()))
            action->setIcon(QIcon(glyph));
        if (i == 3)
            toolBar_->addSeparator();
        toolBar_->addAction(action);
        const auto run = defs[i].run;
        connect(action, &QAction::triggered, this, [this, i, run] {
            if (i == 0)
                AddItem();
            else if (i == 1 && CurrentItem() >= 0)
                EditItem(CurrentItem());
            else if (run)
                (this->*run)();
            UpdateActions();
        });
    }
    // Enter on the grid is taken by the edit action, as is a double click.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Action("aEditVersion")->trigger(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { UpdateActions(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
    resize(560, 300);
}

QAction* TprListEditorForm::Action(const char* name) const
{
    return findChild<QAction*>(name);
}

int TprListEditorForm::CurrentItem() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < ItemCount() ? row : -1;
}

void TprListEditorForm::SetCurrentItem(int index)
{
    grid_->setCurrentCell(std::clamp(index, 0, grid_->rowCount() - 1), 0);
}

void TprListEditorForm::RefreshGrid()
{
    const int row = std::max(0, grid_->currentRow());
    const int count = ItemCount();
    grid_->clearContents();
    grid_->setRowCount(std::max(1, count));
    for (int i = 0; i < count; ++i) {
        const QStringList cells = ItemCells(i);
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), 0);
    UpdateActions();
}

void TprListEditorForm::MarkChanged()
{
    report_->NotifyTemplateChanged(nullptr, true);
}

void TprListEditorForm::UpdateActions()
{
    const bool item = CurrentItem() >= 0;
    for (const char* name : {"aEditVersion", "aDelVersion", "aCut", "aCopy"})
        Action(name)->setEnabled(item);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    Action("aPaste")->setEnabled(data && data->hasFormat(prClipboardFormatName(format_)));
}

void TprListEditorForm::Delete()
{
    const int index = CurrentItem();
    if (index < 0 || prMessageBox(DeleteQuestion(), "Attention", 4 | 32) != 6)
        return;
    DeleteItem(index);
    RefreshGrid();
    MarkChanged();
}

void TprListEditorForm::Copy()
{
    if (CurrentItem() >= 0)
        prSetClipboardFields(format_, ItemFields(CurrentItem()));
}

void TprListEditorForm::Cut()
{
    const int index = CurrentItem();
    if (index < 0)
        return;
    Copy();
    DeleteItem(index);
    RefreshGrid();
    MarkChanged();
}

void TprListEditorForm::Paste()
{
    std::vector<std::string> fields;
    if (!prGetClipboardFields(format_, fields))
        return;
    PasteItem(fields);
    RefreshGrid();
    SetCurrentItem(ItemCount() - 1);
    MarkChanged();
}

void TprListEditorForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::LoadFromIni(ini, section);
    for (int i = 0; i < grid_->columnCount(); ++i)
        grid_->setColumnWidth(i, ini.ReadInteger(section, "Col" + std::to_string(i), grid_->columnWidth(i)));
}

void TprListEditorForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::SaveToIni(ini, section);
    for (int i = 0; i < grid_->columnCount(); ++i)
        ini.WriteInteger(section, "Col" + std::to_string(i), grid_->columnWidth(i));
}

} // namespace auxreport
