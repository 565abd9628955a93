#include "platform/data/packed_row.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <new>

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
constexpr size_t kMaxTextBytes = std::numeric_limits<uint32_t>::max();

Header ReadHeader(const unsigned char* block)
{
    Header h;
    std::memcpy(&h, block, sizeof h);
    return h;
}

size_t CountOf(const unsigned char* block) { return block ? ReadHeader(block).count & ~kHasBoxed : 0; }

size_t KindsAt(size_t count) { return kCellsAt + count * sizeof(uint64_t); }
size_t TextsAt(size_t count) { return KindsAt(count) + count; }

uint64_t Cell(const unsigned char* block, size_t i)
{
    uint64_t c;
    std::memcpy(&c, block + kCellsAt + i * sizeof c, sizeof c);
    return c;
}

void SetCell(unsigned char* block, size_t i, uint64_t cell) { std::memcpy(block + kCellsAt + i * sizeof cell, &cell, sizeof cell); }

Variant* BoxedValue(uint64_t cell)
{
    Variant* boxed;
    std::memcpy(&boxed, &cell, sizeof boxed);
    return boxed;
}

uint64_t TextCell(size_t offset, size_t length) { return offset | (static_cast<uint64_t>(length) << 32); }

// A block for `count` values and `textBytes` of text, its header written.
unsigned char* NewBlock(size_t count, size_t textBytes, bool hasBoxed)
{
    assert(count < kHasBoxed && textBytes <= kMaxTextBytes);
    auto* block = static_cast<unsigned char*>(::operator new(TextsAt(count) + textBytes));
    const Header h{static_cast<uint32_t>(count) | (hasBoxed ? kHasBoxed : 0), static_cast<uint32_t>(textBytes)};
    std::memcpy(block, &h, sizeof h);
    return block;
}

} // namespace

size_t PackedRow::Count() const { return CountOf(block_); }

Variant PackedRow::Value(size_t column) const
{
    Variant v;
    ReadValue(column, v);
    return v;
}

void PackedRow::ReadValue(size_t column, Variant& out) const
{
    const size_t count = CountOf(block_);
    if (column >= count) {
        out = Variant();
        return;
    }
    const uint64_t cell = Cell(block_, column);
    const uint8_t kind = block_[KindsAt(count) + column];
    if (kind == PackedRowBuilder::kText) {
        const char* texts = reinterpret_cast<const char*>(block_ + TextsAt(count));
        out.AssignText(std::string_view(texts + (cell & 0xffffffffu), static_cast<size_t>(cell >> 32)));
    } else if (kind == PackedRowBuilder::kBoxed) {
        out = *BoxedValue(cell);
    } else {
        out = Variant::FromScalarBits(kind, cell);
    }
}

void PackedRow::Unpack(std::vector<Variant>& out) const
{
    const size_t count = Count();
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        ReadValue(i, out[i]);
}

void PackedRow::Free() noexcept
{
    if (!block_)
        return;
    const Header h = ReadHeader(block_);
    if (h.count & kHasBoxed) {
        const size_t count = h.count & ~kHasBoxed;
        for (size_t i = 0; i < count; ++i)
            if (block_[KindsAt(count) + i] == PackedRowBuilder::kBoxed)
                delete BoxedValue(Cell(block_, i));
    }
    ::operator delete(block_);
    block_ = nullptr;
}

// ---------------------------------------------------------------- builder

void PackedRowBuilder::PutDouble(TVarType scalarType, double v)
{
    uint64_t cell;
    std::memcpy(&cell, &v, sizeof cell);
    Put(scalarType, cell);
}

void PackedRowBuilder::Box(const Variant& v)
{
    boxed_.push_back(std::make_unique<Variant>(v));
    uint64_t cell = 0;
    const Variant* p = boxed_.back().get();
    std::memcpy(&cell, &p, sizeof p);
    kinds_.push_back(kBoxed);
    cells_.push_back(cell);
}

void PackedRowBuilder::AddText(std::string_view text)
{
    // Offsets and lengths are kept in 32 bits each: texts past 4 GiB in a row are boxed.
    if (text.size() > kMaxTextBytes - text_.size()) {
        Box(Variant(text));
        return;
    }
    kinds_.push_back(kText);
    cells_.push_back(TextCell(text_.size(), text.size()));
    text_.append(text);
}

void PackedRowBuilder::Add(const Variant& v)
{
    if (v.VarType() == varString)
        AddText(v.TextView());
    else if (v.IsScalar())
        Put(v.VarType(), v.ScalarBits());
    else
        Box(v);
}

PackedRow PackedRowBuilder::Finish()
{
    const size_t count = kinds_.size();
    unsigned char* block = NewBlock(count, text_.size(), !boxed_.empty());
    if (count) {
        std::memcpy(block + kCellsAt, cells_.data(), count * sizeof(uint64_t));
        std::memcpy(block + KindsAt(count), kinds_.data(), count);
    }
    if (!text_.empty())
        std::memcpy(block + TextsAt(count), text_.data(), text_.size());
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
    // Rows of texts and scalars (nearly all) are written straight into a block of the right
    // size; a row with a value to box goes through the builder.
    size_t textBytes = 0;
    for (const Variant& v : values) {
        if (v.VarType() == varString)
            textBytes += v.TextView().size();
        else if (!v.IsScalar())
            textBytes = kMaxTextBytes + 1;
    }
    if (textBytes > kMaxTextBytes) {
        Clear();
        for (const Variant& v : values)
            Add(v);
        return Finish();
    }
    const size_t count = values.size();
    unsigned char* block = NewBlock(count, textBytes, false);
    unsigned char* kinds = block + KindsAt(count);
    char* texts = reinterpret_cast<char*>(block + TextsAt(count));
    size_t offset = 0;
    for (size_t i = 0; i < count; ++i) {
        const Variant& v = values[i];
        if (v.VarType() == varString) {
            const std::string_view text = v.TextView();
            std::memcpy(texts + offset, text.data(), text.size());
            SetCell(block, i, TextCell(offset, text.size()));
            kinds[i] = kText;
            offset += text.size();
        } else {
            SetCell(block, i, v.ScalarBits());
            kinds[i] = static_cast<uint8_t>(v.VarType());
        }
    }
    return PackedRow(block);
}

} // namespace plat
