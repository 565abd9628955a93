#include "report/export/txt/txt_page.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

int TxtRoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

TfrxTextAlign AlignOf(TfrxHAlign align)
{
    switch (align) {
    case TfrxCustomMemoView::haRight: return TfrxTextAlign::Right;
    case TfrxCustomMemoView::haCenter: return TfrxTextAlign::Center;
    default: return TfrxTextAlign::Left;
    }
}

// The position of the first edge that rounds to the same whole pixel (0 when none).
int EdgeIndex(const std::vector<int>& edges, double coordinate)
{
    const auto it = std::find(edges.begin(), edges.end(), TxtRoundEven(coordinate));
    return it == edges.end() ? 0 : static_cast<int>(it - edges.begin());
}

void AddEdge(std::vector<int>& edges, double coordinate)
{
    const int rounded = TxtRoundEven(coordinate);
    const size_t lookBack = std::min<size_t>(edges.size(), 100);
    for (size_t i = 0; i < lookBack; ++i)
        if (edges[edges.size() - 1 - i] == rounded)
            return;
    edges.push_back(rounded);
}

} // namespace

TfrxFrameSet frxPlainFrameSet() { return "|-+++++++++"; }

TfrxFrameSet frxBoxFrameSet() { return "\xB3\xC4\xDA\xBF\xC0\xD9\xC1\xC3\xC2\xB4\xC5"; }

TfrxFrameSet frxCompleteFrameSet(const std::string& custom)
{
    const TfrxFrameSet plain = frxPlainFrameSet();
    return custom.size() >= plain.size() ? custom.substr(0, plain.size()) : custom + plain.substr(custom.size());
}

std::string frxWrapText(const std::string& text, int width, int maxLines)
{
    std::string result;
    std::string rest = text;
    const size_t w = static_cast<size_t>(std::max(width, 1));
    for (int lines = 0; lines < maxLines && !rest.empty(); ++lines) {
        if (w >= rest.size()) {
            result += rest;
            break;
        }
        const char c = rest[w];
        const size_t length = std::min(rest.size(), c == '\n' ? w + 1 : c == '\r' ? w + 2 : w);
        std::string piece = rest.substr(0, length);
        if (const size_t crlf = piece.find("\r\n"); crlf != std::string::npos) {
            result += rest.substr(0, crlf + 2);
            rest.erase(0, crlf + 2);
            continue;
        }
        if (c == '\t' || c == ' ' || c == '-') {
            piece = rest.substr(0, w);
            rest.erase(0, w + 1);
        } else if (const size_t cut = piece.find_last_of("\t -"); cut != std::string::npos) {
            piece = rest.substr(0, cut + 1);
            rest.erase(0, cut + 1);
        } else {
            piece = rest.substr(0, w);
            rest.erase(0, w);
        }
        result += piece + "\r\n";
    }
    return result;
}

void frxResolveJunctions(TfrxTextGrid& grid, const TfrxFrameSet& s)
{
    auto isLine = [&](char ch) { return ch == s[0] || ch == s[1]; };
    auto isFrame = [&](char ch) { return s.find(ch) != std::string::npos; };
    for (int y = 0; y < grid.Rows(); ++y) {
        for (int x = 0; x < grid.Columns(); ++x) {
            const char here = grid.At(x, y);
            if (s.find(here, 2) == std::string::npos)
                continue;
            const char l = grid.At(x - 1, y), r = grid.At(x + 1, y), u = grid.At(x, y - 1), d = grid.At(x, y + 1);
            char to = here;
            if (!isLine(l) && !isLine(r) && !isLine(u) && isLine(d)) to = s[0];
            else if (!isLine(l) && !isLine(r) && !isLine(d) && isLine(u)) to = s[0];
            else if (!isLine(l) && !isLine(u) && !isLine(d) && isLine(r)) to = s[1];
            else if (!isLine(r) && !isLine(u) && !isLine(d) && isLine(l)) to = s[1];
            else if (!isFrame(r) && !isFrame(l) && d == s[0] && u == s[0]) to = s[0];
            else if (r == s[1] && l == s[1] && !isFrame(d) && !isFrame(u)) to = s[1];
            else if (r == s[1] && l == s[1] && d == s[0] && u == s[0]) to = s[10];
            else if (r == s[1] && l == s[1] && d == s[0] && u != s[0]) to = s[8];
            else if (r == s[1] && l == s[1] && u == s[0] && d != s[0]) to = s[6];
            else if (u == s[0] && d == s[0] && r == s[1] && l != s[1]) to = s[7];
            else if (u == s[0] && d == s[0] && l == s[1] && r != s[1]) to = s[9];
            else if (r == s[1] && l != s[1] && d == s[0] && u != s[0]) to = s[2];
            else if (r == s[1] && l != s[1] && u == s[0] && d != s[0]) to = s[4];
            else if (l == s[1] && r != s[1] && u == s[0] && d != s[0]) to = s[5];
            else if (l == s[1] && r != s[1] && d == s[0] && u != s[0]) to = s[3];
            grid.Put(x, y, to);
        }
    }
}

void TfrxTXTPage::Extend(double right, double bottom)
{
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
}

void TfrxTXTPage::Add(TfrxTXTObject object) { queue_.push_back(std::move(object)); }

void TfrxTXTPage::Clear()
{
    right_ = bottom_ = 0;
    queue_.clear();
}

