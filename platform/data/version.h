#pragma once
// Version of the data layer, as its connection object reports it. The start-up check of the
// register compares it with the oldest version the program works with.
#include <string>

namespace plat {

// The version text of the data layer ("major.minor").
std::string DataLayerVersion();

} // namespace plat
