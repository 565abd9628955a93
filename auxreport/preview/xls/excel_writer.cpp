#include "auxreport/preview/xls/excel_writer.h"

#include <algorithm>
#include <cassert>

#include "auxreport/preview/xls/biff_records.h"
#include "auxreport/preview/xls/compound_file.h"
#include "auxreport/preview/xls/excel_drawing.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;

namespace {

// Record ids.
enum : uint16_t {
    rFORMULA = 0x0006, rEOF = 0x000A, rCALCCOUNT = 0x000C, rCALCMODE = 0x000D, rPRECISION = 0x000E,
    rREFMODE = 0x000F, rITERATION = 0x0011, rPROTECT = 0x0012, rPASSWORD = 0x0013, rHEADER = 0x0014,
    rFOOTER = 0x0015, rEXTERNSHEET = 0x0017, rWINDOWPROTECT = 0x0019, rHORIZONTALPAGEBREAKS = 0x001B,
    rSELECTION = 0x001D, r1904 = 0x0022, rLEFTMARGIN = 0x0026, rRIGHTMARGIN = 0x0027,
    rTOPMARGIN = 0x0028, rBOTTOMMARGIN = 0x0029, rPRINTHEADERS = 0x002A, rPRINTGRIDLINES = 0x002B,
    rFONT = 0x0031, rWINDOW1 = 0x003D, rBACKUP = 0x0040, rCODEPAGE = 0x0042, rDEFCOLWIDTH = 0x0055,
    rWRITEACCESS = 0x005C, rSAVERECALC = 0x005F, rCOLINFO = 0x007D, rGUTS = 0x0080, rWSBOOL = 0x0081,
    rGRIDSET = 0x0082, rHCENTER = 0x0083, rVCENTER = 0x0084, rBOUNDSHEET = 0x0085, rCOUNTRY = 0x008C,
    rHIDEOBJ = 0x008D, rPALETTE = 0x0092, rFNGROUPCOUNT = 0x009C, rSETUP = 0x00A1, rMULBLANK = 0x00BE,
    rMMS = 0x00C1, rDBCELL = 0x00D7, rBOOKBOOL = 0x00DA, rXF = 0x00E0, rINTERFACEHDR = 0x00E1,
    rINTERFACEEND = 0x00E2, rMERGEDCELLS = 0x00E5, rSST = 0x00FC, rLABELSST = 0x00FD, rEXTSST = 0x00FF,
    rTABID = 0x013D, rUSESELFS = 0x0160, rDSF = 0x0161, rSUPBOOK = 0x01AE, rPROT4REV = 0x01AF,
    rREFRESHALL = 0x01B7, rPROT4REVPASS = 0x01BC, rEXCEL9FILE = 0x01C0, rDIMENSIONS = 0x0200,
    rBLANK = 0x0201, rNUMBER = 0x0203, rROW = 0x0208, rINDEX = 0x020B, rDEFAULTROWHEIGHT = 0x0225,
    rWINDOW2 = 0x023E, rBOF = 0x0809, rFORMAT = 0x041E, rSTYLE = 0x0293,
};

constexpr int kFirstCellXF = 15;
constexpr int kFirstCustomFormat = 50;
constexpr int kRowsPerBlock = 32;
constexpr int kMaxRowHeight = 8192; // twips (409.6 points)
constexpr int kMergesPerRecord = 1024;
constexpr size_t kWriteAccessSize = 112;
constexpr int kStringsPerBucket = 8;

// The default BIFF8 palette, indexes 8 to 63, as RGB.
constexpr uint32_t kDefaultPaletteRGB[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

constexpr TColor FromRGB(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

constexpr TColor kStandardColors[16] = {
    clWhite, clBlack, clSilver, clGray, clRed, clMaroon, clYellow, clOlive,
    clLime, clGreen, clAqua, clTeal, clBlue, clNavy, clFuchsia, clPurple,
};

const char* const kStyleXFs[] = {
    "e0 00 14 00 00 00 00 00 f5 ff 20 00 00 00 00 00 00 00 00 00 00 00 c0 20",
    "e0 00 14 00 01 00 00 00 f5 ff 20 00 00 f4 00 00 00 00 00 00 00 00 c0 20",
    "e0 00 14 00 01 00 00 00 f5 ff 20 00 00 f4 00 00 00 00 00 00 00 00 c0 20",
    "e0 00 14 00 02 00 00 00 f5 ff 20 00 00 f4 00 00 00 00 00 00 00 00 c0 20",
    "e0 00 14 00 02 00 00 00 f5 ff 20 00 00 f4 00 00 00 00 00 00 00 00 c0 20",
};
const char* const kPlainStyleXF = "e0 00 14 00 00 00 00 00 f5 ff 20 00 00 f4 00 00 00 00 00 00 00 00 c0 20";

const char* const kFixedCellXFs[] = {
    "00 00 00 00 01 00 20 00 00 00 00 00 00 00 00 00 00 00 C0 20",
    "01 00 2C 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20",
    "01 00 2A 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20",
    "01 00 09 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20",
    "01 00 2B 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20",
    "01 00 29 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20",
};

const char* const kStyles[] = {
    "93 02 04 00 10 80 04 FF", "93 02 04 00 11 80 07 FF", "93 02 04 00 00 80 00 FF",
    "93 02 04 00 12 80 05 FF", "93 02 04 00 13 80 03 FF", "93 02 04 00 14 80 06 FF",
};

const char* const kDelta = "10 00 08 00 fc a9 f1 d2 4d 62 50 3f";

// The eight currency formats; "\xF0" is one byte of the ANSI code page.
struct CurrencyFormat {
    int Index;
    const char* Text;
};
const CurrencyFormat kCurrencyFormats[] = {
    {5, "#,##0\"\xF0.\";\\-#,##0\"\xF0.\""},
    {6, "#,##0\"\xF0.\";[Red]\\-#,##0\"\xF0.\""},
    {7, "#,##0.00\"\xF0.\";\\-#,##0.00\"\xF0.\""},
    {8, "#,##0.00\"\xF0.\";[Red]\\-#,##0.00\"\xF0.\""},
    {42, "_-* #,##0\"\xF0.\"_-;\\-* #,##0\"\xF0.\"_-;_-* \"-\"\"\xF0.\"_-;_-@_-"},
    {41, "_-* #,##0_\xF0_._-;\\-* #,##0_\xF0_._-;_-* \"-\"_\xF0_._-;_-@_-"},
    {44, "_-* #,##0.00\"\xF0.\"_-;\\-* #,##0.00\"\xF0.\"_-;_-* \"-\"??\"\xF0.\"_-;_-@_-"},
    {43, "_-* #,##0.00_\xF0_._-;\\-* #,##0.00_\xF0_._-;_-* \"-\"??_\xF0_._-;_-@_-"},
};

// A text as a counted BIFF8 string: character count (2 bytes), option byte 1, UTF-16.
TvteBytes& CountedString16(TvteBytes& b, std::u16string_view s)
{
    return b.U16(static_cast<uint32_t>(s.size())).U8(1).Chars(s);
}

// The first count UTF-16 units, without splitting a surrogate pair.
std::u16string CutUtf16(std::u16string s, size_t count)
{
    if (s.size() <= count) return s;
    if (count > 0 && s[count - 1] >= 0xD800 && s[count - 1] <= 0xDBFF) --count;
    s.resize(count);
    return s;
}

TvteBytes U16Record(uint32_t v) { return std::move(TvteBytes().U16(v)); }

bool IsInverted(const TvteXLSRange& r) { return r.Place().Right < r.Place().Left || r.Place().Bottom < r.Place().Top; }

uint32_t FillPatternCode(TvteXLSFillPattern p)
{
    using P = TvteXLSFillPattern;
    switch (p) {
    case P::None: return 0;
    case P::Automatic: case P::Solid: return 1;
    case P::Gray50: return 2;
    case P::Gray75: return 3;
    case P::Gray25: return 4;
    case P::Horizontal: return 5;
    case P::Vertical: return 6;
    case P::Down: return 7;
    case P::Up: return 8;
    case P::Checker: return 9;
    case P::SemiGray75: return 10;
    case P::LightHorizontal: return 11;
    case P::LightVertical: return 12;
    case P::LightDown: return 13;
    case P::LightUp: return 14;
    case P::Grid: return 15;
    case P::CrissCross: return 16;
    case P::Gray16: return 17;
    case P::Gray8: return 18;
    }
    return 0;
}

bool SameFont(const TFont& a, const TFont& b)
{
    return a.Charset() == b.Charset() && a.Color() == b.Color() && a.Height() == b.Height() &&
           a.Name() == b.Name() && a.Pitch() == b.Pitch() && a.Size() == b.Size() && a.Style() == b.Style();
}

uint32_t PitchAndFamily(TFontPitch pitch)
{
    switch (pitch) {
    case fpFixed: return 1;
    case fpVariable: return 2;
    default: return 0;
    }
}

} // namespace

TvteExcelWriter::TvteExcelWriter() = default;
TvteExcelWriter::~TvteExcelWriter() = default;

void TvteExcelWriter::Save(TvteXLSWorkbook& workbook, const std::string& fileName)
{
    const std::string stream = WriteWorkbook(workbook);
    vteSaveCompoundFile(fileName, "Workbook", stream);
}

template <class F>
void TvteExcelWriter::ForEachRange(F f) const
{
    for (int s = 0; s < workbook_->SheetsCount(); ++s) {
        const TvteXLSWorksheet& sheet = workbook_->GetSheet(s);
        for (int i = 0; i < sheet.RangesCount(); ++i)
            f(sheet.GetRangeByIndex(i));
    }
}

std::string TvteExcelWriter::WriteWorkbook(TvteXLSWorkbook& workbook)
{
    workbook_ = &workbook;
    try {
        CheckLimits();
        Prepare();
        WriteGlobals();
        for (int s = 0; s < workbook.SheetsCount(); ++s)
            WriteSheet(s);
        for (const SheetRecord& rec : sheets_)
            out_.PatchU32(rec.BoundSheetPosition, static_cast<uint32_t>(rec.BOFPosition));
    } catch (...) {
        Reset();
        throw;
    }
    std::string result = std::move(out_.Data());
    Reset();
    return result;
}

void TvteExcelWriter::CheckLimits() const
{
    if (workbook_->SheetsCount() == 0)
        throw Exception("The workbook has no sheets");
    for (int s = 0; s < workbook_->SheetsCount(); ++s) {
        const TvteXLSWorksheet& sheet = workbook_->GetSheet(s);
        int32_t lastRow = sheet.Dimensions().Bottom, lastCol = sheet.Dimensions().Right;
        for (int i = 0; i < sheet.ImagesCount(); ++i) {
            lastRow = std::max(lastRow, sheet.GetImage(i).Bottom);
            lastCol = std::max(lastCol, sheet.GetImage(i).Right);
        }
        if (lastRow >= kBiffMaxRows)
            throw Exception(Format("Sheet \"%s\" has more than %d rows", {sheet.Name(), kBiffMaxRows}));
        if (lastCol >= kBiffMaxCols)
            throw Exception(Format("Sheet \"%s\" has more than %d columns", {sheet.Name(), kBiffMaxCols}));
        for (int i = 0; i < sheet.RangesCount(); ++i) {
            const TvteXLSRect& p = sheet.GetRangeByIndex(i).Place();
            if (p.Left < 0 || p.Top < 0)
                throw Exception(Format("Sheet \"%s\" has a cell outside the sheet", {sheet.Name()}));
        }
    }
}

void TvteExcelWriter::Prepare()
{
    Reset();
    ForEachRange([this](TvteXLSRange& r) {
        ranges_.push_back(std::make_unique<RangeRecord>());
        r.WriterData = ranges_.back().get();
    });
    sheets_.resize(workbook_->SheetsCount());
    for (int i = 0; i < 56; ++i)
        palette_[i] = FromRGB(kDefaultPaletteRGB[i]);
    paletteChanged_ = false;
    usedColors_.clear();
    globalsPosition_ = out_.Size();
}

void TvteExcelWriter::Reset()
{
    if (workbook_) {
        ForEachRange([](TvteXLSRange& r) { r.WriterData = nullptr; });
    }
    out_ = TvteBytes();
    ranges_.clear();
    sheets_.clear();
    usedColors_.clear();
    fonts_.clear();
    formats_.clear();
    xfs_.clear();
    strings_.clear();
    drawing_.reset();
    compiler_.Clear();
}

int TvteExcelWriter::GetPaletteIndex(TColor color)
{
    color = ColorToRGB(color) & 0xFFFFFF;
    if (std::find(usedColors_.begin(), usedColors_.end(), color) == usedColors_.end())
        usedColors_.push_back(color);
    for (int i = 0; i < 56; ++i)
        if (palette_[i] == color) return 8 + i;
    for (int i = 0; i < 56; ++i) {
        const TColor c = palette_[i];
        const bool standard = std::find(std::begin(kStandardColors), std::end(kStandardColors), c) != std::end(kStandardColors);
        const bool used = std::find(usedColors_.begin(), usedColors_.end(), c) != usedColors_.end();
        if (!standard && !used) {
            palette_[i] = color;
            paletteChanged_ = true;
            return 8 + i;
        }
    }
    return 8;
}

// ---------------------------------------------------------------------------------------------
// Workbook globals

void TvteExcelWriter::WriteGlobals()
{
    // The last field holds the lowest BIFF version that can read the file: 6 in its first byte.
    vteWriteRecord(out_, rBOF, TvteBytes().U16(0x0600).U16(0x0005).U16(0x0DBB).U16(0x07CC).U32(0).U32(0x0006));
    vteWriteRecord(out_, rINTERFACEHDR, U16Record(0x04E4));
    vteWriteRecord(out_, rMMS, U16Record(0));
    vteWriteRecord(out_, rINTERFACEEND, "");

    // The title as a counted string, cut to fit, padded with blanks.
    const std::u16string title = CutUtf16(Utf8ToUtf16(workbook_->Title()), (kWriteAccessSize - 3) / 2);
    TvteBytes access;
    CountedString16(access, title);
    access.Data().resize(kWriteAccessSize, ' ');
    vteWriteRecord(out_, rWRITEACCESS, access);

    vteWriteRecord(out_, rCODEPAGE, U16Record(1252));
    vteWriteRecord(out_, rDSF, U16Record(0));
    vteWriteRecord(out_, rEXCEL9FILE, "");
    TvteBytes tabs;
    for (int i = 0; i < workbook_->SheetsCount(); ++i) tabs.U16(i + 1);
    vteWriteRecord(out_, rTABID, tabs);
    vteWriteRecord(out_, rFNGROUPCOUNT, U16Record(14));
    for (uint16_t id : {rWINDOWPROTECT, rPROTECT, rPASSWORD, rPROT4REV, rPROT4REVPASS})
        vteWriteRecord(out_, id, U16Record(0));
    vteWriteRecord(out_, rWINDOW1, TvteBytes().U16(360).U16(30).U16(7454).U16(6240).U16(0x0038).U16(0).U16(0).U16(1).U16(600));
    vteWriteRecord(out_, rBACKUP, U16Record(0));
    vteWriteRecord(out_, rHIDEOBJ, U16Record(0));
    vteWriteRecord(out_, r1904, U16Record(0));
    vteWriteRecord(out_, rPRECISION, U16Record(1));
    vteWriteRecord(out_, rREFRESHALL, U16Record(0));
    vteWriteRecord(out_, rBOOKBOOL, U16Record(0));

    BuildFontList();
    WriteFonts();
    BuildFormatList();
    for (const auto& [text, index] : formats_) {
        TvteBytes b;
        b.U16(index);
        CountedString16(b, Utf8ToUtf16(text));
        vteWriteRecord(out_, rFORMAT, b);
    }
    for (const char* xf : kStyleXFs) vteWriteHexBytes(out_, xf);
    for (int i = 5; i < kFirstCellXF; ++i) vteWriteHexBytes(out_, kPlainStyleXF);
    BuildXFList();
    for (const std::string& xf : xfs_) vteWriteRecord(out_, rXF, xf);
    for (const char* style : kStyles) vteWriteHexBytes(out_, style);

    if (paletteChanged_) {
        TvteBytes p;
        p.U16(56);
        for (TColor c : palette_) p.U8(GetRValue(c)).U8(GetGValue(c)).U8(GetBValue(c)).U8(0);
        vteWriteRecord(out_, rPALETTE, p);
    }
    vteWriteRecord(out_, rUSESELFS, U16Record(0));

    for (int s = 0; s < workbook_->SheetsCount(); ++s) {
        const std::u16string name = Utf8ToUtf16(workbook_->GetSheet(s).Name());
        sheets_[s].BoundSheetPosition = out_.Size() + 4;
        vteWriteRecord(out_, rBOUNDSHEET, TvteBytes().U32(0).U16(0).U8(static_cast<uint32_t>(name.size())).U8(1).Chars(name));
    }
    vteWriteRecord(out_, rCOUNTRY, TvteBytes().U16(7).U16(7));
    CompileFormulas();
    WriteExternSheets();
    drawing_ = std::make_unique<TvteExcelDrawing>(*workbook_);
    drawing_->WriteGroup(out_);
    BuildSST();
    WriteSST();
    vteWriteRecord(out_, rEOF, "");
}

void TvteExcelWriter::BuildFontList()
{
    for (int i = 0; i < 4; ++i) {
        auto f = std::make_unique<TFont>();
        f->SetName("Arial");
        f->SetSize(10);
        f->SetColor(clWindowText);
        fonts_.push_back(std::move(f));
    }
    ForEachRange([this](const TvteXLSRange& r) {
        size_t i = 0;
        while (i < fonts_.size() && !SameFont(*fonts_[i], r.Font())) ++i;
        if (i == fonts_.size()) {
            fonts_.push_back(std::make_unique<TFont>());
            fonts_.back()->Assign(r.Font());
        }
        Rec(r).Font = static_cast<int>(i) + 1;
    });
}

void TvteExcelWriter::WriteFonts()
{
    for (const auto& f : fonts_) {
        const std::u16string name = Utf8ToUtf16(f->Name());
        const TFontStyles style = f->Style();
        TvteBytes b;
        b.U16(static_cast<uint32_t>(f->Size() * 20));
        // Bit 0 repeats the weight for readers that still take boldness from the flags.
        b.U16((style.testFlag(fsBold) ? 0x0001 : 0) | (style.testFlag(fsItalic) ? 0x0002 : 0) |
              (style.testFlag(fsStrikeOut) ? 0x0008 : 0));
        b.U16(GetPaletteIndex(f->Color()));
        b.U16(style.testFlag(fsBold) ? 700 : 400);
        b.U16(0).U8(style.testFlag(fsUnderline) ? 1 : 0);
        b.U8(PitchAndFamily(f->Pitch())).U8(static_cast<uint32_t>(f->Charset())).U8(0);
        b.U8(static_cast<uint32_t>(name.size())).U8(1).Chars(name);
        vteWriteRecord(out_, rFONT, b);
    }
}

void TvteExcelWriter::BuildFormatList()
{
    for (const CurrencyFormat& c : kCurrencyFormats)
        formats_.emplace_back(ToUtf8(c.Text, CodePage::Ansi), c.Index);
    int next = kFirstCustomFormat;
    ForEachRange([&](const TvteXLSRange& r) {
        if (r.Format.empty()) {
            Rec(r).Format = 0;
            return;
        }
        auto it = std::find_if(formats_.begin(), formats_.end(),
                               [&](const auto& f) { return AnsiSameText(f.first, r.Format); });
        if (it == formats_.end()) {
            formats_.emplace_back(r.Format, next++);
            it = formats_.end() - 1;
        }
        Rec(r).Format = it->second;
    });
}

int TvteExcelWriter::GetBorderColorIndex(const TvteXLSBorder& border)
{
    return border.HasLine() ? GetPaletteIndex(border.Color) : 0;
}

std::string TvteExcelWriter::BuildXF(const TvteXLSRange& r)
{
    using B = TvteXLSBorderType;
    const TvteXLSBorders& borders = r.Borders;
    auto style = [&](B t) { return static_cast<uint32_t>(borders[t].LineStyle); };
    TvteBytes b;
    b.U16(Rec(r).Font).U16(Rec(r).Format).U16(0x0001);
    b.U8(static_cast<uint32_t>(r.HorizontalAlignment) | (r.WrapText ? 0x08 : 0) |
         (static_cast<uint32_t>(r.VerticalAlignment) << 4));
    b.U8(r.Rotation);
    b.U16(0x7C00 | (r.IsMerged() ? 0x0020 : 0));
    b.U16(style(B::EdgeLeft) | style(B::EdgeRight) << 4 | style(B::EdgeTop) << 8 | style(B::EdgeBottom) << 12);
    const uint32_t left = GetBorderColorIndex(borders[B::EdgeLeft]);
    const uint32_t right = GetBorderColorIndex(borders[B::EdgeRight]);
    b.U16(left | right << 7 | (borders[B::DiagonalDown].HasLine() ? 0x4000 : 0) |
          (borders[B::DiagonalUp].HasLine() ? 0x8000 : 0));
    const uint32_t top = GetBorderColorIndex(borders[B::EdgeTop]);
    const uint32_t bottom = GetBorderColorIndex(borders[B::EdgeBottom]);
    const TvteXLSBorder* diagonal = borders[B::DiagonalUp].HasLine() ? &borders[B::DiagonalUp]
                                  : borders[B::DiagonalDown].HasLine() ? &borders[B::DiagonalDown] : nullptr;
    const uint32_t diagColor = diagonal ? GetBorderColorIndex(*diagonal) : 0;
    const uint32_t diagStyle = diagonal ? static_cast<uint32_t>(diagonal->LineStyle) : 0;
    b.U32(top | bottom << 7 | diagColor << 14 | diagStyle << 21 | FillPatternCode(r.FillPattern) << 26);
    const uint32_t fore = GetPaletteIndex(r.ForegroundFillPatternColor);
    const uint32_t back = GetPaletteIndex(r.BackgroundFillPatternColor);
    b.U16(fore | back << 7);
    assert(b.Size() == 20);
    return std::move(b.Data());
}

void TvteExcelWriter::BuildXFList()
{
    for (const char* xf : kFixedCellXFs) xfs_.push_back(vteHexToBytes(xf));
    ForEachRange([this](const TvteXLSRange& r) {
        const std::string xf = BuildXF(r);
        auto it = std::find(xfs_.begin(), xfs_.end(), xf);
        if (it == xfs_.end()) {
            xfs_.push_back(xf);
            it = xfs_.end() - 1;
        }
        Rec(r).XF = static_cast<int>(it - xfs_.begin()) + kFirstCellXF;
    });
}

void TvteExcelWriter::CompileFormulas()
{
    ForEachRange([this](const TvteXLSRange& r) {
        if (r.GetCellDataType() == TvteXLSCellDataType::Formula)
            compiler_.Compile(r.Formula, Rec(r).Tokens);
    });
}

void TvteExcelWriter::WriteExternSheets()
{
    const TvteExtRefs& refs = compiler_.Refs();
    if (refs.SheetsCount() == 0)
        return;
    for (int w = 0; w < refs.WorkbooksCount(); ++w) {
        const TvteExtWorkbook& book = refs.GetWorkbook(w);
        TvteBytes b;
        if (book.Name.empty()) {
            b.U16(workbook_->SheetsCount()).U16(0x0401);
        } else {
            const std::u16string name = Utf8ToUtf16(book.Name);
            b.U16(book.SheetsCount()).U16(static_cast<uint32_t>(name.size() + 1)).U8(1).U16(0x0001).Chars(name);
            for (int flat : book.Sheets)
                CountedString16(b, Utf8ToUtf16(refs.GetSheet(flat).Name));
        }
        vteWriteRecord(out_, rSUPBOOK, b);
    }
    TvteBytes e;
    e.U16(refs.SheetsCount());
    for (int i = 0; i < refs.SheetsCount(); ++i) {
        const TvteExtSheet& s = refs.GetSheet(i);
        int sheet = s.IndexInWorkbook;
        if (refs.GetWorkbook(s.WorkbookIndex).Name.empty()) {
            sheet = workbook_->IndexOfSheet(s.Name);
            if (sheet < 0) sheet = 0xFFFF;
        }
        e.U16(s.WorkbookIndex).U16(sheet).U16(sheet);
    }
    vteWriteRecord(out_, rEXTERNSHEET, e);
}

void TvteExcelWriter::BuildSST()
{
    ForEachRange([this](const TvteXLSRange& r) {
        if (r.GetCellDataType() != TvteXLSCellDataType::String)
            return;
        const std::string text = VarToStr(r.Value());
        if (text.empty())
            return;
        Rec(r).SST = static_cast<int>(strings_.size());
        strings_.push_back(CutUtf16(Utf8ToUtf16(text), kBiffMaxTextChars));
    });
}

void TvteExcelWriter::WriteSST()
{
    if (strings_.empty())
        return;
    // The table is split by hand: no string header is ever cut, and a continued string starts
    // its CONTINUE record with the option byte.
    std::vector<std::string> records;
    struct Bucket { size_t Record, Offset; };
    std::vector<Bucket> buckets;
    TvteBytes cur;
    cur.U32(static_cast<uint32_t>(strings_.size())).U32(static_cast<uint32_t>(strings_.size()));
    auto left = [&] { return kBiffMaxBody - cur.Size(); };
    auto flush = [&] { records.push_back(std::move(cur.Data())); cur = TvteBytes(); };
    for (size_t i = 0; i < strings_.size(); ++i) {
        const std::u16string& s = strings_[i];
        if (left() <= 4) flush();
        if (i % kStringsPerBucket == 0) buckets.push_back({records.size(), cur.Size()});
        cur.U16(static_cast<uint32_t>(s.size())).U8(1);
        size_t pos = 0; // characters written
        for (;;) {
            const size_t piece = std::min(s.size() - pos, left() / 2);
            cur.Chars(std::u16string_view(s).substr(pos, piece));
            pos += piece;
            if (pos == s.size()) break;
            flush();
            cur.U8(1);
        }
    }
    flush();
    std::vector<size_t> starts;
    for (size_t k = 0; k < records.size(); ++k) {
        starts.push_back(out_.Size());
        vteWriteRecord(out_, k == 0 ? uint16_t(rSST) : kBiffContinue, records[k]);
    }
    TvteBytes ext;
    ext.U16(kStringsPerBucket);
    for (const Bucket& b : buckets)
        ext.U32(static_cast<uint32_t>(starts[b.Record] + 4 + b.Offset)).U16(static_cast<uint32_t>(4 + b.Offset)).U16(0);
    vteWriteRecord(out_, rEXTSST, ext);
}

// ---------------------------------------------------------------------------------------------
// Worksheets

void TvteExcelWriter::WriteSheet(int index)
{
    const TvteXLSWorksheet& sheet = workbook_->GetSheet(index);
    sheets_[index].BOFPosition = out_.Size();
    vteWriteRecord(out_, rBOF, TvteBytes().U16(0x0600).U16(0x0010).U16(0x0DBB).U16(0x07CC).Zeros(8));

    const TvteXLSRect& dim = sheet.Dimensions();
    const bool hasRows = dim.Top >= 0 && dim.Bottom >= 0;
    const int blocks = hasRows ? (dim.Bottom - dim.Top + 1 + kRowsPerBlock - 1) / kRowsPerBlock : 0;
    const size_t indexPosition = out_.Size();
    vteWriteRecord(out_, rINDEX, TvteBytes().U32(0).U32(hasRows ? dim.Top : 0).U32(hasRows ? dim.Bottom + 1 : 0).U32(0).Zeros(4 * blocks));

    WriteSheetSettings(sheet);
    const bool all = sheet.HasDimensions();
    vteWriteRecord(out_, rDIMENSIONS, TvteBytes().U32(all ? dim.Top : 0).U32(all ? dim.Bottom + 1 : 0)
                                          .U16(all ? dim.Left : 0).U16(all ? dim.Right + 1 : 0).U16(0));
    if (hasRows)
        WriteRowBlocks(sheet, indexPosition);
    drawing_->WriteSheet(out_, index);
    vteWriteRecord(out_, rWINDOW2, TvteBytes().U16(0x04B6 | (index == 0 ? 0x0200 : 0)).U16(0).U16(0).U32(0x40).Zeros(8));
    vteWriteRecord(out_, rSELECTION, TvteBytes().U8(3).U16(0).U16(0).U16(0).U16(1).U16(0).U16(0).U8(0).U8(0));
    WriteMergedCells(sheet);
    vteWriteRecord(out_, rEOF, "");
}

void TvteExcelWriter::WriteSheetSettings(const TvteXLSWorksheet& sheet)
{
    const TvteXLSPageSetup& ps = sheet.PageSetup;
    vteWriteRecord(out_, rCALCMODE, U16Record(1));
    vteWriteRecord(out_, rCALCCOUNT, U16Record(100));
    vteWriteRecord(out_, rREFMODE, U16Record(1));
    vteWriteRecord(out_, rITERATION, U16Record(0));
    vteWriteHexBytes(out_, kDelta);
    vteWriteRecord(out_, rSAVERECALC, U16Record(1));
    vteWriteRecord(out_, rPRINTHEADERS, U16Record(ps.PrintHeaders ? 1 : 0));
    vteWriteRecord(out_, rPRINTGRIDLINES, U16Record(ps.PrintGridLines ? 1 : 0));
    vteWriteRecord(out_, rGRIDSET, U16Record(1));
    vteWriteRecord(out_, rGUTS, TvteBytes().Zeros(8));
    vteWriteRecord(out_, rDEFAULTROWHEIGHT, TvteBytes().U16(0).U16(255));
    if (sheet.PageBreaksCount() > 0) {
        TvteBytes b;
        b.U16(sheet.PageBreaksCount());
        for (int i = 0; i < sheet.PageBreaksCount(); ++i)
            b.U16(static_cast<uint32_t>(sheet.GetPageBreak(i))).U16(0).U16(255);
        vteWriteRecord(out_, rHORIZONTALPAGEBREAKS, b);
    }
    vteWriteRecord(out_, rWSBOOL, U16Record(ps.UseScale ? 0x04C1 : 0x05C1));
    auto headerFooter = [this](uint16_t id, const std::string& l, const std::string& c, const std::string& r) {
        std::string text;
        if (!l.empty()) text += "&L" + l;
        if (!c.empty()) text += "&C" + c;
        if (!r.empty()) text += "&R" + r;
        TvteBytes b;
        if (!text.empty()) CountedString16(b, CutUtf16(Utf8ToUtf16(text), 255));
        vteWriteRecord(out_, id, b);
    };
    headerFooter(rHEADER, ps.LeftHeader, ps.CenterHeader, ps.RightHeader);
    headerFooter(rFOOTER, ps.LeftFooter, ps.CenterFooter, ps.RightFooter);
    vteWriteRecord(out_, rHCENTER, U16Record(ps.CenterHorizontally ? 1 : 0));
    vteWriteRecord(out_, rVCENTER, U16Record(ps.CenterVertically ? 1 : 0));
    vteWriteRecord(out_, rLEFTMARGIN, TvteBytes().F64(ps.LeftMargin));
    vteWriteRecord(out_, rRIGHTMARGIN, TvteBytes().F64(ps.RightMargin));
    vteWriteRecord(out_, rTOPMARGIN, TvteBytes().F64(ps.TopMargin));
    vteWriteRecord(out_, rBOTTOMMARGIN, TvteBytes().F64(ps.BottomMargin));
    const uint32_t options = (ps.Order == 1 ? 0x0001 : 0) | (ps.Orientation == 0 ? 0x0002 : 0) |
                             (ps.BlackAndWhite ? 0x0008 : 0) | (ps.DraftQuality ? 0x0010 : 0) |
                             (ps.PrintNotes ? 0x0020 : 0) | (ps.FirstPageNumber != 1 ? 0x0080 : 0);
    vteWriteRecord(out_, rSETUP, TvteBytes().U16(ps.PaperSize).U16(ps.Scale).U16(ps.FirstPageNumber)
                                     .U16(ps.FitToPagesWide).U16(ps.FitToPagesTall).U16(options).U16(0).U16(0)
                                     .F64(ps.HeaderMargin).F64(ps.FooterMargin).U16(ps.Copies));
    vteWriteRecord(out_, rDEFCOLWIDTH, U16Record(8));
    for (int i = 0; i < sheet.ColsCount(); ++i) {
        const TvteXLSCol& c = sheet.GetColByIndex(i);
        vteWriteRecord(out_, rCOLINFO, TvteBytes().U16(c.Index).U16(c.Index).U16(c.Width()).Zeros(5));
    }
}

void TvteExcelWriter::WriteRowBlocks(const TvteXLSWorksheet& sheet, size_t indexPosition)
{
    const TvteXLSRect& dim = sheet.Dimensions();
    // Ranges by Top; those reaching the current row are active.
    int next = 0;
    std::vector<const TvteXLSRange*> active;
    int dbcell = 0;
    for (int blockStart = dim.Top; blockStart <= dim.Bottom; blockStart += kRowsPerBlock) {
        const int blockEnd = std::min(dim.Bottom, blockStart + kRowsPerBlock - 1);
        const size_t firstRow = out_.Size();
        TvteBytes cells;
        std::vector<size_t> rowCellStarts;
        for (int row = blockStart; row <= blockEnd; ++row) {
            while (next < sheet.RangesCount() && sheet.GetRangeByIndex(next).Place().Top <= row) {
                const TvteXLSRange& r = sheet.GetRangeByIndex(next++);
                if (!IsInverted(r)) active.push_back(&r);
            }
            std::erase_if(active, [row](const TvteXLSRange* r) { return r->Place().Bottom < row; });
            std::vector<const TvteXLSRange*> inRow;
            for (const TvteXLSRange* r : active)
                if (r->Place().Top <= row) inRow.push_back(r);
            std::sort(inRow.begin(), inRow.end(),
                      [](const TvteXLSRange* a, const TvteXLSRange* b) { return a->Place().Left < b->Place().Left; });
            const TvteXLSRow* rowObject = sheet.FindRow(row);
            TvteBytes rec;
            rec.U16(row).U16(inRow.empty() ? 0 : inRow.front()->Place().Left)
               .U16(inRow.empty() ? 0 : inRow.back()->Place().Right + 1)
               .U16(rowObject ? std::clamp(rowObject->Height, 0, kMaxRowHeight) : 255).U32(0)
               .U16(rowObject ? 0x0040 : 0).U16(0);
            vteWriteRecord(out_, rROW, rec);
            rowCellStarts.push_back(cells.Size());
            for (const TvteXLSRange* r : inRow)
                WriteRangeCells(cells, *r, row);
        }
        const size_t firstCell = out_.Size();
        out_.Raw(cells.Data());
        const size_t dbcellPosition = out_.Size();
        out_.PatchU32(indexPosition + 4 + 16 + 4 * dbcell++, static_cast<uint32_t>(dbcellPosition - globalsPosition_));
        TvteBytes db;
        db.U32(static_cast<uint32_t>(dbcellPosition - firstRow));
        const size_t rowRecords = rowCellStarts.size();
        for (size_t i = 0; i < rowRecords; ++i) {
            const size_t offset = i == 0 ? firstCell - (firstRow + 20) : rowCellStarts[i] - rowCellStarts[i - 1];
            db.U16(static_cast<uint32_t>(offset));
        }
        vteWriteRecord(out_, rDBCELL, db);
    }
}

void TvteExcelWriter::WriteRangeCells(TvteBytes& cells, const TvteXLSRange& range, int row)
{
    const TvteXLSRect& p = range.Place();
    const RangeRecord& rec = Rec(range);
    int col = p.Left;
    if (row == p.Top) {
        switch (range.GetCellDataType()) {
        case TvteXLSCellDataType::Number:
            vteWriteRecord(cells, rNUMBER, TvteBytes().U16(row).U16(col).U16(rec.XF).F64(range.Value().AsDouble()));
            ++col;
            break;
        case TvteXLSCellDataType::String:
            if (rec.SST >= 0) {
                vteWriteRecord(cells, rLABELSST, TvteBytes().U16(row).U16(col).U16(rec.XF).U32(rec.SST));
                ++col;
            }
            break;
        case TvteXLSCellDataType::Formula: {
            // The cached result is an empty string, so no reader shows a value never calculated.
            TvteBytes f;
            f.U16(row).U16(col).U16(rec.XF).U8(3).Zeros(5).U16(0xFFFF).U16(0x0001).U32(0);
            f.U16(static_cast<uint32_t>(rec.Tokens.size())).Raw(rec.Tokens);
            vteWriteRecord(cells, rFORMULA, f);
            ++col;
            break;
        }
        }
    }
    if (p.Right - col + 1 >= 2) {
        TvteBytes b;
        b.U16(row).U16(col);
        for (int c = col; c <= p.Right; ++c) b.U16(rec.XF);
        b.U16(p.Right);
        vteWriteRecord(cells, rMULBLANK, b);
    } else if (p.Right == col) {
        vteWriteRecord(cells, rBLANK, TvteBytes().U16(row).U16(col).U16(rec.XF));
    }
}

void TvteExcelWriter::WriteMergedCells(const TvteXLSWorksheet& sheet)
{
    std::vector<const TvteXLSRange*> merged;
    for (int i = 0; i < sheet.RangesCount(); ++i) {
        const TvteXLSRange& r = sheet.GetRangeByIndex(i);
        if (r.IsMerged() && !IsInverted(r)) merged.push_back(&r);
    }
    for (size_t start = 0; start < merged.size(); start += kMergesPerRecord) {
        const size_t count = std::min<size_t>(kMergesPerRecord, merged.size() - start);
        TvteBytes b;
        b.U16(static_cast<uint32_t>(count));
        for (size_t i = start; i < start + count; ++i) {
            const TvteXLSRect& p = merged[i]->Place();
            b.U16(p.Top).U16(p.Bottom).U16(p.Left).U16(p.Right);
        }
        vteWriteRecord(out_, rMERGEDCELLS, b);
    }
}

} // namespace vte
