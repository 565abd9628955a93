// The barcode generator's encodings: module strings, check characters, the rewritten text and
// the errors.
#include <gtest/gtest.h>

#include "auxreport/core/barcode/barcode.h"

using namespace auxreport;
using namespace auxreport::barcode;

namespace {

struct GoldenCase {
    TvgrBarcodeType Type;
    const char* Text;
    bool CheckSum;
    const char* EncodedText; // Text after the encoding
    const char* Modules;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << TvgrBarcode::TypeName(c.Type) << (c.CheckSum ? " with check " : " ") << ::testing::PrintToString(c.Text);
}

class BarcodeGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(BarcodeGolden, ModuleString)
{
    const GoldenCase& c = GetParam();
    TvgrBarcode barcode;
    barcode.SetBarcodeType(c.Type);
    barcode.SetText(c.Text);
    barcode.SetCheckSum(c.CheckSum);
    EXPECT_EQ(barcode.MakeModules(), c.Modules) << barcode.GetTypeName();
    EXPECT_EQ(barcode.Text(), c.EncodedText);
    // Encoding the rewritten text again gives the same bars and text.
    EXPECT_EQ(barcode.MakeModules(), c.Modules);
    EXPECT_EQ(barcode.Text(), c.EncodedText);
}

const GoldenCase kGoldenCases[] = {
#include "barcode_golden.inc"
};

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeGolden, ::testing::ValuesIn(kGoldenCases));

TEST(Barcode, Defaults)
{
    TvgrBarcode b;
    EXPECT_EQ(b.Text(), "");
    EXPECT_EQ(b.Modul(), 1);
    EXPECT_EQ(b.Ratio(), 2.0);
    EXPECT_EQ(b.BarcodeType(), bcCodeEAN13);
    EXPECT_FALSE(b.CheckSum());
    EXPECT_EQ(b.ShowText(), bcoNone);
    EXPECT_EQ(b.Angle(), 0);
    EXPECT_EQ(b.Color, plat::clWhite);
    EXPECT_EQ(b.ColorBar, plat::clBlack);
    EXPECT_EQ(b.CheckSumMethod(), 1);
    EXPECT_EQ(b.TextPosition(), stpTopLeft);
    EXPECT_FALSE(b.ShowTextOverLines());
}

TEST(Barcode, TypeNamesAndNumericTypes)
{
    const char* names[kBarcodeTypeCount] = {
        "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended",
        "Code128A", "Code128B", "Code128C", "Code93", "Code93 Extended", "MSI", "PostNet",
        "Codebar", "EAN8", "EAN13", "UPC_A", "UPC_E0", "UPC_E1", "UPC Supp2", "UPC Supp5",
        "EAN128A", "EAN128B", "EAN128C"};
    const std::string numeric = "11100001001101111111001"; // per type
    for (int t = 0; t < kBarcodeTypeCount; ++t) {
        TvgrBarcode b;
        b.SetBarcodeType(TvgrBarcodeType(t));
        EXPECT_EQ(b.GetTypeName(), names[t]);
        EXPECT_EQ(TvgrBarcode::IsNumericType(TvgrBarcodeType(t)), numeric[size_t(t)] == '1') << names[t];
    }
}

TEST(Barcode, CheckCharacters)
{
    EXPECT_EQ(Modulo10("590123412345"), 7);
    EXPECT_EQ(Modulo10("03600029145"), 2);
    EXPECT_EQ(AddCheckDigit("1234567", 1), "12345670");
    EXPECT_EQ(AddCheckDigit("1234567", 0), "1234567");
    EXPECT_EQ(AddOnCheck("52495"), 1); // 5*3 + 2*9 + 4*3 + 9*9 + 5*3 = 141
    EXPECT_EQ(AddOnCheck("24"), 0);    // 2*9 + 4*3 = 30
    EXPECT_EQ(MsiCheck("1234567"), 4);
    EXPECT_EQ(MsiCheck("80523"), 4); // 853 * 2 = 1706: 14, + 0 + 2
    // Code 39: A=10, B=11, C=12, 1, 2, 3 add up to 39, the "$".
    EXPECT_EQ(Modulo43({10, 11, 12, 1, 2, 3}), 39);
    // Code 93 "TEST93": the published example checks are "+" (41) and "6".
    const std::vector<int> test93{29, 14, 28, 29, 9, 3};
    EXPECT_EQ(Code93CheckC(test93), 41);
    EXPECT_EQ(Code93CheckK(test93, 41), 6);
}

TEST(Barcode, Code93WeightsCycleOnLongTexts)
{
    // 25 characters of value 1: C weights 1..20 then 1..5, K weights 2..15, 1..11.
    const std::vector<int> ones(25, 1);
    EXPECT_EQ(Code93CheckC(ones), (210 + 15) % 47);
    EXPECT_EQ(Code93CheckK(ones, 0), (119 + 66) % 47);
}

