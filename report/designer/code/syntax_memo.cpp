#include "report/designer/code/syntax_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QInputMethodEvent>
#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/rtl/strings.h"
#include "report/designer/code/code_completion.h"
#include "script/fs_iparser.h"
#include "script/fs_languages.h"
#include "script/fs_parser.h"

namespace report {

namespace {

std::u32string ToU32(const std::string& s)
{
    return QString::fromStdString(s).toStdU32String();
}

std::string ToUtf8(const std::u32string& s)
{
    return QString::fromStdU32String(s).toStdString();
}

bool IsBlankText(const std::u32string& s)
{
    return s.find_first_not_of(U' ') == std::u32string::npos;
}

// 1-based column of the first non-blank character, or 0 for a blank line.
int FirstNonBlank(const std::u32string& s)
{
    const size_t at = s.find_first_not_of(U' ');
    return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

// Line breaks of any convention become "\n".
std::u32string NormalizedBreaks(const std::u32string& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            out += U'\n';
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool PointLess(QPoint a, QPoint b)
{
    return a.y() * TfrxSyntaxMemo::kMaxLineLength + a.x() < b.y() * TfrxSyntaxMemo::kMaxLineLength + b.x();
}

// The digit of a key pressed with Shift: the digit's own key, or the symbol that Shift gives
// it on a US keyboard; -1 for other keys.
int ShiftedDigit(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    static const std::string symbols = ")!@#$%^&*(";
    const size_t at = key < 128 ? symbols.find(static_cast<char>(key)) : std::string::npos;
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The font of a highlight code; colour is set for the codes that have their own.
QFont CodeFont(const QFont& base, int code, QColor& colour)
{
    QFont font = base;
    switch (code) {
    case 3:
        font.setItalic(true);
        colour = QColor(0, 0, 128);
        break;
    case 4:
        font.setBold(true);
        break;
    case 5:
        colour = QColor(0, 0, 128);
        break;
    case 6:
        colour = QColor(0, 128, 0);
        break;
    default:
        break;
    }
    return font;
}

} // namespace

constexpr const char* kSqlKeywords =
    "active,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,begin,between,by,"
    "cache,call,cast,check,column,commit,committed,computed,conditional,constraint,containing,"
    "count,create,current,cursor,database,debug,declare,default,delete,desc,descending,distinct,"
    "do,domain,drop,else,end,entry_point,escape,exception,execute,exists,exit,external,extract,"
    "filter,for,foreign,from,full,function,generator,grant,group,having,if,in,inactive,index,"
    "inner,insert,into,is,isolation,join,key,left,level,like,merge,names,no,not,null,of,on,only,"
    "or,order,outer,parameter,password,plan,position,primary,privileges,procedure,protected,read,"
    "retain,returns,revoke,right,rollback,schema,select,set,shadow,shared,snapshot,some,suspend,"
    "table,then,to,transaction,trigger,uncommitted,union,unique,update,user,using,values,view,"
    "wait,when,where,while,with,work";

bool TfrxSyntaxMemo::IsWordChar(char32_t c) const
{
    if (c < 128)
        return lexer_->IdentChars().test(c);
    return QChar::isLetterOrNumber(c);
}

TfrxSyntaxMemo::~TfrxSyntaxMemo() = default;

void TfrxSyntaxMemo::SetSyntax(const std::string& name)
{
    syntax_ = name;
    lexer_->ClearKeywords();
    if (plat::SameText(name, "SQL")) {
        plat::TStringList words;
        words.SetCommaText(kSqlKeywords);
        for (int i = 0; i < words.Count(); ++i)
            lexer_->AddKeyword(words.Get(i));
        lexer_->SetCommentLine1("--");
        lexer_->SetCommentLine2("");
        lexer_->SetCommentBlock1("/*,*/");
        lexer_->SetCommentBlock2("");
        lexer_->SetStringQuotes("\"");
        lexer_->SetHexSequence("0x");
    } else {
        std::vector<std::string> languages;
        script::fsGetLanguageNames(languages);
        const bool known = std::any_of(languages.begin(), languages.end(),
                                       [&](const std::string& l) { return plat::SameText(l, name); });
        if (known) {
            const auto grammar = script::fsParsedGrammar(script::fsGetLanguageGrammar(name));
            const script::TfsXMLItem* root = grammar->Root();
            if (const int p = root->IndexOf("parser"); p >= 0) {
                const script::TfsXMLItem* parser = root->GetItem(p);
                if (const int k = parser->IndexOf("keywords"); k >= 0)
                    for (int i = 0; i < parser->GetItem(k)->GetCount(); ++i)
                        lexer_->AddKeyword(parser->GetItem(k)->GetItem(i)->Name());
                for (int i = 0; i < parser->GetCount(); ++i)
                    script::fsApplyLexerSetting(*lexer_, plat::LowerCase(parser->GetItem(i)->Name()),
                                                parser->GetItem(i)->GetProp("text"));
            }
        }
    }
    // Letters beyond ASCII are identifier characters (the lexer classifies characters by their
    // code in the ANSI code page).
    std::bitset<256> chars = lexer_->IdentChars();
    for (size_t code = 128; code < 256; ++code)
        chars.set(code);
    lexer_->SetIdentCharSet(chars);
    highlight_.clear();
    viewport()->update();
}

void TfrxSyntaxMemo::InvalidateHighlight(int line)
{
    highlight_.resize(std::clamp(line - 2, 0, static_cast<int>(highlight_.size())));
    viewport()->update();
}

std::vector<int> TfrxSyntaxMemo::HighlightCodes(int line)
{
    if (line < 1 || line > LineCount())
        return {};
    BuildHighlight(line - 1);
    return highlight_[line - 1];
}

// Codes every line up to lastLine (0-based). Lexing restarts at the last run of identifier
// characters already coded, so a comment or string still open there goes on in the new lines;
// characters already coded keep their codes.
void TfrxSyntaxMemo::BuildHighlight(int lastLine)
{
    lastLine = std::min(lastLine, LineCount() - 1);
    if (static_cast<int>(highlight_.size()) > lastLine)
        return;
    externalChange_ = false;
    const auto rearm = qScopeGuard([this] { externalChange_ = true; });
    // The restart point: the start of the last run of code-1 characters in the cache. A run
    // never spans lines (line ends keep their own codes), so only the lines from the one that
    // holds it on are lexed again; what lies before cannot change what follows.
    int firstLine = 0;
    int restart = 0;
    for (int i = static_cast<int>(highlight_.size()) - 1; i >= 0; --i) {
        const std::vector<int>& coded = highlight_[i];
        const auto last = std::find(coded.rbegin(), coded.rend(), 1);
        if (last == coded.rend())
            continue;
        int c = static_cast<int>(coded.rend() - last) - 1;
        while (c > 0 && coded[c - 1] == 1)
            --c;
        firstLine = i;
        restart = c;
        break;
    }
    constexpr int kUncoded = 32;
    std::u32string text;
    std::vector<int> codes;
    for (int i = firstLine; i <= lastLine; ++i) {
        const bool cached = i < static_cast<int>(highlight_.size());
        for (size_t c = 0; c < lines_[i].text.size(); ++c) {
            const char32_t ch = lines_[i].text[c];
            codes.push_back(ch <= 31 ? static_cast<int>(ch) : (cached ? highlight_[i][c] : kUncoded));
        }
        text += lines_[i].text + U"\r\n";
        codes.push_back('\r');
        codes.push_back('\n');
    }
    auto mark = [&codes](int from, int to, int code) { // 1-based positions, to exclusive
        for (int p = from; p < to && p - 1 < static_cast<int>(codes.size()); ++p)
            if (codes[p - 1] > 31)
                codes[p - 1] = code;
    };
    // The lexer counts characters as this text does.
    lexer_->SetText(ToUtf8(text));
    lexer_->SetPosition(restart + 1);
    const int size = static_cast<int>(text.size());
    while (lexer_->Position() <= size) {
        const int start = lexer_->Position();
        lexer_->SkipBlanksAndComments();
        mark(start, lexer_->Position(), 3);
        const int token = lexer_->Position();
        if (token > size)
            break;
        int code = 1;
        if (const std::string word = lexer_->GetAnyWord(); !word.empty())
            code = lexer_->IsKeyword(word) ? 4 : 1;
        else if (!lexer_->GetNumber().empty())
            code = 6;
        else if (!lexer_->GetString().empty())
            code = 5;
        if (lexer_->Position() <= token)
            lexer_->SetPosition(token + 1);
        mark(token, lexer_->Position(), code);
    }
    highlight_.resize(lastLine + 1);
    auto at = codes.begin();
    for (int i = firstLine; i <= lastLine; ++i) {
        const auto end = at + static_cast<std::ptrdiff_t>(lines_[i].text.size());
        highlight_[i].assign(at, end);
        at = end + 2;
    }
}

TfrxSyntaxMemo::TfrxSyntaxMemo(QWidget* parent) : TfrxScrollWin(parent)
{
    setObjectName("CodeMemo");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(false);
    bookmarks_.fill(-1);
    lines_.push_back({});
    textFont_ = QFont("Courier New", 10);
    lexer_ = std::make_unique<script::TfsParser>();
    lexer_->SetSkipSpace(false);
    lexer_->SetUseY(false);
    linesView_ = std::make_unique<TLinesView>(*this);
    UpdateMetrics();
}

// ---- text ----

// The editor's lines as a string list: what the owner changes through it changes the editor.
class TfrxSyntaxMemo::TLinesView final : public plat::TStrings {
public:
    explicit TLinesView(TfrxSyntaxMemo& memo) : memo_(memo) {}

    int Count() const override { return memo_.viewEmpty_ ? 0 : memo_.LineCount(); }
    std::string Get(int index) const override { return ToUtf8(At(index).text); }
    void* GetObject(int index) const override { return At(index).executable ? reinterpret_cast<void*>(1) : nullptr; }
    void Put(int index, const std::string& s) override
    {
        At(index).text = ToU32(s);
        Changed();
    }
    // The executable flag is no text: setting it resets nothing.
    void PutObject(int index, void* object) override { At(index).executable = object != nullptr; }
    void InsertObject(int index, const std::string& s, void* object) override
    {
        if (index < 0 || index > Count())
            Error("List index out of bounds (%d)", index);
        if (memo_.viewEmpty_)
            memo_.lines_.clear();
        memo_.viewEmpty_ = false;
        memo_.lines_.insert(memo_.lines_.begin() + index, TMemoLine{ToU32(s), object != nullptr});
        Changed();
    }
    void Delete(int index) override
    {
        At(index);
        memo_.lines_.erase(memo_.lines_.begin() + index);
        Changed();
    }
    void Clear() override
    {
        memo_.lines_.clear();
        Changed();
    }

protected:
    void SetUpdateState(bool updating) override
    {
        updating_ = updating;
        if (!updating && pending_) {
            pending_ = false;
            memo_.LinesChangedOutside();
        }
    }

private:
    TMemoLine& At(int index) const
    {
        if (index < 0 || index >= Count())
            Error("List index out of bounds (%d)", index);
        return memo_.lines_[index];
    }
    void Changed()
    {
        if (updating_)
            pending_ = true;
        else
            memo_.LinesChangedOutside();
    }

    TfrxSyntaxMemo& memo_;
    bool updating_ = false;
    bool pending_ = false;
};

plat::TStrings& TfrxSyntaxMemo::Lines()
{
    externalChange_ = true;
    return *linesView_;
}

void TfrxSyntaxMemo::LinesChangedOutside()
{
    viewEmpty_ = lines_.empty();
    if (externalChange_) {
        ResetText(std::move(lines_));
        return;
    }
    // Changed while the editor was between its own edits: the text stays the owner's, and the
    // caret, the selection and the colouring are brought in line with it.
    if (lines_.empty())
        lines_.push_back({});
    highlight_.clear();
    selStart_ = selEnd_ = QPoint(0, 0);
    SetCaretPos(caret_.x(), caret_.y());
}

std::string TfrxSyntaxMemo::Line(int line) const
{
    if (line < 1 || line > LineCount())
        return {};
    return ToUtf8(lines_[line - 1].text);
}

void TfrxSyntaxMemo::GetLines(plat::TStrings& lines) const
{
    lines.Clear();
    for (const TMemoLine& line : lines_)
        lines.Add(ToUtf8(line.text));
}

void TfrxSyntaxMemo::SetLines(const plat::TStrings& lines)
{
    externalChange_ = true;
    std::vector<TMemoLine> text;
    for (int i = 0; i < lines.Count(); ++i)
        text.push_back({ToU32(lines.Get(i)), false});
    ResetText(std::move(text));
}

std::string TfrxSyntaxMemo::Text() const
{
    std::string text;
    for (const TMemoLine& line : lines_)
        text += ToUtf8(line.text) + "\r\n";
    return text;
}

void TfrxSyntaxMemo::SetText(const std::string& text)
{
    plat::TStringList lines;
    lines.SetText(text);
    SetLines(lines);
}

void TfrxSyntaxMemo::ResetText(std::vector<TMemoLine> lines)
{
    lines_ = std::move(lines);
    viewEmpty_ = lines_.empty();
    if (lines_.empty())
        lines_.push_back({});
    imeActive_ = false;
    highlight_.clear();
    undoPending_ = true;
    undoList_.clear();
    caret_ = QPoint(1, 1);
    leftCol_ = 0;
    topLine_ = 0;
    selStart_ = selEnd_ = QPoint(0, 0);
    SetCaretPos(1, 1);
    viewport()->update();
}

std::u32string TfrxSyntaxMemo::LineText(int line) const
{
    if (line < 1 || line > LineCount())
        return {};
    const std::u32string& s = lines_[line - 1].text;
    const size_t end = s.find_last_not_of(U' ');
    return end == std::u32string::npos ? std::u32string() : s.substr(0, end + 1);
}

// ---- caret and selection ----

void TfrxSyntaxMemo::SetCaretPos(int x, int y)
{
    if (!errorText_.empty()) {
        errorText_.clear();
        viewport()->update();
    }
    caret_ = QPoint(std::clamp(x, 1, kMaxLineLength), std::clamp(y, 1, LineCount()));
    if (visibleCols_ > 0 && visibleLines_ > 0) {
        if (topLine_ >= LineCount())
            topLine_ = LineCount() - 1;
        if (leftCol_ + visibleCols_ < caret_.x())
            leftCol_ = caret_.x() - visibleCols_;
        else if (leftCol_ >= caret_.x())
            leftCol_ = caret_.x() - 1;
        else if (caret_.y() > topLine_ + visibleLines_)
            topLine_ = caret_.y() - visibleLines_;
        else if (caret_.y() <= topLine_)
            topLine_ = caret_.y() - 1;
        UpdateScrollBars();
    }
    viewport()->update();
    if (OnChangePos)
        OnChangePos(this);
}

void TfrxSyntaxMemo::SetSelection(QPoint start, QPoint end)
{
    selStart_ = start;
    selEnd_ = end;
    viewport()->update();
}

bool TfrxSyntaxMemo::InSelection(int column, int line) const
{
    if (!HasSelection())
        return false;
    QPoint p = selStart_, q = selEnd_;
    if (PointLess(q, p))
        std::swap(p, q);
    const QPoint c(column, line);
    return !PointLess(c, p) && PointLess(c, q);
}

std::string TfrxSyntaxMemo::GetSelText() const
{
    if (!HasSelection())
        return {};
    QPoint p = selStart_, q = selEnd_;
    if (PointLess(q, p))
        std::swap(p, q);
    if (p.x() > LineTextLength(p.y()))
        p = QPoint(1, p.y() + 1);
    const int qEnd = std::min(q.x() - 1, LineTextLength(q.y()));
    std::u32string out;
    for (int y = p.y(); y <= q.y() && y <= LineCount(); ++y) {
        const std::u32string& s = lines_[y - 1].text;
        const int from = y == p.y() ? p.x() - 1 : 0;
        const int to = y == q.y() ? qEnd : static_cast<int>(s.size());
        if (to > from)
            out += s.substr(from, to - from);
        if (y != q.y())
            out += U"\r\n";
    }
    return ToUtf8(out);
}

void TfrxSyntaxMemo::SetSelText(const std::string& text)
{
    externalChange_ = false;
    TakeSnapshot();
    QPoint p = caret_, q = caret_;
    if (HasSelection()) {
        p = selStart_;
        q = selEnd_;
        if (PointLess(q, p))
            std::swap(p, q);
    }
    ReplaceRange(p, q, NormalizedBreaks(ToU32(text)));
}

// Replaces the characters from p up to (not including) q with text; the caret goes after it.
void TfrxSyntaxMemo::ReplaceRange(QPoint p, QPoint q, const std::u32string& text)
{
    const int oldCaretLine = caret_.y();
    std::u32string& first = lines_[p.y() - 1].text;
    if (p.x() > LineTextLength(p.y()) && static_cast<int>(first.size()) < p.x() - 1)
        first.resize(p.x() - 1, U' ');
    const int qEnd = std::max(std::min(q.x() - 1, LineTextLength(q.y())), p.y() == q.y() ? p.x() - 1 : 0);
    const std::u32string head = first.substr(0, p.x() - 1);
    const std::u32string& last = lines_[q.y() - 1].text;
    const std::u32string tail = qEnd < static_cast<int>(last.size()) ? last.substr(qEnd) : std::u32string();

    std::vector<TMemoLine> inserted;
    std::u32string joined = head + text;
    size_t start = 0;
    for (size_t at; (at = joined.find(U'\n', start)) != std::u32string::npos; start = at + 1)
        inserted.push_back({joined.substr(start, at - start), false});
    const std::u32string lastPiece = joined.substr(start);
    const QPoint newCaret(static_cast<int>(lastPiece.size()) + 1, p.y() + static_cast<int>(inserted.size()));
    inserted.push_back({lastPiece + tail, false});

    lines_.erase(lines_.begin() + (p.y() - 1), lines_.begin() + q.y());
    lines_.insert(lines_.begin() + (p.y() - 1), inserted.begin(), inserted.end());
    for (TMemoLine& line : lines_)
        line.executable = false;

    if (newCaret.y() != oldCaretLine)
        ShiftLineRefs(oldCaretLine, newCaret.y() - oldCaretLine);
    selStart_ = selEnd_ = QPoint(0, 0);
    caret_ = newCaret;
    Edited(std::min({newCaret.y(), p.y(), q.y()}));
    SetCaretPos(newCaret.x(), newCaret.y());
}

void TfrxSyntaxMemo::Edited(int firstLine)
{
    viewEmpty_ = false;
    InvalidateHighlight(firstLine);
    Modified = true;
    if (OnChangeText)
        OnChangeText(this);
    viewport()->update();
}

void TfrxSyntaxMemo::SelectAll()
{
    const QPoint end(LineTextLength(LineCount()) + 1, LineCount());
    selStart_ = QPoint(1, 1);
    selEnd_ = end;
    SetCaretPos(end.x(), end.y());
}

bool TfrxSyntaxMemo::Find(const std::string& text, bool caseSensitive, int& position)
{
    if (position <= 0)
        position = 1;
    QString whole = QString::fromStdString(Text());
    QString what = QString::fromStdString(text);
    const std::u32string all = whole.toStdU32String();
    const std::u32string needle = what.toStdU32String();
    if (needle.empty() || position > static_cast<int>(all.size()))
        return false;
    std::u32string hay = all.substr(position - 1);
    std::u32string find = needle;
    if (!caseSensitive) {
        hay = QString::fromStdU32String(hay).toUpper().toStdU32String();
        find = QString::fromStdU32String(find).toUpper().toStdU32String();
    }
    const size_t f = hay.find(find);
    if (f == std::u32string::npos)
        return false;
    // The match starts at 0-based index position - 1 + f of the whole text.
    int index = position - 1 + static_cast<int>(f);
    int line = 1;
    while (line < LineCount() && index >= static_cast<int>(lines_[line - 1].text.size()) + 2) {
        index -= static_cast<int>(lines_[line - 1].text.size()) + 2;
        ++line;
    }
    const QPoint start(index + 1, line);
    // The next search starts at the first character after the match.
    position += static_cast<int>(f + needle.size());
    selStart_ = start;
    selEnd_ = QPoint(start.x() + static_cast<int>(needle.size()), line);
    SetCaretPos(start.x(), start.y());
    return true;
}

// ---- clipboard and undo ----

void TfrxSyntaxMemo::CopyToClipboard()
{
    if (HasSelection())
        QApplication::clipboard()->setText(QString::fromStdString(GetSelText()));
}

void TfrxSyntaxMemo::CutToClipboard()
{
    if (!HasSelection())
        return;
    CopyToClipboard();
    SetSelText("");
}

void TfrxSyntaxMemo::PasteFromClipboard()
{
    SetSelText(QApplication::clipboard()->text().toStdString());
}

void TfrxSyntaxMemo::TakeSnapshot()
{
    if (!undoPending_)
        return;
    char head[16];
    std::snprintf(head, sizeof head, "%5d%5d", caret_.x(), caret_.y());
    undoList_.push_back(head + Text());
    if (static_cast<int>(undoList_.size()) > kMaxUndo)
        undoList_.erase(undoList_.begin());
    undoPending_ = false;
}

void TfrxSyntaxMemo::Undo()
{
    externalChange_ = false;
    undoPending_ = true;
    if (undoList_.empty())
        return;
    const std::string snapshot = undoList_.back();
    undoList_.pop_back();
    const int x = std::atoi(snapshot.substr(0, 5).c_str());
    const int y = std::atoi(snapshot.substr(5, 5).c_str());
    plat::TStringList text;
    text.SetText(snapshot.substr(10));
    lines_.clear();
    for (int i = 0; i < text.Count(); ++i)
        lines_.push_back({ToU32(text.Get(i)), false});
    if (lines_.empty())
        lines_.push_back({});
    selStart_ = selEnd_ = QPoint(0, 0);
    Edited(1);
    SetCaretPos(x, y);
}

// ---- line references ----

// References at or after the 0-based line index n (1-based line n + 1) move by d.
void TfrxSyntaxMemo::ShiftLineRefs(int n, int d)
{
    for (TBreakpoint& b : breakpoints_)
        if (b.line >= n + 1)
            b.line += d;
    for (int& b : bookmarks_)
        if (b >= n)
            b += d;
}

void TfrxSyntaxMemo::SetExecutable(int line, bool executable)
{
    if (line >= 1 && line <= LineCount())
        lines_[line - 1].executable = executable;
}

bool TfrxSyntaxMemo::IsExecutable(int line) const
{
    return line >= 1 && line <= LineCount() && lines_[line - 1].executable;
}

void TfrxSyntaxMemo::AddBreakpoint(int line, const std::string& condition)
{
    breakpoints_.push_back({line, condition});
    viewport()->update();
}

void TfrxSyntaxMemo::DeleteBreakpoint(int line)
{
    std::erase_if(breakpoints_, [line](const TBreakpoint& b) { return b.line == line; });
    viewport()->update();
}

void TfrxSyntaxMemo::ToggleBreakpoint(int line, const std::string& condition)
{
    if (IsBreakpoint(line))
        DeleteBreakpoint(line);
    else
        AddBreakpoint(line, condition);
}

bool TfrxSyntaxMemo::IsBreakpoint(int line) const
{
    return std::any_of(breakpoints_.begin(), breakpoints_.end(), [line](const TBreakpoint& b) { return b.line == line; });
}

std::string TfrxSyntaxMemo::GetBreakpointCondition(int line) const
{
    for (const TBreakpoint& b : breakpoints_)
        if (b.line == line)
            return b.condition;
    return {};
}

void TfrxSyntaxMemo::DeleteRunToCursorBreakpoints()
{
    std::erase_if(breakpoints_, [](const TBreakpoint& b) { return b.condition == "F4"; });
    viewport()->update();
}

std::vector<int> TfrxSyntaxMemo::BreakpointLines() const
{
    std::vector<int> out;
    for (const TBreakpoint& b : breakpoints_)
        out.push_back(b.line);
    std::sort(out.begin(), out.end());
    return out;
}

void TfrxSyntaxMemo::SetActiveLine(int line)
{
    activeLine_ = line;
    viewport()->update();
}

void TfrxSyntaxMemo::SetErrorText(const std::string& text)
{
    errorText_ = text;
    viewport()->update();
}

void TfrxSyntaxMemo::SetGutterVisible(bool visible)
{
    gutterWidth_ = visible ? 30 : 0;
    UpdateMetrics();
    viewport()->update();
}

// ---- editing keys ----

void TfrxSyntaxMemo::TypeText(const std::u32string& text)
{
    SetSelText(ToUtf8(text));
}

void TfrxSyntaxMemo::InsertTab()
{
    const int x = caret_.x();
    const int spaces = (x / 8 + 1) * 8 - x;
    SetSelText(std::string(spaces, ' '));
}

void TfrxSyntaxMemo::SplitLine()
{
    if (HasSelection())
        SetSelText("");
    TakeSnapshot();
    const int y = caret_.y();
    const int x = caret_.x();
    const std::u32string text = LineText(y);
    const int cut = std::min(x - 1, static_cast<int>(text.size()));
    const std::u32string before = text.substr(0, cut);
    const std::u32string after = text.substr(cut);
    const int indent = !IsBlankText(before) ? FirstNonBlank(before) - 1 : x - 1;
    lines_[y - 1].text = before;
    lines_.insert(lines_.begin() + y, TMemoLine{after, false});
    ShiftLineRefs(x == 1 ? y - 1 : y, 1);
    selStart_ = selEnd_ = QPoint(0, 0);
    caret_ = QPoint(1, y + 1);
    Edited(y);
    SetCaretPos(1, y + 1);
    if (indent > 0)
        SetSelText(std::string(indent, ' '));
}

bool TfrxSyntaxMemo::EraseSelection()
{
    if (!HasSelection())
        return false;
    SetSelText("");
    return true;
}

void TfrxSyntaxMemo::DeleteKey()
{
    if (EraseSelection())
        return;
    errorText_.clear();
    const int y = caret_.y();
    const int x = caret_.x();
    std::u32string& line = lines_[y - 1].text;
    if (x > LineTextLength(y)) {
        if (y >= LineCount())
            return;
        TakeSnapshot();
        if (static_cast<int>(line.size()) < x - 1)
            line.resize(x - 1, U' ');
        line += LineText(y + 1);
        lines_.erase(lines_.begin() + y);
        ShiftLineRefs(y, -1);
    } else {
        TakeSnapshot();
        line.erase(x - 1, 1);
    }
    Edited(y);
    SetCaretPos(x, y);
}

void TfrxSyntaxMemo::BackspaceKey()
{
    if (EraseSelection())
        return;
    errorText_.clear();
    const int y = caret_.y();
    const int x = caret_.x();
    if (x > 1) {
        const std::u32string text = LineText(y);
        if (x == FirstNonBlank(text) || text.empty()) {
            SmartUnindent();
            return;
        }
        TakeSnapshot();
        if (x - 1 <= static_cast<int>(text.size()))
            lines_[y - 1].text.erase(x - 2, 1);
        Edited(y);
        SetCaretPos(x - 1, y);
    } else if (y > 1) {
        TakeSnapshot();
        ShiftLineRefs(y, -1);
        const std::u32string previous = LineText(y - 1);
        lines_[y - 2].text = previous + lines_[y - 1].text;
        lines_.erase(lines_.begin() + (y - 1));
        Edited(y - 1);
        SetCaretPos(static_cast<int>(previous.size()) + 1, y - 1);
    }
}

void TfrxSyntaxMemo::SmartUnindent()
{
    const int x = caret_.x();
    int target = x - 1;
    for (int y = caret_.y() - 1; y >= 1; --y) {
        const int t = FirstNonBlank(LineText(y));
        if (t > 0 && t < x) {
            target = t;
            break;
        }
    }
    TakeSnapshot();
    const int y = caret_.y();
    std::u32string& line = lines_[y - 1].text;
    if (static_cast<int>(line.size()) < x - 1)
        line.resize(x - 1, U' ');
    line.erase(target - 1, x - target);
    Edited(y);
    SetCaretPos(target, y);
}

void TfrxSyntaxMemo::DeleteCaretLine()
{
    undoPending_ = true;
    TakeSnapshot();
    const int y = caret_.y();
    selStart_ = selEnd_ = QPoint(0, 0);
    if (y < LineCount()) {
        lines_.erase(lines_.begin() + (y - 1));
        ShiftLineRefs(y, -1);
        Edited(y);
        SetCaretPos(caret_.x(), y);
    } else {
        lines_[y - 1].text.clear();
        Edited(y);
        SetCaretPos(1, y);
    }
}

void TfrxSyntaxMemo::IndentBlock(bool indent)
{
    if (!HasSelection())
        return;
    TakeSnapshot();
    QPoint p = selStart_, q = selEnd_;
    if (PointLess(q, p))
        std::swap(p, q);
    const int first = p.y();
    const int last = q.x() == 1 ? q.y() - 1 : q.y();
    if (indent) {
        for (int y = first; y <= last; ++y)
            lines_[y - 1].text.insert(0, 2, U' ');
    } else {
        int s = 2;
        for (int y = first; y <= last; ++y)
            if (const int t = FirstNonBlank(lines_[y - 1].text); t > 0)
                s = std::min(s, t - 1);
        for (int y = first; y <= last; ++y)
            if (FirstNonBlank(lines_[y - 1].text) > 0)
                lines_[y - 1].text.erase(0, s);
    }
    Edited(first);
}

void TfrxSyntaxMemo::WordLeft()
{
    int x = std::min(caret_.x(), LineTextLength(caret_.y()) + 1);
    int y = caret_.y();
    auto at = [this](int column, int line) { return lines_[line - 1].text[column - 1]; };
    // Non-word characters backwards, stopping at a line end.
    while (true) {
        if (x <= 1) {
            if (y <= 1)
                break;
            --y;
            x = LineTextLength(y) + 1;
            break;
        }
        if (IsWordChar(at(x - 1, y)))
            break;
        --x;
    }
    while (x > 1 && IsWordChar(at(x - 1, y)))
        --x;
    SetCaretPos(x, y);
}

void TfrxSyntaxMemo::WordRight()
{
    int x = caret_.x();
    int y = caret_.y();
    if (x > LineTextLength(y) && y < LineCount()) {
        ++y;
        x = 1;
    }
    const std::u32string text = LineText(y);
    const int len = static_cast<int>(text.size());
    while (x <= len && IsWordChar(text[x - 1]))
        ++x;
    while (x <= len && !IsWordChar(text[x - 1]))
        ++x;
    SetCaretPos(std::min(x, len + 1), y);
}

void TfrxSyntaxMemo::SelectWordAt()
{
    const int y = caret_.y();
    const std::u32string text = LineText(y);
    int x = std::min(caret_.x(), static_cast<int>(text.size()) + 1);
    while (x > 1 && IsWordChar(text[x - 2]))
        --x;
    int end = x;
    while (end <= static_cast<int>(text.size()) && IsWordChar(text[end - 1]))
        ++end;
    selStart_ = QPoint(x, y);
    selEnd_ = QPoint(end, y);
    SetCaretPos(end, y);
}

void TfrxSyntaxMemo::PageMove(bool down)
{
    int y = caret_.y();
    if (!down) {
        if (visibleLines_ < topLine_) {
            topLine_ -= visibleLines_ - 1;
            y -= visibleLines_ - 1;
        } else if (topLine_ <= 0) {
            y = 1;
        } else {
            y -= topLine_;
            topLine_ = 0;
        }
    } else if (topLine_ + visibleLines_ < LineCount()) {
        topLine_ += visibleLines_ - 1;
        y += visibleLines_ - 1;
    } else {
        topLine_ = y = LineCount();
    }
    SetCaretPos(caret_.x(), y);
}

void TfrxSyntaxMemo::ToggleBookmark(int n)
{
    const int index = caret_.y() - 1;
    const auto on = std::find(bookmarks_.begin(), bookmarks_.end(), index);
    if (on == bookmarks_.end())
        bookmarks_[n] = index;
    else if (on - bookmarks_.begin() == n)
        bookmarks_[n] = -1;
    viewport()->update();
}

void TfrxSyntaxMemo::ExtendOrClearSelection(bool extend)
{
    if (extend) {
        if (!HasSelection())
            selStart_ = anchor_;
        selEnd_ = caret_;
    } else {
        selStart_ = selEnd_ = QPoint(0, 0);
    }
    viewport()->update();
}

bool TfrxSyntaxMemo::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        static const std::string kCtrlKeys = "AYCVXIUZ0123456789 ";
        const bool ctrlKey = mods == Qt::ControlModifier && key->key() < 128 &&
                             kCtrlKeys.find(static_cast<char>(key->key())) != std::string::npos;
        const bool bookmark = mods == (Qt::ControlModifier | Qt::ShiftModifier) && ShiftedDigit(key->key()) >= 0;
        if (ctrlKey || bookmark) {
            event->accept();
            return true;
        }
    }
    return TfrxScrollWin::event(event);
}

void TfrxSyntaxMemo::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrlOnly = mods == Qt::ControlModifier;
    const int key = event->key();
    externalChange_ = false;
    anchor_ = caret_;
    bool navigation = false;
    bool pending = false;
    const int x = caret_.x(), y = caret_.y();

