#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <cerrno>
#include <cstring>
#include <functional>

#include "auxreport/preview/xls/biff_records.h"
#include "auxreport/preview/xls/compound_file.h"
#include "auxreport/preview/xls/excel_writer.h"
#include "auxreport/preview/xls/excel_drawing.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace vte;
using namespace xlstest;
using plat::Variant;

namespace {

enum : uint16_t {
    kBOF = 0x0809, kEOF = 0x000A, kSST = 0x00FC, kEXTSST = 0x00FF, kCONTINUE = 0x003C, kINDEX = 0x020B,
    kDBCELL = 0x00D7, kROW = 0x0208, kDIMENSIONS = 0x0200, kMERGEDCELLS = 0x00E5, kNUMBER = 0x0203,
    kMULBLANK = 0x00BE, kXF = 0x00E0, kFONT = 0x0031, kPALETTE = 0x0092, kWRITEACCESS = 0x005C,
    kFORMAT = 0x041E, kLABELSST = 0x00FD, kFORMULA = 0x0006, kBOUNDSHEET = 0x0085, kMSODRAWING = 0x00EC,
    kMSODRAWINGGROUP = 0x00EB, kOBJ = 0x005D,
};

std::string Stream(TvteXLSWorkbook& wb)
{
    TvteExcelWriter writer;
    return writer.WriteWorkbook(wb);
}

// The records of the n-th worksheet substream (0-based), from its BOF to its EOF.
std::vector<Record> SheetRecords(const std::string& stream, int n)
{
    std::vector<Record> all = Records(stream), out;
    int bof = -1;
    for (Record& r : all) {
        if (r.Id == kBOF) ++bof;
        if (bof == n + 1) out.push_back(r);
        if (bof == n + 1 && r.Id == kEOF) break;
    }
    return out;
}

std::vector<Record> Only(const std::vector<Record>& records, uint16_t id)
{
    std::vector<Record> out;
    for (const Record& r : records)
        if (r.Id == id) out.push_back(r);
    return out;
}

// The writer cases that have golden files.
struct Case {
    const char* Name;
    std::function<void(TvteXLSWorkbook&)> Build;
};

const Case kCases[] = {
    {"empty_sheet", [](TvteXLSWorkbook& wb) { wb.AddSheet(); }},
    {"merged_number", [](TvteXLSWorkbook& wb) { wb.AddSheet().GetRange(0, 0, 2, 1).SetValue(12.5); }},
    {"sst_continue", [](TvteXLSWorkbook& wb) {
         TvteXLSWorksheet& s = wb.AddSheet();
         s.GetRange(0, 0, 0, 0).SetValue(std::string(4100, 'a'));
         s.GetRange(0, 1, 0, 1).SetValue(std::string(5000, 'b'));
     }},
    {"rows_33", [](TvteXLSWorkbook& wb) {
         TvteXLSWorksheet& s = wb.AddSheet();
         for (int r = 0; r < 33; ++r) s.GetRange(0, r, 0, r).SetValue(r);
     }},
    {"merges_1025", [](TvteXLSWorkbook& wb) {
         TvteXLSWorksheet& s = wb.AddSheet();
         for (int r = 0; r < 1025; ++r) s.GetRange(0, r, 1, r);
     }},
    {"colours_57", [](TvteXLSWorkbook& wb) {
         TvteXLSWorksheet& s = wb.AddSheet();
         for (int i = 0; i < 57; ++i) {
             TvteXLSRange& r = s.GetRange(0, i, 0, i);
             r.SetValue(i);
             r.Font().SetColor(plat::RGB(1, 2 * i + 1, 3));
         }
     }},
};

} // namespace

TEST(XlsWriter, GoldenStreams)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        TvteXLSWorkbook wb;
        c.Build(wb);
        const std::string stream = Stream(wb);
        Records(stream); // whole records only
        ExpectGolden(std::string(c.Name) + ".biff", stream);
    }
}

TEST(XlsWriter, TheFirstBofNamesBiff8AsTheLowestVersion)
{
    TvteXLSWorkbook wb;
    wb.AddSheet();
    const std::vector<Record> recs = Records(Stream(wb));
    ASSERT_FALSE(recs.empty());
    ASSERT_EQ(recs[0].Id, kBOF);
    ASSERT_EQ(recs[0].Body.size(), 16u);
    EXPECT_EQ(recs[0].Body.substr(0, 4), std::string("\x00\x06\x05\x00", 4)); // BIFF8, workbook globals
    EXPECT_EQ(recs[0].Body.substr(12, 4), std::string("\x06\x00\x00\x00", 4));
}

