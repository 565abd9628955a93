#include "platform/graphics/text_advances.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>
#include <string>

#include "platform/graphics/plain_characters.h"
#include "platform/graphics/text_measure.h"
#include "platform/graphics/unwrapped_line.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

constexpr char16_t kZeroWidth = 0x200B;

// The text as one Qt string, control characters as zero-width spaces (so that the layout
// neither breaks nor draws at them), and where each character (code point) starts in it, with
// one entry more for the end.
struct TCharText {
    QString text;
    std::vector<qsizetype> starts;
    size_t Count() const { return starts.size() - 1; }
    char16_t First(size_t i) const { return text[starts[i]].unicode(); }
};

// Writes the text over out (whose buffers are used again).
void CharText(std::string_view text, TCharText& out)
{
    // Never more UTF-16 units than UTF-8 bytes: the units are written in place, then cut.
    out.text.resize(static_cast<qsizetype>(text.size()));
    QChar* units = out.text.data();
    out.starts.clear();
    out.starts.reserve(text.size() + 1);
    qsizetype n = 0;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ch = byte;
            ++pos;
        } else if (!Utf8Next(text, pos, ch)) {
            ch = 0xFFFD;
        }
        if (ch < 0x20 || ch == 0x7F) ch = kZeroWidth;
        out.starts.push_back(n);
        if (QChar::requiresSurrogates(ch)) {
            units[n++] = QChar(QChar::highSurrogate(ch));
            units[n++] = QChar(QChar::lowSurrogate(ch));
        } else {
            units[n++] = QChar(static_cast<char16_t>(ch));
        }
    }
    out.text.truncate(n);
    out.starts.push_back(n);
}

// A line is shaped in pieces: finding a position in a shaped line costs time in proportion to
// the position, so one long piece would make measuring quadratic. A piece ends after a blank
// once it is long enough (so hardly any kerning is lost), or at the hard limit.
constexpr size_t kPieceLength = 256, kPieceLimit = 1024;

size_t PieceEnd(const TCharText& chars, size_t start)
{
    const size_t limit = std::min(chars.Count(), start + kPieceLimit);
    for (size_t i = start + kPieceLength; i < limit; ++i)
        if (chars.First(i - 1) == u' ') return i;
    return limit;
}

// Characters drawn alone as text: those the font has no glyph for, marks, controls, format
// characters and unpaired halves of surrogate pairs (the painter shapes or leaves them out).
bool DrawnAlone(char32_t c, quint32 glyph)
{
    if (glyph == 0) return true;
    // Printable characters of Latin-1 and the Latin extensions (all but the soft hyphen) stand alone.
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300 && c != 0xAD)) return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned: return true;
    default: return false;
    }
}

bool Decorated(const QFont& font) { return font.underline() || font.strikeOut() || font.overline(); }

bool TakesGlyphRuns(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && (engine->type() == QPaintEngine::Raster || engine->type() == QPaintEngine::Pdf);
}

// Calls f(at, code, glyph, pair) for every character of a line: where it starts in text, its
// code point (a half of a surrogate pair without its other half as it is), the next of the
// count glyphs (one per code point; 0 past them) and whether it takes two UTF-16 units.
template <class F>
void ForEachChar(QStringView text, const quint32* glyphs, int count, F&& f)
{
    size_t glyph = 0;
    for (qsizetype j = 0; j < text.size(); ++j) {
        const char16_t c = text[j].unicode();
        const bool pair = QChar::isHighSurrogate(c) && j + 1 < text.size() && text[j + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[j + 1].unicode()) : c;
        f(j, code, glyph < size_t(count) ? glyphs[glyph++] : 0, pair);
        if (pair) ++j;
    }
}

// The glyphs of the raw font for the characters of a line, one per code point (count of them).
// False where the raw font cannot give them.
bool LineGlyphs(const QRawFont& raw, QStringView text, std::vector<quint32>& glyphs, int& count)
{
    count = static_cast<int>(text.size());
    glyphs.resize(static_cast<size_t>(count));
    return raw.isValid() && raw.glyphIndexesForChars(text.data(), count, glyphs.data(), &count);
}

// The ink rectangles of the raw font's glyphs below kMaxInkGlyphs, by glyph, each asked of the
// font once (a rectangle of negative width where not asked yet): kept for the fonts the thread
// drew in last.
constexpr quint32 kMaxInkGlyphs = 4096;

