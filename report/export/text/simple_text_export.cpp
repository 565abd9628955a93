#include "platform/gui/desktop_open.h"
#include "report/export/text/simple_text_export.h"

#include <cmath>
#include <limits>

#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/resources/export_texts.h"
#include "report/export/text/simple_text_dialog.h"
#include "report/export/text/text_grid.h"
#include "report/export/util/code_page_text.h"
#include "report/export/util/export_files.h"

namespace report {

namespace {

constexpr double kNoSize = 65535;

int SimpleRoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// One character width and one line height for the page: the smallest that any text object
// gives (an object without text gives a width of 1).
void CellSize(const TfrxIEMatrix& matrix, double& cw, double& ch)
{
    cw = ch = kNoSize;
    for (int i = 0; i < matrix.EntryCount(); ++i) {
        const TfrxIEMObject& object = *matrix.EntryObject(i);
        const int size = object.CellStyle ? object.CellStyle->Font->Size() : 0;
        if (size <= 0)
            continue;   // no font size, no cell size
        const int lines = object.Text.GetCount();
        int longest = 0;
        for (int k = 0; k < lines; ++k)
            longest = std::max(longest, static_cast<int>(object.Text.GetLine(k).size()));
        double width = longest > 0 ? object.Width * 6 / (size * longest) : 1;
        if (width < 1)
            width = 1;
        const double height = lines > 0 ? object.Height * 5 / (lines * size) : 0;
        if (width > 0 && width < cw)
            cw = width;
        if (height > 0 && height < ch)
            ch = height;
    }
}

TfrxTextAlign AlignOf(const TfrxIEMObject& object)
{
    if (!object.CellStyle)
        return TfrxTextAlign::Left;
    switch (object.CellStyle->HAlign) {
    case TfrxCustomMemoView::haRight: return TfrxTextAlign::Right;
    case TfrxCustomMemoView::haCenter: return TfrxTextAlign::Center;
    default: return TfrxTextAlign::Left;
    }
}

void DrawObject(TfrxTextGrid& grid, const TfrxIEMObject& object, double cw, double ch, bool frames, bool oem)
{
    const int x = SimpleRoundEven(object.Left / cw), y = SimpleRoundEven(object.Top / ch);
    const int w = SimpleRoundEven(object.Width / cw), h = SimpleRoundEven(object.Height / ch);
    for (int k = 0; k < object.Text.GetCount(); ++k)
        grid.PutText(x, y + k, frxPadLine(frxTextToCodePage(object.Text.GetLine(k), oem), w - 2, AlignOf(object)));
    if (!frames || !object.CellStyle)
        return;
    const TfrxFrameTypes sides = object.CellStyle->FrameSides;
    for (int r = y; r < y + h; ++r) {
        if (sides.testFlag(TfrxFrameStyles::ftLeft))
            grid.Put(x - 1, r, '|');
        if (sides.testFlag(TfrxFrameStyles::ftRight))
            grid.Put(x + w - 2, r, '|');
    }
    for (int c = x - 1; c <= x + w - 2; ++c) {
        if (sides.testFlag(TfrxFrameStyles::ftTop))
            grid.Put(c, y - 1, '-');
        if (sides.testFlag(TfrxFrameStyles::ftBottom))
            grid.Put(c, y + h - 1, '-');
    }
}

// Every run of blank columns keeps at most two. Columns shifted in from the right end are
// blank and lie past the scan.
void SqueezeBlankColumns(TfrxTextGrid& grid)
{
    int blanks = 0;
    int limit = grid.Columns() - 1;
    for (int c = 0; c < limit;) {
        if (!grid.ColumnBlank(c)) {
            blanks = 0;
            ++c;
        } else if (blanks < 2) {
            ++blanks;
            ++c;
        } else {
            grid.DeleteColumn(c);
            --limit;
        }
    }
}

} // namespace

TfrxSimpleTextExport::TfrxSimpleTextExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetFilterDesc(frxGetResources().Get("8801"));
    SetDefaultExt(frxGetResources().Get("8802"));
}

TfrxSimpleTextExport::~TfrxSimpleTextExport() = default;

std::string TfrxSimpleTextExport::GetDescription() { return frxGetResources().Get("SimpleTextExport"); }

int TfrxSimpleTextExport::ShowModal()
{
    if (Stream())
        return plat::mrOk;
    TfrxSimpleTextExportDialog dialog(*this);
    return dialog.Execute();
}

bool TfrxSimpleTextExport::Start()
{
    if (FileName().empty() && !Stream())
        return false;
    target_ = frxExportTargetName(*this);
    matrix_ = std::make_unique<TfrxIEMatrix>();
    TfrxIEMatrix& m = *matrix_;
    m.PageBackground = false;
    m.PageBackgroundAsPicture = false;
    m.NonPrintable = ExportNotPrintable();
    m.RichObjects = true;
    m.RichAsPlainText = true;
    m.BackgroundCell = false;
    m.BackgroundCellFromContent = true;
    m.EdgeTolerance = 0.5;
    m.StripHTMLTags = true;
    m.WithPictures = false;
    m.WrapLines = true;
    m.WithProgress = false;
    m.MergeFrames = true;
    output_ = frxOpenExportOutput(*this, target_);
    if (!output_)
        matrix_.reset();
    return output_ != nullptr;
}

void TfrxSimpleTextExport::StartPage(TfrxComponent*, int)
{
    if (matrix_)
        matrix_->Reset();
}

void TfrxSimpleTextExport::ExportObject(TfrxComponent* object)
{
    if (auto* view = qobject_cast<TfrxView*>(object); view && matrix_)
        matrix_->PlaceObject(view);
}

void TfrxSimpleTextExport::FinishPage(TfrxComponent* page, int)
{
    if (auto* reportPage = qobject_cast<TfrxReportPage*>(page); reportPage && matrix_ && output_)
        WriteTextPage(*reportPage);
}

void TfrxSimpleTextExport::WriteTextPage(const TfrxReportPage& page)
{
    matrix_->BuildGrid();
    double cw = kNoSize, ch = kNoSize;
    CellSize(*matrix_, cw, ch);
    TfrxTextGrid grid(SimpleRoundEven(page.Width() / cw), SimpleRoundEven(page.Height() / ch));
    for (int r = 0; r < matrix_->RowCount(); ++r)
        for (int c = 0; c < matrix_->ColumnCount(); ++c)
            if (const TfrxIEMObject* object = matrix_->ObjectAt(c, r))
                DrawObject(grid, *object, cw, ch, frames_, oemCodepage_);
    if (deleteEmptyColumns_)
        SqueezeBlankColumns(grid);
    plat::TStream& out = output_->Stream();
    for (int r = 0; r < grid.Rows(); ++r) {
        const std::string line = grid.Line(r);
        if (!line.empty() || emptyLines_)
            out.WriteBytes(line + "\r\n");
    }
    if (pageBreaks_)
        out.WriteBytes("\f");
}

void TfrxSimpleTextExport::Finish()
{
    matrix_.reset();
    const std::unique_ptr<TfrxExportOutput> output = std::move(output_);
    if (!output)
        return;
    frxFinishExportStep(*this, [&] {
        output->Commit();
        if (openAfterExport_ && !output->ToCallerStream())
            plat::OpenFileWithDesktop(target_);
    });
}

} // namespace report