TEST(XlsWriter, LongRecordContinues)
{
    TvteBytes out;
    std::string body(20000, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    vteWriteRecord(out, 0x00EB, body);
    const std::vector<Record> recs = Records(out.Data());
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].Id, 0x00EB);
    EXPECT_EQ(recs[1].Id, kCONTINUE);
    EXPECT_EQ(recs[2].Id, kCONTINUE);
    EXPECT_EQ(recs[0].Body.size(), 8224u);
    EXPECT_EQ(recs[1].Body.size(), 8224u);
    EXPECT_EQ(recs[2].Body.size(), 3552u);
    EXPECT_EQ(recs[0].Body + recs[1].Body + recs[2].Body, body);
    ExpectGolden("record_20000.biff", out.Data());
    TvteBytes empty;
    vteWriteRecord(empty, 0x000A, "");
    EXPECT_EQ(empty.Data(), std::string("\x0A\x00\x00\x00", 4));
    EXPECT_EQ(vteHexToBytes("e0 0-14;Ff x 1"), std::string("\xE0\x00\x14\xFF\x01", 5));
}

TEST(XlsWriter, EmptySheetHasNoStringsRowsOrMerges)
{
    TvteXLSWorkbook wb;
    wb.AddSheet();
    const std::string stream = Stream(wb);
    EXPECT_TRUE(RecordsWithId(stream, kSST).empty());
    EXPECT_TRUE(RecordsWithId(stream, kEXTSST).empty());
    const std::vector<Record> sheet = SheetRecords(stream, 0);
    ASSERT_EQ(Only(sheet, kINDEX).size(), 1u);
    EXPECT_EQ(Only(sheet, kINDEX)[0].Body, std::string(16, '\0'));
    EXPECT_EQ(Only(sheet, kDIMENSIONS)[0].Body, std::string(14, '\0'));
    EXPECT_TRUE(Only(sheet, kROW).empty());
    EXPECT_TRUE(Only(sheet, kMERGEDCELLS).empty());
    // The sheet's position is filled into its BOUNDSHEET.
    EXPECT_EQ(U32(RecordsWithId(stream, kBOUNDSHEET)[0].Body, 0), sheet[0].Position);
}

TEST(XlsWriter, MergedNumberFillsEveryCell)
{
    TvteXLSWorkbook wb;
    wb.AddSheet().GetRange(0, 0, 2, 1).SetValue(12.5);
    const std::string stream = Stream(wb);
    const std::vector<Record> sheet = SheetRecords(stream, 0);
    const std::vector<Record> numbers = Only(sheet, kNUMBER), blanks = Only(sheet, kMULBLANK);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(U16(numbers[0].Body, 0), 0);
    EXPECT_EQ(U16(numbers[0].Body, 2), 0);
    const uint16_t xf = U16(numbers[0].Body, 4);
    ASSERT_EQ(blanks.size(), 2u);
    // row, first column, XFs..., last column
    EXPECT_EQ(blanks[0].Body.size(), 10u);
    EXPECT_EQ(U16(blanks[0].Body, 2), 1);
    EXPECT_EQ(U16(blanks[0].Body, 8), 2);
    EXPECT_EQ(blanks[1].Body.size(), 12u);
    EXPECT_EQ(U16(blanks[1].Body, 0), 1);
    EXPECT_EQ(U16(blanks[1].Body, 2), 0);
    EXPECT_EQ(U16(blanks[1].Body, 4), xf);
    const std::vector<Record> merges = Only(sheet, kMERGEDCELLS);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].Body, std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x02\x00", 10));
    const std::vector<Record> xfs = RecordsWithId(stream, kXF);
    ASSERT_GT(xfs.size(), xf);
    EXPECT_EQ(U16(xfs[xf].Body, 8) & 0x0020, 0x0020);
}

