#pragma once
// Aggregate values and variables of a report. An aggregate value accumulates a formula over
// the records of a data set and keeps one result per interval between two resets (a version),
// so that a total can be printed before the records it sums; expressions refer to the version
// still being filled by "<name>_<index>" and read it in the third pass. A variable is a named
// constant or formula.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/expr/parser.h"
#include "auxreport/core/expr/var_value.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/core/util/datasets.h"
#include "auxreport/core/util/fast_cast.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/variant.h"

namespace auxreport {

class TprCustomReport;
class TprGroup;
class TprValue;

struct TprValueVersion {
    bool Closed = false;
    plat::Variant Sum;
    int Count = 0;
    TprValue* Owner = nullptr;
    int Index = 0;
    plat::Variant Result; // Unassigned while nothing was accumulated
};

// A value accumulated for a cell whose page is known only after layout (page totals).
struct TprSavedValue {
    TprVarValue Value;
    const void* Cell = nullptr; // the generated cell, nullptr in copies
};

class TprValue : public QObject, public plat::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(TprAggFunction AggFunction MEMBER AggFunction)
    Q_PROPERTY(bool Accumulate MEMBER Accumulate)
    Q_PROPERTY(QString Formula READ QFormula WRITE SetQFormula)
    Q_PROPERTY(TprResetValueType ResetOn MEMBER ResetOn)
    Q_PROPERTY(TprCalcValueType CalcOn MEMBER CalcOn)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(QString ResetDataSetName READ QResetDataSetName WRITE SetQResetDataSetName)
    Q_PROPERTY(QString CrossTabHorzDataSetName READ QCrossName WRITE SetQCrossName)
    Q_PROPERTY(auxreport::TprGroup* Group READ Group WRITE SetGroup)
    Q_CLASSINFO("Default.Name", "")
    Q_CLASSINFO("Default.AggFunction", "prafSum")
    Q_CLASSINFO("Default.Accumulate", "False")
    Q_CLASSINFO("Default.Formula", "")
    Q_CLASSINFO("Default.DataSetName", "")
    Q_CLASSINFO("Default.ResetDataSetName", "")
    Q_CLASSINFO("Default.CrossTabHorzDataSetName", "")

public:
    enum TprAggFunction : uint8_t { prafSum, prafCount, prafAvg, prafMin, prafMax };
    Q_ENUM(TprAggFunction)
    enum TprResetValueType : uint8_t { rvtReport, rvtGroup, rvtPage, rvtDataSetEof };
    Q_ENUM(TprResetValueType)
    enum TprCalcValueType : uint8_t { cvtDataSetNext, cvtEventOnReset, cvtCrossTab };
    Q_ENUM(TprCalcValueType)

    explicit TprValue(plat::TCollection* collection = nullptr);
    ~TprValue() override;

    TprAggFunction AggFunction = prafSum;
    bool Accumulate = false;
    TprResetValueType ResetOn = rvtReport;
    TprCalcValueType CalcOn = cvtDataSetNext;
    std::string DataSetName, ResetDataSetName, CrossTabHorzDataSetName;
    std::vector<std::unique_ptr<TprValueVersion>> Versions;
    bool VersionOpen = false;
    std::vector<TprSavedValue> SavedValues;
    TprDatasetLink DataSetLink, ResetDataSetLink, CrossTabHorzLink;
    int CrossTabBase = 0;
    int CrossTabCount = 0;
    std::function<void(TprValue* value)> OnCalcAtReset;
    std::function<void(TprValueVersion* version)> OnGetVersion;

    const std::string& Name() const { return name_; }
    // Raises "Var with name [%s] already exists in report [%s]" for a name another value has.
    void SetName(const std::string& name);
    const std::string& Formula() const { return formula_; }
    // "AggSum(x)" ... "AggMax(x)" set the function and keep x.
    void SetFormula(const std::string& text);
    TprGroup* Group() const;
    void SetGroup(TprGroup* group);
    TprCustomReport* GetReport() const;
    // The result of the last version; Null when there is none.
    plat::Variant Value() const;

