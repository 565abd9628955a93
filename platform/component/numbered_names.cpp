#include "platform/component/numbered_names.h"

namespace plat {

void TNumberedNames::Freed(const QString& nameKey)
{
    if (nextFree_.isEmpty())
        return;
    qsizetype digits = nameKey.size();
    while (digits > 0 && nameKey[digits - 1] >= u'0' && nameKey[digits - 1] <= u'9')
        --digits;
    const qsizetype count = nameKey.size() - digits;
    // Only the form a stem and a number are given in: no leading zero, not beyond an int.
    if (count == 0 || count > 9 || nameKey[digits] == u'0')
        return;
    const auto it = nextFree_.find(nameKey.left(digits));
    if (it == nextFree_.end())
        return;
    const int number = nameKey.mid(digits).toInt();
    if (number < it.value())
        it.value() = number;
}

} // namespace plat