    if (ctrlOnly && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int line = bookmarks_[key - Qt::Key_0];
        if (line >= 0)
            SetCaretPos(1, line + 1);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && ShiftedDigit(key) >= 0) {
        ToggleBookmark(ShiftedDigit(key));
    } else if (ctrlOnly && key == Qt::Key_Space) {
        if (OnCodeCompletion)
            ShowCompletion();
    } else if (ctrlOnly && key == Qt::Key_A) {
        SelectAll();
    } else if (ctrlOnly && key == Qt::Key_Y) {
        DeleteCaretLine();
    } else if (ctrlOnly && key == Qt::Key_C) {
        CopyToClipboard();
    } else if (ctrlOnly && key == Qt::Key_V) {
        PasteFromClipboard();
    } else if (ctrlOnly && key == Qt::Key_X) {
        CutToClipboard();
    } else if (ctrlOnly && (key == Qt::Key_I || key == Qt::Key_U)) {
        IndentBlock(key == Qt::Key_I);
    } else if (ctrlOnly && key == Qt::Key_Z) {
        Undo();
    } else if (key == Qt::Key_Backspace) {
        if (ctrl && !HasSelection())
            SelectWordAt();
        BackspaceKey();
        pending = true;
    } else if (key == Qt::Key_Tab && !ctrl) {
        InsertTab();
        pending = true;
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        SplitLine();
        pending = true;
    } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        PageMove(key == Qt::Key_PageDown);
        navigation = true;
    } else if (key == Qt::Key_Home) {
        ctrl ? SetCaretPos(1, 1) : SetCaretPos(1, y);
        navigation = true;
    } else if (key == Qt::Key_End) {
        ctrl ? SetCaretPos(LineTextLength(LineCount()) + 1, LineCount()) : SetCaretPos(LineTextLength(y) + 1, y);
        navigation = true;
    } else if (key == Qt::Key_Left) {
        ctrl ? WordLeft() : SetCaretPos(x - 1, y);
        navigation = true;
    } else if (key == Qt::Key_Right) {
        ctrl ? WordRight() : SetCaretPos(x + 1, y);
        navigation = true;
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        SetCaretPos(x, key == Qt::Key_Up ? y - 1 : y + 1);
        navigation = true;
    } else if (key == Qt::Key_Insert) {
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        pending = true;
    } else if (key == Qt::Key_Delete) {
        if (shift)
            CutToClipboard();
        else
            DeleteKey();
        pending = true;
    } else {
        const std::u32string typed = event->text().toStdU32String();
        const bool printable = !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char32_t c) {
            return c == U' ' || (c > 32 && c != 127 && QChar::isPrint(c));
        });
        if (printable && !(ctrl && !(mods & Qt::AltModifier))) {
            TypeText(typed);
            undoPending_ = false;
        } else {
            TfrxScrollWin::keyPressEvent(event);
            return;
        }
    }
    if (navigation) {
        undoPending_ = true;
        ExtendOrClearSelection(shift);
    }
    if (pending)
        undoPending_ = true;
    event->accept();
}

