#include "auxreport/core/banded/rich.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <cassert>
#include <cmath>
#include <cstring>

#include "auxreport/core/banded/draw_routines.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/expr/parser.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/util/debug_log.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/graphics/richtext.h"
#include "platform/rtl/streams.h"

namespace auxreport {

namespace {

std::unique_ptr<QTextDocument> NewDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    QFont font("Arial");
    font.setPointSize(10);
    doc->setDefaultFont(font);
    return doc;
}

// Where each character (code point) of a text begins in its UTF-16 form; one entry more for
// the end.
std::vector<int> Utf16Positions(const QString& text)
{
    std::vector<int> positions;
    for (int i = 0; i < text.size(); ++i) {
        positions.push_back(i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    positions.push_back(static_cast<int>(text.size()));
    return positions;
}

void Remove(QTextDocument& doc, int from, int to)
{
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

void DeleteEmptyLines(QTextDocument& doc)
{
    for (bool removed = true; removed;) {
        removed = false;
        for (QTextBlock b = doc.begin(); b.isValid() && doc.blockCount() > 1; b = b.next())
            if (b.length() == 1) {
                if (b.next().isValid())
                    Remove(doc, b.position(), b.next().position());
                else
                    Remove(doc, b.position() - 1, b.position());
                removed = true;
                break;
            }
    }
}

void DeleteEmptyLinesAtEnd(QTextDocument& doc)
{
    QTextBlock last = doc.lastBlock();
    while (last.isValid() && last.length() == 1)
        last = last.previous();
    const int end = plat::RichTextLength(doc);
    if (last.isValid() && last != doc.lastBlock())
        Remove(doc, last.position() + last.length() - 1, end);
    else if (!last.isValid() && end > 0)
        Remove(doc, 0, end);
}

// Fills a rectangle (device pixels) with the text laid out at screen pixels and scaled.
void DrawDocument(plat::TCanvas& canvas, QTextDocument& doc, const plat::TRect& r, double zoomX, double zoomY,
                  bool wordWrap)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    const double width = (r.Right - r.Left) / zoomX;
    plat::MeasureRichText(doc, wordWrap ? width : -1);
    canvas.Paint(
        [&](QPainter& p) {
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.translate(r.Left, r.Top);
            p.scale(zoomX, zoomY);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&p, context);
        },
        &r);
}

// A copy of the text with every occurrence of the find text in white on black; nullptr when
// there is none.
std::unique_ptr<QTextDocument> Highlighted(const QTextDocument& doc, const TprDrawFindInfo& find)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    const QTextDocument::FindFlags flags = find.MatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCharFormat mark;
    mark.setForeground(Qt::white);
    mark.setBackground(Qt::black);
    bool found = false;
    for (QTextCursor c = copy->find(QString::fromStdString(find.Text), 0, flags); !c.isNull();
         c = copy->find(QString::fromStdString(find.Text), c, flags)) {
        c.mergeCharFormat(mark);
        found = true;
    }
    return found ? std::move(copy) : nullptr;
}

} // namespace

// ---- Template expansion ----

bool prExpandRichTemplates(TprParser& parser, QTextDocument& document, bool deleteEmptyLines,
                           bool deleteEmptyLinesAtEnd)
{
    const QString plain = document.toPlainText();
    const std::vector<int> at = Utf16Positions(plain);
    int shift = 0;
    std::string unused;
    const bool done = parser.FormatTemplate(
        plain.toStdString(),
        [&](int position, int length, const std::string& text, bool raw) {
            const size_t first = static_cast<size_t>(position - 1);
            if (first + static_cast<size_t>(length) >= at.size())
                return;
            QTextCursor c(&document);
            c.setPosition(at[first] + shift);
            c.setPosition(at[first + static_cast<size_t>(length)] + shift, QTextCursor::KeepAnchor);
            const int before = document.characterCount();
            bool inserted = false;
            if (raw && plat::LooksLikeRtf(text)) {
                try {
                    plat::InsertRtf(c, text);
                    inserted = true;
                } catch (const plat::ERichTextError&) {
                    // not formatted text after all: inserted as it reads
                }
            }
            if (!inserted)
                c.insertText(QString::fromStdString(text));
            shift += document.characterCount() - before;
        },
        unused);
    if (done) {
        if (deleteEmptyLines)
            DeleteEmptyLines(document);
        else if (deleteEmptyLinesAtEnd)
            DeleteEmptyLinesAtEnd(document);
    }
    return done;
}

// ---- Version ----

TprRichObjRecVersion::TprRichObjRecVersion(plat::TCollection* collection)
    : TprExObjRecVersion(collection), document_(NewDocument())
{
}

TprRichObjRecVersion::~TprRichObjRecVersion() = default;

