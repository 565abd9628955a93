#pragma once
// TfrxPictureEditorForm ("Picture"): loads, pastes, copies or clears a picture. The opener copies
// the picture into Picture() before showing and takes it back on OK. Windows metafiles cannot
// be read here: loading one says so and keeps the picture.
#include <memory>

#include "report/designer/dialogs/editor_form.h"

class QLabel;
class QPixmap;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace plat {
class TPicture;
}

namespace report {

// The picture drawn at its own size, stretched to the box when larger in either direction (an
// empty pixmap for an empty picture).
QPixmap frxPictureInBox(const plat::TPicture& picture, int boxWidth, int boxHeight);

class TfrxPictureEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxPictureEditorForm(TfrxCustomDesigner* designer);
    ~TfrxPictureEditorForm() override;

    plat::TPicture& Picture() const { return *picture_; }

    // The tool buttons' actions.
    void LoadPicture();
    void CopyPicture();
    void PastePicture();
    void ClearPicture();

    QToolBar* ToolBar;
    QToolButton* LoadB;
    QToolButton* CopyB;
    QToolButton* PasteB;
    QToolButton* ClearB;
    QToolButton* CancelToolB;
    QToolButton* OkToolB;
    QScrollArea* Box;
    QLabel* Image;
    QStatusBar* StatusBar;

protected:
    void FormShow() override;

private:
    void UpdateImage();

    std::unique_ptr<plat::TPicture> picture_;
};

} // namespace report
