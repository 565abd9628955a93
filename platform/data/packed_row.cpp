#include "platform/data/packed_row.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace plat {

// The block: a header, the cells (8 bytes each), the kinds (a byte each), the texts.
namespace {

struct Header {
    uint32_t count;       // values; the top bit says some cells are boxed Variants
    uint32_t textBytes;
};
constexpr uint32_t kHasBoxed = 0x80000000u;
constexpr size_t kCellsAt = sizeof(Header);
static_assert(kCellsAt % alignof(uint64_t) == 0);

Header ReadHeader(const unsigned char* block)
{
    Header h;
    std::memcpy(&h, block, sizeof h);
    return h;
}

uint64_t Cell(const unsigned char* block, size_t i)
{
    uint64_t c;
    std::memcpy(&c, block + kCellsAt + i * sizeof c, sizeof c);
    return c;
}

double CellDouble(uint64_t cell)
{
    double d;
    std::memcpy(&d, &cell, sizeof d);
    return d;
}

} // namespace

size_t PackedRow::Count() const { return block_ ? ReadHeader(block_).count & ~kHasBoxed : 0; }

size_t PackedRow::Bytes() const
{
    if (!block_)
        return 0;
    const Header h = ReadHeader(block_);
    const size_t count = h.count & ~kHasBoxed;
    return kCellsAt + count * (sizeof(uint64_t) + 1) + h.textBytes;
}

Variant PackedRow::Value(size_t column) const
{
    const size_t count = Count();
    if (column >= count)
        return Variant();
    using B = PackedRowBuilder;
    const uint64_t cell = Cell(block_, column);
    const auto kind = static_cast<B::Kind>(block_[kCellsAt + count * sizeof(uint64_t) + column]);
    switch (kind) {
    case B::kEmpty: return Variant();
    case B::kNull: return Null();
    case B::kBoolean: return Variant(cell != 0);
    case B::kSmallint: return Variant(static_cast<short>(static_cast<int64_t>(cell)));
    case B::kInteger: return Variant(static_cast<int>(static_cast<int64_t>(cell)));
    case B::kInt64: return Variant(static_cast<long long>(cell));
    case B::kDouble: return Variant(CellDouble(cell));
    case B::kCurrency: return Variant(Currency::FromRaw(static_cast<int64_t>(cell)));
    case B::kDate: return VarFromDateTime(CellDouble(cell));
    case B::kText: {
        const char* texts = reinterpret_cast<const char*>(block_ + kCellsAt + count * (sizeof(uint64_t) + 1));
        return Variant(std::string_view(texts + (cell & 0xffffffffu), static_cast<size_t>(cell >> 32)));
    }
    case B::kBoxed: {
        const Variant* boxed;
        std::memcpy(&boxed, &cell, sizeof boxed);
        return *boxed;
    }
    }
    return Variant();
}

void PackedRow::Unpack(std::vector<Variant>& out) const
{
    const size_t count = Count();
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = Value(i);
}

void PackedRow::Free() noexcept
{
    if (!block_)
        return;
    const Header h = ReadHeader(block_);
    if (h.count & kHasBoxed) {
        const size_t count = h.count & ~kHasBoxed;
        for (size_t i = 0; i < count; ++i)
            if (block_[kCellsAt + count * sizeof(uint64_t) + i] == PackedRowBuilder::kBoxed) {
                Variant* boxed;
                const uint64_t cell = Cell(block_, i);
                std::memcpy(&boxed, &cell, sizeof boxed);
                delete boxed;
            }
    }
    ::operator delete(block_);
    block_ = nullptr;
}

// ---------------------------------------------------------------- builder

void PackedRowBuilder::PutDouble(Kind kind, double v)
{
    uint64_t cell;
    std::memcpy(&cell, &v, sizeof cell);
    Put(kind, cell);
}

void PackedRowBuilder::Box(const Variant& v)
{
    boxed_.push_back(std::make_unique<Variant>(v));
    uint64_t cell = 0;
    const Variant* p = boxed_.back().get();
    std::memcpy(&cell, &p, sizeof p);
    Put(kBoxed, cell);
}

char* PackedRowBuilder::AddTextSpace(size_t length)
{
    const size_t offset = text_.size();
    // Offsets and lengths are kept in 32 bits each: a row's texts stay under 4 GiB.
    if (length > std::numeric_limits<uint32_t>::max() - offset)
        throw std::length_error("Row too long");
    text_.resize(offset + length);
    Put(kText, offset | (static_cast<uint64_t>(length) << 32));
    return text_.data() + offset;
}

void PackedRowBuilder::AddText(std::string_view text)
{
    if (text.size() > std::numeric_limits<uint32_t>::max() - text_.size()) {
        Box(Variant(text));
        return;
    }
    std::memcpy(AddTextSpace(text.size()), text.data(), text.size());
}

void PackedRowBuilder::Add(const Variant& v)
{
    switch (v.VarType()) {
    case varEmpty: AddEmpty(); break;
    case varNull: AddNull(); break;
    case varBoolean: AddBoolean(v.AsBoolean()); break;
    case varSmallint: AddSmallint(static_cast<short>(v.AsInteger())); break;
    case varInteger: AddInteger(v.AsInteger()); break;
    case varInt64: AddInt64(v.AsInt64()); break;
    case varDouble: AddDouble(v.AsDouble()); break;
    case varCurrency: AddCurrency(v.AsCurrency()); break;
    case varDate: AddDate(v.AsDate()); break;
    case varString: AddText(v.TextView()); break;
    default: Box(v); break;
    }
}

PackedRow PackedRowBuilder::Finish()
{
    const size_t count = kinds_.size();
    assert(count < kHasBoxed);
    const size_t size = kCellsAt + count * (sizeof(uint64_t) + 1) + text_.size();
    auto* block = static_cast<unsigned char*>(::operator new(size));
    const Header h{static_cast<uint32_t>(count) | (boxed_.empty() ? 0 : kHasBoxed),
                   static_cast<uint32_t>(text_.size())};
    std::memcpy(block, &h, sizeof h);
    if (count) {
        std::memcpy(block + kCellsAt, cells_.data(), count * sizeof(uint64_t));
        std::memcpy(block + kCellsAt + count * sizeof(uint64_t), kinds_.data(), count);
    }
    if (!text_.empty())
        std::memcpy(block + kCellsAt + count * (sizeof(uint64_t) + 1), text_.data(), text_.size());
    // The block owns the boxed values from here on.
    for (auto& b : boxed_)
        (void)b.release();
    boxed_.clear();
    cells_.clear();
    kinds_.clear();
    text_.clear();
    return PackedRow(block);
}

void PackedRowBuilder::Clear()
{
    cells_.clear();
    kinds_.clear();
    text_.clear();
    boxed_.clear();
}

PackedRow PackedRowBuilder::Pack(const std::vector<Variant>& values)
{
    Clear();
    for (const Variant& v : values)
        Add(v);
    return Finish();
}

} // namespace plat
