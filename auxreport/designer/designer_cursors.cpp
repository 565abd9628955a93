#include "auxreport/designer/designer_cursors.h"

#include <string>

#include "auxreport/preview/preview_icons.h"

namespace auxreport {

namespace {

// Cursors are drawn at twice the size of a button picture; the hot spot is the pointer's tip.
constexpr int kCursorSize = 32;

QCursor DrawnCursor(const std::string& name)
{
    const int scale = kCursorSize / 16;
    return QCursor(prDrawnPicture(name, kCursorSize), 4 * scale, 1 * scale);
}

} // namespace

const QCursor& prLinkAcceptedCursor()
{
    static const QCursor cursor = DrawnCursor("LinkAccepted");
    return cursor;
}

const QCursor& prLinkRefusedCursor()
{
    static const QCursor cursor = DrawnCursor("LinkNotAccepted");
    return cursor;
}

} // namespace auxreport
