// PDF fonts: shaping, the glyph records, the font objects, and a small PDF written with them
// checked by qpdf, pdffonts, pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <string>

#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "report/export/pdf/pdf_font.h"
#include "report/export/pdf/pdf_security.h"
#include "report/export/pdf/pdf_writer.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

const std::string kPolish = "Zażółć gęślą jaźń – Ewidencja wyposażenia";

std::string GlyphHex(const std::vector<uint16_t>& glyphs)
{
    std::string out = "<";
    char buf[8];
    for (uint16_t g : glyphs) {
        std::snprintf(buf, sizeof buf, "%04X", g);
        out += buf;
    }
    return out + ">";
}

struct PdfOptions {
    bool compressed = true;
    std::string userPassword;
    std::string ownerPassword;
};

// One page with one line per text in the font (face name and style); every object but the
// page content comes from the export's own writers.
std::string MinimalPdf(const std::string& face, plat::TFontStyles style, const std::vector<std::string>& lines,
                       const PdfOptions& options)
{
    plat::TStringStream out;
    TfrxPDFWriter writer(out);
    writer.Compressed = options.compressed;
    const std::string fileId = frxPDFNewFileId();
    TfrxPDFSecurity security;
    if (!options.userPassword.empty() || !options.ownerPassword.empty()) {
        std::string owner = options.ownerPassword;
        security.ComputeSecurityKeys(owner, options.userPassword, frxPDFPermissionValue(kAllPDFPermissions), fileId);
        writer.Security = &security;
    }
    writer.WriteLine("%PDF-1.5");
    writer.WriteLine("%\xE2\xE3\xCF\xD3");
    const int pages = writer.ReserveObject();

    TfrxPDFFontList fonts;
    TfrxPDFFont& font = fonts.FindDocumentFont(face, style);
    std::string content = "BT\r\n" + font.Name() + " 14 Tf\r\n";
    int y = 780;
    for (const std::string& line : lines) {
        content += "1 0 0 1 40 " + std::to_string(y) + " Tm\r\n" + GlyphHex(font.GetGlyphs(plat::Utf8ToUtf16(line), false)) + " Tj\r\n";
        y -= 24;
    }
    content += "ET\r\n";

    font.Type0Number = writer.ReserveObject();
    font.Type0Reserved = true;
    const int contents = writer.ReserveObject();
    const std::string stored(writer.StreamBytes(content, contents));
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(contents));
    writer.WriteLine("<< " + std::string(options.compressed ? "/Filter /FlateDecode " : "") + "/Length " +
                     std::to_string(stored.size()) + " >>");
    writer.WriteLine("stream");
    writer.WriteTextBytes(stored);
    writer.WriteLine("");
    writer.WriteLine("endstream");
    writer.WriteLine("endobj");
    const int page = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(page));
    writer.WriteLine("<< /Type /Page /Parent " + TfrxPDFWriter::ObjectReference(pages) +
                     " /MediaBox [0 0 595 842] /Resources << /Font << " + font.Name() + " " +
                     TfrxPDFWriter::ObjectReference(font.Type0Number) + " >> >> /Contents " +
                     TfrxPDFWriter::ObjectReference(contents) + " >>");
    writer.WriteLine("endobj");
    for (int i = 0; i < fonts.Count(); ++i)
        fonts.At(i).WriteFontObjects(writer);
    writer.SetObjectOffset(pages);
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(pages));
    writer.WriteLine("<< /Type /Pages /Kids [" + TfrxPDFWriter::ObjectReference(page) + " ] /Count 1 >>");
    writer.WriteLine("endobj");
    const int catalog = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(catalog));
    writer.WriteLine("<< /Type /Catalog /Pages " + TfrxPDFWriter::ObjectReference(pages) + " >>");
    writer.WriteLine("endobj");
    const int info = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(info));
    std::string title = "\xFE\xFF";
    for (char16_t u : plat::Utf8ToUtf16("Zestawienie łączne")) {
        title += static_cast<char>(u >> 8);
        title += static_cast<char>(u & 0xFF);
    }
    writer.WriteLine("<< /Title (" + (writer.Security ? security.EncryptString(title, info) : frxPDFEscapeString(title)) + ") >>");
    writer.WriteLine("endobj");
    writer.WriteTrailer(catalog, info, fileId);
    return out.DataString();
}

checktools::Result FontTool(const std::string& program, std::vector<std::string> args)
{
    return checktools::Run(program, args);
}

} // namespace

