#include "report/designer/controls/unicode_memo.h"

#include <QTextDocument>

namespace report {

namespace {

// The memo's text with LF between lines. The raw text, not toPlainText, which turns no-break
// spaces into blanks.
QString MemoText(const TUnicodeMemo& memo)
{
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    return text;
}

} // namespace

TUnicodeMemo::TUnicodeMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName("UnicodeMemo");
    setTabChangesFocus(true); // as a text box that does not want tabs
}

std::u16string GetWideText(const TUnicodeMemo& memo)
{
    QString text = MemoText(memo);
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    return text.toStdU16String();
}

void SetWideText(TUnicodeMemo& memo, const std::u16string& text)
{
    QString lines = QString::fromStdU16String(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QChar('\r'), QChar('\n'));
    lines.replace(QChar(0x2028), QChar('\n'));
    if (lines == MemoText(memo))
        return;
    memo.setPlainText(lines);
}

int frxRichEditVersion()
{
    return 1;
}

} // namespace report
