// Measuring and splitting rich text by the lines of its layout.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cassert>

#include "platform/graphics/richtext.h"

namespace plat {

namespace {

void LayOut(QTextDocument& doc, double width)
{
    doc.setTextWidth(width > 0 ? width : -1);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
}

// Removes the characters from..to (document positions) of a document.
void Remove(QTextDocument& doc, int from, int to)
{
    if (from >= to)
        return;
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

} // namespace

int RichTextLength(const QTextDocument& document) { return document.characterCount() - 1; }

QSizeF MeasureRichText(QTextDocument& document, double width)
{
    LayOut(document, width);
    return document.documentLayout()->documentSize();
}

int FittingCharacters(QTextDocument& document, double width, double height)
{
    LayOut(document, width);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (box.top() + line.y() + line.height() > height)
                return block.position() + line.textStart();
        }
    }
    return RichTextLength(document);
}

TRichTextSplit SplitRichText(QTextDocument& document, double width, double height)
{
    TRichTextSplit split;
    split.Position = FittingCharacters(document, width, height);
    const int length = RichTextLength(document);
    split.Head.reset(document.clone());
    split.Rest.reset(document.clone());
    const QTextBlock block = document.findBlock(split.Position);
    split.AtParagraphBreak = split.Position > 0 && split.Position < length && block.position() == split.Position;
    // The paragraph mark before the cut ends the head; it is not kept as an empty paragraph.
    Remove(*split.Head, split.AtParagraphBreak ? split.Position - 1 : split.Position, length);
    Remove(*split.Rest, 0, split.Position);
    assert(RichTextLength(*split.Head) + RichTextLength(*split.Rest) + (split.AtParagraphBreak ? 1 : 0) == length);
    return split;
}

} // namespace plat
