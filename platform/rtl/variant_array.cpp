// Variant arrays: any number of dimensions, each with its own low and high bound. Elements of a
// typed array are converted to the element type when stored. The data is shared between copies
// until one of them changes it, so a copied array behaves as an independent value.
#include <cstdint>
#include <new>
#include <utility>

#include "platform/rtl/variant.h"

namespace plat {

struct Variant::ArrayData {
    TVarType elementType = varVariant;
    std::vector<std::pair<int, int>> bounds; // low, high per dimension
    std::vector<Variant> items;              // the last dimension varies fastest

    size_t Offset(const std::vector<int>& indices) const;
};

namespace {

[[noreturn]] void BoundsError() { throw EVariantError("Variant or safe array index out of bounds"); }
[[noreturn]] void CreateError() { throw EVariantError("Error creating variant or safe array"); }

bool ValidElementType(TVarType t)
{
    switch (t) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency:
    case varDate: case varOleStr: case varBoolean: case varVariant: case varShortInt:
    case varByte: case varWord: case varLongWord: case varInt64: case varString:
        return true;
    default:
        return false;
    }
}

Variant InitialElement(TVarType elementType)
{
    return elementType == varVariant ? Variant() : VarAsType(Variant(), elementType);
}

// Element count of the given bounds; raises when a dimension is negative in size or the total
// is beyond what a variant array can hold.
size_t ElementCount(const std::vector<std::pair<int, int>>& bounds)
{
    int64_t count = 1;
    for (const auto& [lo, hi] : bounds) {
        const int64_t len = static_cast<int64_t>(hi) - lo + 1;
        if (len < 0)
            CreateError();
        count *= len;
        if (count > INT32_MAX)
            CreateError();
    }
    return static_cast<size_t>(count);
}

std::vector<Variant> MakeItems(size_t count, TVarType elementType)
{
    try {
        return std::vector<Variant>(count, InitialElement(elementType));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
}

} // namespace

size_t Variant::ArrayData::Offset(const std::vector<int>& indices) const
{
    if (indices.size() != bounds.size())
        BoundsError();
    size_t offset = 0;
    for (size_t d = 0; d < bounds.size(); ++d) {
        const auto [lo, hi] = bounds[d];
        if (indices[d] < lo || indices[d] > hi)
            BoundsError();
        offset = offset * static_cast<size_t>(hi - lo + 1) + static_cast<size_t>(indices[d] - lo);
    }
    return offset;
}

const Variant::ArrayData& Variant::Array() const
{
    if (!IsArray())
        throw EVariantError("Variant is not an array");
    return *static_cast<const ArrayData*>(ref_.get());
}

Variant::ArrayData& Variant::MutableArray()
{
    const ArrayData& shared = Array();
    if (ref_.use_count() > 1)
        ref_ = std::make_shared<ArrayData>(shared);
    return *static_cast<ArrayData*>(ref_.get());
}

Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType)
{
    if (bounds.empty() || bounds.size() % 2 != 0 || !ValidElementType(elementType))
        CreateError();
    auto data = std::make_shared<Variant::ArrayData>();
    data->elementType = elementType;
    for (size_t i = 0; i < bounds.size(); i += 2)
        data->bounds.emplace_back(bounds[i], bounds[i + 1]);
    data->items = MakeItems(ElementCount(data->bounds), elementType);
    Variant v = Variant::OfType(varArray | elementType);
    v.ref_ = std::move(data);
    return v;
}

Variant VarArrayOf(const std::vector<Variant>& values)
{
    Variant v = VarArrayCreate({0, static_cast<int>(values.size()) - 1}, varVariant);
    for (size_t i = 0; i < values.size(); ++i)
        v.PutElement({static_cast<int>(i)}, values[i]);
    return v;
}

int Variant::DimCount() const { return IsArray() ? static_cast<int>(Array().bounds.size()) : 0; }

int Variant::LowBound(int dim) const
{
    const ArrayData& a = Array();
    if (dim < 1 || dim > static_cast<int>(a.bounds.size()))
        BoundsError();
    return a.bounds[dim - 1].first;
}

int Variant::HighBound(int dim) const
{
    const ArrayData& a = Array();
    if (dim < 1 || dim > static_cast<int>(a.bounds.size()))
        BoundsError();
    return a.bounds[dim - 1].second;
}

Variant Variant::GetElement(const std::vector<int>& indices) const
{
    const ArrayData& a = Array();
    return a.items[a.Offset(indices)];
}

void Variant::PutElement(const std::vector<int>& indices, const Variant& value)
{
    const TVarType elementType = Array().elementType;
    Variant stored = elementType == varVariant ? value : VarAsType(value, elementType);
    ArrayData& a = MutableArray();
    a.items[a.Offset(indices)] = std::move(stored);
}

void Variant::Redim(int highBound)
{
    const ArrayData& old = Array();
    auto data = std::make_shared<ArrayData>();
    data->elementType = old.elementType;
    data->bounds = old.bounds;
    data->bounds.back().second = highBound;
    data->items = MakeItems(ElementCount(data->bounds), old.elementType);

    const auto [lo, oldHigh] = old.bounds.back();
    const size_t oldRow = static_cast<size_t>(oldHigh - lo + 1);
    const size_t newRow = static_cast<size_t>(highBound - lo + 1);
    const size_t rows = oldRow ? old.items.size() / oldRow : 0;
    for (size_t r = 0; r < rows; ++r)
        for (size_t j = 0; j < oldRow && j < newRow; ++j)
            data->items[r * newRow + j] = old.items[r * oldRow + j];
    ref_ = std::move(data);
}

} // namespace plat