TEST(XlsWriter, SharedStringTableContinuesWithoutSplittingHeaders)
{
    // 4100 characters leave 13 bytes: the 5000-character string starts there and continues.
    // 4105 leave 3: its header starts the first CONTINUE record.
    for (const int first : {4100, 4105}) {
        SCOPED_TRACE(first);
        TvteXLSWorkbook wb;
        TvteXLSWorksheet& s = wb.AddSheet();
        s.GetRange(0, 0, 0, 0).SetValue(std::string(first, 'a'));
        s.GetRange(0, 1, 0, 1).SetValue(std::string(5000, 'b'));
        const std::string stream = Stream(wb);
        const std::vector<Record> all = Records(stream);
        size_t sst = 0;
        while (all[sst].Id != kSST) ++sst;
        ASSERT_EQ(all[sst + 1].Id, kCONTINUE);
        ASSERT_EQ(all[sst + 2].Id, kCONTINUE);
        ASSERT_EQ(all[sst + 3].Id, kEXTSST);
        const std::string& a = all[sst].Body;
        const std::string& b = all[sst + 1].Body;
        const std::string& c = all[sst + 2].Body;
        EXPECT_EQ(U32(a, 0), 2u);
        EXPECT_EQ(U16(a, 8), first);
        size_t continued; // characters of the second string before the last CONTINUE
        if (first == 4100) {
            EXPECT_EQ(a.size(), 8224u);
            EXPECT_EQ(U16(a, 11 + 2 * first), 5000);
            EXPECT_EQ(b[0], 1); // option byte of the continued characters
            EXPECT_EQ(b.size(), 8223u);
            continued = 5 + 4111;
        } else {
            EXPECT_EQ(a.size(), 11u + 2 * first);
            EXPECT_EQ(U16(b, 0), 5000);
            EXPECT_EQ(b[2], 1);
            EXPECT_EQ(b.size(), 8223u);
            continued = 4110;
        }
        EXPECT_EQ(c[0], 1);
        EXPECT_EQ(c.size(), 1 + 2 * (5000 - continued));
        // EXTSST: one bucket of eight strings, at the first string's count field.
        const std::string& ext = all[sst + 3].Body;
        EXPECT_EQ(ext.size(), 2u + 8);
        EXPECT_EQ(U16(ext, 0), 8);
        EXPECT_EQ(U32(ext, 2), all[sst].Position + 4 + 8);
        EXPECT_EQ(U16(ext, 6), 12);
    }
}

TEST(XlsWriter, IndexPointsAtOneDbcellPerBlockOf32Rows)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    for (int r = 0; r < 33; ++r) s.GetRange(0, r, 0, r).SetValue(r);
    const std::string stream = Stream(wb);
    const std::vector<Record> sheet = SheetRecords(stream, 0);
    const std::string index = Only(sheet, kINDEX)[0].Body;
    ASSERT_EQ(index.size(), 16u + 8);
    EXPECT_EQ(U32(index, 4), 0u);
    EXPECT_EQ(U32(index, 8), 33u);
    const std::vector<Record> dbcells = Only(sheet, kDBCELL);
    ASSERT_EQ(dbcells.size(), 2u);
    EXPECT_EQ(U32(index, 16), dbcells[0].Position);
    EXPECT_EQ(U32(index, 20), dbcells[1].Position);
    EXPECT_EQ(Only(sheet, kROW).size(), 33u);
    // DBCELL: back to the block's first ROW, then per row the steps between first cells.
    const std::string& db = dbcells[0].Body;
    ASSERT_EQ(db.size(), 4u + 2 * 32);
    const size_t firstRow = dbcells[0].Position - U32(db, 0);
    EXPECT_EQ(U16(stream, firstRow), kROW);
    size_t cell = firstRow + 20 + U16(db, 4);
    for (int i = 0; i < 32; ++i) {
        if (i > 0) cell += U16(db, 4 + 2 * i);
        EXPECT_EQ(U16(stream, cell), kNUMBER);
        EXPECT_EQ(U16(stream, cell + 4), i);
    }
}

TEST(XlsWriter, MergedCellsGoInRecordsOf1024)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    for (int r = 0; r < 1025; ++r) s.GetRange(0, r, 1, r);
    const std::vector<Record> merges = Only(SheetRecords(Stream(wb), 0), kMERGEDCELLS);
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0].Body.size(), 8194u);
    EXPECT_EQ(U16(merges[0].Body, 0), 1024);
    EXPECT_EQ(merges[1].Body, std::string("\x01\x00\x00\x04\x00\x04\x00\x00\x01\x00", 10));
}

