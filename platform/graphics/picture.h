#pragma once
// TPicture: holds one graphic of any registered kind. Graphic classes are registered under their
// plain class name with a file extension and a description; a file is read by the class of its
// extension, a stored picture by the class name written before its data.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace plat {

class TPicture : public TGraphicsObject {
    Q_OBJECT

public:
    using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
    struct TFileFormat {
        std::string extension;   // lower case, without the dot
        std::string description; // "Portable Network Graphics"
        std::string className;   // "TPNGObject"
        std::type_index type;
        TGraphicFactory factory;
    };

    // Registers a graphic class (the built-in ones are TBitmap for "bmp" and TJPEGImage for
    // "jpg" and "jpeg"). A later registration of an extension takes it over.
    template <class T>
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   const std::string& className)
    {
        RegisterFileFormat(extension, description, className, std::type_index(typeid(T)),
                           [] { return std::make_unique<T>(); });
    }
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   const std::string& className, std::type_index type,
                                   TGraphicFactory factory);
    static void UnregisterGraphicClass(const std::string& className);
    static bool IsFileFormatRegistered(const std::string& className);
    static std::vector<TFileFormat> FileFormats();
    // A new graphic of the named class; EInvalidGraphic when no such class is registered.
    static std::unique_ptr<TGraphic> CreateGraphic(const std::string& className);
    // The registered name of the graphic's class ("" when unregistered).
    static std::string GraphicClassName(const TGraphic& graphic);
    // The class whose file signature the data starts with ("" when none is known).
    static std::string ClassOfData(std::string_view head);

    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // A copy of the other picture's graphic (through its stored form).
    void Assign(const TPicture& source);
    void Clear() { SetGraphic(nullptr); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    bool Empty() const { return !graphic_ || graphic_->Empty(); }
    void Draw(TCanvas& canvas, const TRect& r) const;

    // By the file's extension: EInvalidGraphic "Unknown picture file extension (.ext)" for an
    // extension no class reads. A failed read leaves the picture as it was.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    // The stored form: the class name as a short string (one length byte), then the graphic's
    // own data; an empty picture is a zero length byte.
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;

private:
    std::unique_ptr<TGraphic> graphic_;
};

} // namespace plat
