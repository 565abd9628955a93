#pragma once
// TfrxDataSet: a named, record-by-record source of fields for reports, and TfrxUserDataSet, whose
// records and values come from the host's callbacks. Every data set is in the process-wide list
// for its whole life.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/variant.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/published_strings.h"

namespace plat {
class TField;
}

namespace report {

// Where a field was found in a data set's field list, kept by the reader so that the next read
// of the same field needs no search by name. Valid while Version is that of the list (versions
// are unique among all data sets and lists); Index -1: read by name. Field is the list's field
// at Index (nullptr when the data set has none of that name).
struct TfrxFieldHandle {
    int Index = -1;
    uint64_t Version = 0;
    plat::TField* Field = nullptr;
};

class TfrxDataSet : public TfrxDialogComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(report::TfrxDataSet::TfrxRangeBegin RangeBegin READ RangeBegin WRITE SetRangeBegin)
    Q_PROPERTY(report::TfrxDataSet::TfrxRangeEnd RangeEnd READ RangeEnd WRITE SetRangeEnd)
    Q_PROPERTY(int RangeEndCount READ RangeEndCount WRITE SetRangeEndCount)
    Q_PROPERTY(QString UserName READ QUserName WRITE SetQUserName)
    Q_CLASSINFO("Default.Enabled", "True")
    Q_CLASSINFO("Default.RangeBegin", "rbFirst")
    Q_CLASSINFO("Default.RangeEnd", "reLast")
    Q_CLASSINFO("Default.RangeEndCount", "0")

public:
    enum TfrxRangeBegin { rbFirst, rbCurrent };
    Q_ENUM(TfrxRangeBegin)
    enum TfrxRangeEnd { reLast, reCurrent, reCount };
    Q_ENUM(TfrxRangeEnd)
    enum TfrxFieldType { fftNumeric, fftString, fftBoolean };
    Q_ENUM(TfrxFieldType)

    explicit TfrxDataSet(plat::TComponent* owner);
    ~TfrxDataSet() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    TfrxRangeBegin RangeBegin() const { return rangeBegin_; }
    void SetRangeBegin(TfrxRangeBegin v) { rangeBegin_ = v; }
    TfrxRangeEnd RangeEnd() const { return rangeEnd_; }
    void SetRangeEnd(TfrxRangeEnd v) { rangeEnd_ = v; }
    int RangeEndCount() const { return rangeEndCount_; }
    void SetRangeEndCount(int v) { rangeEndCount_ = v; }
    const std::string& UserName() const { return userName_; }
    // A name that is empty after trimming blanks raises "Invalid property value".
    virtual void SetUserName(const std::string& value);
    QString QUserName() const { return QString::fromStdString(userName_); }
    void SetQUserName(const QString& v) { SetUserName(v.toStdString()); }

    void SetName(const std::string& value) override;

    // The report running with this data set (set before a run by the report's data-set list).
    TfrxReport* ReportRef() const { return reportRef_; }
    void SetReportRef(TfrxReport* report) { reportRef_ = report; }
    bool CloseDataSource = false;
    bool OpenDataSource = true;
    int RecNo() const { return recNo_; }

    // Host callbacks (never stored).
    std::function<void(TfrxDataSet&, bool& eof)> OnCheckEOF;
    std::function<void(TfrxDataSet&)> OnFirst, OnNext, OnPrior, OnOpen, OnClose;

    virtual std::u16string GetDisplayText(const std::string& field);
    virtual int GetDisplayWidth(const std::string& field);
    virtual TfrxFieldType GetFieldType(const std::string& field);
    virtual plat::Variant GetValue(const std::string& field);
    // The same value, found through what the handle keeps (filled or refreshed here); data sets
    // without a field list read by name.
    plat::Variant GetFieldValue(const std::string& field, TfrxFieldHandle& handle)
    {
        plat::Variant value;
        ReadFieldValue(field, handle, value);
        return value;
    }
    // The same written into `out`, whose text storage a data set with a field list reuses.
    virtual void ReadFieldValue(const std::string& field, TfrxFieldHandle& handle, plat::Variant& out)
    {
        (void)handle;
        out = GetValue(field);
    }
    virtual void BeginReportRun() {}
    virtual void EndReportRun() {}
    virtual void Open();
    virtual void Close();
    virtual void First();
    virtual void Next();
    virtual void Prior();
    virtual bool Eof();
    virtual int FieldsCount() { return 0; }
    virtual bool IsBlobField(const std::string& field) { return false; }
    virtual void CopyBlobTo(const std::string& field, plat::TStringList& target) {}
    virtual void CopyBlobTo(const std::string& field, plat::TStream& target) {}
    virtual int RecordCount();
    virtual void GetFieldList(plat::TStringList& list);
    // Whether GetFieldList names the field (ignoring case).
    bool HasField(const std::string& field);

protected:
    int recNo_ = 0;
    bool reachedEnd_ = false;

private:
    bool enabled_ = true;
    TfrxRangeBegin rangeBegin_ = rbFirst;
    TfrxRangeEnd rangeEnd_ = reLast;
    int rangeEndCount_ = 0;
    std::string userName_;
    TfrxReport* reportRef_ = nullptr;
};

using TfrxRangeBegin = TfrxDataSet::TfrxRangeBegin;
using TfrxRangeEnd = TfrxDataSet::TfrxRangeEnd;
using TfrxFieldType = TfrxDataSet::TfrxFieldType;

class TfrxUserDataSet : public TfrxDataSet {
    Q_OBJECT
    Q_PROPERTY(report::TfrxPublishedStrings* Fields READ Fields)

public:
    explicit TfrxUserDataSet(plat::TComponent* owner);
    ~TfrxUserDataSet() override;

    TfrxPublishedStrings* Fields() const { return fields_.get(); }
    void SetFields(const plat::TStringList& lines);

    std::function<void(const std::string& field, plat::Variant& value)> OnGetValue;
    std::function<void(TfrxDataSet&, const std::string& field, plat::Variant& value)> OnNewGetValue;

    void GetFieldList(plat::TStringList& list) override;
    int FieldsCount() override;
    plat::Variant GetValue(const std::string& field) override;
    std::u16string GetDisplayText(const std::string& field) override;

private:
    std::unique_ptr<TfrxPublishedStrings> fields_;
};

// The data set of that user name (ignoring case) from the process-wide list; `current` when
// the name is empty, owner is none or nothing matches. With a report as owner, data sets of
// other reports are skipped.
TfrxDataSet* frxFindDataSet(TfrxDataSet* current, const std::string& name, TfrxComponent* owner);
// (UserName, data set) of every enabled, named data set of the process.
void frxGetDataSetList(std::vector<std::pair<std::string, TfrxDataSet*>>& list);

void frxRegisterDataSetClasses();

} // namespace report