TprFrameLine* TprRichObjRecVersion::Face(int index, TprFrameLineData& data)
{
    if (!lineFaces_[index])
        lineFaces_[index] = std::make_unique<TprFrameLine>(data);
    return lineFaces_[index].get();
}

void TprRichObjRecVersion::SetRichText(std::string_view rtf)
{
    if (rtf.empty()) {
        document_ = NewDocument();
        return;
    }
    document_ = plat::ReadRtf(rtf);
}

std::string TprRichObjRecVersion::GetRichText() const { return plat::WriteRtf(*document_); }

std::string TprRichObjRecVersion::GetPlainText() const { return document_->toPlainText().toStdString(); }

void TprRichObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* s = dynamic_cast<const TprRichObjRecVersion*>(source)) {
        document_.reset(s->document_->clone());
        NotFullyCalculated = s->NotFullyCalculated;
        DeleteEmptyLinesAtEnd = s->DeleteEmptyLinesAtEnd;
        DeleteEmptyLines = s->DeleteEmptyLines;
        CanResizeY = s->CanResizeY;
        WordWrap = s->WordWrap;
        lBorder = s->lBorder;
        rBorder = s->rBorder;
        tBorder = s->tBorder;
        bBorder = s->bBorder;
    }
    TprExObjRecVersion::Assign(source);
}

void TprRichObjRecVersion::DefineProperties(TprPropertyDefiner& definer)
{
    TprExObjRecVersion::DefineProperties(definer);
    definer.DefineProperty(
        "RichText",
        [this](TprComponentReader& r) {
            plat::TStringStream block(r.ReadBinary());
            const int32_t length = block.Size() >= 4 ? block.ReadI32() : -1;
            if (length < 0 || length > block.Size() - block.Position())
                throw plat::EReadError("Invalid stream format");
            SetRichText(block.ReadString(length));
        },
        [this](TprComponentWriter& w) {
            const std::string rtf = GetRichText();
            plat::TStringStream block;
            block.WriteI32(static_cast<int32_t>(rtf.size()));
            block.WriteBytes(rtf);
            w.WriteBinary(block.DataString());
        },
        true);
}

void TprRichObjRecVersion::InitDefaults()
{
    for (TprFrameLineData* line : {&lBorder, &rBorder, &tBorder, &bBorder}) {
        line->Show = true;
        line->Width = 1;
        line->Color = plat::clBlack;
        line->Style = plat::psSolid;
    }
}

int TprRichObjRecVersion::TextWidth(int recordWidth) const
{
    return WordWrap ? std::max(1, recordWidth - lBorder.BorderWidth() - rBorder.BorderWidth() - 2) : -1;
}

int TprRichObjRecVersion::NeededHeight(int recordWidth)
{
    const QSizeF size = plat::MeasureRichText(*document_, TextWidth(recordWidth));
    return BorderWidthsAlongY() + static_cast<int>(std::ceil(size.height())) + 2;
}

void TprRichObjRecVersion::SetDocument(std::unique_ptr<QTextDocument> document)
{
    assert(document);
    document_ = std::move(document);
}

void TprRichObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    DrawIn(canvas, GetScaledDrawRect(info), info);
}

void TprRichObjRecVersion::DrawIn(plat::TCanvas& canvas, const plat::TRect& r, const TprDrawInfo& info)
{
    const TprFrameLineData* const lines[4] = {&lBorder, &tBorder, &rBorder, &bBorder};
    const int widths[4] = {prDeviceBorderWidth(lBorder, info.ZoomX), prDeviceBorderWidth(tBorder, info.ZoomY),
                           prDeviceBorderWidth(rBorder, info.ZoomX), prDeviceBorderWidth(bBorder, info.ZoomY)};
    prDrawFrameLines(canvas, r, lines, widths);
    const int mx = static_cast<int>(std::lround(info.ZoomX)), my = static_cast<int>(std::lround(info.ZoomY));
    const plat::TRect text{r.Left + mx + widths[0], r.Top + my + widths[1], r.Right - mx - widths[2],
                           r.Bottom - my - widths[3]};
    std::unique_ptr<QTextDocument> marked;
    TprDrawFindInfo* find = info.Printing ? nullptr : info.FindInfo;
    if (find && find->Mode != 0 && !find->Text.empty())
        marked = Highlighted(*document_, *find);
    DrawDocument(canvas, marked ? *marked : *document_, text, info.ZoomX, info.ZoomY, WordWrap);
    if (marked && find->Mode == 2)
        find->Found.push_back({r});
}

// ---- Record ----

bool TprRichObjRec::CanSplitAt(bool vertical, int position) const
{
    auto* v = dynamic_cast<TprRichObjRecVersion*>(Version(CurVersion));
    if (!canSplit_ || vertical || !v)
        return false;
    QTextDocument& doc = v->Document();
    const int fitted =
        plat::FittingCharacters(doc, v->TextWidth(Width()), position - v->BorderWidthsAlongY() - 2);
    const int total = plat::RichTextLength(doc);
    vgrDebugLogFmt("ATotalChars = %d, AFittedChars = %d\r\n", {total, fitted});
    return fitted > 0 && fitted < total;
}

