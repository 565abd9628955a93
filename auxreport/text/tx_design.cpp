// The design-time behaviour of the text objects: their look in the designer (character cells
// in the report's OEM code page), their popup menus and the memo's in-place editor.
#include <QMenu>
#include <QPainter>
#include <QTextCursor>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_oem_memo.h"
#include "auxreport/text/tx_report.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

const QColor kFrameGray(128, 128, 128);

// A white box with a gray one-pixel frame.
void WhiteFramedBox(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    painter.setPen(kFrameGray);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// Draws OEM bytes into the cells of a rectangle from a cell on, clipped to the rectangle.
class TCellWriter {
public:
    TCellWriter(QPainter& painter, const TprTxCellFont& font, const QRect& rect, int charset)
        : painter_(painter), font_(font), rect_(rect), charset_(charset)
    {
        TprFixedFont fixed;
        fixed.SetName(font.Name);
        fixed.SetSize(font.Size);
        painter_.save();
        painter_.setClipRect(rect, Qt::IntersectClip);
        painter_.setFont(prTxCreateCellFont(plat::kScreenPixelsPerInch, fixed));
        painter_.setPen(Qt::black);
        ascent_ = painter_.fontMetrics().ascent();
    }
    ~TCellWriter() { painter_.restore(); }
    TCellWriter(const TCellWriter&) = delete;
    TCellWriter& operator=(const TCellWriter&) = delete;

    void Row(int col, int row, std::string_view bytes)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            Cell(col + static_cast<int>(i), row, static_cast<unsigned char>(bytes[i]));
    }
    void Column(int col, int row, std::string_view bytes)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            Cell(col, row + static_cast<int>(i), static_cast<unsigned char>(bytes[i]));
    }
    void Cell(int col, int row, unsigned char code)
    {
        const QPoint at(rect_.left() + col * font_.CharWidth, rect_.top() + row * font_.CharHeight + ascent_);
        painter_.drawText(at, QString(prTxScreenChar(code, charset_)));
    }

private:
    QPainter& painter_;
    const TprTxCellFont& font_;
    QRect rect_;
    int charset_;
    int ascent_ = 0;
};

int RecWidth(const TprObjRec* rec)
{
    return rec ? rec->Right - rec->Left : 0;
}

int RecHeight(const TprObjRec* rec)
{
    return rec ? rec->Bottom - rec->Top : 0;
}

} // namespace

TprTxCellFont prTxDesignCellFont(int pointSize)
{
    TprTxCellFont font;
    if (pointSize > 0)
        font.Size = pointSize;
    const plat::TPoint size = prGetFontCharSize(font.Name, font.Size);
    font.CharWidth = size.X;
    font.CharHeight = size.Y;
    return font;
}

void TprTxObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    if (painter)
        DrawDesignCells(*painter, prTxDesignCellFont(param), rect);
}

// ---- Memo ----

void TprTxMemoObj::DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect)
{
    WhiteFramedBox(painter, rect);
    const TprTxMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v)
        return;
    const TprTxReport* report = TxReport();
    TCellWriter cells(painter, font, rect, prTxReportCharset(report));
    const int w = RecWidth(DRec()), h = RecHeight(DRec());
    const TprTxBorderStrings borders = prTxMemoBorderStrings(v->Borders, w, h);
    const int left = v->HasBorder(TprTxMemoObjRecVersion::BrdLeft) ? 1 : 0;
    cells.Column(0, 0, borders.left);
    cells.Column(w - 1, 0, borders.right);
    cells.Row(w > 1 ? left : 0, 0, borders.top);
    cells.Row(left, h - 1, borders.bottom);

    const int top = v->HasBorder(TprTxMemoObjRecVersion::BrdTop) ? 1 : 0;
    const int innerW = std::max(0, w - v->BorderColumns()), innerH = std::max(0, h - v->BorderRows());
    const int count = static_cast<int>(v->Memo.Lines.size());
    const int shown = std::min(count, innerH);
    int offset = 0;
    if (v->vAlign == TprMemoObjRecVersion::prvCenter && innerH >= shown)
        offset = (innerH - shown) / 2;
    else if (v->vAlign == TprMemoObjRecVersion::prvBottom)
        offset = std::max(0, innerH - shown);
    for (int i = 0; i < shown; ++i) {
        std::string line = prTxUtf8ToOem(report, v->Memo.Lines[static_cast<size_t>(i)]);
        const int length = static_cast<int>(line.size());
        int shift = 0;
        if (length <= innerW && v->hAlign == TprMemoObjRecVersion::prhCenter)
            shift = (innerW - length) / 2;
        else if (length <= innerW && v->hAlign == TprMemoObjRecVersion::prhRight)
            shift = innerW - length;
        line.resize(static_cast<size_t>(std::min(length, innerW)));
        cells.Row(left + shift, top + offset + i, line);
    }
}

