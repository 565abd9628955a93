#pragma once
// A text laid out as one line that never wraps, its shaped glyphs kept for reading its cursor
// and glyph runs.
#include <QTextLayout>

namespace plat {

// Lays the layout's text out as one unwrapped line and returns it; the line lives as long as
// the layout.
QTextLine LayOutUnwrapped(QTextLayout& layout);

} // namespace plat
