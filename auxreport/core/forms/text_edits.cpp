#include "auxreport/core/forms/text_edits.h"

#include <QMimeData>

namespace auxreport {

bool prMimeDataHasContent(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

bool TprPlainTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return prMimeDataHasContent(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TprPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (prMimeDataHasContent(source))
        QPlainTextEdit::insertFromMimeData(source);
}

bool TprTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return prMimeDataHasContent(source) && QTextEdit::canInsertFromMimeData(source);
}

void TprTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (prMimeDataHasContent(source))
        QTextEdit::insertFromMimeData(source);
}

} // namespace auxreport
