#pragma once
// The data sets a report may use: a list of items, each holding one data-set adapter and its
// user name. Stored in templates as the report's "Datasets".
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "report/core/model/component.h"

namespace report {

class TfrxReportDataSets;

// The user name of a data-set adapter (its published UserName; empty for none).
std::string frxDataSetUserName(const plat::TComponent* dataSet);

class TfrxDataSetItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(plat::TComponent* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)

public:
    explicit TfrxDataSetItem(TfrxReportDataSets* list = nullptr) : list_(list) {}
    plat::TComponent* DataSet() const { return dataSet_.data(); }
    // Stores the data set and takes its user name.
    void SetDataSet(plat::TComponent* dataSet);
    // The data set's user name when one is set, else the stored name.
    std::string DataSetName() const;
    // Stores the name; a non-empty one is looked up through the report.
    void SetDataSetName(const std::string& name);
    FRX_TEXT_PROPERTY_ACCESSORS(DataSetName)

private:
    TfrxReportDataSets* list_;
    QPointer<plat::TComponent> dataSet_;
    std::string dataSetName_;
};

class TfrxReportDataSets {
public:
    explicit TfrxReportDataSets(TfrxReport* report = nullptr) : report_(report) {}
    TfrxReportDataSets(const TfrxReportDataSets&) = delete;
    TfrxReportDataSets& operator=(const TfrxReportDataSets&) = delete;

    TfrxReport* Report() const { return report_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TfrxDataSetItem* Add();
    TfrxDataSetItem* GetItem(int index) const;
    TfrxDataSetItem* operator[](int index) const { return GetItem(index); }
    void Delete(int index);
    void Clear() { items_.clear(); }
    void AddDataSet(plat::TComponent* dataSet);
    // The first item holding the data set; none otherwise.
    TfrxDataSetItem* FindDataSet(const plat::TComponent* dataSet) const;
    // The first item whose data set's user name equals the name ignoring case.
    TfrxDataSetItem* FindByUserName(const std::string& name) const;

private:
    TfrxReport* report_;
    std::vector<std::unique_ptr<TfrxDataSetItem>> items_;
};

} // namespace report
