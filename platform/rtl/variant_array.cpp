// Variant arrays: any number of dimensions, each with its own low and high bound. Elements of a
// typed array are converted to the element type when stored. The data is shared between copies
// until one of them changes it, so a copied array behaves as an independent value.
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/rtl/variant.h"

namespace plat {

namespace {

// The elements of an array, 16 bytes each where a variant takes 64 (a script's array of a
// million numbers is 16 MB, not 64): a scalar (Variant::IsScalar) is kept whole as its type and
// its 8 bytes; any other value (a text, an array, an object) lies on the heap, unless it is the
// array's initial element, which every cell that still holds it shares.
class ElementCells {
public:
    ElementCells() = default;
    // count cells, each holding initial.
    ElementCells(size_t count, const Variant& initial);
    ElementCells(const ElementCells& other);
    ElementCells(ElementCells&& other) noexcept
        : cells_(std::exchange(other.cells_, {})), initial_(std::move(other.initial_))
    {
    }
    ElementCells& operator=(const ElementCells&) = delete;
    ElementCells& operator=(ElementCells&& other) noexcept
    {
        std::swap(cells_, other.cells_);
        std::swap(initial_, other.initial_);
        return *this;
    }
    ~ElementCells();

    size_t Count() const { return cells_.size(); }
    // Element i, written into out.
    void Read(size_t i, Variant& out) const
    {
        const Cell& c = cells_[i];
        if (c.type == kHeld)
            out = *Held(c);
        else if (c.type == kInitial)
            out = initial_;
        else
            out.SetScalarBits(c.type, c.bits);
    }
    void Write(size_t i, Variant&& value);
    // Writes a scalar value without a copy of it first.
    void WriteScalar(size_t i, const Variant& value)
    {
        assert(value.IsScalar());
        Cell& c = cells_[i];
        if (c.type == kHeld)
            delete Held(c);
        c = {value.ScalarBits(), value.VarType()};
    }

private:
    static constexpr TVarType kHeld = 0xFFFF;    // bits: the value on the heap
    static constexpr TVarType kInitial = 0xFFFE; // the array's initial element
    struct Cell {
        uint64_t bits = 0;
        TVarType type = varEmpty;
    };
    static Variant* Held(const Cell& c) { return reinterpret_cast<Variant*>(c.bits); }
    void FreeHeld(size_t end);

    std::vector<Cell> cells_;
    Variant initial_; // the initial element, when it is not a scalar
};

ElementCells::ElementCells(size_t count, const Variant& initial)
    : cells_(count, initial.IsScalar() ? Cell{initial.ScalarBits(), initial.VarType()} : Cell{0, kInitial}),
      initial_(initial.IsScalar() ? Variant() : initial)
{
}

ElementCells::ElementCells(const ElementCells& other) : cells_(other.cells_), initial_(other.initial_)
{
    size_t i = 0;
    try {
        for (; i < cells_.size(); ++i)
            if (cells_[i].type == kHeld)
                cells_[i].bits = reinterpret_cast<uint64_t>(new Variant(*Held(cells_[i])));
    } catch (...) {
        // The cells from i on still point at the other array's values: only the copies go.
        FreeHeld(i);
        throw;
    }
}

ElementCells::~ElementCells() { FreeHeld(cells_.size()); }

void ElementCells::FreeHeld(size_t end)
{
    for (size_t i = 0; i < end; ++i)
        if (cells_[i].type == kHeld)
            delete Held(cells_[i]);
}

void ElementCells::Write(size_t i, Variant&& value)
{
    if (value.IsScalar()) {
        WriteScalar(i, value);
        return;
    }
    Cell& c = cells_[i];
    if (c.type == kHeld)
        *Held(c) = std::move(value);
    else
        c = {reinterpret_cast<uint64_t>(new Variant(std::move(value))), kHeld};
}

} // namespace

struct Variant::ArrayData {
    TVarType elementType = varVariant;
    std::vector<std::pair<int, int>> bounds; // low, high per dimension
    ElementCells items;                      // the last dimension varies fastest

    size_t Offset(const int* indices, size_t count) const;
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

// count cells holding the initial element of the type; raises EOutOfMemory when there is no
// room for them.
ElementCells MakeItems(size_t count, TVarType elementType)
{
    try {
        return ElementCells(count, InitialElement(elementType));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
}

} // namespace

size_t Variant::ArrayData::Offset(const int* indices, size_t count) const
{
    if (count != bounds.size())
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
    Variant element;
    ReadElement(indices.data(), indices.size(), element);
    return element;
}

void Variant::ReadElement(const int* indices, size_t count, Variant& out) const
{
    const ArrayData& a = Array();
    a.items.Read(a.Offset(indices, count), out);
}

void Variant::PutElement(const std::vector<int>& indices, const Variant& value)
{
    PutElement(indices.data(), indices.size(), value);
}

void Variant::PutElement(const int* indices, size_t count, const Variant& value)
{
    const TVarType elementType = Array().elementType;
    if (elementType == varVariant && value.IsScalar()) {
        // A scalar shares nothing with the array: stored without a copy first.
        ArrayData& a = MutableArray();
        a.items.WriteScalar(a.Offset(indices, count), value);
        return;
    }
    // Copied first: the value may be the array itself.
    Variant stored = elementType == varVariant ? value : VarAsType(value, elementType);
    ArrayData& a = MutableArray();
    a.items.Write(a.Offset(indices, count), std::move(stored));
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
    const size_t rows = oldRow ? old.items.Count() / oldRow : 0;
    Variant element;
    for (size_t r = 0; r < rows; ++r)
        for (size_t j = 0; j < oldRow && j < newRow; ++j) {
            old.items.Read(r * oldRow + j, element);
            data->items.Write(r * newRow + j, std::move(element));
        }
    ref_ = std::move(data);
}

} // namespace plat