TEST(PDFFonts, FontFileMetricsAndWidthsComeFromTheFileQtDraws)
{
    // Qt draws these faces with the families the project's font configuration maps them to,
    // and the export embeds the files of those families.
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont("Tahoma")).family(), "DejaVu Sans");
    TfrxPDFFontList fonts;
    TfrxPDFFont& arial = fonts.FindDocumentFont("Arial", {});
    ASSERT_NE(arial.File(), nullptr);
    EXPECT_NE(arial.File()->Path().find("LiberationSans-Regular"), std::string::npos) << arial.File()->Path();
    const TfrxFontMetrics& m = arial.File()->Metrics();
    EXPECT_EQ(m.Ascent, 905);
    EXPECT_EQ(m.Descent, -212);
    EXPECT_EQ(m.Weight, 400);
    EXPECT_EQ(m.ItalicAngle, 0);

    const std::vector<uint16_t> glyphs = arial.GetGlyphs(u"AAV", false);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0], glyphs[1]);
    ASSERT_EQ(arial.UsedGlyphs().size(), 2u); // each glyph once
    EXPECT_EQ(arial.Widths()[0], 667);        // 1366 of 2048 units
    EXPECT_EQ(arial.UnicodeValues()[0], u"A");
    EXPECT_EQ(arial.UnicodeValues()[1], u"V");

    // One font per name and style: underline makes another, the same style finds the first.
    EXPECT_EQ(&fonts.FindDocumentFont("Arial", {}), &arial);
    TfrxPDFFont& underlined = fonts.FindDocumentFont("Arial", plat::fsUnderline);
    EXPECT_NE(&underlined, &arial);
    EXPECT_EQ(underlined.Name(), "/F1");
    TfrxPDFFont& italic = fonts.FindDocumentFont("Times New Roman", plat::fsBold | plat::fsItalic);
    EXPECT_NE(italic.File()->Path().find("LiberationSerif-BoldItalic"), std::string::npos);
    EXPECT_LT(italic.File()->Metrics().ItalicAngle, -5);
    EXPECT_EQ(fonts.Count(), 3);
    // Asked in turns, each name and style still finds its own font.
    TfrxPDFFont& bold = fonts.FindDocumentFont("Arial", plat::fsBold);
    TfrxPDFFont& courier = fonts.FindDocumentFont("Courier New", {});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(&fonts.FindDocumentFont("Arial", plat::fsUnderline), &underlined);
        EXPECT_EQ(&fonts.FindDocumentFont("Arial", {}), &arial);
        EXPECT_EQ(&fonts.FindDocumentFont("Arial", plat::fsBold), &bold);
        EXPECT_EQ(&fonts.FindDocumentFont("Courier New", {}), &courier);
    }
    EXPECT_NE(&bold, &arial);
    EXPECT_NE(&courier, &arial);
    EXPECT_EQ(fonts.Count(), 5);
    // A cleared list makes its fonts anew, numbered from the start.
    fonts.Clear();
    TfrxPDFFont& again = fonts.FindDocumentFont("Arial", {});
    EXPECT_EQ(again.Name(), "/F0");
    EXPECT_EQ(fonts.Count(), 1);
    EXPECT_EQ(&fonts.FindDocumentFont("Arial", {}), &again);
}

