#pragma once
// The designers' two link cursors, drawn in code: over a component the link being drawn may
// end on ("link accepted") and over anything else ("link refused").
#include <QCursor>

namespace auxreport {

const QCursor& prLinkAcceptedCursor();
const QCursor& prLinkRefusedCursor();

} // namespace auxreport
