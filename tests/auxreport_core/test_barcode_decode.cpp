// Every symbology that zbar reads, drawn into an image and decoded: the bars carry the text
// with its check characters.
#include <gtest/gtest.h>

#include <set>

#include "auxreport_core/barcode_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace auxreport;
using namespace auxreport::barcode;

namespace {

struct DecodeCase {
    TvgrBarcodeType Type;
    const char* Text;
    bool CheckSum;
    const char* Decoded; // as zbarimg reports it
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << TvgrBarcode::TypeName(c.Type) << (c.CheckSum ? " with check " : " ") << ::testing::PrintToString(c.Text);
}

class BarcodeDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BarcodeDecode, ZbarReadsTheTextAndItsCheckCharacters)
{
    VUSKAN_NEEDS_TOOLS("zbarimg");
    const DecodeCase& c = GetParam();
    TvgrBarcode barcode;
    barcode.SetBarcodeType(c.Type);
    barcode.SetText(c.Text);
    barcode.SetCheckSum(c.CheckSum);
    for (int angle : {0, 180}) {
        barcode.SetAngle(angle);
        EXPECT_EQ(barcodetest::Decode(barcodetest::Render(barcode)), c.Decoded)
            << barcode.GetTypeName() << " at " << angle << " degrees";
    }
}

const DecodeCase kDecodeCases[] = {
    {bcCode_2_5_interleaved, "123456", false, "I2/5:123456"},
    {bcCode_2_5_interleaved, "12345", false, "I2/5:012345"},
    {bcCode39, "CODE-39 $/+%", false, "CODE-39:CODE-39 $/+%"},
    {bcCode39, "ABC123", true, "CODE-39:ABC123$"},
    {bcCode39Extended, "Ab1", false, "CODE-39:A+B1"},
    {bcCode128A, "HELLO-128", false, "CODE-128:HELLO-128"},
    {bcCode128B, "Hello, world!", false, "CODE-128:Hello, world!"},
    {bcCode128C, "12345", false, "CODE-128:012345"},
    {bcCode93, "CODE 93", false, "CODE-93:CODE 93"},
    {bcCode93Extended, "Code93", false, "CODE-93:Code93"},
    {bcCodeCodabar, "123456", false, "Codabar:A123456B"},
    {bcCodeEAN8, "1234567", true, "EAN-8:12345670"},
    {bcCodeEAN13, "590123412345", true, "EAN-13:5901234123457"},
    {bcCodeEAN13, "5901234123457", false, "EAN-13:5901234123457"},
    {bcCodeEAN13, "123", true, "UPC-A:000000001236"}, // padded first; a leading 0 reads as UPC-A
    {bcCodeUPC_A, "03600029145", true, "UPC-A:036000291452"},
    {bcCodeUPC_E0, "425261", true, "UPC-E:04252614"},
    {bcCodeUPC_Supp5, "52495", false, "EAN-5:52495"},
    {bcCodeUPC_Supp2, "12", false, "EAN-2:12"},
    {bcCodeEAN128A, "ABC", false, "CODE-128:ABC"},
    {bcCodeEAN128B, "Abc", false, "CODE-128:Abc"},
    {bcCodeEAN128C, "0101234567890128", false, "CODE-128:0101234567890128"},
};

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeDecode, ::testing::ValuesIn(kDecodeCases));

} // namespace