TEST(PDFFonts, FontNames)
{
    struct Row { const char* face; plat::TFontStyles style; const char* name; };
    const Row rows[] = {
        {"Times New Roman", plat::fsBold | plat::fsItalic, "Times#20New#20Roman,BoldItalic"},
        {"Arial", plat::fsBold, "Arial,Bold"},
        {"Arial", plat::fsItalic | plat::fsUnderline, "Arial,Italic"},
        {"A(b)%<c>[d]{e}/f#g", {}, "A#28b#29#25#3Cc#3E#5Bd#5D#7Be#7D#2Ff#23g"},
        {"Czcionka Łódź", {}, "Czcionka#20#A3#F3d#9F"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TfrxPDFFont(r.face, r.style, 0).GetFontName(), r.name) << r.face;
}

TEST(PDFFonts, RightToLeftAndLigaturesKeepTheirText)
{
    TfrxPDFFontList fonts;
    // Hebrew in a right-to-left line: the glyphs come in visual order, the last letter first.
    TfrxPDFFont& sans = fonts.FindDocumentFont("Tahoma", {});
    EXPECT_NE(sans.File()->Path().find("DejaVuSans.ttf"), std::string::npos) << sans.File()->Path();
    const std::u16string hebrew = u"\u05D0\u05D1\u05D2";
    const std::vector<uint16_t> glyphs = sans.GetGlyphs(hebrew, true);
    ASSERT_EQ(glyphs.size(), 3u);
    ASSERT_EQ(sans.UnicodeValues().size(), 3u);
    EXPECT_EQ(sans.UnicodeValues()[0], u"\u05D2");
    EXPECT_EQ(sans.UnicodeValues()[2], u"\u05D0");
    // A left-to-right word inside a right-to-left line keeps its own order.
    const std::vector<uint16_t> mixed = sans.GetGlyphs(u"\u05D0 ab", true);
    ASSERT_EQ(mixed.size(), 4u);
    EXPECT_EQ(mixed.back(), glyphs.back()); // alef, the first character, is rightmost
    EXPECT_EQ(mixed[0], sans.GetGlyphs(u"a", false)[0]);

    // DejaVu Sans (Tahoma) joins "ffi" and "fi" into ligatures: each ligature glyph stands for
    // all the characters it replaces, so every character of the text is kept.
    const std::vector<uint16_t> word = sans.GetGlyphs(u"office fifty", false);
    EXPECT_EQ(word.size(), 9u);
    std::u16string text;
    for (uint16_t g : word)
        for (size_t i = 0; i < sans.UsedGlyphs().size(); ++i)
            if (sans.UsedGlyphs()[i] == g)
                text += sans.UnicodeValues()[i];
    EXPECT_EQ(text, u"office fifty");
}

TEST(PDFFonts, FontObjectsInOrder)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    const std::string pdf = MinimalPdf("Arial", {}, {"Ab"}, PdfOptions{false, {}, {}});
    // The font file, descriptor, CMap, system information and CID font take numbers 5 to 9;
    // the Type0 font keeps the number the page reserved (2).
    auto numberOf = [&](const std::string& marker) {
        const size_t at = pdf.find(marker);
        const size_t header = pdf.rfind(" 0 obj", at);
        const size_t line = pdf.rfind("\n", header) + 1;
        return at == std::string::npos ? std::string("none") : pdf.substr(line, header - line);
    };
    EXPECT_EQ(numberOf("/Length1 "), "5");
    EXPECT_EQ(numberOf("/Type /FontDescriptor"), "6");
    EXPECT_EQ(numberOf("/CIDInit"), "7");
    EXPECT_EQ(numberOf("/Registry (Adobe) /Ordering (Identity)"), "8");
    EXPECT_EQ(numberOf("/Subtype /CIDFontType2"), "9");
    EXPECT_EQ(numberOf("/Subtype /Type0"), "2");
    EXPECT_NE(pdf.find("/FontFile2 5 0 R\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("+Arial\r\n/FontFamily (Arial)\r\n/Flags 32\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Ascent 905\r\n/Descent -212\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/StemV 88\r\n"), std::string::npos); // 50 + (400 / 65)^2
    EXPECT_NE(pdf.find("/Encoding /Identity-H"), std::string::npos);
    EXPECT_NE(pdf.find("2 beginbfchar\r\n<0024> <0041>\r\n<0045> <0062>\r\nendbfchar"), std::string::npos);
    EXPECT_NE(pdf.find("/CMapName /Arial def"), std::string::npos);
    EXPECT_NE(pdf.find("/W [ 36 [667] 69 [556] \r\n]"), std::string::npos);
    testsupport::TempDir dir;
    plat::SaveFileAtomically(dir.file("plain.pdf"), pdf);
    const auto check = FontTool("qpdf", {"--check", dir.file("plain.pdf")});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

TEST(PDFFonts, EmbeddedSubsetPassesTheReadersTools)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdffonts", "pdftotext");
    testsupport::TempDir dir;
    std::vector<std::string> lines = {kPolish, "office fifty"};
    // More than 100 glyphs: the CMap is split into blocks.
    std::string many;
    for (char32_t c = 0x21; c < 0x7F; ++c)
        plat::Utf8Append(many, c);
    for (char32_t c = 0x104; c < 0x17F; ++c)
        plat::Utf8Append(many, c);
    // Four lines of about 54 characters each, so each fits on the page.
    const std::u16string wide = plat::Utf8ToUtf16(many);
    std::vector<std::string> chunks;
    for (size_t at = 0; at < wide.size(); at += 54)
        chunks.push_back(plat::Utf16ToUtf8(wide.substr(at, 54)));
    lines.insert(lines.end(), chunks.begin(), chunks.end());
    for (const bool compressed : {true, false}) {
        const std::string file = dir.file(compressed ? "packed.pdf" : "plain.pdf");
        plat::SaveFileAtomically(file, MinimalPdf("Arial", {}, lines, PdfOptions{compressed, {}, {}}));

        const auto check = FontTool("qpdf", {"--check", file});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_EQ(check.err, "");

        const auto fontsOut = FontTool("pdffonts", {file});
        ASSERT_EQ(fontsOut.exitCode, 0) << fontsOut.err;
        // name (tagged subset), type, encoding, embedded, subset, unicode
        EXPECT_NE(fontsOut.out.find("+Arial"), std::string::npos) << fontsOut.out;
        EXPECT_NE(fontsOut.out.find("CID TrueType"), std::string::npos) << fontsOut.out;
        EXPECT_NE(fontsOut.out.find("Identity-H "), std::string::npos) << fontsOut.out;
        EXPECT_NE(fontsOut.out.find(" yes yes yes "), std::string::npos) << fontsOut.out;

        const auto text = FontTool("pdftotext", {"-layout", file, "-"});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(kPolish), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("office fifty"), std::string::npos) << text.out;
        for (const std::string& chunk : chunks)
            EXPECT_NE(text.out.find(chunk), std::string::npos) << chunk;
    }
    // Ligatures come out as the words they stand for.
    plat::SaveFileAtomically(dir.file("ligatures.pdf"), MinimalPdf("Tahoma", {}, {"office fifty"}, PdfOptions{}));
    const auto ligatures = FontTool("pdftotext", {dir.file("ligatures.pdf"), "-"});
    EXPECT_NE(ligatures.out.find("office fifty"), std::string::npos) << ligatures.out;

    // The embedded program is a subset: far smaller than the font file.
    const std::string pdf = MinimalPdf("Arial", {}, {"Ab"}, PdfOptions{false, {}, {}});
    const size_t length1 = pdf.find("/Length1 ");
    ASSERT_NE(length1, std::string::npos);
    EXPECT_LT(std::stoi(pdf.substr(length1 + 9)), 60000);
}

TEST(PDFFonts, ProtectedDocumentOpensWithItsPasswords)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    testsupport::TempDir dir;
    const std::string file = dir.file("protected.pdf");
    plat::SaveFileAtomically(file, MinimalPdf("Arial", plat::fsBold, {kPolish}, PdfOptions{true, "tajne", "szef"}));

    for (const char* password : {"tajne", "szef"}) {
        const auto check = FontTool("qpdf", {"--check", std::string("--password=") + password, file});
        EXPECT_EQ(check.exitCode, 0) << password << check.out << check.err;
        EXPECT_NE(check.out.find("R = 3"), std::string::npos) << check.out;
    }
    EXPECT_NE(FontTool("qpdf", {"--check", "--password=wrong", file}).exitCode, 0);

    const auto text = FontTool("pdftotext", {"-upw", "tajne", file, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find(kPolish), std::string::npos) << text.out;
    const auto info = FontTool("pdfinfo", {"-upw", "tajne", file});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Zestawienie łączne"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Encrypted:       yes (print:yes copy:yes change:yes addNotes:yes algorithm:RC4)"),
              std::string::npos) << info.out;
    EXPECT_NE(FontTool("pdftotext", {file, "-"}).exitCode, 0);
}

