#pragma once
// What the object editors of the preview and of the designer share beside their bound controls:
// the "Font:" row of a memo or barcode, the text and font of a memo and the document of a rich
// text (edited for one version), a picture drawn as an image and the file dialog of a picture.
#include <QImage>
#include <QString>

#include "platform/graphics/graphics_objects.h"

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace plat {
class TPicture;
}

namespace auxreport {

class TprMemoObjRecVersion;
class TprRichObjRecVersion;
class TvgrColorButton;

// The "Font:" button ("bFont") with its sample ("LFont"): the font of the one version edited,
// shown in itself; the colour button given follows the font's colour.
class TprFontRow {
public:
    // Adds the row to the tab; the button runs the font dialog of the parent.
    void Create(QWidget* parent, QFormLayout* tab);
    void Load(const plat::TFont& font);
    // The font is edited for one version only: without one the button is off and the sample empty.
    void Enable(bool one);
    // A colour picked on the colour button becomes the font's (values-differ and transparent do not).
    void TakeColor(plat::TColor color);
    const plat::TFont& Font() const { return font_; }
    QLabel* Sample() const { return sample_; }

    TvgrColorButton* Color = nullptr;

private:
    void Update();
    QPushButton* button_ = nullptr;
    QLabel* sample_ = nullptr;
    plat::TFont font_;
};

// The memo's text (with the line ends an edit shows) and font, into the controls and back.
void prLoadMemoVersion(const TprMemoObjRecVersion& memo, QPlainTextEdit* text, TprFontRow& font);
void prApplyMemoVersion(TprMemoObjRecVersion& memo, const QPlainTextEdit* text, const TprFontRow& font);
// The rich text's document, into the edit (a copy it owns) and back.
void prLoadRichVersion(const TprRichObjRecVersion& rich, QTextEdit* edit);
void prApplyRichVersion(TprRichObjRecVersion& rich, const QTextEdit* edit);

// The picture drawn on a bitmap of its size; a null image for an empty picture.
QImage prPictureImage(const plat::TPicture& picture);
// The file dialog for a picture file to open (an existing one, starting at fileName when given)
// or to save; true with the chosen name.
bool prAskPictureFile(QWidget* parent, bool save, QString& fileName);

} // namespace auxreport
