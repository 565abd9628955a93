#include "platform/graphics/text_advances.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/rtl/strings.h"

namespace plat {

namespace {

const QString kZeroWidth(QChar(0x200B));

// The characters of the text as Qt strings, one per code point; control characters become a
// zero-width space so that the layout neither breaks nor draws at them.
std::vector<QString> Characters(std::string_view text)
{
    std::vector<QString> chars;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        const bool valid = Utf8Next(text, pos, ch);
        if (!valid) ch = 0xFFFD;
        if (ch < 0x20 || ch == 0x7F) ch = 0x200B;
        chars.push_back(QString::fromUcs4(&ch, 1));
    }
    return chars;
}

// A line is shaped in pieces: finding a position in a shaped line costs time in proportion to
// the position, so one long piece would make measuring quadratic. A piece ends after a blank
// once it is long enough (so hardly any kerning is lost), or at the hard limit.
constexpr size_t kPieceLength = 256, kPieceLimit = 1024;

size_t PieceEnd(const std::vector<QString>& chars, size_t start)
{
    const size_t limit = std::min(chars.size(), start + kPieceLimit);
    for (size_t i = start + kPieceLength; i < limit; ++i)
        if (chars[i - 1] == QLatin1String(" ")) return i;
    return limit;
}

} // namespace

std::vector<int> CharAdvances(const TCanvas& canvas, std::string_view text)
{
    const std::vector<QString> chars = Characters(text);
    std::vector<int> advances(chars.size());
    const QFont font = canvas.DrawingFont();
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    double offset = 0; // where the piece starts, unrounded
    int placed = 0;    // the sum of the advances so far
    for (size_t start = 0; start < chars.size();) {
        const size_t end = PieceEnd(chars, start);
        QString piece;
        for (size_t i = start; i < end; ++i) piece += chars[i];
        QTextLayout layout(piece, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        int index = 0;
        for (size_t i = start; i < end; ++i) {
            index += int(chars[i].size());
            const int position = int(std::lround(offset + line.cursorToX(index)));
            advances[i] = chars[i] == kZeroWidth ? 0 : position - placed;
            placed += advances[i];
        }
        offset += line.cursorToX(index);
        start = end;
    }
    return advances;
}

void TextOutAdvances(TCanvas& canvas, int x, int y, std::string_view text,
                     const std::vector<int>& advances)
{
    const std::vector<QString> chars = Characters(text);
    const QFont font = canvas.DrawingFont();
    const QFontMetrics metrics(font);
    const size_t count = std::min(chars.size(), advances.size());
    const int total = std::accumulate(advances.begin(), advances.begin() + long(count), 0);
    const int escapement = canvas.Font().Escapement();
    const bool opaque = canvas.BkMode() == OPAQUE;
    const QColor back = ToQColor(canvas.BkColor());
    const QColor fore = ToQColor(canvas.TextColor());
    canvas.Paint([&](QPainter& p) {
        p.translate(x, y);
        if (escapement != 0) p.rotate(-escapement / 10.0);
        if (opaque) p.fillRect(QRect(0, 0, total, metrics.ascent() + metrics.descent()), back);
        p.setFont(font);
        p.setPen(fore);
        int left = 0;
        for (size_t i = 0; i < count; ++i) {
            if (chars[i] != kZeroWidth) p.drawText(QPoint(left, metrics.ascent()), chars[i]);
            left += advances[i];
        }
    });
}

} // namespace plat