TEST(Barcode, DigitsOnlyTypesTrimTheirText)
{
    TvgrBarcode b;
    b.SetBarcodeType(bcCodeEAN13);
    b.SetText("  5901234123457 ");
    EXPECT_TRUE(b.IsValid());
    EXPECT_EQ(b.Text(), "5901234123457");
    b.SetText("590123 4123457");
    EXPECT_FALSE(b.IsValid());
    try {
        b.MakeModules();
        FAIL();
    } catch (const EvgrBarcodeError& e) {
        EXPECT_STREQ(e.what(), "Barcode must be numeric");
    }
}

struct ErrorCase {
    TvgrBarcodeType Type;
    const char* Text;
    bool CheckSum;
    int CheckSumMethod;
    const char* Message;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << TvgrBarcode::TypeName(c.Type) << " " << ::testing::PrintToString(c.Text);
}

class BarcodeError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BarcodeError, RaisesAndDrawsNothing)
{
    const ErrorCase& c = GetParam();
    TvgrBarcode b;
    b.SetBarcodeType(c.Type);
    b.SetText(c.Text);
    b.SetCheckSum(c.CheckSum);
    b.SetCheckSumMethod(c.CheckSumMethod);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    plat::TCanvas canvas(&image);
    try {
        b.DrawBarcode(canvas, plat::Rect(0, 0, 40, 20));
        FAIL() << "no error for " << c.Text;
    } catch (const EvgrBarcodeError& e) {
        EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::green).rgb());
    EXPECT_FALSE(b.IsValid());
}

const ErrorCase kErrorCases[] = {
    {bcCodeEAN13, "12a", false, 1, "Barcode must be numeric"},
    {bcCode_2_5_interleaved, "1 2", false, 1, "Barcode must be numeric"},
    {bcCodeEAN13, "12345678901234", false, 1, "Invalid Text len (EAN13)"},
    {bcCodeEAN13, "5901234123457", true, 1, "Invalid Text len (EAN13)"},
    {bcCodeEAN13, "590123412345", true, 0, "Invalid Text len (EAN13)"},
    {bcCodeEAN8, "123456789", false, 1, "Invalid Text len (EAN8)"},
    {bcCodeEAN8, "12345670", true, 1, "Invalid Text len (EAN8)"},
    {bcCodeUPC_A, "1234567890123", false, 1, "Invalid Text len (UPC_A)"},
    {bcCodeUPC_A, "123456", true, 0, "Invalid Text len (UPC_A)"},
    {bcCodeUPC_E0, "12345678", false, 1, "Invalid Text len (UPC_E0)"},
    {bcCodeUPC_Supp5, "123456", false, 1, "Invalid Text len (UPC Supp5)"},
    {bcCodeUPC_Supp2, "123", false, 1, "Invalid Text len (UPC Supp2)"},
    {bcCode39, "abc", false, 1, "TvgrBarcode:Code39 bad Data <abc>"},
    {bcCode39, "A*B", false, 1, "TvgrBarcode:Code39 bad Data <A*B>"},
    {bcCode39Extended, "zł", false, 1, "TvgrBarcode:Code39 Extended bad Data <zł>"},
    {bcCode93, "a", false, 1, "TvgrBarcode:Code93 bad Data <a>"},
    {bcCode93Extended, "ó", false, 1, "TvgrBarcode:Code93 Extended bad Data <ó>"},
    {bcCode128A, "abc", false, 1, "TvgrBarcode:Code128A bad Data <abc>"},
    {bcCode128B, "A\tB", false, 1, "TvgrBarcode:Code128B bad Data <A\tB>"},
    {bcCode128B, "zł", false, 1, "TvgrBarcode:Code128B bad Data <zł>"},
    {bcCodeEAN128A, "x", false, 1, "TvgrBarcode:EAN128A bad Data <x>"},
    {bcCodeEAN128B, "AB", true, 1, "Barcode must be numeric"},
    {bcCodeCodabar, "12E4", false, 1, "TvgrBarcode:Codebar bad Data <12E4>"},
    {TvgrBarcodeType(kBarcodeTypeCount), "1", false, 1, "TvgrBarcode: wrong BarcodeType"},
};

INSTANTIATE_TEST_SUITE_P(Messages, BarcodeError, ::testing::ValuesIn(kErrorCases));

