#include "platform/data/parameters.h"

#include "platform/rtl/strings.h"

namespace plat {

namespace {

// A parameter's name without the "@" of a procedure's parameter.
std::string_view Bare(const std::string& name)
{
    return std::string_view(name).substr(name.starts_with('@') ? 1 : 0);
}

} // namespace

std::string TParameters::NormalName(const std::string& name)
{
    return AnsiLowerCase(Bare(name));
}

TParameter& TParameters::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

TParameter* TParameters::FindParam(const std::string& name) const
{
    // Names are nearly always given as written in the text: try that first.
    for (const auto& p : items_)
        if (Bare(p->Name()) == Bare(name))
            return p.get();
    const std::string n = NormalName(name);
    for (const auto& p : items_)
        if (NormalName(p->Name()) == n)
            return p.get();
    return nullptr;
}

TParameter& TParameters::ParamByName(const std::string& name) const
{
    TParameter* p = FindParam(name);
    if (!p)
        DatabaseErrorFmt(dbmsg::ParameterNotFound, name);
    return *p;
}

TParameter& TParameters::CreateParameter(const std::string& name, TFieldType type,
                                         TParameterDirection direction, int size, const Variant& value)
{
    items_.push_back(std::make_unique<TParameter>(name, type, direction, size, value));
    return *items_.back();
}

void TParameters::AssignNames(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<TParameter>> next;
    for (const auto& name : names) {
        std::unique_ptr<TParameter> p;
        for (auto& old : items_)
            if (old && NormalName(old->Name()) == NormalName(name)) {
                p = std::move(old);
                break;
            }
        if (!p)
            p = std::make_unique<TParameter>(name, TFieldType::ftUnknown, TParameterDirection::pdInput, 0, Variant());
        next.push_back(std::move(p));
    }
    items_ = std::move(next);
}

} // namespace plat
