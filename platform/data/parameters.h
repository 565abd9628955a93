#pragma once
// Parameters of commands, queries and stored procedures.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/db_types.h"
#include "platform/rtl/variant.h"

namespace plat {

enum class TParameterDirection { pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue };

class TParameter {
public:
    TParameter(std::string name, TFieldType type, TParameterDirection direction, int size, Variant value)
        : name_(std::move(name)), dataType_(type), direction_(direction), size_(size), value_(std::move(value)) {}

    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType t) { dataType_ = t; }
    TParameterDirection Direction() const { return direction_; }
    void SetDirection(TParameterDirection d) { direction_ = d; }
    int Size() const { return size_; }
    void SetSize(int s) { size_ = s; }
    const Variant& Value() const { return value_; }
    void SetValue(const Variant& v) { value_ = v; }
    // True for the parameters whose value goes to the server.
    bool IsInput() const
    {
        return direction_ == TParameterDirection::pdInput || direction_ == TParameterDirection::pdInputOutput ||
               direction_ == TParameterDirection::pdUnknown;
    }

private:
    std::string name_;
    TFieldType dataType_;
    TParameterDirection direction_;
    int size_;
    Variant value_;
};

class TParameters {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParameter& Items(int index) const;
    // By name, case-insensitive; "@JK" and "JK" name the same parameter.
    TParameter* FindParam(const std::string& name) const;
    TParameter& ParamByName(const std::string& name) const; // "Parameter '%s' not found"
    Variant ParamValues(const std::string& name) const { return ParamByName(name).Value(); }
    void SetParamValues(const std::string& name, const Variant& v) { ParamByName(name).SetValue(v); }
    TParameter& CreateParameter(const std::string& name, TFieldType type,
                                TParameterDirection direction = TParameterDirection::pdInput,
                                int size = 0, const Variant& value = Variant());
    void Clear() { items_.clear(); }
    // Makes the list the parameters named in order; values and types of parameters of the
    // same name are kept.
    void AssignNames(const std::vector<std::string>& names);

    // A parameter name without "@", in lower case (how names are compared).
    static std::string NormalName(const std::string& name);

private:
    std::vector<std::unique_ptr<TParameter>> items_;
};

} // namespace plat