TEST(XlsWriter, PaletteKeepsStandardColoursAndFallsBackToBlack)
{
    TvteExcelWriter w;
    TvteXLSWorkbook wb;
    wb.AddSheet();
    w.WriteWorkbook(wb); // fresh palette per save
    EXPECT_EQ(w.GetPaletteIndex(plat::clBlack), 8);
    EXPECT_EQ(w.GetPaletteIndex(plat::clWindowText), 8);
    EXPECT_EQ(w.GetPaletteIndex(plat::clRed), 10);
    EXPECT_EQ(w.GetPaletteIndex(plat::RGB(0x99, 0x99, 0xFF)), 24); // already in the palette
    // 32 entries hold neither a standard nor a used colour (0x9999FF is now used).
    std::vector<int> indexes;
    for (int i = 0; i < 57; ++i) indexes.push_back(w.GetPaletteIndex(plat::RGB(1, 2 * i + 1, 3)));
    EXPECT_EQ(indexes[0], 25);
    for (int i = 0; i < 31; ++i) EXPECT_NE(indexes[i], 8) << i;
    for (int i = 31; i < 57; ++i) EXPECT_EQ(indexes[i], 8) << i;
    EXPECT_EQ(w.GetPaletteIndex(plat::clWhite), 9);
    EXPECT_EQ(w.GetPaletteIndex(plat::clNavy), 18);
}

TEST(XlsWriter, ColoursAreWrittenInAPalette)
{
    TvteXLSWorkbook wb;
    kCases[5].Build(wb);
    const std::string stream = Stream(wb);
    const std::vector<Record> palette = RecordsWithId(stream, kPALETTE);
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].Body.size(), 226u);
    const std::vector<Record> fonts = RecordsWithId(stream, kFONT);
    ASSERT_EQ(fonts.size(), 4u + 57);
    int fallback = 0;
    for (size_t i = 4; i < fonts.size(); ++i) {
        const int index = U16(fonts[i].Body, 4);
        if (index == 8) { ++fallback; continue; }
        const size_t at = 2 + 4 * (index - 8);
        const int k = static_cast<int>(i) - 4;
        EXPECT_EQ(palette[0].Body.substr(at, 3), std::string({'\x01', static_cast<char>(2 * k + 1), '\x03'}));
    }
    EXPECT_EQ(fallback, 25);
}

TEST(XlsWriter, FontsFormatsAndXfsAreShared)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    TvteXLSRange& a = s.GetRange(0, 0, 0, 0);
    TvteXLSRange& b = s.GetRange(1, 0, 1, 0);
    TvteXLSRange& c = s.GetRange(2, 0, 2, 0);
    a.SetValue(1.5); a.Format = "0.000";
    b.SetValue(2.5); b.Format = "0.000";
    c.SetValue(3.5); c.Format = "0.000%"; c.Font().SetStyle(plat::fsBold);
    TvteXLSRange& d = s.GetRange(3, 0, 3, 0);
    d.SetValue(4.5); d.Format = "0.000%";  d.Font().SetStyle(plat::fsBold);
    TvteXLSRange& e = s.GetRange(4, 0, 4, 0);
    e.SetValue(5.5); e.Format = "0.000%"; // same format, another font
    TvteXLSRange& f = s.GetRange(5, 0, 5, 0);
    f.SetValue(6.5); f.Format = "0.00E+00"; f.Font().SetStyle(plat::fsBold);
    TvteXLSRange& g = s.GetRange(6, 0, 6, 0);
    g.SetValue(7.5); g.Format = "0.00e+00"; g.Font().SetStyle(plat::fsBold);
    const std::string stream = Stream(wb);
    const std::vector<Record> fonts = RecordsWithId(stream, kFONT);
    ASSERT_EQ(fonts.size(), 6u); // four defaults, plain Arial, bold Arial
    EXPECT_EQ(U16(fonts[4].Body, 6), 400);
    EXPECT_EQ(U16(fonts[5].Body, 6), 700);
    EXPECT_EQ(U16(fonts[3].Body, 6), 400);
    const std::vector<Record> formats = RecordsWithId(stream, kFORMAT);
    ASSERT_EQ(formats.size(), 8u + 3);
    EXPECT_EQ(U16(formats[8].Body, 0), 50);
    EXPECT_EQ(U16(formats[9].Body, 0), 51);
    EXPECT_EQ(U16(formats[10].Body, 0), 52); // 0.00E+00 and 0.00e+00 share it
    const std::vector<Record> numbers = Only(SheetRecords(stream, 0), kNUMBER);
    ASSERT_EQ(numbers.size(), 7u);
    auto xf = [&](int i) { return U16(numbers[i].Body, 4); };
    EXPECT_EQ(xf(0), xf(1));
    EXPECT_EQ(xf(2), xf(3));
    EXPECT_NE(xf(2), xf(4));
    EXPECT_EQ(xf(5), xf(6));
    EXPECT_EQ(xf(0), 21); // the first XF after the fixed ones
    // The currency formats keep their 0xF0 byte as the ANSI letter.
    const std::string first = formats[0].Body;
    EXPECT_EQ(U16(first, 0), 5);
    EXPECT_NE(first.find(std::string("\x11\x01", 2)), std::string::npos); // U+0111
}

