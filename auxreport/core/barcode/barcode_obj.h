#pragma once
// The barcode object of the banded report: a barcode of one of the generator's symbologies
// whose text may hold expression templates (those known only later are expanded in the third
// pass), sized along the bars to the barcode's width and turned by a quarter turn at a time.
//
// A text that is empty or cannot be encoded shows the sample "12345678" in the designer; on
// prepared pages and on paper such an object draws no bars, so no barcode of other data is
// ever printed.
#include <QObject>
#include <memory>
#include <string>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/barcode/barcode.h"

namespace auxreport {

// The barcode's font as templates store it: only what differs from "Courier New", 8 points,
// no style, character set 1.
class TprBarcodeFont : public TprMemoFont {
    Q_OBJECT
    Q_CLASSINFO("Default.Charset", "1")
    Q_CLASSINFO("Default.Color", "-2147483640")
    Q_CLASSINFO("Default.Height", "-11")
    Q_CLASSINFO("Default.Name", "Courier New")
    Q_CLASSINFO("Default.Style", "[]")
public:
    using TprMemoFont::TprMemoFont;
};

class TprBarCodeObjRecVersion : public TprExObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(QString Text READ QText WRITE SetQText)
    Q_PROPERTY(auxreport::TvgrBarcodeEnums::TvgrBarcodeType BarCodeType READ BarCodeType WRITE SetBarCodeType)
    Q_PROPERTY(double ZoomFactor READ ZoomFactor WRITE SetZoomFactor)
    Q_PROPERTY(auxreport::TvgrBarcodeEnums::TvgrBarcodeOption ShowTextType READ ShowTextType WRITE SetShowTextType)
    Q_PROPERTY(auxreport::TprBarcodeFont* TextFont READ TextFontHolder)
    Q_PROPERTY(auxreport::TvgrBarcodeEnums::TvgrShowTextPosition TextPosition READ TextPosition WRITE SetTextPosition)
    Q_PROPERTY(TprBarcodeRotation Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool ShowTextOverLines READ ShowTextOverLines WRITE SetShowTextOverLines)
    Q_PROPERTY(bool AutoSize MEMBER AutoSize)
    Q_CLASSINFO("Default.Text", "")
    Q_CLASSINFO("Default.BarCodeType", "bcCode_2_5_interleaved")
    Q_CLASSINFO("Default.ZoomFactor", "1")
    Q_CLASSINFO("Default.ShowTextType", "bcoNone")
    Q_CLASSINFO("Default.TextPosition", "stpBottomCenter")
    Q_CLASSINFO("Default.Rotation", "prbrNone")
    Q_CLASSINFO("Default.BackColor", "16777215")
    Q_CLASSINFO("Default.ForeColor", "0")
    Q_CLASSINFO("Default.ShowTextOverLines", "False")
    Q_CLASSINFO("Default.AutoSize", "True")

public:
    enum TprBarcodeRotation : uint8_t { prbrNone, prbr90, prbr180, prbr270 };
    Q_ENUM(TprBarcodeRotation)

    explicit TprBarCodeObjRecVersion(plat::TCollection* collection = nullptr);

    TvgrBarcode Barcode;
    bool AutoSize = true;
    bool DeferredText = false; // the text still holds templates for the third pass

    QString QText() const { return QString::fromStdString(Barcode.Text()); }
    void SetQText(const QString& v) { Barcode.SetText(v.toStdString()); }
    TvgrBarcodeType BarCodeType() const { return Barcode.BarcodeType(); }
    void SetBarCodeType(TvgrBarcodeType v) { Barcode.SetBarcodeType(v); }
    double ZoomFactor() const { return Barcode.Ratio(); }
    void SetZoomFactor(double v) { Barcode.SetRatio(v); }
    TvgrBarcodeOption ShowTextType() const { return Barcode.ShowText(); }
    void SetShowTextType(TvgrBarcodeOption v) { Barcode.SetShowText(v); }
    TprBarcodeFont* TextFontHolder();
    TvgrShowTextPosition TextPosition() const { return Barcode.TextPosition(); }
    void SetTextPosition(TvgrShowTextPosition v) { Barcode.SetTextPosition(v); }
    TprBarcodeRotation Rotation() const;
    void SetRotation(TprBarcodeRotation v) { Barcode.SetAngle(90.0 * static_cast<int>(v)); }
    int BackColor() const { return static_cast<int>(Barcode.Color); }
    void SetBackColor(int v) { Barcode.Color = static_cast<plat::TColor>(v); }
    int ForeColor() const { return static_cast<int>(Barcode.ColorBar); }
    void SetForeColor(int v) { Barcode.ColorBar = static_cast<plat::TColor>(v); }
    bool ShowTextOverLines() const { return Barcode.ShowTextOverLines(); }
    void SetShowTextOverLines(bool v) { Barcode.SetShowTextOverLines(v); }

    void Assign(const TprObjRecVersion* source) override;
    void InitDefaults() override {}
    // The barcode at the zoom; nothing but the background for a text it cannot encode.
    void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) override;
    // The same into a rectangle of device pixels; with sample, a text that cannot be encoded
    // shows the sample barcode (the designer's look).
    void DrawIn(plat::TCanvas& canvas, const plat::TRect& r, const TprDrawInfo& info, bool sample);

private:
    std::unique_ptr<TprBarcodeFont> fontFace_;
};

class TprBarCodeObjRec : public TprExObjRec {
    Q_OBJECT
public:
    explicit TprBarCodeObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprExObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprBarCodeObjRecVersion"; }
    // Also expands the texts left for the third pass.
    void SelectVersionOnCalc(TprParser& parser) override;
};

class TprBarCodeObj : public TprExObj {
    Q_OBJECT
public:
    explicit TprBarCodeObj(plat::TComponent* owner = nullptr);
    TprBarCodeObjRecVersion* DefaultBarCodeVersion() const
    {
        return dynamic_cast<TprBarCodeObjRecVersion*>(GetDefaultVersion());
    }
    bool DsgnIsTransparent() const override;
    void FirstPass() override;
    // "<text> (<type>)", the type by its enumeration name.
    void GetDesc(std::string& text) const override;
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

} // namespace auxreport
