#include "auxreport/preview/xls/excel_drawing.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <functional>

#include "auxreport/preview/xls/biff_records.h"
#include "auxreport/preview/xls/excel_writer.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;

namespace {

enum : uint16_t { rMSODRAWINGGROUP = 0x00EB, rMSODRAWING = 0x00EC, rOBJ = 0x005D };

enum : uint16_t {
    eDggContainer = 0xF000, eBStoreContainer = 0xF001, eDgContainer = 0xF002, eSpgrContainer = 0xF003,
    eSpContainer = 0xF004, eFDGG = 0xF006, eFBSE = 0xF007, eFDG = 0xF008, eFSPGR = 0xF009, eFSP = 0xF00A,
    eFOPT = 0xF00B, eClientAnchor = 0xF010, eClientData = 0xF011, eBlipPNG = 0xF01E, eSplitMenuColors = 0xF11E,
};

constexpr int kShapesPerCluster = 1024;
constexpr int kBlipPNG = 6;
constexpr int kPictureFrame = 75;

TvteBytes& Header(TvteBytes& b, int version, int instance, uint16_t type, size_t length)
{
    return b.U16(static_cast<uint32_t>(version | instance << 4)).U16(type).U32(static_cast<uint32_t>(length));
}

std::string Container(uint16_t type, int instance, const std::string& content)
{
    TvteBytes b;
    Header(b, 0xF, instance, type, content.size()).Raw(content);
    return std::move(b.Data());
}

std::string EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string BlipStoreEntry(const std::string& png)
{
    const QByteArray uid = QCryptographicHash::hash(QByteArray::fromStdString(png), QCryptographicHash::Md5);
    TvteBytes blip;
    Header(blip, 0, 0x6E0, eBlipPNG, 17 + png.size()).Raw(uid.toStdString()).U8(0xFF).Raw(png);
    TvteBytes bse;
    Header(bse, 2, kBlipPNG, eFBSE, 36 + blip.Size());
    bse.U8(kBlipPNG).U8(kBlipPNG).Raw(uid.toStdString()).U16(0x00FF).U32(static_cast<uint32_t>(blip.Size()));
    bse.U32(1).U32(0).U8(0).U8(0).U8(0).U8(0).Raw(blip.Data());
    return std::move(bse.Data());
}

uint32_t LineWidthEmu(TvteImageBorderWeight w)
{
    switch (w) {
    case TvteImageBorderWeight::Hairline: return 3175;
    case TvteImageBorderWeight::Single: return 9525;
    case TvteImageBorderWeight::Double: return 19050;
    case TvteImageBorderWeight::Triple: return 28575;
    }
    return 9525;
}

uint32_t LineDashing(TvteImageBorderStyle s)
{
    switch (s) {
    case TvteImageBorderStyle::Dash: return 1;
    case TvteImageBorderStyle::Dot: return 2;
    case TvteImageBorderStyle::DashDot: return 3;
    case TvteImageBorderStyle::DashDotDot: return 4;
    default: return 0;
    }
}

// One picture shape: its record, its properties, its anchor and an empty client data record.
std::string PictureShape(int spid, int blip, const TvteImage& image, const TvteImageAnchor& a)
{
    TvteBytes fsp;
    Header(fsp, 2, kPictureFrame, eFSP, 8).U32(static_cast<uint32_t>(spid)).U32(0x0A00);
    const bool line = image.BorderStyle != TvteImageBorderStyle::None;
    TvteBytes props;
    props.U16(0x4104).U32(static_cast<uint32_t>(blip + 1));
    props.U16(0x01C0).U32(static_cast<uint32_t>(ColorToRGB(image.BorderColor) & 0xFFFFFF));
    props.U16(0x01CB).U32(LineWidthEmu(image.BorderWeight));
    props.U16(0x01CE).U32(LineDashing(image.BorderStyle));
    props.U16(0x01FF).U32(line ? 0x00080008 : 0x00080000);
    TvteBytes opt;
    Header(opt, 3, 5, eFOPT, props.Size()).Raw(props.Data());
    TvteBytes anchor;
    Header(anchor, 0, 0, eClientAnchor, 18).U16(0x0002);
    anchor.U16(a.Left).U16(a.LeftOffset).U16(a.Top).U16(a.TopOffset);
    anchor.U16(a.Right).U16(a.RightOffset).U16(a.Bottom).U16(a.BottomOffset);
    TvteBytes data;
    Header(data, 0, 0, eClientData, 0);
    return Container(eSpContainer, 0, fsp.Data() + opt.Data() + anchor.Data() + data.Data());
}

std::string PictureObj(int id)
{
    TvteBytes b;
    b.U16(0x15).U16(0x12).U16(8).U16(static_cast<uint32_t>(id)).U16(0x6011).Zeros(12); // common data
    b.U16(0x07).U16(0x02).U16(0xFFFF);                                                  // clipboard format
    b.U16(0x08).U16(0x02).U16(0x0001);                                                  // picture options
    b.U16(0).U16(0);                                                                    // end
    return std::move(b.Data());
}

// Walks cells from the first until size (pixels) is used up: the cell where it ends and the
// offset in it, in units of the cell size.
void WalkCells(int first, int size, int firstOffset, int units, int last, const std::function<int(int)>& cellPx,
               int& cell, int& offset)
{
    int remaining = size + MulDiv(cellPx(first), firstOffset, units);
    cell = first;
    offset = 0;
    while (cell < last) {
        const int w = cellPx(cell);
        ++cell;
        const int diff = remaining - w;
        if (diff < 0) {
            --cell;
            offset = w > 0 ? MulDiv(remaining, units, w) : 0;
            return;
        }
        if (diff == 0)
            return;
        remaining = diff;
    }
}

} // namespace

