#pragma once
// PackedRow: the values of one stored dataset row in one block of memory: an 8-byte cell and a
// kind byte per value (numbers, dates, Booleans and currency in the cell itself), then every
// text of the row one after another. A row takes about what its values take as text, where a
// vector of Variants takes 64 bytes a value plus a block per long text; storing or freeing a row
// is one allocation. Values of kinds a dataset rarely holds (arrays, objects, OleStr texts) are
// kept as Variants owned by the block.
//
// PackedRowBuilder collects the values of a row in column order and makes the block; it keeps
// its storage from row to row, so building a row allocates only the block.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

namespace plat {

class PackedRow {
public:
    PackedRow() = default;
    ~PackedRow() { Free(); }
    PackedRow(PackedRow&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    PackedRow& operator=(PackedRow&& other) noexcept
    {
        if (this != &other) {
            Free();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    PackedRow(const PackedRow&) = delete;
    PackedRow& operator=(const PackedRow&) = delete;

    // The number of values (0 for an empty row).
    size_t Count() const;
    // The value of a column; Empty past the last one.
    Variant Value(size_t column) const;
    // The same value written into `out`, whose text storage is reused.
    void ReadValue(size_t column, Variant& out) const;
    // Every value in column order, into `out` (which takes Count() values).
    void Unpack(std::vector<Variant>& out) const;

private:
    friend class PackedRowBuilder;
    explicit PackedRow(unsigned char* block) : block_(block) {}
    void Free() noexcept;

    unsigned char* block_ = nullptr;
};

class PackedRowBuilder {
public:
    PackedRowBuilder() = default;
    PackedRowBuilder(const PackedRowBuilder&) = delete;
    PackedRowBuilder& operator=(const PackedRowBuilder&) = delete;

    // Values of the next column.
    void Add(const Variant& v);
    void AddNull() { Put(varNull, 0); }
    void AddBoolean(bool v) { Put(varBoolean, v ? 1 : 0); }
    void AddSmallint(short v) { Put(varSmallint, static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void AddInteger(int32_t v) { Put(varInteger, static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void AddInt64(int64_t v) { Put(varInt64, static_cast<uint64_t>(v)); }
    void AddDouble(double v) { PutDouble(varDouble, v); }
    void AddCurrency(Currency v) { Put(varCurrency, static_cast<uint64_t>(v.raw)); }
    void AddDate(TDateTime v) { PutDouble(varDate, v); }
    void AddText(std::string_view text);

    size_t Count() const { return kinds_.size(); }
    // The row of the values added; the builder starts the next row empty.
    PackedRow Finish();
    // Drops the values added so far.
    void Clear();

    // A whole row from values in column order, written straight into its block.
    PackedRow Pack(const std::vector<Variant>& values);

private:
    friend class PackedRow;
    // What a cell holds, by its kind byte: a scalar value's 8 bytes (the kind is its VarType);
    // a text's offset (low 32 bits) and length; a Variant* that the block owns.
    static constexpr uint8_t kText = 0x80;
    static constexpr uint8_t kBoxed = 0x81;
    void Put(TVarType scalarType, uint64_t cell)
    {
        kinds_.push_back(static_cast<uint8_t>(scalarType));
        cells_.push_back(cell);
    }
    void PutDouble(TVarType scalarType, double v);
    void Box(const Variant& v);

    std::vector<uint64_t> cells_;
    std::vector<uint8_t> kinds_;
    std::string text_;
    std::vector<std::unique_ptr<Variant>> boxed_;
};

} // namespace plat