std::vector<QRectF>& GlyphInkOf(const QRawFont& raw)
{
    struct TFontInk {
        QRawFont Raw;
        std::vector<QRectF> Rects;
    };
    constexpr size_t kMaxInkFonts = 16;
    thread_local std::vector<TFontInk> fonts; // newest last
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
        if (it->Raw == raw) return it->Rects;
    if (fonts.size() >= kMaxInkFonts) fonts.erase(fonts.begin());
    fonts.push_back({raw, {}});
    return fonts.back().Rects;
}

// The glyph's ink rectangle, of those kept for its font.
QRectF GlyphInk(std::vector<QRectF>& inks, const QRawFont& raw, quint32 glyph)
{
    if (glyph >= kMaxInkGlyphs) return raw.boundingRect(glyph);
    if (glyph >= inks.size()) inks.resize(glyph + 1, QRectF(0, 0, -1, -1));
    if (inks[glyph].width() < 0) inks[glyph] = raw.boundingRect(glyph);
    return inks[glyph];
}

// Whether the line's glyphs (count of them, of the raw font) at their places, and the
// background, lie a pixel or more inside the rectangle, so that a clip to it would cut nothing.
// False whenever that is not known: a character not drawn as a glyph of the raw font. A line
// known to be plain (a glyph of the raw font for every UTF-16 unit, see PlainLineOf) is not
// looked at character by character.
bool InkWithin(const QRawFont& raw, QStringView text, const quint32* glyphs, int count, const double* x,
               double baseline, const QRectF& background, const TRect& clip, bool plain)
{
    const QRectF area =
        QRectF(clip.Left + 1, clip.Top + 1, clip.Right - clip.Left - 2, clip.Bottom - clip.Top - 2).normalized();
    if (!background.isEmpty() && !area.contains(background)) return false;
    std::vector<QRectF>& inks = GlyphInkOf(raw);
    // As QRectF::contains of the glyph's rectangle moved to its place (an empty area holds nothing).
    const bool holds = area.width() > 0 && area.height() > 0;
    const double areaLeft = area.x(), areaTop = area.y();
    const double areaRight = areaLeft + area.width(), areaBottom = areaTop + area.height();
    const auto inside = [&](const QRectF& ink, double at) {
        if (ink.isEmpty()) return true;
        const double left = ink.x() + at, top = ink.y() + baseline;
        return holds && left >= areaLeft && left + ink.width() <= areaRight && top >= areaTop &&
               top + ink.height() <= areaBottom;
    };
    if (plain) {
        assert(count == text.size());
        for (int i = 0; i < count; ++i) {
            const quint32 glyph = glyphs[i];
            const bool known = glyph < inks.size() && inks[glyph].width() >= 0;
            if (!inside(known ? inks[glyph] : GlyphInk(inks, raw, glyph), x[i])) return false;
        }
        return true;
    }
    bool within = true;
    ForEachChar(text, glyphs, count, [&](qsizetype at, char32_t code, quint32 glyph, bool) {
        if (within) within = !DrawnAlone(code, glyph) && inside(GlyphInk(inks, raw, glyph), x[at]);
    });
    return within;
}

// The painter's pen becomes the colour's plain pen, as QPainter::setPen(QColor) makes it; the
// pen is made once for the colour, so that a painter whose pen is already that one compares
// no more than the pen's data.
void SetPenColor(QPainter& painter, const QColor& color)
{
    thread_local QPen pen{QColor(Qt::black)};
    const QColor wanted = color.isValid() ? color : QColor(Qt::black);
    if (pen.color() != wanted) pen = QPen(wanted);
    painter.setPen(pen);
}