TvteImageAnchor vteImageAnchor(const TvteXLSWorksheet& sheet, const TvteImage& image)
{
    TvteImageAnchor a{image.Left, image.LeftOffset, image.Top, image.TopOffset,
                      image.Right, image.RightOffset, image.Bottom, image.BottomOffset};
    const TGraphic* picture = image.Picture();
    if (image.ScaleX > 0)
        WalkCells(image.Left, MulDiv(picture->Width(), image.ScaleX, 100), image.LeftOffset, 1024, kBiffMaxCols - 1,
                  [&](int c) { return sheet.ColWidthPx(c); }, a.Right, a.RightOffset);
    if (image.ScaleY > 0)
        WalkCells(image.Top, MulDiv(picture->Height(), image.ScaleY, 100), image.TopOffset, 256, kBiffMaxRows - 1,
                  [&](int r) { return sheet.RowHeightPx(r); }, a.Bottom, a.BottomOffset);
    return a;
}

TvteExcelDrawing::TvteExcelDrawing(const TvteXLSWorkbook& workbook) : workbook_(workbook)
{
    int drawings = 0;
    for (int s = 0; s < workbook.SheetsCount(); ++s) {
        const TvteXLSWorksheet& sheet = workbook.GetSheet(s);
        SheetDrawing d;
        d.FirstBlip = static_cast<int>(blips_.size());
        d.Pictures = sheet.ImagesCount();
        if (d.Pictures > 0) {
            if (d.Pictures >= kShapesPerCluster)
                throw Exception(Format("Sheet \"%s\" has more than %d pictures", {sheet.Name(), kShapesPerCluster - 1}));
            d.DrawingId = ++drawings;
        }
        for (int i = 0; i < sheet.ImagesCount(); ++i)
            blips_.push_back(EncodePng(sheet.GetImage(i).Render()));
        sheets_.push_back(d);
    }
}

void TvteExcelDrawing::WriteGroup(TvteBytes& out) const
{
    if (blips_.empty())
        return;
    int shapes = 0, drawings = 0, spidMax = 0;
    TvteBytes clusters;
    for (const SheetDrawing& d : sheets_) {
        if (!d.DrawingId) continue;
        ++drawings;
        shapes += d.Pictures + 1;
        spidMax = d.DrawingId * kShapesPerCluster + d.Pictures + 1;
        clusters.U32(d.DrawingId).U32(d.Pictures + 1);
    }
    TvteBytes dgg;
    Header(dgg, 0, 0, eFDGG, 16 + clusters.Size());
    dgg.U32(spidMax).U32(drawings + 1).U32(shapes).U32(drawings).Raw(clusters.Data());
    std::string store;
    for (const std::string& png : blips_) store += BlipStoreEntry(png);
    TvteBytes opt;
    Header(opt, 3, 3, eFOPT, 18).U16(0x00BF).U32(0x00080008).U16(0x0181).U32(0x08000041).U16(0x01C0).U32(0x08000040);
    TvteBytes menu;
    Header(menu, 0, 4, eSplitMenuColors, 16).U32(0x0800000D).U32(0x0800000C).U32(0x08000017).U32(0x100000F7);
    const std::string group = Container(eDggContainer, 0,
        dgg.Data() + Container(eBStoreContainer, static_cast<int>(blips_.size()), store) + opt.Data() + menu.Data());
    vteWriteRecord(out, rMSODRAWINGGROUP, group);
}

void TvteExcelDrawing::WriteSheet(TvteBytes& out, int sheetIndex) const
{
    const SheetDrawing& d = sheets_.at(sheetIndex);
    if (!d.DrawingId)
        return;
    const TvteXLSWorksheet& sheet = workbook_.GetSheet(sheetIndex);
    const int base = d.DrawingId * kShapesPerCluster;
    std::vector<std::string> shapes;
    for (int i = 0; i < d.Pictures; ++i) {
        const TvteImage& image = sheet.GetImage(i);
        shapes.push_back(PictureShape(base + 1 + i, d.FirstBlip + i, image, vteImageAnchor(sheet, image)));
    }
    TvteBytes groupShape;
    Header(groupShape, 1, 0, eFSPGR, 16).Zeros(16);
    Header(groupShape, 2, 0, eFSP, 8).U32(static_cast<uint32_t>(base)).U32(0x0005);
    const std::string group = Container(eSpContainer, 0, groupShape.Data());
    size_t shapesSize = group.size();
    for (const std::string& s : shapes) shapesSize += s.size();

    // The containers' lengths cover every shape, though each shape goes into its own record
    // followed by its OBJ record.
    TvteBytes head;
    Header(head, 0xF, 0, eDgContainer, 16 + 8 + shapesSize);
    Header(head, 0, d.DrawingId, eFDG, 8).U32(d.Pictures + 1).U32(base + d.Pictures);
    Header(head, 0xF, 0, eSpgrContainer, shapesSize).Raw(group);
    for (int i = 0; i < d.Pictures; ++i) {
        vteWriteRecord(out, rMSODRAWING, (i == 0 ? head.Data() : std::string()) + shapes[i]);
        vteWriteRecord(out, rOBJ, PictureObj(i + 1));
    }
}

} // namespace vte
