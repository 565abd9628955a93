// Every symbology that zbar reads, drawn into an image and decoded: the bars carry the text
// with its check characters.
#include <gtest/gtest.h>

#include "auxreport_core/barcode_fixture.h"

using namespace auxreport;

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
    if (!barcodetest::ZbarAvailable()) GTEST_SKIP() << "zbarimg is not installed";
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
