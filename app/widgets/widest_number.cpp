#include "app/widgets/widest_number.h"

#include <algorithm>
#include <cstdint>

#include "platform/data/field.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/sysutils.h"

namespace app {

std::string WidestNumberText(const plat::TField& field, const std::string& format)
{
    const std::string picture = format.substr(0, format.find(';'));
    if (!field.IsNumeric() || picture.empty())
        return {};
    const size_t point = picture.find('.');
    const auto digits = [&](size_t from, size_t to) {
        return static_cast<int>(std::count_if(picture.begin() + static_cast<std::ptrdiff_t>(from),
                                              picture.begin() + static_cast<std::ptrdiff_t>(to),
                                              [](char c) { return c == '#' || c == '0'; }));
    };
    const int whole = std::min(14, digits(0, point == std::string::npos ? picture.size() : point));
    const int decimals = point == std::string::npos ? 0 : std::min(4, digits(point, picture.size()));
    int64_t raw = 1;
    for (int i = 0; i < whole + 4; ++i)
        raw *= 10;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const plat::Currency widest = plat::Currency::FromRaw(-(raw - unit));
    return field.DataType() == plat::TFieldType::ftBCD ? plat::FormatCurr(format, widest)
                                                       : plat::FormatFloat(format, widest.ToDouble());
}

} // namespace app