TEST(Barcode, RatioIsLimitedPerSymbology)
{
    struct Case {
        TvgrBarcodeType Type;
        double Ratio, Limited;
    } cases[] = {
        {bcCodeEAN13, 1, 2},       {bcCodeEAN13, 4, 3},       {bcCodeEAN13, 2.5, 2.5},
        {bcCode_2_5_matrix, 2, 2.25}, {bcCode_2_5_matrix, 3.5, 3}, {bcCode128B, 1, 1},
        {bcCode93, 5, 5},          {bcCodeMSI, 1.5, 1.5},      {bcCodeEAN128C, 4, 4},
        {bcCode39, 1.5, 2},
    };
    for (const Case& c : cases) {
        TvgrBarcode b;
        b.SetBarcodeType(c.Type);
        b.SetText("1");
        b.SetRatio(c.Ratio);
        int changes = 0;
        b.OnChange = [&](TvgrBarcode&) { ++changes; };
        b.MakeModules();
        EXPECT_EQ(b.Ratio(), c.Limited) << b.GetTypeName() << " " << c.Ratio;
        EXPECT_EQ(changes, c.Ratio == c.Limited ? 0 : 1);
    }
}

TEST(Barcode, WidthClasses)
{
    TvgrBarcode b;
    b.SetModul(3);
    b.SetRatio(2.5);
    b.SetText("1");
    b.MakeModules();
    // class 2 = nearest(7.5) = 8, class 3 = 8 * 3 div 2, class 4 = 8 * 2
    EXPECT_EQ(b.Widths(), (std::array<int, 4>{3, 8, 12, 16}));
    b.SetBarcodeType(bcCode128B);
    b.SetModul(1);
    b.SetRatio(2);
    b.SetText("A");
    // start (11) + "A" (11) + check (11) + stop (13) modules
    EXPECT_EQ(b.GetBarsWidth(), 46);
}

TEST(Barcode, ChangeFiresOnlyForRealChanges)
{
    TvgrBarcode b;
    std::vector<std::string> seen;
    b.OnChange = [&](TvgrBarcode& sender) { seen.push_back(sender.Text()); };
    b.SetText("1");
    b.SetText("1");
    b.SetBarcodeType(bcCodeEAN13);
    b.SetBarcodeType(bcCode39);
    b.SetRatio(2.0);
    b.SetAngle(90);
    b.SetShowText(bcoBoth);
    b.SetTextPosition(stpBottomCenter);
    b.SetShowTextOverLines(true);
    b.Color = plat::clRed; // plain fields
    b.SetModul(3);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Barcode, AssignCopiesEverySetting)
{
    TvgrBarcode a;
    a.SetText("ABC");
    a.SetBarcodeType(bcCode39);
    a.SetModul(2);
    a.SetRatio(2.5);
    a.SetCheckSum(true);
    a.SetShowText(bcoCode);
    a.SetAngle(45);
    a.Color = plat::clYellow;
    a.ColorBar = plat::clNavy;
    a.SetCheckSumMethod(0);
    a.Font().SetName("Courier New");
    a.SetTextPosition(stpBottomRight);
    a.SetShowTextOverLines(true);
    int fired = 0;
    a.OnChange = [&](TvgrBarcode&) { ++fired; };
    TvgrBarcode b;
    b.Assign(a);
    EXPECT_EQ(b.Text(), "ABC");
    EXPECT_EQ(b.BarcodeType(), bcCode39);
    EXPECT_EQ(b.Modul(), 2);
    EXPECT_EQ(b.Ratio(), 2.5);
    EXPECT_TRUE(b.CheckSum());
    EXPECT_EQ(b.ShowText(), bcoCode);
    EXPECT_EQ(b.Angle(), 45);
    EXPECT_EQ(b.Color, plat::clYellow);
    EXPECT_EQ(b.ColorBar, plat::clNavy);
    EXPECT_EQ(b.CheckSumMethod(), 0);
    EXPECT_EQ(b.Font().Name(), "Courier New");
    EXPECT_EQ(b.TextPosition(), stpBottomRight);
    EXPECT_TRUE(b.ShowTextOverLines());
    b.SetText("X");
    EXPECT_EQ(fired, 1);
}

TEST(Barcode, Ean128CheckDigitIsAppendedOnce)
{
    TvgrBarcode b;
    b.SetBarcodeType(bcCodeEAN128C);
    b.SetCheckSum(true);
    b.SetText("12");
    const std::string first = b.MakeModules();
    EXPECT_EQ(b.Text(), "0123"); // "12" + 3, then a leading zero for the pairs
    EXPECT_EQ(b.MakeModules(), first);
    EXPECT_EQ(b.GetWidth(), b.GetBarsWidth());
    EXPECT_EQ(b.Text(), "0123");
    b.SetText("34");
    b.MakeModules();
    EXPECT_EQ(b.Text(), "0345");
}

} // namespace