// Draws the glyphs (count of them, of the raw font) at their pen positions as one run.
void DrawRun(QPainter& painter, const QRawFont& raw, const quint32* glyphs, const QPointF* positions, int count)
{
    if (count == 0) return;
    // One run, given the glyphs each time, serves every line of the thread.
    thread_local QGlyphRun run;
    run.setRawFont(raw);
    run.setRawData(glyphs, positions, count);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// Draws the line as DrawCharsAt says, given the glyphs of its characters (count of them, of the
// raw font) or none (glyphs null): then every character goes to the painter as text. A plain
// line (see InkWithin) goes out as its glyphs as they are.
void DrawLineAt(QPainter& painter, const QFont& font, const QRawFont& raw, QStringView text, const quint32* glyphs,
                int count, const double* x, double baseline, bool plain)
{
    // Kept between calls, so that drawing a page allocates nothing per line.
    thread_local std::vector<quint32> placedGlyphs;
    thread_local std::vector<QPointF> positions;
    placedGlyphs.clear();
    positions.clear();
    const quint32* runGlyphs = glyphs;
    if (plain && glyphs) {
        assert(count == text.size());
        positions.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            positions[static_cast<size_t>(i)] = QPointF(x[i], baseline);
    } else {
        bool fontSet = false;
        ForEachChar(text, glyphs, glyphs ? count : 0, [&](qsizetype at, char32_t code, quint32 glyph, bool pair) {
            if (glyphs && !DrawnAlone(code, glyph)) {
                placedGlyphs.push_back(glyph);
                positions.emplace_back(x[at], baseline);
            } else if (!QChar::isLowSurrogate(code)) {
                if (!fontSet) painter.setFont(font);
                fontSet = true;
                painter.drawText(QPointF(x[at], baseline), text.mid(at, pair ? 2 : 1).toString());
            }
        });
        runGlyphs = placedGlyphs.data();
    }
    DrawRun(painter, raw, runGlyphs, positions.data(), static_cast<int>(positions.size()));
}

// Keeps a plain line (its glyphs, count of them, of the raw font, the pen of glyph i at
// (x[i], baseline)) in the canvas's gathered text, when the canvas gathers; false when not. Text
// of another font or colour kept before goes out first.
bool Gather(TCanvas& canvas, const QRawFont& raw, const QColor& color, const quint32* glyphs, int count,
            const double* x, double baseline)
{
    TGatheredText* gathered = canvas.GatheredText();
    if (!gathered) return false;
    if (!gathered->Empty() && (gathered->Raw != raw || gathered->Color != color)) canvas.FlushText();
    gathered->Raw = raw;
    gathered->Color = color;
    gathered->Glyphs.insert(gathered->Glyphs.end(), glyphs, glyphs + count);
    for (int i = 0; i < count; ++i)
        gathered->Positions.emplace_back(x[i], baseline);
    return true;
}

// Whether every character of the piece is a glyph of its own that starts where the cursor
// before it stands: a left-to-right letter, digit, blank or sign that needs no surrogate pair
// and joins no neighbour (a mark, a control character made a zero-width space, a right-to-left
// letter all do).
bool CursorAtEveryGlyph(QStringView piece)
{
    for (const QChar c : piece)
        if (c.unicode() >= 0x590 || DrawnAlone(c.unicode(), 1)) return false;
    return true;
}

// The cursor position after every character of a shaped piece (the piece's width last), taken
// from its glyph run where the run shows one glyph per character in order: the font's own
// glyph for each, no ligature, no character from another font, no letter or word spacing.
// There the cursor before a character is where its glyph starts, unless a kerned pair has moved
// the glyph (a kerning table's pair moves its second glyph by half the kerning): where the step
// into or out of a glyph is not the glyph's own advance, the cursor is asked. False where the
// run does not show that.
bool PositionsFromGlyphs(const QTextLine& line, const QFont& font, QStringView piece, double width,
                         std::vector<double>& after)
{
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 || !CursorAtEveryGlyph(piece)) return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1) return false;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    const QRawFont raw = runs.front().rawFont();
    const int count = static_cast<int>(piece.size());
    if (glyphs.size() != count || positions.size() != count) return false;
    thread_local std::vector<quint32> own;
    own.resize(static_cast<size_t>(count));
    int mapped = count;
    if (!raw.glyphIndexesForChars(piece.data(), count, own.data(), &mapped) || mapped != count) return false;
    if (!std::equal(own.begin(), own.end(), glyphs.begin())) return false;
    // Glyphs moved off their pen positions (up, down or off the line's start) are not read.
    const QPointF first = positions.front();
    if (first.x() != 0 || std::any_of(positions.begin(), positions.end(),
                                      [&](const QPointF& p) { return p.y() != first.y(); }))
        return false;
    thread_local std::vector<QPointF> advances;
    advances.resize(static_cast<size_t>(count));
    if (!raw.advancesForGlyphIndexes(own.data(), advances.data(), count)) return false;
    // Whether glyph i is the last, or the next glyph starts glyph i's own advance after it.
    const auto plainStep = [&](int i) {
        return i + 1 >= count || positions[i + 1].x() - positions[i].x() == advances[static_cast<size_t>(i)].x();
    };
    after.resize(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i)
        after[static_cast<size_t>(i - 1)] = plainStep(i - 1) && plainStep(i) ? positions[i].x() : line.cursorToX(i);
    after.back() = width;
    return true;
}