void TfrxSyntaxMemo::ShowCompletion()
{
    if (!OnCodeCompletion)
        return;
    plat::TStringList items;
    OnCodeCompletion(this, frxCompletionScanText(ToUtf8(LineText(caret_.y())), caret_.x()), items);
    const QPoint at((caret_.x() - 1 - leftCol_) * charWidth_ + gutterWidth_, (caret_.y() - topLine_) * charHeight_);
    QPointer<TfrxSyntaxMemo> self(this);
    frxShowCompletionPopup(items, viewport()->mapToGlobal(at), [self](const std::string& item) {
        if (!self)
            return;
        int back = 0;
        self->SetSelText(frxCompletionInsertText(item, back));
        if (back > 0)
            self->SetCaretPos(self->caret_.x() - back, self->caret_.y());
    });
}

// ---- input method ----

// Puts the text in place of the composition's range; the range then covers the text.
void TfrxSyntaxMemo::ReplaceComposition(const std::u32string& text)
{
    std::u32string line;
    for (char32_t c : text)
        if (c != U'\r' && c != U'\n')
            line += c;
    TakeSnapshot();
    std::u32string& stored = lines_[imeStart_.y() - 1].text;
    if (static_cast<int>(stored.size()) < imeStart_.x() - 1)
        stored.resize(imeStart_.x() - 1, U' ');
    const int from = imeStart_.x() - 1;
    const int count = std::clamp(imeEnd_.x() - imeStart_.x(), 0, static_cast<int>(stored.size()) - from);
    stored.replace(from, count, line);
    imeEnd_ = QPoint(imeStart_.x() + static_cast<int>(line.size()), imeStart_.y());
    Edited(imeStart_.y());
}

