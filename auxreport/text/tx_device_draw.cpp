// Drawing pages, memos and commands into the text device's encoded lines.
#include <algorithm>
#include <cassert>

#include "auxreport/core/text/wordwrap.h"
#include "auxreport/text/tx_device.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

enum { kLeft, kLeftTop, kTop, kRightTop, kRight, kRightBottom, kBottom, kLeftBottom };

// Places a line of text into an area of cells (the area's bytes are blanks).
void PlaceLine(std::string& area, const std::string& text, TprTxHAlign align, bool justify)
{
    const int a = static_cast<int>(area.size());
    const int l = static_cast<int>(text.size());
    if (l >= a) {
        area.replace(0, a, text, 0, a);
        return;
    }
    int start = 0;
    if (align == TprTxHAlign::prhCenter)
        start = (a - l) / 2;
    else if (align == TprTxHAlign::prhRight)
        start = a - l;
    const int blanks = static_cast<int>(std::count(text.begin(), text.end(), ' '));
    if (align != TprTxHAlign::prhJustify || !justify || blanks == 0) {
        area.replace(start, l, text);
        return;
    }
    const int share = (a - l) / blanks;
    int rest = (a - l) % blanks;
    int pos = 0;
    for (char c : text) {
        area[pos++] = c;
        if (c == ' ') {
            pos += share + (rest > 0 ? 1 : 0);
            --rest;
        }
    }
}

// The byte index of the character at a column, after the escapes that come before it.
size_t ColumnIndex(const TprTxReportOptions& options, const std::string& line, int column)
{
    int position = 1;
    options.SkipVisibleChars(line, column, position);
    size_t i = static_cast<size_t>(position - 1);
    while (i < line.size()) {
        const size_t length = prTxCodeLength(line, i);
        if (length == 0)
            break;
        i += length;
    }
    return i;
}

} // namespace

TprTxBorderStrings prTxMemoBorderStrings(const std::array<unsigned char, 8>& b, int w, int h)
{
    const auto run = [](int n, unsigned char c) { return std::string(static_cast<size_t>(std::max(0, n)), static_cast<char>(c)); };
    TprTxBorderStrings s;
    if (w == 1) {
        if (b[kLeft] || b[kRight])
            s.left = run(h, b[kLeft] ? b[kLeft] : b[kRight]);
        return s;
    }
    if (h == 1) {
        if (b[kTop] || b[kBottom])
            s.top = run(w, b[kTop] ? b[kTop] : b[kBottom]);
        return s;
    }
    const auto column = [&](unsigned char side, unsigned char topCorner, unsigned char bottomCorner) {
        return std::string(1, static_cast<char>(b[kTop] && topCorner ? topCorner : side)) + run(h - 2, side) +
               std::string(1, static_cast<char>(b[kBottom] && bottomCorner ? bottomCorner : side));
    };
    if (b[kLeft])
        s.left = column(b[kLeft], b[kLeftTop], b[kLeftBottom]);
    if (b[kRight])
        s.right = column(b[kRight], b[kRightTop], b[kRightBottom]);
    const auto row = [&](unsigned char c) { return run(w - (b[kLeft] ? 1 : 0) - (b[kRight] ? 1 : 0), c); };
    if (b[kTop])
        s.top = row(b[kTop]);
    if (b[kBottom])
        s.bottom = row(b[kBottom]);
    return s;
}

std::string& TprTextDevice::LineAt(int index)
{
    assert(index >= 0);
    if (static_cast<int>(lines_.size()) <= index)
        lines_.resize(static_cast<size_t>(index) + 1);
    return lines_[static_cast<size_t>(index)];
}

void TprTextDevice::AppendToLastLine(const std::string& bytes)
{
    if (lines_.empty())
        lines_.emplace_back();
    lines_.back() += bytes;
}