// The cursor position after every character of a shaped piece (the piece's width last).
void CursorPositions(const QTextLine& line, const QFont& font, const TCharText& chars, size_t start, size_t end,
                     double width, std::vector<double>& after)
{
    const qsizetype from = chars.starts[start];
    const QStringView piece = QStringView(chars.text).mid(from, chars.starts[end] - from);
    if (PositionsFromGlyphs(line, font, piece, width, after)) return;
    after.resize(end - start);
    for (size_t i = start; i < end; ++i)
        after[i - start] = line.cursorToX(static_cast<int>(chars.starts[i + 1] - from));
}

// The advances of the text in the font, from its shaped line.
std::vector<int> ShapedAdvances(const QFont& font, std::string_view text)
{
    TCharText chars;
    CharText(text, chars);
    std::vector<int> advances(chars.Count());
    thread_local std::vector<double> after;
    double offset = 0; // where the piece starts, unrounded
    int placed = 0;    // the sum of the advances so far
    for (size_t start = 0; start < chars.Count();) {
        const size_t end = PieceEnd(chars, start);
        const qsizetype from = chars.starts[start];
        QTextLayout layout(chars.text.mid(from, chars.starts[end] - from), font);
        const QTextLine line = LayOutUnwrapped(layout);
        const double width = line.cursorToX(static_cast<int>(chars.starts[end] - from));
        CursorPositions(line, font, chars, start, end, width, after);
        for (size_t i = start; i < end; ++i) {
            const int position = int(std::lround(offset + after[i - start]));
            advances[i] = chars.First(i) == kZeroWidth ? 0 : position - placed;
            placed += advances[i];
        }
        offset += width;
        start = end;
    }
    return advances;
}

// A line plain in its font (see TPlainCharacters) as the shaped line lays it out: its characters
// (one UTF-16 unit each), their glyphs of the raw font, and the pen position after each of them,
// the sums of the glyphs' advances (the line's width last).
struct TPlainLine {
    std::u16string Text;
    std::vector<quint32> Glyphs;
    std::vector<double> After;
};

// Lays the line out in the font where it is plain and not spaced; false where not.
bool LayOutPlainLine(const MeasuredFont& measured, std::string_view text, TPlainLine& line)
{
    const QFont& font = measured.Font();
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase ||
        (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched))
        return false;
    const TPlainFont& plain = measured.Plain();
    // Never more characters than bytes: the arrays are written in place, then cut.
    line.Text.resize(text.size());
    line.Glyphs.resize(text.size());
    line.After.resize(text.size());
    size_t n = 0;
    double at = 0;
    for (size_t pos = 0; pos < text.size(); ++n) {
        char32_t ch = 0;
        if (!Utf8Next(text, pos, ch) || ch >= TPlainCharacters::kEnd) return false;
        const auto c = static_cast<char16_t>(ch);
        // The font's glyph is 0 for a character that is not plain.
        const quint32 glyph = plain.Glyph(c);
        if (glyph == 0 || (n > 0 && plain.Characters().Kerned(line.Text[n - 1], c))) return false;
        line.Text[n] = c;
        line.Glyphs[n] = glyph;
        at += plain.Advance(c);
        line.After[n] = at;
    }
    line.Text.resize(n);
    line.Glyphs.resize(n);
    line.After.resize(n);
    return true;
}

// The line laid out in the font where it is plain and not spaced; null where not. The line is
// the thread's, good until the next call. A line is measured and then drawn: the last one asked
// for is answered again without laying it out again.
const TPlainLine* PlainLineOf(const MeasuredFont& measured, std::string_view text)
{
    thread_local TPlainLine line;
    thread_local int lastFont = 0; // no font: the measured fonts are numbered from 1
    thread_local std::string lastText;
    thread_local bool lastPlain = false;
    if (lastFont != measured.Id() || lastText != text) {
        lastFont = 0; // while the line is laid out
        lastPlain = LayOutPlainLine(measured, text, line);
        lastText.assign(text);
        lastFont = measured.Id();
    }
    return lastPlain ? &line : nullptr;
}