void prTxAddFontMenus(QMenu* menu, TprTxFont& font, const std::function<void()>& changed)
{
    const TprTxReportOptions& options = prTxReportOptions();
    QMenu* styles = menu->addMenu("Font");
    for (int i = 0; i < options.TxFontStylesCount(); ++i) {
        const TprTxFontStyle* style = &options.TxFontStyles(i);
        prAddPopupMenuItem(menu, styles, style->Description, "",
                           [&font, style, changed](QAction*) {
                               font.Style = style;
                               changed();
                           },
                           "", 0, true, font.Style == style);
    }
    QMenu* fontOptions = menu->addMenu("Font styles");
    for (int i = 0; i < options.TxFontOptionsCount(); ++i) {
        const TprTxFontOption* option = &options.TxFontOptions(i);
        prAddPopupMenuItem(menu, fontOptions, option->Description, "",
                           [&font, option, changed](QAction*) {
                               if (font.Options.Contains(option))
                                   font.Options.Remove(option);
                               else
                                   font.Options.Add(option);
                               changed();
                           },
                           "", 0, true, font.Options.Contains(option));
    }
}

void TprTxMemoObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprTxObj::DsgnDefinePopupMenu(menu);
    TprTxMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v)
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    auto change = [this](std::function<void(TprTxMemoObjRecVersion&, int)> apply) {
        return [this, apply = std::move(apply)](int value) {
            if (TprTxMemoObjRecVersion* version = DefaultMemoVersion())
                apply(*version, value);
            NotifyChanged();
        };
    };
    using TVersion = TprTxMemoObjRecVersion;
    prAddMemoAlignmentMenus(
        menu, v->hAlign, v->vAlign,
        change([](TVersion& version, int a) { version.hAlign = static_cast<TVersion::THAlign>(a); }),
        change([](TVersion& version, int a) { version.vAlign = static_cast<TVersion::TVAlign>(a); }));
    menu->addSeparator();
    prAddPopupMenuItem(menu, nullptr, "Use font, installed for page", "",
                       [toggle = change([](TVersion& version, int) { version.DefaultFont = !version.DefaultFont; })](
                           QAction*) { toggle(0); },
                       "", 0, true, v->DefaultFont);
    prTxAddFontMenus(menu, v->Font, [this] { NotifyChanged(); });
    static constexpr bool TVersion::*kSwitches[prMemoSwitchCount] = {
        &TVersion::DeleteEmptyLines, &TVersion::DeleteEmptyLinesAtEnd, &TVersion::CanResizeX, &TVersion::CanResizeY,
        &TVersion::WordWrap};
    std::array<bool, prMemoSwitchCount> states{};
    for (int i = 0; i < prMemoSwitchCount; ++i)
        states[static_cast<size_t>(i)] = (*v).*kSwitches[i];
    prAddMemoSwitchesMenu(menu, states, change([](TVersion& version, int i) {
                              version.*kSwitches[i] = !(version.*kSwitches[i]);
                          }));
}

