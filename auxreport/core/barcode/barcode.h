#pragma once
// TvgrBarcode: turns a text into the bars of one of 23 linear symbologies (with their check
// characters), measures the result and draws it, with the human-readable text, into a
// rectangle of a canvas at any angle. It knows nothing of reports.
//
// Every symbology first produces a module string (see barcode_encode.h); measuring and drawing
// work on that string only. Encoding may rewrite Text (trimmed digits, padding, a leading zero,
// a check digit) and Ratio (limited to the symbology's range); a failed encoding raises
// EvgrBarcodeError and leaves Text, Ratio and Widths as far as they got.
#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "auxreport/core/barcode/barcode_encode.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"

namespace auxreport {

// The enumerations, published so that templates name their values ("bcCodeEAN13").
struct TvgrBarcodeEnums {
    Q_GADGET
public:
    enum TvgrBarcodeType {
        bcCode_2_5_interleaved,
        bcCode_2_5_industrial,
        bcCode_2_5_matrix,
        bcCode39,
        bcCode39Extended,
        bcCode128A,
        bcCode128B,
        bcCode128C,
        bcCode93,
        bcCode93Extended,
        bcCodeMSI,
        bcCodePostNet,
        bcCodeCodabar,
        bcCodeEAN8,
        bcCodeEAN13,
        bcCodeUPC_A,
        bcCodeUPC_E0,
        bcCodeUPC_E1,
        bcCodeUPC_Supp2,
        bcCodeUPC_Supp5,
        bcCodeEAN128A,
        bcCodeEAN128B,
        bcCodeEAN128C,
    };

    enum TvgrBarcodeOption { bcoNone, bcoCode, bcoTyp, bcoBoth };

    enum TvgrShowTextPosition {
        stpTopLeft,
        stpTopRight,
        stpTopCenter,
        stpBottomLeft,
        stpBottomRight,
        stpBottomCenter,
    };
    Q_ENUM(TvgrBarcodeType)
    Q_ENUM(TvgrBarcodeOption)
    Q_ENUM(TvgrShowTextPosition)
};
using TvgrBarcodeType = TvgrBarcodeEnums::TvgrBarcodeType;
using TvgrBarcodeOption = TvgrBarcodeEnums::TvgrBarcodeOption;
using TvgrShowTextPosition = TvgrBarcodeEnums::TvgrShowTextPosition;
using enum TvgrBarcodeEnums::TvgrBarcodeType;
using enum TvgrBarcodeEnums::TvgrBarcodeOption;
using enum TvgrBarcodeEnums::TvgrShowTextPosition;
constexpr int kBarcodeTypeCount = bcCodeEAN128C + 1;

class TvgrBarcode {
public:
    using TNotifyEvent = std::function<void(TvgrBarcode& Sender)>;

    TvgrBarcode();
    virtual ~TvgrBarcode() = default;
    TvgrBarcode(const TvgrBarcode&) = delete;
    TvgrBarcode& operator=(const TvgrBarcode&) = delete;

    // Copies every setting, the event included.
    void Assign(const TvgrBarcode& Source);

    // Settings. The setters of Text, BarcodeType, Ratio, Angle, ShowText, TextPosition and
    // ShowTextOverLines call Change when the value differs.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& Value);
    int Modul() const { return modul_; } // width of a class-1 element in device units
    void SetModul(int Value) { modul_ = Value; }
    double Ratio() const { return ratio_; } // wide-to-narrow ratio
    void SetRatio(double Value);
    TvgrBarcodeType BarcodeType() const { return type_; }
    void SetBarcodeType(TvgrBarcodeType Value);
    bool CheckSum() const { return checkSum_; }
    void SetCheckSum(bool Value) { checkSum_ = Value; }
    TvgrBarcodeOption ShowText() const { return showText_; }
    void SetShowText(TvgrBarcodeOption Value);
    double Angle() const { return angle_; } // degrees, counter-clockwise
    void SetAngle(double Value);
    plat::TColor Color = plat::clWhite;   // background and text background; clNone: none
    plat::TColor ColorBar = plat::clBlack; // bars and text
    int CheckSumMethod() const { return checkSumMethod_; } // 0 none, 1 modulo 10
    void SetCheckSumMethod(int Value) { checkSumMethod_ = Value; }
    plat::TFont& Font() { return font_; }
    const plat::TFont& Font() const { return font_; }
    TvgrShowTextPosition TextPosition() const { return textPosition_; }
    void SetTextPosition(TvgrShowTextPosition Value);
    bool ShowTextOverLines() const { return showTextOverLines_; }
    void SetShowTextOverLines(bool Value);
    TNotifyEvent OnChange;
    // Device widths of the element classes 1..4, recomputed by each encoding.
    const std::array<int, 4>& Widths() const { return widths_; }

    // The display name of the symbology ("EAN13", "Code39 Extended", ...).
    std::string GetTypeName() const;
    static std::string TypeName(TvgrBarcodeType Type);
    static bool IsNumericType(TvgrBarcodeType Type);
    static const char* ClassName() { return "TvgrBarcode"; }

    // The module string of Text; raises EvgrBarcodeError on input it cannot encode.
    std::string MakeModules();
    bool IsValid();
    // The sum of the device widths of the module string.
    int GetBarsWidth();
    // The laid-out width: the bars or the widest text line, whichever is wider.
    int GetWidth();
    void DrawBarcode(plat::TCanvas& Canvas, const plat::TRect& Rect);
    std::string AddCheckDigit(std::string_view Digits) const;

protected:
    virtual void Change();

private:
    struct TLayout;
    void ComputeWidths();
    std::string Encode(barcode::TvgrEncodeInput& input) const;
    int ModuleWidth(char module) const;
    int ModulesWidth(const std::string& modules) const;
    TLayout MakeLayout(plat::TCanvas& canvas, const plat::TRect& rect, int barsWidth) const;
    void DrawBars(plat::TCanvas& canvas, const TLayout& layout, const std::string& modules) const;
    void DrawLines(plat::TCanvas& canvas, const TLayout& layout) const;

    std::string text_;
    int modul_ = 1;
    double ratio_ = 2.0;
    TvgrBarcodeType type_ = bcCodeEAN13;
    bool checkSum_ = false;
    TvgrBarcodeOption showText_ = bcoNone;
    double angle_ = 0;
    int checkSumMethod_ = 1;
    plat::TFont font_;
    TvgrShowTextPosition textPosition_ = stpTopLeft;
    bool showTextOverLines_ = false;
    std::array<int, 4> widths_{};
    // An EAN-8, EAN-13 or EAN-128 encoding with CheckSum appends a digit to Text; encoding that
    // text again starts from the text before the digit, so repeated measuring and drawing add no
    // second digit.
    std::string checkedText_, uncheckedText_;
};

} // namespace auxreport