TEST(XlsWriter, WriteAccessHoldsACountedPaddedTitle)
{
    TvteXLSWorkbook wb;
    wb.AddSheet();
    wb.SetTitle("Raport zł");
    std::string body = RecordsWithId(Stream(wb), kWRITEACCESS)[0].Body;
    ASSERT_EQ(body.size(), 112u);
    EXPECT_EQ(U16(body, 0), 9);
    EXPECT_EQ(body[2], 1);
    std::string chars;
    for (char16_t c : std::u16string(u"Raport zł")) chars += std::string({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
    EXPECT_EQ(body.substr(3, 18), chars);
    EXPECT_EQ(body.substr(3 + 18), std::string(112 - 21, ' '));
    wb.SetTitle(std::string(66, 'x'));
    body = RecordsWithId(Stream(wb), kWRITEACCESS)[0].Body;
    ASSERT_EQ(body.size(), 112u);
    EXPECT_EQ(U16(body, 0), 54);
    EXPECT_EQ(body[111], ' ');
}

TEST(XlsWriter, LongTextsAreCutAndLimitsAreChecked)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 0, 0, 0).SetValue(std::string(40000, 'q'));
    const std::vector<Record> sst = RecordsWithId(Stream(wb), kSST);
    ASSERT_EQ(sst.size(), 1u);
    EXPECT_EQ(U16(sst[0].Body, 8), 32767);

    TvteXLSWorkbook rows;
    rows.AddSheet().GetRange(0, 65536, 0, 65536);
    try {
        Stream(rows);
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Sheet \"Sheet1\" has more than 65536 rows");
    }
    TvteXLSWorkbook cols;
    cols.AddSheet().GetCol(256);
    EXPECT_THROW(Stream(cols), plat::Exception);
    TvteXLSWorkbook none;
    EXPECT_THROW(Stream(none), plat::Exception);
    TvteXLSWorkbook edge;
    edge.AddSheet().GetRange(255, 65535, 255, 65535).SetValue(1);
    EXPECT_NO_THROW(Stream(edge));
}

TEST(XlsWriter, InvertedRangesClaimNoCells)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 0, 0, 0).SetValue(1);
    s.GetRange(3, 2, 2, 2).SetValue(2); // right before left
    s.GetRange(0, 5, 0, 4).SetValue(3); // bottom above top
    const std::vector<Record> sheet = SheetRecords(Stream(wb), 0);
    EXPECT_EQ(Only(sheet, kNUMBER).size(), 1u);
    EXPECT_TRUE(Only(sheet, kMULBLANK).empty());
    EXPECT_TRUE(Only(sheet, kMERGEDCELLS).empty());
}

