#pragma once
// The cards of the stock list that the report benchmarks work on: 20,000 cards in groups of
// 40, each with its own symbol and description.
#include <cstdio>
#include <string>

namespace benchutil {

inline constexpr int kStockCards = 20000;

struct StockCard {
    std::string group;        // "001" ...
    std::string groupName;    // "Grupa 001"
    std::string symbol;       // "S000001" ...
    std::string description;
    std::string unit;
    double quantity;
    double price;
    double Amount() const { return quantity * price; }
};

inline StockCard StockCardAt(int i)
{
    char group[16], symbol[32];
    std::snprintf(group, sizeof group, "%03d", i / 40 + 1);
    std::snprintf(symbol, sizeof symbol, "S%06d", i + 1);
    return {group, "Grupa " + std::string(group), symbol, "Krzesło biurowe obrotowe nr " + std::to_string(i + 1),
            "szt.", 1.0 + i % 7, 10.5 + i % 100};
}

} // namespace benchutil