// Lines are shaped once and kept, up to a limit: a line shaped again after the kept lines were
// dropped, or taken from them, gives the same glyphs, and its text is recorded once.
TEST(PDFFonts, KeptShapedLinesGiveTheGlyphsOfAFreshShaping)
{
    TfrxPDFFont font("Arial", {}, 0);
    const std::u16string line = plat::Utf8ToUtf16("Zażółć gęślą jaźń 123,45");
    const std::vector<uint16_t> glyphs = font.GetGlyphs(line, false);
    const size_t used = font.UsedGlyphs().size();
    std::string hex;
    font.AppendGlyphString(hex, line, false);
    EXPECT_EQ(hex, GlyphHex(glyphs));
    for (int i = 0; i < 9000; ++i)
        font.GetGlyphs(plat::Utf8ToUtf16("wiersz " + std::to_string(i)), false);
    EXPECT_EQ(font.GetGlyphs(line, false), glyphs);
    std::vector<uint16_t> recorded = font.UsedGlyphs();
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(std::unique(recorded.begin(), recorded.end()), recorded.end()); // each glyph once
    EXPECT_GT(recorded.size(), used);
    // A plain line and the same letters before a Hebrew one (a line of two directions) agree.
    const std::vector<uint16_t> mixed = font.GetGlyphs(line + u" \u05D0", false);
    EXPECT_TRUE(std::equal(glyphs.begin(), glyphs.end(), mixed.begin()));
}
