#pragma once
// Text on screen against the same text in a PDF drawn at the same scale (pdftoppm): where the PDF
// leaves a blank between two words the screen leaves as wide a blank, and every word carries as
// much ink (a bold word as much as the PDF's bold, not a regular weight). The PDF's words and
// their boxes come from pdftotext; both images show the page from its top-left corner, at most a
// few pixels apart. Header only: the tests that include it link Qt Gui.
#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace pageink {

// A word of the PDF with its box in page pixels at 96 dpi (points × 96 / 72).
struct Word {
    QString text;
    QRectF box;
};

// The words of a page of the PDF in reading order ("" when pdftotext fails).
inline std::vector<Word> PdfWords(const QString& pdf, int page = 1)
{
    const std::string number = std::to_string(page);
    const testsupport::ToolResult tool =
        testsupport::RunTool("pdftotext", {"-bbox", "-f", number, "-l", number, pdf.toStdString(), "-"});
    if (tool.exitCode != 0)
        return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    const QString out = QString::fromStdString(tool.out);
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double k = 96.0 / 72;
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                               QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return words;
}

// How dark a pixel is, 0 (white) to 1 (black).
inline double Darkness(QRgb pixel) { return (255 - qGray(pixel)) / 255.0; }

// Whether the column holds a pixel of a glyph's body (smoothed edges left out) in the rows.
inline bool InkedColumn(const QImage& image, int x, int top, int bottom)
{
    if (x < 0 || x >= image.width())
        return false;
    for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y)
        if (Darkness(image.pixel(x, y)) > 0.4)
            return true;
    return false;
}

// The longest run of blank columns in [from, to] over the rows.
inline int LongestBlank(const QImage& image, int from, int to, int top, int bottom)
{
    int longest = 0, run = 0;
    for (int x = from; x <= to; ++x) {
        run = InkedColumn(image, x, top, bottom) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The ink of a box: the sum of its pixels' darkness.
inline double InkOf(const QImage& image, QRect box)
{
    box = box.intersected(image.rect());
    double ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ink += Darkness(image.pixel(x, y));
    return ink;
}

// The mean width of the strokes in a box: the ink of each row's runs of touched pixels, per run.
// A regular stroke of a small text is about a pixel wide, a bold one nearer two.
inline double StrokeOf(const QImage& image, QRect box)
{
    box = box.intersected(image.rect());
    double ink = 0;
    int runs = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        bool inRun = false;
        for (int x = box.left(); x <= box.right(); ++x) {
            const double d = Darkness(image.pixel(x, y));
            if (d > 0.5 && !inRun)
                ++runs;
            inRun = d > 0.5;
            ink += d;
        }
    }
    return runs ? ink / runs : 0;
}

// The shift (within range pixels each way) that best lays the screen's page over the PDF's.
inline QPoint BestShift(const QImage& screen, const QImage& pdf, int range = 4)
{
    QPoint best;
    double least = -1;
    const int width = std::min(screen.width(), pdf.width()), height = std::min(screen.height(), pdf.height());
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            double differs = 0;
            for (int y = range; y < height - range; y += 2)
                for (int x = range; x < width - range; x += 2)
                    differs += std::abs(Darkness(screen.pixel(x + dx, y + dy)) - Darkness(pdf.pixel(x, y)));
            if (least < 0 || differs < least) {
                least = differs;
                best = QPoint(dx, dy);
            }
        }
    return best;
}

// The blank between two neighbouring words of a line, in both images (pixels).
struct Gap {
    QString left, right;
    int screen = 0, pdf = 0;
};

// One word's ink and stroke width in both images.
struct WordInk {
    QString text;
    double screen = 0, pdf = 0;
    double screenStroke = 0, pdfStroke = 0;
};

struct Comparison {
    std::vector<Gap> gaps;
    std::vector<WordInk> inks;
};