void TprTextDevice::BeginPage(TprTxPageType type, const TprTxFontStyle* fontStyle, const TprTxFontOptions& fontOptions)
{
    const TprTxReportOptions& options = Options();
    if (hasPage_ && (pageType_ == TprTxPageType::tptPage || type == TprTxPageType::tptPage) && !lines_.empty())
        lines_.back() += options.FormFeedEscape();
    hasPage_ = true;
    pageType_ = type;
    pageStartLine_ = static_cast<int>(lines_.size());
    if (fontStyle == currentFontStyle_ && fontOptions.IsEqual(currentFontOptions_))
        return;
    if (!pendingOffEscapes_.empty())
        AppendToLastLine(pendingOffEscapes_);
    const std::string escapes = options.FontStyleEscape(fontStyle) + options.FontOptionsOnEscapes(fontOptions);
    pendingOffEscapes_ = options.FontOptionsOffEscapes(fontOptions);
    currentFontStyle_ = fontStyle;
    currentFontOptions_.Assign(fontOptions);
    if (!escapes.empty())
        AppendToLastLine(escapes);
}

void TprTextDevice::DrawCommand(const std::vector<const TprTxCommand*>& commands, const TprTxCellRect& r)
{
    const TprTxReportOptions& options = Options();
    std::string& line = LineAt(pageStartLine_ + std::max(0, r.Top));
    const int left = std::max(0, r.Left);
    const int visible = options.VisibleLength(line);
    if (visible <= left)
        line.append(static_cast<size_t>(left + 1 - visible), ' ');
    std::string escapes;
    for (const TprTxCommand* command : commands)
        escapes += command->Escape();
    line.insert(ColumnIndex(options, line, left), escapes);
}

std::string TprTextDevice::FontStrings(const TprTxMemoDraw& memo, std::string& after) const
{
    const TprTxReportOptions& options = Options();
    std::string before;
    after.clear();
    if (memo.DefaultFont)
        return before;
    if (memo.FontStyle != currentFontStyle_) {
        before = options.FontStyleEscape(memo.FontStyle);
        after = options.FontStyleEscape(currentFontStyle_);
    }
    for (int i = 0; i < options.TxFontOptionsCount(); ++i) {
        const TprTxFontOption& option = options.TxFontOptions(i);
        const bool current = currentFontOptions_.Contains(&option);
        const bool wanted = memo.FontOptions.Contains(&option);
        if (current && !wanted) {
            before += options.FontOptionOffEscape(option);
            after = options.FontOptionOnEscape(option) + after;
        } else if (wanted && !current) {
            before += options.FontOptionOnEscape(option);
            after = options.FontOptionOffEscape(option) + after;
        }
    }
    return before;
}

void TprTextDevice::WriteFragment(int lineIndex, int left, int right, const std::string& fragment,
                                  const TprTxMemoDraw& memo)
{
    const TprTxReportOptions& options = Options();
    std::string& line = LineAt(lineIndex);
    const int visible = options.VisibleLength(line);
    if (visible < right)
        line.append(static_cast<size_t>(right - visible), ' ');
    std::string after;
    const std::string before = FontStrings(memo, after);
    size_t i = ColumnIndex(options, line, left);
    line.insert(i, before);
    i += before.size();
    const std::string bytes = recodeTable_ ? recodeTable_->WinToOem(fragment) : fragment;
    // Overwrite visible characters only: escapes in the span stay where they are.
    for (size_t written = 0; written < bytes.size() && i < line.size();) {
        const size_t length = prTxCodeLength(line, i);
        if (length == 0)
            line[i++] = bytes[written++];
        else
            i += length;
    }
    line.insert(i, after);
}

