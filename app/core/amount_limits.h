#pragma once
// The largest amounts the register takes: those its prints show whole in their columns (a
// price of nine whole digits, a quantity of five, an item's value, quantity times price, of
// twelve, each with two decimals). A card holds no more than an item: its stock at most the
// largest quantity, its value, stock times price, at most the largest value. Every window that
// takes a price or a quantity refuses more, with a message that names the largest value, so no
// print ever shows a cut or rounded amount. Sums of amounts are shown whole as far as they can be
// added up exactly (Currency).
#include <initializer_list>
#include <string>

#include "platform/rtl/currency.h"
#include "platform/rtl/exceptions.h"

namespace plat {
class TDataSet;
}

namespace app {

inline constexpr plat::Currency kMaxPrice = plat::Currency::FromRaw(9'999'999'999'900);            // 999 999 999,99
inline constexpr plat::Currency kMaxQuantity = plat::Currency::FromRaw(999'999'900);               // 99 999,99
inline constexpr plat::Currency kMaxValue = plat::Currency::FromRaw(9'999'999'999'999'900);        // 999 999 999 999,99

// The display formats that show the largest price and the largest value whole, grouped in threes.
inline constexpr const char* kPriceFormat = "### ### ##0.00";
inline constexpr const char* kValueFormat = "### ### ### ##0.00";

// An amount above the register's limits; the message names the largest value.
using plat::Exception;
VK_DECLARE_EXCEPTION(EAmountTooLarge, Exception)

// The clerk's message for an amount that is too large, or "" when it may be taken (whatever the
// sign: the limits bound the amount's size).
std::string PriceProblem(plat::Currency price);
std::string QuantityProblem(plat::Currency quantity);
std::string ValueProblem(plat::Currency quantity, plat::Currency price);
// The message for a card that a change of its stock or book price would take beyond the card's
// limits, or "" when the change may be made. A change that takes a card already beyond a limit
// no further is made.
std::string CardProblem(plat::Currency stock, plat::Currency price, plat::Currency newStock, plat::Currency newPrice);
// What a document row of the operation type (1 receipt, 2 issue, 3 transfer) adds to its card's
// stock: a receipt its quantity, an issue the quantity taken away, a transfer nothing.
plat::Currency StockChange(int operationType, plat::Currency quantity);

// Reads the named fields of a list the server computes (quantities, prices, values: result
// columns that carry no decimal scale) as exact decimals, Currency, so that the prints sum
// them exactly. Declares the fields; call it before the list is first opened.
void ReadAmountsExactly(plat::TDataSet& ds, std::initializer_list<const char*> names);

// Makes the dataset's price ("Cena") and quantity ("Ilosc") fields refuse amounts above the
// limits (EAmountTooLarge, the field keeps its value), and a record whose value, quantity
// times price, is above its limit from being posted. Called after each open (the fields are new
// then); the record's check goes before the dataset's BeforePost handler once.
void LimitAmountFields(plat::TDataSet& ds);

} // namespace app
