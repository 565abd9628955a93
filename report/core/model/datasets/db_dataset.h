#pragma once
// Data sets over the platform's database datasets: TfrxCustomDBDataSet (field aliases, hidden
// fields) and TfrxDBDataset (one platform dataset or data source). Positions are bookmarks of the
// platform dataset; while a report runs, the adapter hooks the dataset's after-open and
// before-close handlers to keep its field list and opened flag right.
#include <QPointer>
#include <QString>
#include <memory>
#include <unordered_map>
#include <string>

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "report/core/model/datasets/dataset.h"

namespace report {

class TfrxCustomDBDataSet : public TfrxDataSet {
    Q_OBJECT
    Q_PROPERTY(bool CloseDataSource READ GetCloseDataSource WRITE SetCloseDataSource)
    Q_PROPERTY(report::TfrxPublishedStrings* FieldAliases READ FieldAliases)
    Q_PROPERTY(bool OpenDataSource READ GetOpenDataSource WRITE SetOpenDataSource)
    Q_CLASSINFO("Default.OpenDataSource", "True")

public:
    explicit TfrxCustomDBDataSet(plat::TComponent* owner);
    ~TfrxCustomDBDataSet() override;

    bool GetCloseDataSource() const { return CloseDataSource; }
    void SetCloseDataSource(bool v) { CloseDataSource = v; }
    bool GetOpenDataSource() const { return OpenDataSource; }
    void SetOpenDataSource(bool v) { OpenDataSource = v; }
    TfrxPublishedStrings* FieldAliases() const { return fieldAliases_.get(); }
    void SetFieldAliases(const plat::TStringList& lines) { fieldAliases_->Lines().Assign(lines); }

    // The database field name behind an alias (ignoring case); the name itself when none.
    std::string ConvertAlias(const std::string& name) const;
    int FieldsCount() override;

protected:
    // Names the user sees, each with the platform field it stands for (sorted, no duplicates).
    plat::TStringList& FieldList() { return fieldList_; }
    plat::TField* ListedField(const std::string& name, bool& listed);
    // The field list is made again: handles found in the old one are no longer valid.
    void FieldListChanged();
    uint64_t FieldListVersion() const { return fieldListVersion_; }

private:
    std::unique_ptr<TfrxPublishedStrings> fieldAliases_;
    plat::TStringList fieldList_;
    // Where each name asked for was found last (checked before use: the list may change).
    std::unordered_map<std::string, int> fieldHints_;
    uint64_t fieldListVersion_;
};

class TfrxDBDataset : public TfrxCustomDBDataSet {
    Q_OBJECT
    Q_PROPERTY(plat::TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(plat::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool BCDToCurrency READ BCDToCurrency WRITE SetBCDToCurrency)

public:
    explicit TfrxDBDataset(plat::TComponent* owner);
    ~TfrxDBDataset() override;

    plat::TDataSet* DataSet() const { return dataSet_; }
    // A dataset clears DataSource, and the other way round.
    void SetDataSet(plat::TDataSet* ds);
    plat::TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(plat::TDataSource* source);
    bool BCDToCurrency() const { return bcdToCurrency_; }
    void SetBCDToCurrency(bool v) { bcdToCurrency_ = v; }
    // The dataset read: DataSet, else the data source's; none when neither.
    plat::TDataSet* ActiveDataSet() const;

    bool IsPropStored(std::string_view name) const override;
    void BeginReportRun() override;
    void EndReportRun() override;
    void Open() override;
    void Close() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() override;
    int RecordCount() override;
    std::u16string GetDisplayText(const std::string& field) override;
    plat::Variant GetValue(const std::string& field) override;
    void ReadFieldValue(const std::string& field, TfrxFieldHandle& handle, plat::Variant& out) override;
    int GetDisplayWidth(const std::string& field) override;
    TfrxFieldType GetFieldType(const std::string& field) override;
    bool IsBlobField(const std::string& field) override;
    void CopyBlobTo(const std::string& field, plat::TStringList& target) override;
    void CopyBlobTo(const std::string& field, plat::TStream& target) override;
    void GetFieldList(plat::TStringList& list) override;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    // The active dataset, or "DataSet %s is not connected to data".
    plat::TDataSet& CheckDataSet() const;
    void EnsureOpened();
    void RebuildFieldList();
    void BeforeCloseActions();
    void RestoreHandlers();
    std::string FieldNotFoundText(const std::string& field) const;
    void ReadValueOf(const plat::TField* field, plat::Variant& out) const;
    void ReportError(const std::string& text);

    plat::TDataSet* dataSet_ = nullptr;
    plat::TDataSource* dataSource_ = nullptr;
    bool bcdToCurrency_ = false;
    bool opened_ = false;
    bool stopAtStart_ = false;
    bool hooked_ = false;
    QPointer<plat::TDataSet> hookedDataSet_;
    std::optional<plat::TBookmark> savedPosition_;
    plat::TDataSet::Event savedAfterOpen_, savedBeforeClose_;
};

} // namespace report