void TprTextDevice::DrawMemo(const TprTxMemoDraw& memo, TprTxCellRect r, TprPreviewUserData* userData)
{
    r = {std::max(0, r.Left), std::max(0, r.Top), std::max(0, r.Right), std::max(0, r.Bottom)};
    if (r.Left >= r.Right || r.Top >= r.Bottom)
        return;
    regions_.push_back({r.Left, pageStartLine_ + r.Top, r.Right - 1, pageStartLine_ + r.Bottom - 1, userData});

    const auto& b = memo.Borders;
    const TprTxCellRect inner = {r.Left + (b[kLeft] ? 1 : 0), r.Top + (b[kTop] ? 1 : 0), r.Right - (b[kRight] ? 1 : 0),
                                 r.Bottom - (b[kBottom] ? 1 : 0)};
    const std::string text = plat::FromUtf8(memo.Memo, plat::CodePage::Ansi); // one byte a character
    TvgrWrapLineDynArray wrapped;
    vgrWrapTextByCharCount(memo.Memo, std::max(0, inner.Right - inner.Left), wrapped, memo.WordWrap,
                           memo.DeleteEmptyLines, memo.DeleteEmptyLinesAtEnd);

    const int w = r.Right - r.Left;
    const int h = r.Bottom - r.Top;
    TprTxBorderStrings borders = prTxMemoBorderStrings(b, w, h);
    if (recodeTable_)
        for (std::string* s : {&borders.left, &borders.right, &borders.top, &borders.bottom})
            *s = recodeTable_->OemToWin(*s);

    const int avail = std::max(0, inner.Bottom - inner.Top);
    const int shown = std::min(static_cast<int>(wrapped.size()), avail);
    int offset = 0;
    if (memo.VAlign == TprTxVAlign::prvCenter && avail >= shown)
        offset = (avail - shown) / 2;
    else if (memo.VAlign == TprTxVAlign::prvBottom)
        offset = std::max(0, avail - shown);
    const int firstTextRow = offset + inner.Top - r.Top;
    const bool hasLeft = !borders.left.empty();
    const bool hasRight = !borders.right.empty();

    for (int row = 0; row < h; ++row) {
        std::string fragment;
        const int k = row - firstTextRow;
        const bool hasText = k >= 0 && k < shown;
        if (row == 0 && !borders.top.empty()) {
            fragment = (hasLeft ? borders.left.substr(0, 1) : "") + borders.top + (hasRight ? borders.right.substr(0, 1) : "");
        } else if (row == h - 1 && !borders.bottom.empty()) {
            fragment = (hasLeft ? borders.left.substr(borders.left.size() - 1) : "") + borders.bottom +
                       (hasRight ? borders.right.substr(borders.right.size() - 1) : "");
        } else {
            if (!hasLeft && !hasRight && !hasText)
                continue;
            fragment.assign(static_cast<size_t>(w), ' ');
            if (hasLeft)
                fragment[0] = borders.left[static_cast<size_t>(row)];
            if (hasRight)
                fragment[static_cast<size_t>(w - 1)] = borders.right[static_cast<size_t>(row)];
            const int areaStart = hasLeft ? 1 : 0;
            const int areaLength = w - areaStart - (hasRight ? 1 : 0);
            if (hasText && areaLength > 0) {
                const TvgrWrapLine& wl = wrapped[static_cast<size_t>(k)];
                const size_t start = static_cast<size_t>(wl.Start - 1);
                const std::string line = start < text.size() ? text.substr(start, static_cast<size_t>(wl.Length)) : "";
                const bool last = k == static_cast<int>(wrapped.size()) - 1;
                const bool asLeft = (last && !memo.JustifyLastLine) ||
                                    (wl.EndsWithLineBreak && memo.EolIsEndOfParagraph && !(last && memo.JustifyLastLine));
                std::string area = fragment.substr(static_cast<size_t>(areaStart), static_cast<size_t>(areaLength));
                PlaceLine(area, line, memo.HAlign, !asLeft);
                fragment.replace(static_cast<size_t>(areaStart), static_cast<size_t>(areaLength), area);
            }
        }
        assert(static_cast<int>(fragment.size()) == w);
        WriteFragment(pageStartLine_ + r.Top + row, r.Left, r.Right, fragment, memo);
    }
}

} // namespace auxreport
