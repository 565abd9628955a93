#include "platform/graphics/drawtext.h"

#include <QFontMetrics>
#include <algorithm>
#include <set>

namespace plat {

namespace {

// One line of display text with the positions of its underlined (prefixed) characters.
struct Line {
    QString text;
    std::set<int> underlined;
};

// Removes the accelerator prefixes: "&x" becomes an underlined x, "&&" one "&"; a lone "&"
// at the end disappears.
Line StripPrefixes(const QString& s)
{
    Line out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != u'&') out.underlined.insert(static_cast<int>(out.text.size()));
            out.text += s[i];
        } else if (s[i] != u'&') {
            out.text += s[i];
        }
    }
    return out;
}

Line Slice(const Line& l, int from, int count)
{
    Line out{l.text.mid(from, count), {}};
    for (int u : l.underlined)
        if (u >= from && u < from + count) out.underlined.insert(u - from);
    return out;
}

class Layout {
public:
    Layout(const QFont& font, unsigned format) : m_(font), format_(format)
    {
        tabWidth_ = std::max(1, 8 * m_.averageCharWidth());
    }

    int Width(const QString& s) const
    {
        if (!(format_ & DT_EXPANDTABS) || !s.contains(u'\t')) return m_.horizontalAdvance(s);
        int x = 0;
        const QStringList parts = s.split(u'\t');
        for (int i = 0; i < parts.size(); ++i) {
            x += m_.horizontalAdvance(parts[i]);
            if (i + 1 < parts.size()) x = (x / tabWidth_ + 1) * tabWidth_;
        }
        return x;
    }
    int TabWidth() const { return tabWidth_; }
    const QFontMetrics& Metrics() const { return m_; }

    // Breaks a paragraph into lines no wider than width, between words; a word that does not
    // fit alone stays whole on its own line. Spaces at a break are dropped.
    std::vector<Line> Wrap(const Line& para, int width) const
    {
        std::vector<Line> lines;
        const QString& s = para.text;
        int start = 0;
        while (start < s.size()) {
            int end = start, lastFit = -1;
            while (end < s.size()) {
                int wordEnd = end;
                while (wordEnd < s.size() && s[wordEnd] == u' ') ++wordEnd;
                while (wordEnd < s.size() && s[wordEnd] != u' ') ++wordEnd;
                if (Width(s.mid(start, wordEnd - start)) > width && lastFit >= 0) break;
                lastFit = wordEnd;
                end = wordEnd;
                if (Width(s.mid(start, wordEnd - start)) > width) break;
            }
            int lineEnd = lastFit < 0 ? s.size() : lastFit;
            int trimmed = lineEnd;
            while (trimmed > start && s[trimmed - 1] == u' ') --trimmed;
            lines.push_back(Slice(para, start, trimmed - start));
            start = lineEnd;
            while (start < s.size() && s[start] == u' ') ++start;
        }
        if (lines.empty()) lines.push_back(Line{});
        return lines;
    }

    // Shortens the line to the width with "..." at its end, or, for a path, in its middle.
    Line Ellipsis(const Line& l, int width) const
    {
        if (Width(l.text) <= width) return l;
        const QString dots = QStringLiteral("...");
        QString tail;
        int keepEnd = static_cast<int>(l.text.size());
        if (format_ & DT_PATH_ELLIPSIS) {
            const int sep = static_cast<int>(std::max(l.text.lastIndexOf(u'\\'), l.text.lastIndexOf(u'/')));
            if (sep >= 0) {
                tail = l.text.mid(sep);
                keepEnd = sep;
            }
        }
        int n = keepEnd;
        while (n > 0 && Width(l.text.left(n) + dots + tail) > width) --n;
        Line out = Slice(l, 0, n);
        out.text += dots + tail;
        return out;
    }

private:
    QFontMetrics m_;
    unsigned format_;
    int tabWidth_ = 1;
};

std::vector<Line> SplitLines(const QString& s, unsigned format)
{
    std::vector<QString> paragraphs;
    if (format & DT_SINGLELINE) {
        QString one = s;
        one.remove(u'\r');
        one.remove(u'\n');
        paragraphs.push_back(one);
    } else {
        QString t = s;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        for (const QString& p : t.split(u'\n')) paragraphs.push_back(p);
    }
    std::vector<Line> lines;
    for (const QString& p : paragraphs)
        lines.push_back(format & DT_NOPREFIX ? Line{p, {}} : StripPrefixes(p));
    return lines;
}

void DrawLine(QPainter& p, const Layout& layout, const Line& line, int x, int y, const QFont& font,
              QColor textColor, std::optional<QColor> background)
{
    const QFontMetrics& m = layout.Metrics();
    if (background)
        p.fillRect(QRect(x, y, layout.Width(line.text), m.ascent() + m.descent()), *background);
    QFont underlinedFont = font;
    underlinedFont.setUnderline(true);
    p.setPen(textColor);
    int cx = x;
    QString run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        p.setFont(font);
        p.drawText(QPoint(cx, y + m.ascent()), run);
        cx += m.horizontalAdvance(run);
        run.clear();
    };
    for (int i = 0; i < line.text.size(); ++i) {
        const QChar c = line.text[i];
        if (c == u'\t' && layout.Width(QStringLiteral("\t")) > 0) {
            flush();
            cx = x + ((cx - x) / layout.TabWidth() + 1) * layout.TabWidth();
        } else if (line.underlined.count(i)) {
            flush();
            p.setFont(underlinedFont);
            p.drawText(QPoint(cx, y + m.ascent()), QString(c));
            cx += m.horizontalAdvance(c);
        } else {
            run += c;
        }
    }
    flush();
}

} // namespace

int DrawText(TCanvas& canvas, std::string_view text, TRect& rect, unsigned format)
{
    if (text.empty()) {
        if (format & DT_CALCRECT) {
            rect.Right = rect.Left;
            rect.Bottom = rect.Top;
        }
        return 0;
    }
    const QFont font = canvas.DrawingFont();
    const Layout layout(font, format);
    const int width = rect.Right - rect.Left;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

    std::vector<Line> lines;
    for (const Line& para : SplitLines(s, format)) {
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            for (Line& l : layout.Wrap(para, width)) lines.push_back(std::move(l));
        } else {
            lines.push_back(para);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& l : lines) l = layout.Ellipsis(l, width);

    const QFontMetrics& m = layout.Metrics();
    const int lineHeight = m.ascent() + m.descent() + (format & DT_EXTERNALLEADING ? m.leading() : 0);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, layout.Width(l.text));

    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + textHeight;
        return textHeight;
    }

    int y = rect.Top;
    const bool single = format & DT_SINGLELINE;
    if (single && (format & DT_VCENTER)) y = rect.Top + (rect.Bottom - rect.Top - textHeight) / 2;
    else if (single && (format & DT_BOTTOM)) y = rect.Bottom - textHeight;

    const QColor textColor = ToQColor(canvas.TextColor());
    std::optional<QColor> background;
    if (canvas.BkMode() == OPAQUE) background = ToQColor(canvas.BkColor());
    const TRect clip = rect;
    canvas.Paint(
        [&](QPainter& p) {
            int ly = y;
            for (const Line& l : lines) {
                const int w = layout.Width(l.text);
                int x = rect.Left;
                if (format & DT_CENTER) x = rect.Left + (width - w) / 2;
                else if (format & DT_RIGHT) x = rect.Right - w;
                DrawLine(p, layout, l, x, ly, font, textColor, background);
                ly += lineHeight;
            }
        },
        format & DT_NOCLIP ? nullptr : &clip);

    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect.Top + textHeight;
    return textHeight;
}

} // namespace plat
