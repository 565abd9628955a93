#pragma once
// Report variables: named values a host sets before a run, grouped into categories by heading
// entries (a name that begins with a blank), and their XML files (root "variables").
#include <QObject>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/variant.h"
#include "report/core/model/component.h"

namespace report {

class TfrxXMLItem;

class TfrxVariable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(QVariant Value READ QValue WRITE SetQValue)

public:
    TfrxVariable() : value_(plat::Null()) {}
    void Assign(const QObject* source);
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Name)
    const plat::Variant& Value() const { return value_; }
    void SetValue(const plat::Variant& v) { value_ = v; }
    // The value as templates store it: its text (invalid for Null); read back as a text.
    QVariant QValue() const;
    void SetQValue(const QVariant& v);

private:
    std::string name_;
    plat::Variant value_;
};

// An ordered list of variables; lookups ignore letter case and take the first match.
class TfrxVariables {
public:
    TfrxVariables() = default;
    TfrxVariables(const TfrxVariables&) = delete;
    TfrxVariables& operator=(const TfrxVariables&) = delete;
    virtual ~TfrxVariables() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    TfrxVariable* Add();
    TfrxVariable* Insert(int index);
    TfrxVariable* GetItem(int index) const; // raises EListError when out of range
    TfrxVariable* operator[](int index) const { return GetItem(index); }
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Assign(const TfrxVariables& source);

    int IndexOf(const std::string& name) const;
    plat::Variant GetVariable(const std::string& name) const;
    void SetVariable(const std::string& name, const plat::Variant& value);
    void AddVariable(const std::string& category, const std::string& name, const plat::Variant& value);
    void DeleteCategory(const std::string& category);
    void DeleteVariable(const std::string& name);
    void GetCategoriesList(plat::TStrings& list, bool clearList = true) const;
    void GetVariablesList(const std::string& category, plat::TStrings& list) const;

    // Saving writes beside the file and renames it over the old one when complete, so a failed
    // save keeps the old file (and raises why).
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(plat::TStream& stream);
    void LoadFromXMLItem(TfrxXMLItem* item, bool oldFormat);
    void SaveToFile(const std::string& fileName);
    void SaveToStream(plat::TStream& stream);
    void SaveToXMLItem(TfrxXMLItem* item);

private:
    int HeadingIndex(const std::string& category) const;
    std::vector<std::unique_ptr<TfrxVariable>> items_;
};

// A map from a variant key (by its text) to a variant value, for scripts.
class TfrxArray : public TfrxVariables {
public:
    int IndexOf(const plat::Variant& key) const;
    plat::Variant GetItem(const plat::Variant& key) const;
    void SetItem(const plat::Variant& key, const plat::Variant& value);
};

// The process-wide variables, read after a report's own.
TfrxVariables& frxGlobalVariables();

} // namespace report