TEST(XlsWriter, CompoundFileHoldsOnlyTheWorkbookStream)
{
    VUSKAN_NEEDS_TOOLS("python3", "file");
    testsupport::TempDir dir;
    // A small workbook lives in the mini stream, a large one in sectors of its own; 8000 texts
    // make the FAT outgrow one sector.
    for (const int strings : {1, 200, 8000}) {
        SCOPED_TRACE(strings);
        TvteXLSWorkbook wb;
        wb.SetTitle("Tytuł");
        TvteXLSWorksheet& s = wb.AddSheet();
        s.SetName("Zestawienie ąę");
        for (int r = 0; r < strings; ++r) s.GetRange(0, r, 0, r).SetValue("Wiersz " + std::to_string(r));
        const std::string path = dir.file("book" + std::to_string(strings) + ".xls");
        wb.SaveAsXLS(path);
        const QJsonObject json = RunScriptJson("xls_read.py", {path});
        EXPECT_EQ(json["streams"].toArray(), QJsonArray({"Workbook"}));
        EXPECT_EQ(json["user"].toString(), QString("Tytuł"));
        const QJsonObject sheet = json["sheets"].toArray()[0].toObject();
        EXPECT_EQ(sheet["name"].toString(), QString("Zestawienie ąę"));
        EXPECT_EQ(sheet["nrows"].toInt(), strings);
        const QJsonArray cells = sheet["cells"].toArray();
        EXPECT_EQ(cells.last().toObject()["value"].toString().toStdString(), "Wiersz " + std::to_string(strings - 1));
        const ProcessResult f = xlstest::Run("file", {path});
        // file(1) names the container "Composite Document File V2" in full, or "CDFV2" when it
        // recognises the program of the stream inside.
        const bool compound = f.Out.find("Composite Document File") != std::string::npos ||
                              f.Out.find("CDFV2 Microsoft Excel") != std::string::npos;
        EXPECT_TRUE(compound) << f.Out;
    }
}

TEST(XlsWriter, CompoundFileLayout)
{
    // Stream sizes at the mini-stream cutoff and past the 109 FAT sectors of the header.
    for (const size_t size : {size_t(0), size_t(4095), size_t(4096), size_t(109 * 128 * 512 + 1000)}) {
        SCOPED_TRACE(size);
        const std::string stream(size, 'z');
        const std::string file = vteBuildCompoundFile("Workbook", stream);
        ASSERT_EQ(file.size() % 512, 0u);
        EXPECT_EQ(file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        const uint32_t fatSectors = U32(file, 44), difatStart = U32(file, 68), difatCount = U32(file, 72);
        if (size > 109 * 128 * 512) {
            EXPECT_GT(fatSectors, 109u);
            EXPECT_EQ(difatCount, 1u);
            EXPECT_EQ(U32(file, 512 * (difatStart + 1) + 4 * 127), 0xFFFFFFFEu);
        } else {
            EXPECT_EQ(difatCount, 0u);
        }
        const size_t dir = 512 * (U32(file, 48) + 1);
        EXPECT_EQ(file[dir + 66], 5);       // root
        EXPECT_EQ(file[dir + 128 + 66], 2); // the stream
        EXPECT_EQ(U32(file, dir + 128 + 120), size);
    }
}

TEST(XlsWriter, FailedSaveKeepsTheOldFile)
{
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    wb.AddSheet().GetRange(0, 0, 0, 0).SetValue(1);
    try {
        wb.SaveAsXLS(dir.file("missing/book.xls"));
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        // What failed (the file) and why, not a bare number.
        const std::string message = e.what();
        EXPECT_NE(message.find(dir.file("missing/book.xls")), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
        EXPECT_EQ(message.find("StgCreateDocFile"), std::string::npos) << message;
    }
    const std::string path = dir.file("book.xls");
    plat::SaveFileAtomically(path, "old");
    wb.GetSheet(0).GetRange(1, 0, 1, 0).Formula = "Nope(1)";
    EXPECT_THROW(wb.SaveAsXLS(path), plat::Exception);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1);
    wb.GetSheet(0).GetRange(1, 0, 1, 0).Formula = "1+1";
    wb.SaveAsXLS(path);
    EXPECT_EQ(ReadFile(path).substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
}

TEST(XlsWriter, SheetReferencesGiveSupbookAndExternsheet)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    wb.AddSheet();
    s.GetRange(0, 0, 0, 0).Formula = "Sheet2!A1";
    s.GetRange(1, 0, 1, 0).Formula = "[Book.xls]Data!A1";
    s.GetRange(2, 0, 2, 0).Formula = "Nope!A1+Sheet2!B2";
    const std::string stream = Stream(wb);
    const std::vector<Record> supbooks = RecordsWithId(stream, 0x01AE);
    ASSERT_EQ(supbooks.size(), 2u);
    EXPECT_EQ(supbooks[0].Body, std::string("\x02\x00\x01\x04", 4));
    const std::string book = std::string("\x01\x00\x09\x00\x01\x01\x00", 7) + std::string("B\0o\0o\0k\0.\0x\0l\0s\0", 16) +
                             std::string("\x04\x00\x01", 3) + std::string("D\0a\0t\0a\0", 8);
    EXPECT_EQ(supbooks[1].Body, book);
    const std::vector<Record> extern_ = RecordsWithId(stream, 0x0017);
    ASSERT_EQ(extern_.size(), 1u);
    EXPECT_EQ(extern_[0].Body, std::string("\x03\x00"
                                           "\x00\x00\x01\x00\x01\x00"
                                           "\x01\x00\x00\x00\x00\x00"
                                           "\x00\x00\xFF\xFF\xFF\xFF", 20));
    // The formula cell: no cached value (an empty string), then its tokens.
    const std::vector<Record> formulas = Only(SheetRecords(stream, 0), kFORMULA);
    ASSERT_EQ(formulas.size(), 3u);
    EXPECT_EQ(formulas[0].Body.substr(6, 8), std::string("\x03\x00\x00\x00\x00\x00\xFF\xFF", 8));
    EXPECT_EQ(U16(formulas[0].Body, 14), 0x0001);
    EXPECT_EQ(U16(formulas[0].Body, 20), 7);
    EXPECT_EQ(formulas[0].Body.substr(22), std::string("\x5A\x00\x00\x00\x00\x00\xC0", 7));
}

TEST(XlsWriter, PictureAnchorsFollowScaledSizes)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    const int col = s.DefaultColWidthPx(), row = s.DefaultRowHeightPx();
    plat::TBitmap wide(col + col / 2, 3 * row - row / 2), exact(2 * col, row);
    TvteImage& a = s.AddImage(0, 0, 9, 9, &wide, false);
    EXPECT_EQ(vteImageAnchor(s, a).Right, 9); // no scale: its own corners
    a.ScaleX = 100;
    a.ScaleY = 100;
    TvteImageAnchor anchor = vteImageAnchor(s, a);
    EXPECT_EQ(anchor.Right, 1);
    EXPECT_EQ(anchor.RightOffset, plat::MulDiv(col / 2, 1024, col));
    EXPECT_EQ(anchor.Bottom, 2);
    EXPECT_EQ(anchor.BottomOffset, plat::MulDiv(row - row / 2, 256, row));
    TvteImage& b = s.AddImage(1, 0, 1, 0, &exact, false);
    b.ScaleX = 100;
    b.ScaleY = 50;
    anchor = vteImageAnchor(s, b);
    EXPECT_EQ(anchor.Right, 3); // ends exactly on a column edge
    EXPECT_EQ(anchor.RightOffset, 0);
    EXPECT_EQ(anchor.Bottom, 0);
    EXPECT_EQ(anchor.BottomOffset, plat::MulDiv(plat::MulDiv(row, 50, 100), 256, row));
}