// The shift, near `around`, that best lays the screen's box over the PDF's.
inline QPoint LocalShift(const QImage& screen, const QImage& pdf, QRect box, QPoint around, int range = 2)
{
    box = box.intersected(pdf.rect());
    QPoint best = around;
    double least = -1;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx) {
            const QPoint shift = around + QPoint(dx, dy);
            double differs = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QPoint at(x + shift.x(), y + shift.y());
                    const double seen = screen.rect().contains(at) ? Darkness(screen.pixel(at)) : 0;
                    differs += std::abs(seen - Darkness(pdf.pixel(x, y)));
                }
            if (least < 0 || differs < least) {
                least = differs;
                best = shift;
            }
        }
    return best;
}

// Compares the words of the PDF (boxes at 96 dpi) in both images drawn at the zoom; the screen's
// image is read shifted by `shift`, and a little more where that lays a word better. A word's ink
// is read inside its box (a frame's line just outside stays out), for words of three characters
// or more; a blank is compared between neighbouring words of one text (not the wider blanks
// between the columns of a table; where the texts' boxes are given, not between two texts at all).
inline Comparison Compare(const QImage& screen, const QImage& pdf, const std::vector<Word>& words, double zoom,
                          QPoint shift, const std::vector<QRectF>& texts = {})
{
    // With the texts' boxes (96 dpi) given, blanks are compared only between words of one text.
    const auto oneText = [&texts](const QRectF& a, const QRectF& b) {
        return texts.empty() || std::any_of(texts.begin(), texts.end(), [&](const QRectF& t) {
                   return t.adjusted(-1, -1, 1, 1).contains(a) && t.adjusted(-1, -1, 1, 1).contains(b);
               });
    };
    Comparison c;
    const auto scaled = [zoom](const QRectF& r) {
        return QRect(QPoint(int(std::floor(r.left() * zoom)), int(std::floor(r.top() * zoom))),
                     QPoint(int(std::ceil(r.right() * zoom)), int(std::ceil(r.bottom() * zoom))));
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const QRect box = scaled(words[i].box);
        const QPoint own = LocalShift(screen, pdf, box, shift);
        const QRect inner = box.adjusted(1, 1, -1, -1);
        if (words[i].text.size() >= 3) // a stroke or two says little
            c.inks.push_back({words[i].text, InkOf(screen, inner.translated(own)), InkOf(pdf, inner),
                              StrokeOf(screen, inner.translated(own)), StrokeOf(pdf, inner)});
        if (i + 1 == words.size())
            continue;
        const QRect next = scaled(words[i + 1].box);
        const bool sameLine = std::abs(words[i].box.top() - words[i + 1].box.top()) < 1 &&
                              words[i + 1].box.left() > words[i].box.right();
        if (!sameLine || !oneText(words[i].box, words[i + 1].box))
            continue;
        // The middle of the line only: the rules and frames above and below a line stay out.
        const int top = std::max(box.top(), next.top()), bottom = std::min(box.bottom(), next.bottom());
        const int quarter = (bottom - top) / 4;
        const int from = box.right() - 2, to = next.left() + 2;
        const int blank = LongestBlank(pdf, from, to, top + quarter, bottom - quarter);
        if (blank > bottom - top)
            continue;
        c.gaps.push_back({words[i].text, words[i + 1].text,
                          LongestBlank(screen, from + own.x(), to + own.x(), top + quarter + own.y(),
                                       bottom - quarter + own.y()),
                          blank});
    }
    return c;
}

// The screen reads like the PDF: every blank compared as wide as the PDF's, give or take a pixel
// (never shut), every word with about the PDF's ink (within -20 % and +25 %) and strokes as wide
// (within 0.6 pixel; a hinted bold stroke of one pixel where the PDF's is near two is not).
inline void ExpectReadAlike(const Comparison& c, double zoom)
{
    for (const Gap& gap : c.gaps)
        EXPECT_NEAR(gap.screen, gap.pdf, 1) << "blank between \"" << gap.left.toStdString() << "\" and \""
                                            << gap.right.toStdString() << "\" at " << zoom;
    for (const WordInk& word : c.inks) {
        EXPECT_GT(word.screen, word.pdf * 0.8) << word.text.toStdString() << " at " << zoom;
        EXPECT_LT(word.screen, word.pdf * 1.25) << word.text.toStdString() << " at " << zoom;
        EXPECT_NEAR(word.screenStroke, word.pdfStroke, 0.6) << "strokes of " << word.text.toStdString() << " at " << zoom;
    }
}

} // namespace pageink