void TfrxSyntaxMemo::inputMethodEvent(QInputMethodEvent* event)
{
    externalChange_ = false;
    event->accept();
    const std::u32string commit = event->commitString().toStdU32String();
    const std::u32string preedit = event->preeditString().toStdU32String();
    if (!imeActive_ && commit.empty() && preedit.empty())
        return;
    if (!imeActive_) {
        EraseSelection();
        imeActive_ = true;
        imeStart_ = imeEnd_ = caret_;
    }
    if (!commit.empty() || preedit.empty()) {
        // The final text (or none, when the composition was cancelled) stays as it is typed.
        ReplaceComposition(commit);
        imeActive_ = false;
        SetCaretPos(imeEnd_.x(), imeEnd_.y());
        undoPending_ = false;
        if (preedit.empty())
            return;
        imeActive_ = true;
        imeStart_ = imeEnd_ = caret_;
    }
    ReplaceComposition(preedit);
    int cursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            cursor = std::clamp(a.start, 0, static_cast<int>(preedit.size()));
    SetCaretPos(imeStart_.x() + cursor, imeStart_.y());
}

QVariant TfrxSyntaxMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const QRect caret(gutterWidth_ + (caret_.x() - 1 - leftCol_) * charWidth_,
                          (caret_.y() - 1 - topLine_) * charHeight_, 2, charHeight_);
        return QRect(viewport()->mapTo(this, caret.topLeft()), caret.size());
    }
    case Qt::ImFont:
        return textFont_;
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return caret_.x() - 1;
    case Qt::ImSurroundingText:
        return QString::fromStdU32String(lines_[caret_.y() - 1].text);
    default:
        return TfrxScrollWin::inputMethodQuery(query);
    }
}