TprTxOEMMemo* TprTxMemoObj::CreateInplaceEditor(QWidget* owner, int fontSize, const QRect& rect)
{
    TprTxMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v)
        return nullptr;
    auto* editor = new TprTxOEMMemo(owner);
    editor->setObjectName("InplaceEditor");
    editor->SetReport(TxReport());
    editor->setFrameShape(QFrame::NoFrame);
    editor->setFocusPolicy(Qt::ClickFocus);
    editor->setGeometry(rect.left(), rect.top() - 1, rect.width(), rect.height() + 2);
    QFont font = editor->font();
    font.setPixelSize(plat::MulDiv(fontSize, plat::kScreenPixelsPerInch, 72));
    editor->setFont(font);
    editor->document()->setDocumentMargin(0);
    editedLines_ = v->Memo.Lines;
    editedOemLines_.clear();
    for (const std::string& line : editedLines_)
        editedOemLines_.push_back(prTxUtf8ToOem(TxReport(), line));
    editor->SetOemLines(editedOemLines_);
    editor->moveCursor(QTextCursor::Start);
    editor->show();
    editor->setFocus();
    return editor;
}

void TprTxMemoObj::SaveInplaceEditor(TprTxOEMMemo* editor)
{
    TprTxMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v || !editor || !editor->IsModified())
        return;
    v->Memo.Lines = prTxEditedOemLinesToUtf8(TxReport(), editor->OemLines(), editedOemLines_, editedLines_);
}

void TprTxMemoObj::DsgnCreateInplaceEditor(QWidget* parent, QWidget*& editor, const QRect& rect)
{
    editor = CreateInplaceEditor(parent, TprFixedFont::kDefaultSize, rect);
}

void TprTxMemoObj::DsgnSaveInplaceEditor(QWidget* editor)
{
    SaveInplaceEditor(qobject_cast<TprTxOEMMemo*>(editor));
}

// ---- Command ----

void TprTxCommandObj::DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect)
{
    (void)font;
    painter.save();
    painter.fillRect(rect, plat::ToQColor(vgrColorToRGB(plat::clBtnFace)));
    painter.setPen(plat::ToQColor(vgrColorToRGB(plat::clWindowFrame)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const int l = rect.left(), t = rect.top();
    painter.drawLine(l + 1, t + 1, l + 5, t + 1);
    painter.drawLine(l + 1, t + 1, l + 1, t + 5);
    painter.drawLine(l + 2, t + 2, l + 2, t + 4);
    painter.drawLine(l + 2, t + 2, l + 4, t + 2);
    painter.restore();
}

// ---- Lines ----

void TprTxLineObj::DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect)
{
    WhiteFramedBox(painter, rect);
    const auto* v = static_cast<const TprTxLineObjRecVersion*>(GetDefaultVersion());
    const int length = IsVertical() ? RecHeight(DRec()) : RecWidth(DRec());
    if (!v || RecWidth(DRec()) <= 0 || length <= 0)
        return;
    std::string run(1, static_cast<char>(v->StartingChar));
    if (length > 1)
        run += std::string(static_cast<size_t>(length - 2), static_cast<char>(v->MainChar)) +
               static_cast<char>(v->EndingChar);
    TCellWriter cells(painter, font, rect, prTxReportCharset(TxReport()));
    if (IsVertical())
        cells.Column(0, 0, run);
    else
        cells.Row(0, 0, run);
}

void TprTxLineObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprTxObj::DsgnDefinePopupMenu(menu);
    auto* v = static_cast<TprTxLineObjRecVersion*>(GetDefaultVersion());
    if (!v)
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    prAddPopupMenuItem(menu, nullptr, "Use font, installed for page", "",
                       [this](QAction*) {
                           if (auto* version = static_cast<TprTxLineObjRecVersion*>(GetDefaultVersion()))
                               version->DefaultFont = !version->DefaultFont;
                           NotifyChanged();
                       },
                       "", 0, true, v->DefaultFont);
    prTxAddFontMenus(menu, v->Font, [this] { NotifyChanged(); });
}

} // namespace auxreport
