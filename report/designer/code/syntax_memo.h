#pragma once
// TfrxSyntaxMemo: the script editor of the designer's Code page. The text is a list of lines
// of Unicode characters (one column per character) drawn on a grid of character cells in one
// monospaced font, with a gutter for bookmarks 0..9, breakpoints, the dots of executable lines
// and the debugger's active line, an error bar at the bottom, virtual space beyond line ends
// and whole-text undo snapshots.
#include <QPoint>
#include <QFont>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/core/controls/scroll_win.h"

namespace script {
class TfsParser;
}

namespace report {

class TfrxSyntaxMemo : public TfrxScrollWin {
    Q_OBJECT

public:
    static constexpr int kMaxLineLength = 1024;
    static constexpr int kMaxUndo = 32;

    explicit TfrxSyntaxMemo(QWidget* parent = nullptr);
    ~TfrxSyntaxMemo() override;

    // Colouring rules: "SQL" (any case), a registered script language's grammar, or none.
    void SetSyntax(const std::string& name);
    const std::string& Syntax() const { return syntax_; }
    // The highlight codes of a line (1-based), one per character: 1 identifiers and other
    // characters, 3 blanks and comments, 4 keywords, 5 strings, 6 numbers (characters of code
    // 31 or less keep their value). Builds the cache up to the line as painting does.
    std::vector<int> HighlightCodes(int line);
    // Cached lines of the highlight cache.
    int HighlightedLines() const { return static_cast<int>(highlight_.size()); }
    // Word characters: the grammar's identifier characters and letters of any script.
    bool IsWordChar(char32_t c) const;

