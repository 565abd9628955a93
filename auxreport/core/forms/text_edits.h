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

class TprPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

class TprTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace auxreport