// The advances of a plain line (see PlainLineOf), as the shaped line's cursor gives them: the
// differences of the rounded sums of the glyphs' advances. False where the line is not plain.
bool PlainAdvances(const MeasuredFont& measured, std::string_view text, std::vector<int>& advances)
{
    const TPlainLine* line = PlainLineOf(measured, text);
    if (!line) return false;
    advances.resize(line->After.size());
    int placed = 0;
    for (size_t i = 0; i < advances.size(); ++i) {
        const int position = RoundHalfAway(line->After[i]);
        advances[i] = position - placed;
        placed = position;
    }
    return true;
}

// A line to draw in a font: its characters as Qt takes them, the pen position of each UTF-16
// unit (those of the second halves of surrogate pairs not read) and, where the raw font gives
// them, the glyphs (one per code point). Plain where the line is plain in the font (see
// PlainLineOf): a glyph for every unit.
struct TLineToDraw {
    QStringView Text;
    const quint32* Glyphs = nullptr; // null: no glyphs
    int GlyphCount = 0;
    bool Plain = false;
};

} // namespace

std::vector<int> CharAdvances(const TCanvas& canvas, std::string_view text)
{
    const MeasuredFont& measured = canvas.Measured();
    std::vector<int> advances;
    if (PlainAdvances(measured, text, advances)) return advances;
    return measured.Advances(text, ShapedAdvances);
}

int WidthOfAdvances(const TCanvas& canvas, std::string_view text, const std::vector<int>& advances)
{
    size_t pos = 0, count = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        if (!Utf8Next(text, pos, ch)) return canvas.TextWidth(text);
        if (ch < 0x20 || ch == 0x7F || ch >= 0x590 || ++count > kPieceLength) return canvas.TextWidth(text);
    }
    assert(count == advances.size());
    return std::accumulate(advances.begin(), advances.end(), 0);
}

void TextOutAdvances(TCanvas& canvas, int x, int y, std::string_view text,
                     const std::vector<int>& advances)
{
    const MeasuredFont& measured = canvas.Measured();
    const QFont& font = measured.Font();
    const QRawFont& raw = measured.Raw();
    const bool decorated = Decorated(font);
    // Kept between calls, so that drawing a page allocates nothing per line.
    thread_local TCharText chars;
    thread_local std::vector<quint32> glyphs;
    thread_local std::vector<double> at;
    // The characters drawn (those past the end of the advances are not) with their glyphs, found
    // once for the clip's test and for the drawing; a plain line has them laid out already.
    TLineToDraw line;
    size_t count = 0;
    if (const TPlainLine* plain = text.empty() ? nullptr : PlainLineOf(measured, text)) {
        count = std::min(plain->Text.size(), advances.size());
        line.Text = QStringView(plain->Text).left(static_cast<qsizetype>(count));
        line.Plain = true;
        if (!decorated) {
            line.Glyphs = plain->Glyphs.data();
            line.GlyphCount = static_cast<int>(count);
        }
        at.resize(count);
    } else {
        CharText(text, chars);
        count = std::min(chars.Count(), advances.size());
        line.Text = QStringView(chars.text).left(chars.starts[count]);
        if (!decorated && LineGlyphs(raw, line.Text, glyphs, line.GlyphCount)) line.Glyphs = glyphs.data();
        at.assign(static_cast<size_t>(line.Text.size()), 0.0);
    }
    const int total = std::accumulate(advances.begin(), advances.begin() + long(count), 0);
    const int escapement = canvas.Font().Escapement();
    const bool opaque = canvas.BkMode() == OPAQUE;
    const QColor back = ToQColor(canvas.BkColor());
    const QColor fore = ToQColor(canvas.TextColor());
    // Level text is placed where it goes, so that the painter's transformation stays as it is
    // (a PDF then gets no change of coordinates around every line).
    const int origin = escapement == 0 ? x : 0;
    int left = origin;
    for (size_t i = 0; i < count; ++i) {
        at[line.Plain ? i : static_cast<size_t>(chars.starts[i])] = left;
        left += advances[i];
    }
    const int top = escapement == 0 ? y : 0;
    const QRect background = opaque ? QRect(origin, top, total, measured.Ascent() + measured.Descent()) : QRect();
    // A printer or PDF then gets no clip path around a line that stays inside the clip.
    const bool clipped = escapement != 0 || !canvas.OwnClipRect() || !line.Glyphs ||
                         !InkWithin(raw, line.Text, line.Glyphs, line.GlyphCount, at.data(), top + measured.Ascent(),
                                    background, *canvas.OwnClipRect(), line.Plain);
    if (!clipped && !opaque && line.Plain &&
        Gather(canvas, raw, fore, line.Glyphs, line.GlyphCount, at.data(), top + measured.Ascent()))
        return;
    canvas.Paint(
        [&](QPainter& p) {
            if (escapement != 0) {
                p.translate(x, y);
                p.rotate(-escapement / 10.0);
            }
            if (opaque) p.fillRect(background, back);
            SetPenColor(p, fore);
            DrawLineAt(p, font, raw, line.Text, line.Glyphs && TakesGlyphRuns(p) ? line.Glyphs : nullptr,
                       line.GlyphCount, at.data(), top + measured.Ascent(), line.Plain);
        },
        nullptr, clipped);
}

