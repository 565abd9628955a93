#pragma once
// The widest text a number field shows through a format picture, so that the controls showing it
// (grid columns, edits) are made wide enough never to cut an amount short.
#include <string>

namespace plat {
class TField;
}

namespace app {

// The largest value the picture (its first section) shows, negative, with as many whole digits as
// the picture has places (no more than a Currency holds) and its decimals, formatted as the field
// formats it; "" for a field that is no number, or an empty picture.
std::string WidestNumberText(const plat::TField& field, const std::string& picture);

} // namespace app
