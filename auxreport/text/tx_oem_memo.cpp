#include "auxreport/text/tx_oem_memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_report.h"
#include "platform/rtl/strings.h"

namespace auxreport {

TprTxOEMMemo::TprTxOEMMemo(QWidget* parent) : QPlainTextEdit(parent), charset_(OEM_CHARSET)
{
    setFont(prTxCreateOEMFont(TprFixedFont::kDefaultName, 12));
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TprTxOEMMemo::SetReport(TprTxReport* report)
{
    if (report == report_)
        return;
    report_ = report;
    charset_ = prTxReportCharset(report);
}

void TprTxOEMMemo::SetOemLines(const std::vector<std::string>& lines)
{
    QStringList shown;
    for (const std::string& line : lines)
        shown << prTxScreenText(line, charset_);
    setPlainText(shown.join(QLatin1Char('\n')));
    document()->setModified(false);
}

std::vector<std::string> TprTxOEMMemo::OemLines() const
{
    std::vector<std::string> lines;
    if (document()->isEmpty())
        return lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines.push_back(prTxScreenBytes(block.text(), charset_));
    return lines;
}

QChar TprTxOEMMemo::TypedChar(QChar ch) const
{
    if (!report_)
        return ch;
    const int code = plat::AnsiCode(ch.unicode());
    if (code < 0)
        return ch;
    const std::string oem = report_->WinToOem(std::string(1, static_cast<char>(code)));
    return prTxScreenChar(static_cast<unsigned char>(oem[0]), charset_);
}

void TprTxOEMMemo::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!report_ || !printable) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QString typed;
    for (const QChar ch : text)
        typed += TypedChar(ch);
    insertPlainText(typed);
    event->accept();
}

bool TprTxOEMMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TprTxOEMMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    QString typed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r')) {
            typed += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (ch == QLatin1Char('\n')) {
            typed += QLatin1Char('\n');
        } else {
            typed += TypedChar(ch);
        }
    }
    insertPlainText(typed);
}

QMimeData* TprTxOEMMemo::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!report_) {
        data->setText(selected);
        return data;
    }
    QStringList lines;
    for (const QString& line : selected.split(QLatin1Char('\n')))
        lines << QString::fromStdString(prTxOemToUtf8(report_, prTxScreenBytes(line, charset_)));
    data->setText(lines.join(QLatin1Char('\n')));
    return data;
}

} // namespace auxreport
