#include "auxreport/textui/tx_preview_panel.h"

#include <QFile>
#include <QFontMetricsF>
#include <algorithm>

#include "auxreport/preview/find_dialog.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_preview_box.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace auxreport {

TprTxPreviewPanel::TprTxPreviewPanel(QWidget* parent) : TprCustomPreviewPanel(parent)
{
    setObjectName("TprTxPreviewPanel");
    InstallPreviewBox(new TprTxPreviewBox(this));
    setFocusProxy(Box());
    font_.OnChange = [this](TprOptions&) { Box()->UpdateFontMetrics(); };
    RebuildPages();
}

TprTxPreviewPanel::~TprTxPreviewPanel() = default;

TprTxReport* TprTxPreviewPanel::TxReport() const
{
    return qobject_cast<TprTxReport*>(Report());
}

TprTxPreviewBox* TprTxPreviewPanel::Box() const
{
    return static_cast<TprTxPreviewBox*>(PreviewBox());
}

void TprTxPreviewPanel::SetColorValue(plat::TColor& field, plat::TColor value)
{
    if (field == value)
        return;
    field = value;
    Box()->viewport()->update();
}

void TprTxPreviewPanel::UpdateCellFont(int charWidth)
{
    cellFont_ = prTxCreateOEMFont(font_.Name(), font_.Size());
    // The glyphs' advance is stretched or shrunk to the cell.
    const QFontMetricsF metrics(cellFont_);
    cellFont_.setLetterSpacing(QFont::AbsoluteSpacing, charWidth - metrics.horizontalAdvance(QLatin1Char('W')));
    cellAscent_ = static_cast<int>(std::lround(QFontMetricsF(cellFont_).ascent()));
}

void TprTxPreviewPanel::focusInEvent(QFocusEvent* event)
{
    TprCustomPreviewPanel::focusInEvent(event);
    Box()->setFocus();
}

// ---- Pages and lines ----

void TprTxPreviewPanel::UpdatePreview()
{
    RebuildPages();
}

void TprTxPreviewPanel::RebuildPages()
{
    pageStarts_.clear();
    maxLineLength_ = 0;
    visibleBytes_.clear();
    screenLines_.clear();
    if (const TprTxReport* report = TxReport(); report && !report->Device().Lines().empty()) {
        const std::vector<std::string>& lines = report->Device().Lines();
        const TprTxReportOptions& options = prTxReportOptions();
        options.SplitPages(lines, false, &pageStarts_, 0);
        const int charset = report->OEMCharset();
        visibleBytes_.reserve(lines.size());
        screenLines_.reserve(lines.size());
        for (const std::string& line : lines) {
            visibleBytes_.push_back(options.StripCodes(line));
            screenLines_.push_back(prTxScreenText(visibleBytes_.back(), charset));
            maxLineLength_ = std::max(maxLineLength_, static_cast<int>(visibleBytes_.back().size()));
        }
    }
    TprTxPreviewBox* box = Box();
    box->CursorPos = {0, 0};
    box->TopLeftCell = {0, 0};
    box->HighlightedRegion = nullptr;
    box->UpdateFontMetrics();
    FireCursorPosChanged();
}

const std::string& TprTxPreviewPanel::VisibleBytes(int line) const
{
    static const std::string empty;
    return line >= 0 && line < GetLineCount() ? visibleBytes_[static_cast<size_t>(line)] : empty;
}

const QString& TprTxPreviewPanel::ScreenLine(int line) const
{
    static const QString empty;
    return line >= 0 && line < GetLineCount() ? screenLines_[static_cast<size_t>(line)] : empty;
}

int TprTxPreviewPanel::GetLineVisibleLength(int line) const
{
    return static_cast<int>(VisibleBytes(line).size());
}

int TprTxPreviewPanel::GetCursorCol() const { return Box()->CursorPos.X; }
int TprTxPreviewPanel::GetCursorLine() const { return Box()->CursorPos.Y; }

int TprTxPreviewPanel::GetActivePageIndex() const
{
    const int count = GetPageCount();
    if (count == 0)
        return -1;
    const int line = GetCursorLine();
    const int i = static_cast<int>(std::upper_bound(pageStarts_.begin(), pageStarts_.end(), line) - pageStarts_.begin());
    return i < count ? i - 1 : count - 1;
}

void TprTxPreviewPanel::SetActivePageIndex(int index)
{
    if (index >= 0 && index < GetPageCount())
        GotoCursor(0, pageStarts_[static_cast<size_t>(index)], true);
}

void TprTxPreviewPanel::GotoCursor(int col, int line, bool showCaret)
{
    if (IsReportEmpty())
        return;
    TprTxPreviewBox* box = Box();
    box->CursorPos = {std::max(0, std::min(col, maxLineLength_)), std::max(0, std::min(line, GetLineCount() - 1))};
    box->ScrollToCursor(showCaret);
    FireCursorPosChanged();
}

void TprTxPreviewPanel::FireCursorPosChanged()
{
    if (OnCursorPosChanged)
        OnCursorPosChanged(this, Box()->CursorPos);
}

// ---- Commands of the base ----

void TprTxPreviewPanel::LoadPreparedReportFromFile(const std::string& fileName)
{
    TprTxReport* report = TxReport();
    if (!report)
        return;
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw plat::EFOpenError("Cannot open file \"" + fileName + "\". " + file.errorString().toStdString());
    const QByteArray data = file.readAll();
    plat::TStringStream stream(std::string(data.constData(), static_cast<size_t>(data.size())));
    report->LoadPreparedReport(stream);
    RebuildPages();
}

void TprTxPreviewPanel::SavePreparedReportToFile(const std::string& fileName)
{
    TprTxReport* report = TxReport();
    if (!report)
        return;
    plat::TStringStream buffer("");
    report->SavePreparedReport(buffer);
    plat::SaveFileAtomically(fileName, buffer.DataString());
}

} // namespace auxreport
