// The script editor against Qt's own plain-text editor with a syntax highlighter: a PascalScript
// program of 10,000 lines is opened, paged through to its end, and then 100 characters are typed
// at line 5,000 inside a block comment that opens 10 lines above, each keystroke's repaint
// grabbed from the editor (the paint the screen would get). Both editors have the same size and
// font and colour the same keywords, comments, strings and numbers. Processor time of this
// thread, both sides in turns, medians of the turns; the figure is the script editor's time as
// a ratio to the plain-text editor's, for the whole and for each phase.
//
// Left out: showing the image on a screen.
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_designer_code/bench_report_designer_code [turns]
#include <QApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/rtl/stringlist.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/startup.h"

namespace {

constexpr int kLines = 10000;
constexpr int kTypeLine = 5000;
constexpr int kTyped = 100;
constexpr int kCommentOpens = kTypeLine - 10;
constexpr int kCommentCloses = kTypeLine + 10;

const char* const kKeywords[] = {"and", "array", "begin", "case", "const", "div", "do", "downto", "else", "end",
                                 "except", "finally", "for", "function", "if", "in", "mod", "nil", "not", "of",
                                 "or", "procedure", "program", "record", "repeat", "set", "shl", "shr", "string",
                                 "then", "to", "try", "type", "until", "uses", "var", "while", "with", "xor"};

// A program of procedures with loops, strings, numbers and comments; one block comment runs
// from line kCommentOpens to kCommentCloses.
std::vector<std::string> BenchProgram()
{
    std::vector<std::string> lines;
    lines.push_back("var");
    lines.push_back("  Total: Integer;");
    int n = 0;
    while (static_cast<int>(lines.size()) < kLines - 8) {
        const std::string id = std::to_string(n++);
        const std::vector<std::string> block = {
            "procedure Step" + id + "(Sender: TfrxComponent);",
            "var i: Integer; s: String;",
            "begin",
            "  // count the rows of part " + id,
            "  for i := 1 to " + id + " do",
            "    Total := Total + i * 2 + $1F;",
            "  s := 'Row ' + IntToStr(Total) + ' of ''part''';",
            "  if (Total > 1000) and not (s = '') then Total := Total mod 7;",
            "end;",
            "",
        };
        for (const std::string& line : block)
            lines.push_back(line);
    }
    while (static_cast<int>(lines.size()) < kLines - 3)
        lines.push_back("");
    lines.push_back("begin");
    lines.push_back("  Step0(nil);");
    lines.push_back("end.");
    lines[kCommentOpens - 1] = "  { the part below is kept for the old layout";
    lines[kCommentCloses - 1] = "  end of the old layout }";
    return lines;
}

// The same colouring in a QSyntaxHighlighter: keywords bold, comments ({ }, (* *), //) italic
// navy, strings navy, numbers green.
class BenchHighlighter : public QSyntaxHighlighter {
public:
    explicit BenchHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        QStringList words;
        for (const char* word : kKeywords)
            words << word;
        keywords_ = QRegularExpression("\\b(" + words.join('|') + ")\\b", QRegularExpression::CaseInsensitiveOption);
        keyword_.setFontWeight(QFont::Bold);
        comment_.setFontItalic(true);
        comment_.setForeground(QColor(0, 0, 128));
        string_.setForeground(QColor(0, 0, 128));
        number_.setForeground(QColor(0, 128, 0));
    }

protected:
    void highlightBlock(const QString& text) override
    {
        for (auto it = keywords_.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), keyword_);
        }
        for (auto it = numbers_.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), number_);
        }
        for (auto it = strings_.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), string_);
        }
        if (const int at = static_cast<int>(text.indexOf("//")); at >= 0)
            setFormat(at, static_cast<int>(text.size()) - at, comment_);
        // Block comments go on from block to block through the block state.
        setCurrentBlockState(0);
        int start = previousBlockState() == 1 ? 0 : static_cast<int>(text.indexOf('{'));
        while (start >= 0) {
            const int end = static_cast<int>(text.indexOf('}', start));
            if (end < 0) {
                setCurrentBlockState(1);
                setFormat(start, static_cast<int>(text.size()) - start, comment_);
                break;
            }
            setFormat(start, end - start + 1, comment_);
            start = static_cast<int>(text.indexOf('{', end + 1));
        }
    }

private:
    QRegularExpression keywords_;
    QRegularExpression numbers_{"\\b\\d+\\b|\\$[0-9A-Fa-f]+"};
    QRegularExpression strings_{"'[^']*'"};
    QTextCharFormat keyword_, comment_, string_, number_;
};

struct BenchPhases {
    double open = 0, page = 0, typing = 0;
    double Total() const { return open + page + typing; }
};

