#pragma once
// Rich text: RTF read into a QTextDocument and written back, measured at a width and split at
// a height. The reader takes fonts and their table, bold, italic, underline, strike-out, sizes,
// colours and their table, paragraph alignment, indents and spacing, tab stops, Unicode
// characters (\uN with its fallback), \'xx bytes (code page 1250), and PNG and JPEG pictures
// (also as the result picture of an embedded object, whose other content is not shown); it
// skips control words it does not know and destinations it does not show (pictures of other
// kinds, style sheets, document information). A paragraph mark that ends the text closes the
// last paragraph and adds none. Pictures are written as PNG.
// Sizes are document units: pixels at the document layout's resolution.
#include <QTextDocument>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"

class QTextCursor;

namespace plat {

VK_DECLARE_EXCEPTION(ERichTextError, Exception)

// True when the text begins as RTF does ("{\rtf", blanks before it allowed).
bool LooksLikeRtf(std::string_view text);

// A new document holding the rich text. Raises ERichTextError naming the fault and where it
// was found when the text is not well-formed RTF.
std::unique_ptr<QTextDocument> ReadRtf(std::string_view rtf);
// Inserts rich text at the cursor, replacing its selection; the cursor ends after it. The
// document is left unchanged when the text is not well-formed (ERichTextError).
void InsertRtf(QTextCursor& cursor, std::string_view rtf);
// The document as RTF (code page 1250, characters outside it as \uN).
std::string WriteRtf(const QTextDocument& document);

// ---- Layout ----

// The size the text needs at a width (0 or less: lines are not wrapped).
QSizeF MeasureRichText(QTextDocument& document, double width);

// The first character (document position) of the first line that does not fit into the
// height at the width; the document's character count when everything fits, 0 when not
// even the first line fits.
int FittingCharacters(QTextDocument& document, double width, double height);

struct TRichTextSplit {
    std::unique_ptr<QTextDocument> Head;   // the lines that fit
    std::unique_ptr<QTextDocument> Rest;   // everything after them
    int Position = 0;                      // where the text was cut
    // The cut falls between two paragraphs: the paragraph mark there ends Head and is in
    // neither part.
    bool AtParagraphBreak = false;
};

// Cuts the document after the lines that fit into the height at the width; every character
// lands in exactly one part. The document itself is not changed (but for its text width).
TRichTextSplit SplitRichText(QTextDocument& document, double width, double height);

// The number of characters of the text, paragraph marks between paragraphs included.
int RichTextLength(const QTextDocument& document);

} // namespace plat
