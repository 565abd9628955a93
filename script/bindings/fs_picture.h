#pragma once
// The picture scripts load and save: it holds one graphic, whose kind follows the file read
// (a bitmap or a metafile).
#include <QObject>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"

namespace script {

class TPicture : public QObject {
    Q_OBJECT

public:
    TPicture();
    ~TPicture() override;

    // Reads a bitmap or a metafile; the kind is taken from the file's first bytes, so a file
    // whose content is neither is an error (EInvalidGraphic) and the picture keeps its graphic.
    void LoadFromFile(const std::string& fileName);
    // Writes the graphic held; an empty picture writes nothing.
    void SaveToFile(const std::string& fileName) const;
    plat::TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

private:
    std::unique_ptr<plat::TGraphic> graphic_;
};

} // namespace script