    // The text, UTF-8, one entry per line; setting it resets the editor.
    void GetLines(plat::TStrings& lines) const;
    void SetLines(const plat::TStrings& lines);
    // The editor's own line list (each line's object is its executable flag, non-null = set);
    // handing it out arms ExternalChange. A change made through it while ExternalChange is armed
    // is new text: the editor resets (highlight, undo history, caret 1:1, no selection, scrolled
    // home). The editor's own edits disarm it; building the highlight cache arms it again.
    plat::TStrings& Lines();
    bool ExternalChange() const { return externalChange_; }
    std::string Text() const;
    void SetText(const std::string& text);
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The font of the text (the designer's code window font).
    const QFont& TextFont() const { return textFont_; }
    void SetTextFont(const QFont& font);
    std::string Line(int line) const; // 1-based

    // Caret and selection (1-based column and line; a selection start column 0 = none).
    QPoint GetCaretPos() const { return caret_; }
    void SetCaretPos(int x, int y);
    QPoint SelStart() const { return selStart_; }
    QPoint SelEnd() const { return selEnd_; }
    void SetSelection(QPoint start, QPoint end);
    bool HasSelection() const { return selStart_.x() != 0; }
    std::string GetSelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    // Searches from position (1-based offset in the text, lines joined with CR LF) on; selects
    // the match and moves position past it.
    bool Find(const std::string& text, bool caseSensitive, int& position);

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    int UndoCount() const { return static_cast<int>(undoList_.size()); }

    void SetExecutable(int line, bool executable);
    bool IsExecutable(int line) const;
    void AddBreakpoint(int line, const std::string& condition);
    void DeleteBreakpoint(int line);
    void ToggleBreakpoint(int line, const std::string& condition);
    bool IsBreakpoint(int line) const;
    std::string GetBreakpointCondition(int line) const;
    void DeleteRunToCursorBreakpoints();
    // 1-based lines of the breakpoints, in line order.
    std::vector<int> BreakpointLines() const;
    // The 0-based line of bookmark n, -1 when unset.
    int Bookmark(int n) const { return bookmarks_[n]; }

    int ActiveLine() const { return activeLine_; }
    void SetActiveLine(int line);
    std::string ErrorText() const { return errorText_; }
    void SetErrorText(const std::string& text);
    bool GutterVisible() const { return gutterWidth_ > 0; }
    void SetGutterVisible(bool visible);
    int GutterWidth() const { return gutterWidth_; }
    int CharWidth() const { return charWidth_; }
    int CharHeight() const { return charHeight_; }
    int TopLine() const { return topLine_; }
    int LeftCol() const { return leftCol_; }
    int VisibleLines() const { return visibleLines_; }
    int VisibleCols() const { return visibleCols_; }

    bool Modified = false;
    std::function<void(TfrxSyntaxMemo*)> OnChangePos;
    std::function<void(TfrxSyntaxMemo*)> OnChangeText;
    // Fills the list with completion items for the text before the caret (Ctrl+Space).
    std::function<void(TfrxSyntaxMemo*, const std::string& text, plat::TStrings& items)> OnCodeCompletion;
    // Opens the completion list for the caret.
    void ShowCompletion();

protected:
    // The editor's own Ctrl keys (undo, delete line, clipboard, bookmarks ...) go to the editor,
    // not to a window shortcut of the same keys.
    bool event(QEvent* event) override;
    void PaintClientArea(QPainter& painter) override;
    void ScrollHorzTo(int value) override;
    void ScrollVertTo(int value) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override { return false; }
    // Input-method composition: the composed text stands in the line between ImeStart and
    // ImeEnd and is replaced by every update; the final text stays.
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    struct TMemoLine {
        std::u32string text;
        bool executable = false;
    };
    struct TBreakpoint {
        int line; // 1-based
        std::string condition;
    };

    class TLinesView;
    friend class TLinesView;

    // The lines were changed through Lines().
    void LinesChangedOutside();
    void ReplaceComposition(const std::u32string& text);
    void BuildHighlight(int lastLine);
    void InvalidateHighlight(int line);

    // Editing helpers.
    std::u32string LineText(int line) const; // without trailing blanks
    int LineTextLength(int line) const { return static_cast<int>(LineText(line).size()); }
    void ResetText(std::vector<TMemoLine> lines);
    void TakeSnapshot();
    void ShiftLineRefs(int n, int d);
    void Edited(int firstLine);
    void ReplaceRange(QPoint from, QPoint to, const std::u32string& text);
    void TypeText(const std::u32string& text);
    void InsertTab();
    void SplitLine();
    // Deletes the selection; false when there is none.
    bool EraseSelection();
    void DeleteKey();
    void BackspaceKey();
    void SmartUnindent();
    void DeleteCaretLine();
    void IndentBlock(bool indent);
    void SelectWordAt();
    void WordLeft();
    void WordRight();
    void PageMove(bool down);
    void ToggleBookmark(int n);
    void ExtendOrClearSelection(bool extend);
    void UpdateMetrics();
    void UpdateScrollBars();
    QPoint CellAt(QPoint pixel) const;
    bool InSelection(int column, int line) const;

    std::vector<TMemoLine> lines_;
    std::vector<std::string> undoList_;
    std::vector<TBreakpoint> breakpoints_;
    std::array<int, 10> bookmarks_;
    QPoint caret_{1, 1};
    QPoint selStart_{0, 0};
    QPoint selEnd_{0, 0};
    QPoint anchor_{1, 1};
    int activeLine_ = -1;
    std::string errorText_;
    int gutterWidth_ = 30;
    int charWidth_ = 8;
    int charHeight_ = 16;
    int topLine_ = 0;
    int leftCol_ = 0;
    int visibleLines_ = 0;
    int visibleCols_ = 0;
    bool undoPending_ = true;
    bool mouseSelecting_ = false;
    bool gutterPressed_ = false;
    bool doubleClickPending_ = false;
    bool caretShown_ = false;
    QFont textFont_;
    std::unique_ptr<script::TfsParser> lexer_;
    std::string syntax_;
    std::vector<std::vector<int>> highlight_;
    std::unique_ptr<TLinesView> linesView_;
    bool externalChange_ = false;
    // The list was emptied through Lines(): the one line the editor keeps is not counted there.
    bool viewEmpty_ = false;
    bool imeActive_ = false;
    QPoint imeStart_{0, 0};
    QPoint imeEnd_{0, 0};
};

} // namespace report