// ---- mouse ----

QPoint TfrxSyntaxMemo::CellAt(QPoint pixel) const
{
    return QPoint(std::max(pixel.x() - gutterWidth_, 0) / charWidth_ + leftCol_ + 1,
                  std::max(pixel.y(), 0) / charHeight_ + topLine_ + 1);
}

void TfrxSyntaxMemo::mousePressEvent(QMouseEvent* event)
{
    if (doubleClickPending_) {
        doubleClickPending_ = false;
        return;
    }
    undoPending_ = true;
    setFocus();
    mouseSelecting_ = true;
    gutterPressed_ = event->position().x() < gutterWidth_;
    anchor_ = caret_;
    const QPoint cell = CellAt(event->position().toPoint());
    SetCaretPos(cell.x(), cell.y());
    ExtendOrClearSelection(event->modifiers() & Qt::ShiftModifier);
}

void TfrxSyntaxMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouseSelecting_)
        return;
    anchor_ = caret_;
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell == caret_)
        return;
    SetCaretPos(cell.x(), cell.y());
    ExtendOrClearSelection(true);
}

void TfrxSyntaxMemo::mouseReleaseEvent(QMouseEvent* event)
{
    mouseSelecting_ = false;
    if (gutterPressed_ && event->position().x() < gutterWidth_)
        ToggleBreakpoint(caret_.y(), "");
    gutterPressed_ = false;
}

void TfrxSyntaxMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->position().x() < gutterWidth_)
        return;
    SelectWordAt();
}

// ---- geometry and painting ----

void TfrxSyntaxMemo::SetTextFont(const QFont& font)
{
    textFont_ = font;
    UpdateMetrics();
    viewport()->update();
}

void TfrxSyntaxMemo::UpdateMetrics()
{
    QFont bold = textFont_;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    charHeight_ = metrics.boundingRect("Wg").height() + 1;
    charWidth_ = std::max(metrics.horizontalAdvance('W'), 1);
    visibleLines_ = viewport()->height() / charHeight_;
    visibleCols_ = std::max(viewport()->width() - gutterWidth_, 0) / charWidth_;
    UpdateScrollBars();
}

void TfrxSyntaxMemo::UpdateScrollBars()
{
    SetHScrollRange(kMaxLineLength);
    SetHScrollPage(visibleCols_);
    SetVScrollRange(LineCount());
    SetVScrollPage(visibleLines_);
    SetLargeChange(std::max(visibleLines_, 1));
    SetHorzPosition(leftCol_);
    SetVertPosition(topLine_);
}

void TfrxSyntaxMemo::resizeEvent(QResizeEvent* event)
{
    TfrxScrollWin::resizeEvent(event);
    UpdateMetrics();
}