std::string TfrxTXTPage::Render(const TfrxTXTPageOptions& o, int& longest, int& lines) const
{
    // Queue order: by top, then left, then the shorter text first; drawing order: by the row
    // and column of the objects' rounded edges, then queue order.
    std::vector<const TfrxTXTObject*> queue;
    std::vector<int> columns, rows;
    for (const TfrxTXTObject& object : queue_) {
        queue.push_back(&object);
        AddEdge(columns, object.Left);
        AddEdge(columns, object.Left + object.Width);
        AddEdge(rows, object.Top);
        AddEdge(rows, object.Top + object.Height);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    std::stable_sort(queue.begin(), queue.end(), [](const TfrxTXTObject* a, const TfrxTXTObject* b) {
        if (a->Top != b->Top)
            return a->Top < b->Top;
        if (a->Left != b->Left)
            return a->Left < b->Left;
        return a->Text.size() < b->Text.size();
    });
    std::stable_sort(queue.begin(), queue.end(), [&](const TfrxTXTObject* a, const TfrxTXTObject* b) {
        const int ra = EdgeIndex(rows, a->Top), rb = EdgeIndex(rows, b->Top);
        return ra != rb ? ra < rb : EdgeIndex(columns, a->Left) < EdgeIndex(columns, b->Left);
    });

    TfrxTextGrid grid(TxtRoundEven(o.ScaleWidth * right_ / 7) + 10, TxtRoundEven(o.ScaleHeight * bottom_ / 8) + 2);
    for (const TfrxTXTObject* object : queue)
        Draw(grid, *object, o);
    if (o.Borders)
        frxResolveJunctions(grid, o.FrameSet);

    size_t lead = 0;
    if (!o.LeadSpaces) {
        lead = static_cast<size_t>(grid.Columns());
        for (int r = 0; r < grid.Rows(); ++r) {
            const std::string line = grid.Line(r);
            lead = std::min(lead, line.empty() ? static_cast<size_t>(grid.Columns()) : line.find_first_not_of(' '));
        }
    }
    std::string out;
    longest = lines = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        std::string line = grid.Line(r);
        line.erase(0, std::min(lead, line.size()));
        if (line.empty() && !o.EmptyLines)
            continue;
        out += line + "\r\n";
        longest = std::max(longest, static_cast<int>(line.size()));
        ++lines;
    }
    return out;
}

void TfrxTXTPage::Draw(TfrxTextGrid& grid, const TfrxTXTObject& object, const TfrxTXTPageOptions& o) const
{
    int x = TxtRoundEven(o.ScaleWidth * object.Left / 7), y = TxtRoundEven(o.ScaleHeight * object.Top / 8);
    int w = TxtRoundEven(o.ScaleWidth * object.Width / 7);
    const int h = TxtRoundEven(o.ScaleHeight * object.Height / 8);
    auto put = [&](int column, int row, char ch) {
        grid.Put(column, row, ch == '\xA0' && !o.OEMCodepage ? ' ' : ch);
    };
    if (o.Borders) {
        const TfrxFrameSet& s = o.FrameSet;
        auto edge = [&](char ch) { return ch == s[0] || ch == s[2] || ch == s[3]; };
        if (edge(grid.At(x + 1, y))) {
            ++x;
            --w;
        } else if (edge(grid.At(x - 1, y))) {
            --x;
            ++w;
        }
        auto vertical = [&](int column, char top, char bottom) {
            for (int r = y; r <= y + h; ++r)
                put(column, r, r == y ? top : r == y + h ? bottom : s[0]);
        };
        auto horizontal = [&](int row, char left, char right) {
            for (int c = x; c <= x + w; ++c)
                put(c, row, c == x ? left : c == x + w ? right : s[1]);
        };
        if (object.Frame.testFlag(TfrxFrameStyles::ftLeft))
            vertical(x, s[2], s[4]);
        if (object.Frame.testFlag(TfrxFrameStyles::ftRight))
            vertical(x + w, s[3], s[5]);
        if (object.Frame.testFlag(TfrxFrameStyles::ftTop))
            horizontal(y, s[2], s[3]);
        if (object.Frame.testFlag(TfrxFrameStyles::ftBottom))
            horizontal(y + h, s[4], s[5]);
    }
    // A box narrower than two columns has no room for text.
    if (w < 2)
        return;
    std::string wrapped = frxWrapText(object.Text, w - 1, h - 1);
    for (size_t p = wrapped.find("\r\n"); p != std::string::npos; p = wrapped.find("\r\n", p + 1))
        wrapped.erase(p + 1, 1);
    std::vector<std::string> textLines;
    size_t start = 0;
    for (size_t p = wrapped.find('\r'); ; p = wrapped.find('\r', start)) {
        textLines.push_back(wrapped.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            break;
        start = p + 1;
    }
    const int n = static_cast<int>(textLines.size());
    int row = y + 1;
    if (object.VAlign == TfrxCustomMemoView::vaBottom)
        row = y + h - n;
    else if (object.VAlign == TfrxCustomMemoView::vaCenter)
        row = y + 1 + (h - n - 1) / 2;
    for (int k = 0; k < n && row + k <= y + h; ++k) {
        const std::string line = frxPadLine(textLines[static_cast<size_t>(k)], w - 1, AlignOf(object.HAlign));
        for (size_t i = 0; i < line.size(); ++i)
            put(x + 1 + static_cast<int>(i), row + k, line[i]);
    }
}

} // namespace report