// Pages down until the last line shows, each page's repaint grabbed.
template <class Shown> void PageToEnd(QWidget& editor, QWidget& focus, Shown lastLineShown)
{
    for (int guard = 0; guard < kLines && !lastLineShown(); ++guard) {
        QTest::keyClick(&focus, Qt::Key_PageDown);
        if (editor.grab().isNull())
            std::abort();
    }
}

void TypeGrabbed(QWidget& editor, QWidget& focus)
{
    for (int i = 0; i < kTyped; ++i) {
        QTest::keyClick(&focus, static_cast<char>('a' + i % 26));
        if (editor.grab().isNull())
            std::abort();
    }
}

BenchPhases RunScriptEditor(const plat::TStringList& text)
{
    BenchPhases t;
    report::TfrxSyntaxMemo memo;
    memo.resize(800, 600);
    memo.show();
    memo.setFocus();
    t.open = benchutil::CpuSeconds([&] {
        memo.SetSyntax("PascalScript");
        memo.SetLines(text);
        if (memo.grab().isNull())
            std::abort();
    });
    t.page = benchutil::CpuSeconds(
        [&] { PageToEnd(memo, memo, [&] { return memo.TopLine() + memo.VisibleLines() >= memo.LineCount(); }); });
    memo.SetCaretPos(5, kTypeLine);
    memo.grab();
    t.typing = benchutil::CpuSeconds([&] { TypeGrabbed(memo, memo); });
    const std::string line = memo.Line(kTypeLine);
    if (line.size() < kTyped || memo.HighlightCodes(kTypeLine)[10] != 3) {
        std::fprintf(stderr, "the script editor did not type into the comment: %s\n", line.c_str());
        std::exit(1);
    }
    return t;
}

BenchPhases RunPlainTextEdit(const QString& text)
{
    BenchPhases t;
    QPlainTextEdit edit;
    edit.setFont(QFont("Courier New", 10));
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    edit.setFocus();
    BenchHighlighter* highlighter = nullptr;
    t.open = benchutil::CpuSeconds([&] {
        highlighter = new BenchHighlighter(edit.document());
        edit.setPlainText(text);
        if (edit.grab().isNull())
            std::abort();
    });
    QScrollBar* bar = edit.verticalScrollBar();
    t.page = benchutil::CpuSeconds([&] { PageToEnd(edit, edit, [&] { return bar->value() >= bar->maximum(); }); });
    QTextCursor cursor(edit.document()->findBlockByNumber(kTypeLine - 1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    edit.setTextCursor(cursor);
    edit.grab();
    t.typing = benchutil::CpuSeconds([&] { TypeGrabbed(edit, edit); });
    if (edit.document()->findBlockByNumber(kTypeLine - 1).text().size() < kTyped) {
        std::fprintf(stderr, "the plain-text editor did not type\n");
        std::exit(1);
    }
    (void)highlighter;
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report::frxStartUpDesigner();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    plat::TStringList lines;
    QStringList qlines;
    for (const std::string& line : BenchProgram()) {
        lines.Add(line);
        qlines << QString::fromStdString(line);
    }
    const QString text = qlines.join('\n');

    std::vector<double> memo[4], plain[4];
    auto keep = [](std::vector<double>* into, const BenchPhases& t) {
        into[0].push_back(t.open);
        into[1].push_back(t.page);
        into[2].push_back(t.typing);
        into[3].push_back(t.Total());
    };
    for (int turn = 0; turn < turns + 1; ++turn) {
        const BenchPhases a = RunScriptEditor(lines);
        const BenchPhases b = RunPlainTextEdit(text);
        if (turn == 0)
            continue; // warming up: fonts, caches
        keep(memo, a);
        keep(plain, b);
    }
    std::printf("PascalScript program of %d lines, paged to its end, %d characters typed at line %d inside a block "
                "comment, every repaint grabbed; %d turns (processor time, medians)\n",
                kLines, kTyped, kTypeLine, turns);
    std::printf("%-26s %12s %12s %8s\n", "", "TfrxSyntaxMemo", "QPlainTextEdit", "ratio");
    const char* names[] = {"open", "page to the end", "type 100 characters", "all"};
    double ratio = 0;
    for (int i = 0; i < 4; ++i) {
        const double a = benchutil::Median(memo[i]), b = benchutil::Median(plain[i]);
        ratio = a / b;
        std::printf("%-26s %11.1f ms %11.1f ms %7.2fx\n", names[i], a * 1e3, b * 1e3, ratio);
    }
    std::printf("target: at most 1.5x: %s\n", ratio <= 1.5 ? "met" : "NOT met");
    return 0;
}