TEST(XlsWriter, PicturesGoIntoDrawingRecords)
{
    TvteXLSWorkbook wb;
    plat::TBitmap bmp(8, 8);
    TvteXLSWorksheet& first = wb.AddSheet();
    first.AddImage(0, 0, 2, 2, &bmp, false);
    first.AddImage(3, 3, 4, 4, &bmp, false);
    wb.AddSheet();
    const std::string stream = Stream(wb);
    const std::vector<Record> group = RecordsWithId(stream, kMSODRAWINGGROUP);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(U16(group[0].Body, 2), 0xF000);
    EXPECT_EQ(U32(group[0].Body, 4), group[0].Body.size() - 8);
    EXPECT_NE(group[0].Body.find("\x89PNG"), std::string::npos);
    const std::vector<Record> sheet = SheetRecords(stream, 0);
    const std::vector<Record> drawings = Only(sheet, kMSODRAWING), objs = Only(sheet, kOBJ);
    ASSERT_EQ(drawings.size(), 2u);
    ASSERT_EQ(objs.size(), 2u);
    // The drawing container's length covers the shapes of both records.
    EXPECT_EQ(U16(drawings[0].Body, 2), 0xF002);
    EXPECT_EQ(U32(drawings[0].Body, 4), drawings[0].Body.size() + drawings[1].Body.size() - 8);
    EXPECT_EQ(U16(objs[1].Body, 4), 8); // picture
    EXPECT_EQ(U16(objs[1].Body, 6), 2);
    EXPECT_TRUE(Only(SheetRecords(stream, 1), kMSODRAWING).empty());
}
