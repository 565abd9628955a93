#include "app/widgets/vusk_dbgrid.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QtMath>
#include <algorithm>

#include "app/widgets/widest_number.h"
#include "platform/gui/application.h"

namespace app {

// ================================================================ TVuskDataSetModel

class TVuskDataSetModel::Link : public plat::TDataLink {
public:
    explicit Link(TVuskDataSetModel& model) : model_(model) {}

protected:
    void ActiveChanged() override { model_.Rebuild(); }
    void DataSetChanged() override { model_.Rebuild(); }
    void LayoutChanged() override { model_.Rebuild(); }
    void DataSetScrolled(int) override
    {
        if (model_.OnScrolled)
            model_.OnScrolled();
    }
    void RecordChanged(plat::TField*) override { model_.CurrentRowChanged(); }
    void EditingChanged() override { model_.CurrentRowChanged(); }

private:
    TVuskDataSetModel& model_;
};

TVuskDataSetModel::TVuskDataSetModel(QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<Link>(*this))
{
}

TVuskDataSetModel::~TVuskDataSetModel()
{
    // The grid that owns the model is being destroyed too: it hears nothing more.
    OnReset = nullptr;
    OnScrolled = nullptr;
    link_->SetDataSource(nullptr);
}

plat::TDataSource* TVuskDataSetModel::DataSource() const { return link_->DataSource(); }

void TVuskDataSetModel::SetDataSource(plat::TDataSource* source)
{
    link_->SetDataSource(source);
    Rebuild();
}

plat::TDataSet* TVuskDataSetModel::DataSet() const
{
    plat::TDataSet* ds = link_->DataSet();
    return link_->Active() && ds && ds->Active() ? ds : nullptr;
}

void TVuskDataSetModel::SetColumns(std::vector<TVuskGridColumn> columns)
{
    given_ = std::move(columns);
    Rebuild();
}

plat::TField* TVuskDataSetModel::ColumnField(int column) const
{
    plat::TDataSet* ds = DataSet();
    if (!ds || column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    return ds->FindField(columns_[static_cast<size_t>(column)].FieldName);
}

void TVuskDataSetModel::Rebuild()
{
    beginResetModel();
    plat::TDataSet* ds = DataSet();
    columns_ = given_;
    if (columns_.empty() && ds)
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible()) {
                TVuskGridColumn c;
                c.FieldName = ds->Fields(i)->FieldName();
                columns_.push_back(c);
            }
    rows_ = ds ? ds->RecordCount() : 0;
    endResetModel();
    if (OnReset)
        OnReset();
}

void TVuskDataSetModel::CurrentRowChanged()
{
    plat::TDataSet* ds = DataSet();
    const int row = ds ? ds->RecNo() - 1 : -1;
    if (row >= 0 && row < rows_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

bool TVuskDataSetModel::ReadsLiveRecord(int row) const
{
    plat::TDataSet* ds = DataSet();
    return ds && ds->State() == plat::TDataSetState::dsEdit && ds->RecNo() == row + 1;
}

int TVuskDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TVuskDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TVuskDataSetModel::data(const QModelIndex& index, int role) const
{
    plat::TField* field = ColumnField(index.column());
    if (!field || index.row() >= rows_)
        return {};
    const TVuskGridColumn& col = columns_[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment h = col.Alignment ? col.Alignment
                                              : (field->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft);
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    std::string text;
    try {
        if (ReadsLiveRecord(index.row()))
            text = field->DisplayText();
        else
            DataSet()->ReadRecord(index.row() + 1, [&] { text = field->DisplayText(); });
    } catch (const std::exception&) {
        return {};
    }
    return QString::fromStdString(text);
}

QVariant TVuskDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const TVuskGridColumn& col = columns_[static_cast<size_t>(section)];
    if (role == Qt::TextAlignmentRole && col.TitleAlignment)
        return QVariant::fromValue(col.TitleAlignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!col.Title.empty())
        return QString::fromStdString(col.Title);
    plat::TField* field = ColumnField(section);
    return QString::fromStdString(field ? field->DisplayLabel() : col.FieldName);
}

// ================================================================ TVuskDBGrid

TVuskDBGrid::TVuskDBGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new TVuskDataSetModel(this);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    model_->OnReset = [this] {
        ApplyColumnLayout();
        FollowDataSet();
    };
    model_->OnScrolled = [this] { FollowDataSet(); };
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { UserMoved(current); });
    connect(this, &QTableView::clicked, this, [this] {
        if (OnCellClick)
            OnCellClick(this);
    });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

std::string TVuskDBGrid::CellText(int row, int column) const
{
    return model_->data(model_->index(row, column)).toString().toStdString();
}

int TVuskDBGrid::ShownWidth(int column) const
{
    const TVuskGridColumn& c = model_->Columns()[static_cast<size_t>(column)];
    const plat::TField* field = model_->ColumnField(column);
    const std::string text = field ? WidestNumberText(*field, field->DisplayFormat()) : std::string();
    if (text.empty())
        return c.Width;
    // The cell's own margins, each side, and the grid line; the text is laid out in fractions of
    // a pixel, and one more than its room is cut short.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(QString::fromStdString(text)));
    return std::max(c.Width, textWidth + margins);
}

void TVuskDBGrid::ApplyColumnLayout()
{
    const auto& cols = model_->Columns();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const TVuskGridColumn& c = cols[static_cast<size_t>(i)];
        setColumnHidden(i, !c.Visible);
        // An amount is never cut short: a column is at least as wide as the largest amount its
        // format shows.
        if (const int width = ShownWidth(i); width >= 0)
            setColumnWidth(i, width);
    }
}

// Selects the dataset's current row.
void TVuskDBGrid::FollowDataSet()
{
    following_ = true;
    plat::TDataSet* ds = model_->DataSet();
    const int row = ds ? ds->RecNo() - 1 : -1;
    if (row >= 0 && row < model_->rowCount()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
        scrollTo(currentIndex());
    } else {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
    following_ = false;
}

void TVuskDBGrid::UserMoved(const QModelIndex& current)
{
    if (following_ || !current.isValid())
        return;
    plat::TDataSet* ds = model_->DataSet();
    if (!ds)
        return;
    if (ds->State() != plat::TDataSetState::dsBrowse) {
        FollowDataSet();
        return;
    }
    try {
        if (ds->RecNo() != current.row() + 1)
            ds->SetRecNo(current.row() + 1);
    } catch (const std::exception& e) {
        plat::Application().HandleException(e, this);
        FollowDataSet();
    }
}

void TVuskDBGrid::focusInEvent(QFocusEvent* event)
{
    // The view makes its first row current when it gets the focus without a current row (as
    // while a row is being added): that is no move of the user's, and the dataset stays where it
    // is (a row just saved stays the current one); the grid then shows the dataset's row.
    following_ = true;
    QTableView::focusInEvent(event);
    following_ = false;
    FollowDataSet();
}

void TVuskDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace app
