#include "auxreport/core/forms/text_edits.h"

#include <QMimeData>

namespace auxreport {

bool prMimeDataHasContent(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

} // namespace auxreport