std::unique_ptr<TprObjRec> TprRichObjRec::Split(bool vertical, int position)
{
    if (vertical)
        return nullptr;
    std::unique_ptr<TprObjRec> copy = CreateCopy();
    vgrDebugLogFmt("ASplitPos: %d\r\n", {position});
    int needed = 0;
    for (int i = 0; i < Versions()->Count(); ++i) {
        auto* rest = dynamic_cast<TprRichObjRecVersion*>(Version(i));
        auto* head = dynamic_cast<TprRichObjRecVersion*>(copy->Version(i));
        if (!rest || !head)
            continue;
        const int height = position - rest->BorderWidthsAlongY() - 2;
        plat::TRichTextSplit parts = plat::SplitRichText(rest->Document(), rest->TextWidth(Width()), height);
        head->SetDocument(std::move(parts.Head));
        rest->SetDocument(std::move(parts.Rest));
        needed = std::max(needed, rest->NeededHeight(Width()));
    }
    Bottom = Top + needed;
    copy->Bottom = copy->Top + position;
    return copy;
}

void TprRichObjRec::SelectVersionOnCalc(TprParser& parser)
{
    TprExObjRec::SelectVersionOnCalc(parser);
    for (int i = 0; i < Versions()->Count(); ++i)
        if (auto* v = dynamic_cast<TprRichObjRecVersion*>(Version(i)); v && v->NotFullyCalculated)
            prExpandRichTemplates(parser, v->Document(), v->DeleteEmptyLines, v->DeleteEmptyLinesAtEnd);
}

// ---- Object ----

TprRichObj::TprRichObj(plat::TComponent* owner) : TprExObj(owner) { InitDesignRec(); }

std::unique_ptr<TprObjRec> TprRichObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprRichObjRec>(nullptr, this);
    dynamic_cast<TprRichObjRecVersion*>(rec->Versions()->Add())->InitDefaults();
    return rec;
}

void TprRichObj::FirstPass()
{
    const bool processed = BeginFirstPass();
    TprObjRec& a = *ARec();
    TprCustomReport* report = GetReport();
    if (!processed && report)
        for (int i = 0; i < a.Versions()->Count(); ++i)
            if (auto* v = dynamic_cast<TprRichObjRecVersion*>(a.Version(i)))
                v->NotFullyCalculated = !prExpandRichTemplates(report->Parser(), v->Document(), v->DeleteEmptyLines,
                                                               v->DeleteEmptyLinesAtEnd);
    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    if (auto* v = dynamic_cast<TprRichObjRecVersion*>(a.Version(a.CurVersion)); v && v->CanResizeY)
        a.Bottom = a.Top + v->NeededHeight(a.Width());
    TprExObj::FirstPass();
}

void TprRichObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    (void)param;
    TprRichObjRecVersion* v = DefaultRichVersion();
    if (!painter || !v)
        return;
    plat::TCanvas canvas(painter);
    const plat::TRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    canvas.Brush().SetColor(plat::clWhite);
    canvas.FillRect(plat::TRect{r.Left + v->lBorder.BorderWidth(), r.Top + v->tBorder.BorderWidth(),
                                r.Right - v->rBorder.BorderWidth(), r.Bottom - v->bBorder.BorderWidth()});
    TprDrawInfo info;
    info.Printing = true; // the printed look, without find highlighting
    v->DrawIn(canvas, r, info);
}

void TprRichObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprExObj::DsgnDefinePopupMenu(menu);
    TprRichObjRecVersion* v = DefaultRichVersion();
    if (!v)
        return;
    if (!menu->isEmpty())
        prAddPopupMenuItemByStrID(menu, nullptr, 0, "", nullptr, "", 0, true, false);
    const struct {
        int text;
        bool TprRichObjRecVersion::*flag;
    } items[] = {
        {159, &TprRichObjRecVersion::DeleteEmptyLines},
        {160, &TprRichObjRecVersion::DeleteEmptyLinesAtEnd},
        {162, &TprRichObjRecVersion::CanResizeY},
        {163, &TprRichObjRecVersion::WordWrap},
    };
    for (const auto& item : items) {
        const auto flag = item.flag;
        prAddPopupMenuItemByStrID(
            menu, nullptr, item.text, "",
            [this, flag](QAction*) {
                TprRichObjRecVersion* d = DefaultRichVersion();
                d->*flag = !(d->*flag);
                NotifyChanged();
            },
            "", item.text, true, v->*flag);
    }
}

} // namespace auxreport