void TfrxSyntaxMemo::ScrollHorzTo(int value)
{
    leftCol_ = std::min(value, kMaxLineLength);
    viewport()->update();
}

void TfrxSyntaxMemo::ScrollVertTo(int value)
{
    topLine_ = std::min(value, LineCount());
    viewport()->update();
}

void TfrxSyntaxMemo::focusInEvent(QFocusEvent* event)
{
    caretShown_ = true;
    viewport()->update();
    TfrxScrollWin::focusInEvent(event);
}

void TfrxSyntaxMemo::focusOutEvent(QFocusEvent* event)
{
    caretShown_ = false;
    viewport()->update();
    TfrxScrollWin::focusOutEvent(event);
}

void TfrxSyntaxMemo::PaintClientArea(QPainter& painter)
{
    const QPalette& pal = palette();
    const int width = viewport()->width();
    const int height = viewport()->height();
    painter.fillRect(0, 0, width, height, pal.color(QPalette::Base));
    if (gutterWidth_ > 0) {
        painter.fillRect(0, 0, gutterWidth_ - 1, height, pal.color(QPalette::Button));
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(gutterWidth_ - 4, 0, gutterWidth_ - 4, height);
    }
    BuildHighlight(topLine_ + visibleLines_);
    const QFontMetrics metrics(textFont_);
    // The fonts and colours of the codes, made once per paint.
    std::array<QFont, 7> fonts;
    std::array<QColor, 7> colours;
    for (int code : {1, 3, 4, 5, 6}) {
        colours[code] = pal.color(QPalette::Text);
        fonts[code] = CodeFont(textFont_, code, colours[code]);
    }
    const bool fixedPitch = QFontInfo(textFont_).fixedPitch();
    const QColor selColour = pal.color(QPalette::Highlight);
    for (int i = topLine_; i < LineCount() && i <= topLine_ + visibleLines_; ++i) {
        const int top = (i - topLine_) * charHeight_;
        const int line = i + 1;
        const std::u32string& text = lines_[i].text;
        const int size = static_cast<int>(text.size());
        const bool active = line == activeLine_;
        const int firstCol = leftCol_ + 1;
        const int lastCol = leftCol_ + visibleCols_ + 1;
        auto left = [this](int column) { return gutterWidth_ + (column - 1 - leftCol_) * charWidth_; };
        // Runs of characters drawn alike: the same code (a control character takes the code
        // before it) and the same selection state.
        int code = 1;
        auto codeAt = [&](int column) {
            if (const int own = highlight_[i][column - 1]; own >= 1 && own <= 6 && own != 2)
                code = own;
            return code;
        };
        for (int c = firstCol; c <= std::min(lastCol, size);) {
            const int runCode = codeAt(c);
            const bool selected = active || InSelection(c, line);
            int d = c + 1;
            while (d <= std::min(lastCol, size) && codeAt(d) == runCode && (active || InSelection(d, line)) == selected)
                ++d;
            code = runCode;
            if (selected)
                painter.fillRect(left(c), top, (d - c) * charWidth_, charHeight_, selColour);
            painter.setFont(fonts[runCode]);
            painter.setPen(selected ? pal.color(QPalette::HighlightedText) : colours[runCode]);
            if (fixedPitch) {
                painter.drawText(left(c), top + metrics.ascent(), QString::fromStdU32String(text.substr(c - 1, d - c)));
            } else {
                for (int k = c; k < d; ++k)
                    painter.drawText(left(k), top + metrics.ascent(), QString::fromStdU32String(text.substr(k - 1, 1)));
            }
            c = d;
        }
        // Past the end of the text: the active line goes on in the selection colour, a
        // selection shows the line end.
        const int after = std::max(size + 1, firstCol);
        if (active && after <= lastCol)
            painter.fillRect(left(after), top, (lastCol - after + 1) * charWidth_, charHeight_, selColour);
        else if (size + 1 >= firstCol && size + 1 <= lastCol && InSelection(size + 1, line))
            painter.fillRect(left(size + 1), top, charWidth_, charHeight_, selColour);
        if (gutterWidth_ == 0)
            continue;
        for (int n = 0; n < 10; ++n) {
            if (bookmarks_[n] != i)
                continue;
            painter.fillRect(QRect(QPoint(13, top + 3), QPoint(23, top + 14)), Qt::black);
            painter.fillRect(QRect(QPoint(12, top + 4), QPoint(22, top + 15)), QColor(0, 128, 0));
            QFont mark("Tahoma", 7);
            mark.setBold(true);
            painter.setFont(mark);
            painter.setPen(Qt::white);
            painter.drawText(QRect(12, top + 4, 11, 12), Qt::AlignCenter, QString::number(n));
            painter.setFont(textFont_);
        }
        if (lines_[i].executable) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::blue);
            painter.drawEllipse(QRect(QPoint(4, top + 7), QPoint(8, top + 11)));
            painter.setPen(Qt::cyan);
            painter.drawPoint(5, top + 7);
            painter.drawPoint(4, top + 8);
        }
        if (IsBreakpoint(line)) {
            painter.setPen(Qt::red);
            painter.setBrush(Qt::red);
            painter.drawEllipse(QRect(QPoint(2, top + 4), QPoint(13, top + 15)));
        }
        painter.setBrush(Qt::NoBrush);
    }
    if (caretShown_ && caret_.x() > leftCol_) {
        const int left = gutterWidth_ + (caret_.x() - 1 - leftCol_) * charWidth_;
        painter.fillRect(left, (caret_.y() - 1 - topLine_) * charHeight_, 2, charHeight_, pal.color(QPalette::Text));
    }
    if (!errorText_.empty()) {
        QFont bar("Tahoma", 8);
        bar.setBold(true);
        painter.setFont(bar);
        const int h = QFontMetrics(bar).height();
        painter.fillRect(QRect(QPoint(0, height - h - 6), QPoint(width, height)), QColor(0x80, 0, 0));
        painter.setPen(Qt::white);
        painter.drawText(6, height - h - 5 + QFontMetrics(bar).ascent(), QString::fromStdString(errorText_));
    }
}

} // namespace report