namespace {

std::string Read(TvgrBarcodeType type, const std::string& text, bool checkSum = false)
{
    TvgrBarcode barcode;
    barcode.SetBarcodeType(type);
    barcode.SetText(text);
    barcode.SetCheckSum(checkSum);
    return barcodetest::Decode(barcodetest::Render(barcode));
}

// Whole character sets and parity tables, read back by zbar.
TEST(BarcodeTables, CharacterSets)
{
    VUSKAN_NEEDS_TOOLS("zbarimg");
    const std::string code39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    EXPECT_EQ(Read(bcCode39, code39), "CODE-39:" + code39);
    EXPECT_EQ(Read(bcCode93, code39), "CODE-93:" + code39);
    // Code 93's check weights cycle after 20 and 15 characters.
    const std::string long93 = "CODE 93 WITH MORE THAN TWENTY CHARACTERS";
    EXPECT_EQ(Read(bcCode93, long93), "CODE-93:" + long93);
    std::string ascii;
    for (int c = 32; c < 127; ++c) ascii += char(c);
    EXPECT_EQ(Read(bcCode93Extended, ascii), "CODE-93:" + ascii);
    EXPECT_EQ(Read(bcCode128B, ascii), "CODE-128:" + ascii);
    std::string setA;
    for (int c = 32; c < 96; ++c) setA += char(c);
    EXPECT_EQ(Read(bcCode128A, setA), "CODE-128:" + setA);
    EXPECT_EQ(Read(bcCodeCodabar, "0123456789-$:/.+"), "Codabar:A0123456789-$:/.+B");
    EXPECT_EQ(Read(bcCode128C, "00112233445566778899"), "CODE-128:00112233445566778899");
    EXPECT_EQ(Read(bcCode_2_5_interleaved, "0123456789"), "I2/5:0123456789");
    EXPECT_EQ(Read(bcCode93Extended, std::string("a\x01\x1b\x1f\x7f\0b", 7)), std::string("CODE-93:a\x01\x1b\x1f\x7f\0b", 15));
}

TEST(BarcodeTables, ParityRows)
{
    VUSKAN_NEEDS_TOOLS("zbarimg");
    for (char first = '1'; first <= '9'; ++first) {
        const std::string text = std::string(1, first) + "12345678901";
        EXPECT_EQ(Read(bcCodeEAN13, text, true), "EAN-13:" + text + char('0' + Modulo10(text)));
    }
    // Each check digit selects another parity row of UPC-E and of the 5-digit add-on.
    std::set<int> upce, supp5;
    for (int n = 100; n < 200 && (upce.size() < 10 || supp5.size() < 10); ++n) {
        const std::string data = "123" + std::to_string(n);
        TvgrBarcode e;
        e.SetBarcodeType(bcCodeUPC_E0);
        e.SetText(data);
        e.SetCheckSum(true);
        e.MakeModules();
        if (upce.insert(e.Text().back() - '0').second) {
            EXPECT_EQ(barcodetest::Decode(barcodetest::Render(e)), "UPC-E:0" + e.Text());
        }
        const std::string five = "12" + std::to_string(n);
        if (supp5.insert(AddOnCheck(five)).second) {
            EXPECT_EQ(Read(bcCodeUPC_Supp5, five), "EAN-5:" + five);
        }
    }
    EXPECT_EQ(upce.size(), 10u);
    EXPECT_EQ(supp5.size(), 10u);
    for (const char* two : {"00", "01", "02", "03"}) EXPECT_EQ(Read(bcCodeUPC_Supp2, two), std::string("EAN-2:") + two);
}

} // namespace

// The digits shown under EAN bars are the digits the bars carry: with CheckSum the computed check
// digit is part of Text, as UPC-A's is; measuring and drawing again adds no second digit.
TEST(BarcodeText, EanTextShowsTheDigitsTheBarsCarry)
{
    VUSKAN_NEEDS_TOOLS("zbarimg");
    const struct {
        TvgrBarcodeType Type;
        const char* Text;
        bool CheckSum;
        const char* Shown;
        const char* Decoded;
    } cases[] = {
        {bcCodeEAN13, "590123412345", true, "5901234123457", "EAN-13:5901234123457"},
        {bcCodeEAN13, " 5901234123457 ", false, "5901234123457", "EAN-13:5901234123457"},
        {bcCodeEAN13, "123", true, "0000000001236", "UPC-A:000000001236"},
        {bcCodeEAN13, "123", false, "0000000000123", "UPC-A:000000000123"},
        {bcCodeEAN8, "1234567", true, "12345670", "EAN-8:12345670"},
        {bcCodeEAN8, "5512345", true, "55123457", "EAN-8:55123457"},
        {bcCodeUPC_A, "03600029145", true, "036000291452", "UPC-A:036000291452"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TvgrBarcode barcode;
        barcode.SetBarcodeType(c.Type);
        barcode.SetText(c.Text);
        barcode.SetCheckSum(c.CheckSum);
        barcode.SetShowText(bcoCode);
        const int width = barcode.GetBarsWidth();
        EXPECT_EQ(barcode.Text(), c.Shown);
        EXPECT_EQ(barcode.GetBarsWidth(), width);
        EXPECT_TRUE(barcode.IsValid());
        EXPECT_EQ(barcode.Text(), c.Shown);
        const QImage image = barcodetest::Render(barcode, 2, 100);
        if (c.Type == bcCodeEAN13 && c.CheckSum) {
            EXPECT_TRUE(testsupport::SaveShot(image, QString("ean13_%1.png").arg(c.Text)));
        }
        EXPECT_EQ(barcodetest::Decode(image), c.Decoded);
        EXPECT_EQ(barcode.Text(), c.Shown);
    }
}
