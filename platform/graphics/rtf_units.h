#pragma once
// Twips (1/1440 inch) of RTF and the units of a QTextDocument's layout.
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace plat {

// The resolution text documents lay out at: the screen's, 96 without one.
inline double DocumentDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

inline double TwipsToUnits(int twips) { return twips * DocumentDpi() / 1440.0; }
inline int UnitsToTwips(double units) { return static_cast<int>(std::lround(units * 1440.0 / DocumentDpi())); }

} // namespace plat
