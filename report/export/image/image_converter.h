#pragma once
// Converting any report picture into one of the picture encodings an export asks for.
#include <QObject>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

namespace report {

class TfrxPictureTypes : public QObject {
    Q_OBJECT
public:
    enum TfrxPictureType { gpPNG, gpBMP, gpEMF, gpWMF, gpJPG, gpGIF };
    Q_ENUM(TfrxPictureType)
};
using TfrxPictureType = TfrxPictureTypes::TfrxPictureType;
inline constexpr TfrxPictureType gpPNG = TfrxPictureTypes::gpPNG;
inline constexpr TfrxPictureType gpBMP = TfrxPictureTypes::gpBMP;
inline constexpr TfrxPictureType gpEMF = TfrxPictureTypes::gpEMF;
inline constexpr TfrxPictureType gpWMF = TfrxPictureTypes::gpWMF;
inline constexpr TfrxPictureType gpJPG = TfrxPictureTypes::gpJPG;
inline constexpr TfrxPictureType gpGIF = TfrxPictureTypes::gpGIF;

// Writes the graphic, drawn at its own size, in the chosen encoding at the stream's position.
// PNG and BMP start from the colour 0x123456, which the PNG declares transparent; EMF and WMF
// are metafiles of one stretch-bitmap record over the rendered picture (drawing records cannot
// be made from this platform's paintings); JPEG uses the encoder's defaults. An empty graphic
// writes nothing.
void frxConvertGraphic(plat::TGraphic& graphic, plat::TStream& stream, TfrxPictureType type);

} // namespace report