void TextOutGlyphs(TCanvas& canvas, int x, int y, std::string_view text)
{
    const MeasuredFont& measured = canvas.Measured();
    const QFont& font = measured.Font();
    const TPlainLine* line =
        canvas.Font().Escapement() == 0 && !Decorated(font) ? PlainLineOf(measured, text) : nullptr;
    if (!line || line->Text.empty()) {
        canvas.TextOut(x, y, text);
        return;
    }
    const size_t count = line->Text.size();
    thread_local std::vector<double> at;
    at.resize(count);
    for (size_t i = 0; i < count; ++i)
        at[i] = x + (i == 0 ? 0.0 : line->After[i - 1]);
    const int total = RoundHalfAway(line->After.back());
    const int ascent = measured.Ascent(), height = ascent + measured.Descent();
    const bool opaque = canvas.BkMode() == OPAQUE;
    const QColor back = ToQColor(canvas.BkColor());
    const QColor fore = ToQColor(canvas.TextColor());
    const QStringView drawn(line->Text);
    const QRect background = opaque ? QRect(x, y, total, height) : QRect();
    const QRawFont& raw = measured.Raw();
    const bool clipped = canvas.OwnClipRect() && !InkWithin(raw, drawn, line->Glyphs.data(), int(count), at.data(),
                                                            y + ascent, background, *canvas.OwnClipRect(), true);
    if (!clipped && !opaque && Gather(canvas, raw, fore, line->Glyphs.data(), int(count), at.data(), y + ascent)) {
        canvas.SetPenPos({x + total, y});
        return;
    }
    canvas.Paint(
        [&](QPainter& p) {
            if (TakesGlyphRuns(p)) {
                if (opaque) p.fillRect(background, back);
                SetPenColor(p, fore);
                DrawLineAt(p, font, raw, drawn, line->Glyphs.data(), int(count), at.data(), y + ascent, true);
                return;
            }
            // Recorders and pictures keep the text as TextOut gives it to them.
            p.translate(x, y);
            if (opaque) p.fillRect(QRect(0, 0, total, height), back);
            p.setFont(font);
            p.setPen(fore);
            p.drawText(QPoint(0, ascent), drawn.toString());
        },
        nullptr, clipped);
    canvas.SetPenPos({x + total, y});
}

void DrawCharsAt(QPainter& painter, const QFont& font, const QRawFont& raw, QStringView text, const double* x,
                 double baseline)
{
    thread_local std::vector<quint32> glyphs;
    int count = 0;
    const bool runs = !Decorated(font) && TakesGlyphRuns(painter) && LineGlyphs(raw, text, glyphs, count);
    DrawLineAt(painter, font, raw, text, runs ? glyphs.data() : nullptr, count, x, baseline, false);
}

void TCanvas::SetGatherText(bool on)
{
    FlushText();
    const QPaintEngine* engine = painter_ && painter_->isActive() ? painter_->paintEngine() : nullptr;
    if (on && engine && engine->type() == QPaintEngine::Pdf) {
        if (!gathered_) gathered_ = std::make_unique<TGatheredText>();
    } else {
        gathered_.reset();
    }
}

void TCanvas::FlushText()
{
    if (!gathered_ || gathered_->Empty()) return;
    // The glyphs leave the kept text while they are drawn (so that drawing does not flush them
    // again); their storage comes back for the next lines.
    TGatheredText& kept = *gathered_;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    glyphs.swap(kept.Glyphs);
    positions.swap(kept.Positions);
    Paint(
        [&](QPainter& p) {
            SetPenColor(p, kept.Color);
            DrawRun(p, kept.Raw, glyphs.data(), positions.data(), static_cast<int>(glyphs.size()));
        },
        nullptr, false);
    glyphs.clear();
    positions.clear();
    kept.Glyphs.swap(glyphs);
    kept.Positions.swap(positions);
}

} // namespace plat
