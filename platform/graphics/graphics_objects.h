#pragma once
// The drawing objects a canvas draws with: TFont, TPen and TBrush. Each notifies OnChange after
// a property changed (not when a value is set to what it already was) and copies another of its
// kind with Assign.
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_enums.h"

namespace plat {

class TBitmap;

// Default character set of a font.
constexpr int DEFAULT_CHARSET = 1;
// The resolution fonts are measured at: a point is 96/72 pixels.
constexpr int kScreenPixelsPerInch = 96;

class TGraphicsObject : public QObject {
    Q_OBJECT

public:
    using TChangeEvent = std::function<void(TGraphicsObject& Sender)>;
    TChangeEvent OnChange;

protected:
    void Changed();
    // Stores the value and notifies when it differs.
    template <class T>
    void SetField(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        Changed();
    }
};

class TFont : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(plat::gfx::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(plat::gfx::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Type.Color", "TColor")

public:
    TFont();

    void Assign(const TFont& Source);

    int Charset() const { return charset_; }
    void SetCharset(int v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    // Height in pixels: negative = the character height (the em), positive = the cell height
    // (characters plus internal leading).
    int Height() const { return height_; }
    void SetHeight(int v);
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch v);
    // Size in points: -Height * 72 / 96 (rounded), so a positive Height gives a negative Size.
    int Size() const;
    void SetSize(int v);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles v);
    // Rotation of the text line, in tenths of a degree counter-clockwise.
    int Escapement() const { return escapement_; }
    void SetEscapement(int v);

    // The font as Qt draws it (pixel-sized, without antialiasing).
    QFont ToQFont() const;

private:
    QString QName() const { return QString::fromStdString(name_); }
    void SetQName(const QString& v) { SetName(v.toStdString()); }

    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    int height_ = -11;
    std::string name_ = "MS Sans Serif";
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_;
    int escapement_ = 0;
};

class TPen : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(plat::gfx::TPenMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(plat::gfx::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Type.Color", "TColor")

public:
    void Assign(const TPen& Source);

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode v);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle v);
    int Width() const { return width_; }
    void SetWidth(int v); // values below 1 become 1

private:
    TColor color_ = clBlack;
    TPenMode mode_ = pmCopy;
    TPenStyle style_ = psSolid;
    int width_ = 1;
};

class TBrush : public TGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(plat::gfx::TBrushStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Type.Color", "TColor")

public:
    TBrush();
    ~TBrush() override;

    void Assign(const TBrush& Source);

    TColor Color() const { return color_; }
    void SetColor(TColor v); // a solid colour: a clear brush becomes solid
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle v);
    // A pattern bitmap (usually 8 x 8) tiled from the device origin; while set it replaces the
    // style. The brush keeps its own copy; nullptr removes the pattern.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(const TBitmap* v);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    std::unique_ptr<TBitmap> bitmap_;
};

// The binary raster-operation code (R2_BLACK = 1 .. R2_WHITE = 16) of a pen mode, and back.
int PenModeToRop2(TPenMode mode);
TPenMode Rop2ToPenMode(int rop2);

enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
    R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10,
    R2_NOP = 11, R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

} // namespace plat