    void Assign(const TprValue& source);
    void Clear();
    void ResolveDataSets();
    // Accumulates the formula for a generated cell (saved for page totals).
    void CalcForCell(const void* cell);
    void Reset();
    void SetCurrentValue(const plat::Variant& value);
    // Raises "Aggregate variable [%s] has no version with index [%d]" outside the list.
    TprValueVersion* GetVersion(int index);
    std::string GetVersionRefName() const;
    // Adds one value into a version by the aggregate function.
    void AccumulateInto(TprValueVersion& version, const plat::Variant& value) const;
    // A floating value added to a floating sum (money columns, the common case) as
    // AccumulateInto adds it, without making a variant of it; false for every other case.
    bool AddToFloatingSum(TprValueVersion& version, const TprVarValue& value) const;
    // The saved values a page total has looked at since the generation began (for tests and
    // measurements: in a list each once, however many pages ask for their totals).
    size_t SavedValuesRead() const { return savedValuesRead_; }

    QString QName() const { return QString::fromStdString(name_); }
    void SetQName(const QString& v) { SetName(v.toStdString()); }
    QString QFormula() const { return QString::fromStdString(formula_); }
    void SetQFormula(const QString& v) { SetFormula(v.toStdString()); }
    QString QDataSetName() const { return QString::fromStdString(DataSetName); }
    void SetQDataSetName(const QString& v) { DataSetName = v.toStdString(); }
    QString QResetDataSetName() const { return QString::fromStdString(ResetDataSetName); }
    void SetQResetDataSetName(const QString& v) { ResetDataSetName = v.toStdString(); }
    QString QCrossName() const { return QString::fromStdString(CrossTabHorzDataSetName); }
    void SetQCrossName(const QString& v) { CrossTabHorzDataSetName = v.toStdString(); }

private:
    TprValueVersion* CurrentVersion(bool& created);
    int CrossTabIndex() const;
    // A page total's result on a prepared page (empty when nothing of it lies there).
    const TprValueVersion& PageTotal(const TprCustomReport* report, int page);
    void WorkOutPageTotals(const TprCustomReport* report);
    void AddSaved(TprValueVersion& version, const TprSavedValue& saved);

    // Every page's total, worked out at once when a page first asks and kept while the saved
    // values and the pages of their cells stay as they were.
    struct TPageTotals {
        bool Made = false;
        uint64_t Stamp = 0;                  // the report's CellPagesStamp when made
        size_t Saved = 0;                    // SavedValues.size() when made
        std::vector<TprValueVersion> ByPage; // by prepared page index
        TprValueVersion None;                // for a page without any
    };
    TPageTotals pageTotals_;
    size_t savedValuesRead_ = 0;
    std::string name_;
    std::string formula_;
    TprParser::TFormulaHandle formulaHandle_; // the formula's compiled form during generation
    QPointer<TprGroup> group_;
};

class TprValues : public QObject, public plat::TCollection {
    Q_OBJECT
public:
    explicit TprValues(TprCustomReport* report);
    TprCustomReport* Report() const { return report_; }
    TprValue* Add() { return static_cast<TprValue*>(plat::TCollection::Add()); }
    TprValue* GetItem(int index) const { return prFastCast<TprValue>(plat::TCollection::Items(index)); }
    int IndexByName(const std::string& name) const;
    // Raises "Aggregate variable [%s] not found".
    TprValue* FindByName(const std::string& name) const;
    // "<name>_<index>": the version, or nullptr when the text is not a reference.
    TprValueVersion* FindVersionByRef(const std::string& text) const;

private:
    TprCustomReport* report_;
};

class TprVariable : public QObject, public plat::TCollectionItem, public IprStreamable {
    Q_OBJECT
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_CLASSINFO("Default.Name", "")

public:
    explicit TprVariable(plat::TCollection* collection = nullptr);

    std::string Name;
    bool IsFormula = false;
    TprVarValue Value;

    void SetAsString(const std::string& v);
    void SetAsInteger(int v);
    void SetAsDouble(double v);
    void SetAsDateTime(double v);
    void SetIsNull(bool flag);
    void SetFormula(const std::string& text);
    std::string GetFormula() const;
    bool IsNull() const { return !IsFormula && prVarValueIsNull(Value); }
    void Assign(const TprVariable& source);

    // "ValueType" and "Value", both only when the value is not Null.
    void DefineProperties(TprPropertyDefiner& definer) override;

    QString QName() const { return QString::fromStdString(Name); }
    void SetQName(const QString& v) { Name = v.toStdString(); }
};

// Variables stream their extra properties through this item adapter.
class TprVariables : public QObject, public plat::TCollectionOf<TprVariable> {
    Q_OBJECT
public:
    int IndexByName(const std::string& name) const;
};

} // namespace auxreport
