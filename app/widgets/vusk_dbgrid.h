#pragma once
// A read-only data grid over a data source: one row per visible row of the dataset, the current
// row selected and kept in step with the dataset both ways (moving in the grid moves the
// dataset; the grid follows every scroll, edit, post and reopen). Rows are read without moving
// the dataset's cursor, so no scroll event fires while the grid paints. While the dataset is in
// edit or insert mode the grid keeps its row: the pending record is saved or cancelled through
// the window's navigator, never by a click in the list.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/datasource.h"

namespace app {

struct TVuskGridColumn {
    std::string FieldName;
    std::string Title;                // empty: the field's display label
    int Width = -1;                   // pixels; -1 leaves the default
    Qt::Alignment Alignment = {};     // empty: numbers right, the rest left
    Qt::Alignment TitleAlignment = {};
    bool Visible = true;
};

// The table model that follows a dataset.
class TVuskDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVuskDataSetModel(QObject* parent = nullptr);
    ~TVuskDataSetModel() override;

    plat::TDataSource* DataSource() const;
    void SetDataSource(plat::TDataSource* source);
    plat::TDataSet* DataSet() const;
    // No columns given: every visible field of the dataset, in order.
    void SetColumns(std::vector<TVuskGridColumn> columns);
    const std::vector<TVuskGridColumn>& Columns() const { return columns_; }
    // The field shown in a column, or null (fields are looked up by name at every use, as the
    // dataset makes new ones when it is reopened).
    plat::TField* ColumnField(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    std::function<void()> OnReset;     // rows or columns were rebuilt
    std::function<void()> OnScrolled;  // the current row moved

private:
    class Link;
    friend class Link;
    void Rebuild();
    void CurrentRowChanged();
    bool ReadsLiveRecord(int row) const;

    std::unique_ptr<Link> link_;
    std::vector<TVuskGridColumn> given_;
    std::vector<TVuskGridColumn> columns_;
    int rows_ = 0;
};

class TVuskDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TVuskDBGrid(QWidget* parent = nullptr);

    plat::TDataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(plat::TDataSource* source) { model_->SetDataSource(source); }
    void SetColumns(std::vector<TVuskGridColumn> columns) { model_->SetColumns(std::move(columns)); }
    TVuskDataSetModel* Model() const { return model_; }
    // The text of a cell as shown (row and column from 0).
    std::string CellText(int row, int column) const;

    std::function<void(TVuskDBGrid* sender)> OnCellClick;
    std::function<void(TVuskDBGrid* sender)> OnDblClick;
    // May set key to 0 to keep the key from the grid.
    std::function<void(TVuskDBGrid* sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyColumnLayout();
    // The column's width: the one given, or wider where the largest amount its field's display
    // format shows needs more; -1 for the default.
    int ShownWidth(int column) const;
    void FollowDataSet();
    void UserMoved(const QModelIndex& current);

    TVuskDataSetModel* model_ = nullptr;
    bool following_ = false;
};

} // namespace app
