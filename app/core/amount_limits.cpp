#include "app/core/amount_limits.h"

#include <cassert>
#include <cstdint>
#include <utility>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

// "999 999 999,99": the amount as the prints show it.
std::string Shown(plat::Currency amount) { return plat::Trim(plat::FormatFloat(kValueFormat, amount.ToDouble())); }

// "1 998", "2,5": a quantity as the messages show it.
std::string QuantityShown(plat::Currency quantity) { return plat::FormatCurr("#,##0.##", quantity); }

plat::Currency Size(plat::Currency amount) { return amount.raw < 0 ? -amount : amount; }

// The size of quantity times price, exactly: the product of the raw values, scaled twice, in 128
// bits.
__int128 ValueSize(plat::Currency quantity, plat::Currency price)
{
    return static_cast<__int128>(Size(quantity).raw) * Size(price).raw;
}
constexpr __int128 kValueSizeLimit = static_cast<__int128>(kMaxValue.raw) * 10000;

std::string Problem(const char* what, plat::Currency amount, plat::Currency limit)
{
    if (Size(amount) <= limit)
        return {};
    return std::string(what) + " nie może być większa niż " + Shown(limit) + ".";
}

plat::Currency FieldAmount(const plat::TField* field)
{
    if (!field || field->IsNull())
        return {};
    try {
        return field->AsCurrency();
    } catch (const plat::Exception&) {
        return plat::Currency::FromRaw(INT64_MAX);   // beyond every limit
    }
}

// The check of a record's value (quantity times price) before it is posted, ahead of the
// dataset's own BeforePost handler.
struct ValueLimitCheck {
    plat::TDataSet::Event previous;

    void operator()(plat::TDataSet& posted) const
    {
        const std::string text = ValueProblem(FieldAmount(posted.FindField("Ilosc")), FieldAmount(posted.FindField("Cena")));
        if (!text.empty())
            throw EAmountTooLarge(text);
        if (previous)
            previous(posted);
    }
};

} // namespace

std::string PriceProblem(plat::Currency price) { return Problem("Cena", price, kMaxPrice); }

std::string QuantityProblem(plat::Currency quantity) { return Problem("Ilość", quantity, kMaxQuantity); }

std::string ValueProblem(plat::Currency quantity, plat::Currency price)
{
    if (ValueSize(quantity, price) <= kValueSizeLimit)
        return {};
    return "Wartość (ilość razy cena) nie może być większa niż " + Shown(kMaxValue) + ".";
}

std::string CardProblem(plat::Currency stock, plat::Currency price, plat::Currency newStock, plat::Currency newPrice)
{
    if (Size(newStock) > kMaxQuantity && Size(newStock) > Size(stock))
        return "Stan kartoteki (" + QuantityShown(newStock) + ") nie może być większy niż " +
               QuantityShown(kMaxQuantity) + ".";
    const __int128 value = ValueSize(newStock, newPrice);
    if (value > kValueSizeLimit && value > ValueSize(stock, price))
        return "Wartość kartoteki (stan " + QuantityShown(newStock) + " razy cena " + Shown(newPrice) +
               ") nie może być większa niż " + Shown(kMaxValue) + ".";
    return {};
}

plat::Currency StockChange(int operationType, plat::Currency quantity)
{
    return operationType == 1 ? quantity : operationType == 2 ? -quantity : plat::Currency();
}

void ReadAmountsExactly(plat::TDataSet& ds, std::initializer_list<const char*> names)
{
    assert(!ds.Active());
    for (const char* name : names)
        ds.AddField(name, plat::TFieldType::ftBCD);
}

void LimitAmountFields(plat::TDataSet& ds)
{
    const auto limit = [&ds](const char* name, std::string (*problem)(plat::Currency)) {
        if (plat::TField* f = ds.FindField(name))
            f->OnValidate = [problem](plat::TField& field) {
                const std::string text = problem(FieldAmount(&field));
                if (!text.empty())
                    throw EAmountTooLarge(text);
            };
    };
    limit("Cena", &PriceProblem);
    limit("Ilosc", &QuantityProblem);
    // The fields are made afresh at each open; the check reads them when a record is posted, so
    // it is put before the dataset's own handler once, however often the dataset is opened.
    if (!ds.FindField("Cena") || !ds.FindField("Ilosc") || ds.BeforePost.target<ValueLimitCheck>())
        return;
    ds.BeforePost = ValueLimitCheck{std::move(ds.BeforePost)};
}

} // namespace app
