#pragma once
// Text at the Qt boundary: the system's UTF-8 strings to and from QString.
#include <QString>
#include <string>

namespace plat {

inline QString ToQString(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQString(const QString& s) { return s.toStdString(); }

} // namespace plat
