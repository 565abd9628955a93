#pragma once
// TUnicodeMemo: the multi-line text box of the in-place editor and of the text editors of report
// objects, read and written as wide (UTF-16) text. A Qt text box holds Unicode text itself, so
// no window of another kind has to be made or watched: every character typed or set stays.
//
// The designer's rich-edit library: Qt's text boxes show rich text without one, so none is
// loaded and the version reported is 1.
#include <QPlainTextEdit>
#include <string>

namespace report {

class TUnicodeMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TUnicodeMemo(QWidget* parent = nullptr);
};

// The text with CR LF between lines, as the report's wide strings are joined.
std::u16string GetWideText(const TUnicodeMemo& memo);
// Replaces the text (lines broken by CR LF, CR, LF or U+2028) and tells the memo that its text
// changed (textChanged); an equal text changes nothing and tells nothing.
void SetWideText(TUnicodeMemo& memo, const std::u16string& text);

// The rich-edit library version found at start-up: 1, no library being loaded here.
int frxRichEditVersion();

} // namespace report
