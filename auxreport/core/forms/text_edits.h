#pragma once
// The text boxes of the generator's windows. Qt's own text boxes crash when they are handed data
// that holds no format at all to paste, which is what an X11 clipboard gives once the program
// that copied has exited and no clipboard manager keeps its data: these paste nothing then.
#include <QPlainTextEdit>
#include <QTextEdit>

class QMimeData;

namespace auxreport {

// Whether the data holds anything to paste (a format at least).
bool prMimeDataHasContent(const QMimeData* source);

// A Qt text box (plain or rich) that refuses data without a format.
template <class TextBox>
class TprPastingTextBox : public TextBox {
public:
    using TextBox::TextBox;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return prMimeDataHasContent(source) && TextBox::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (prMimeDataHasContent(source))
            TextBox::insertFromMimeData(source);
    }
};

using TprPlainTextEdit = TprPastingTextBox<QPlainTextEdit>;
using TprTextEdit = TprPastingTextBox<QTextEdit>;

} // namespace auxreport
