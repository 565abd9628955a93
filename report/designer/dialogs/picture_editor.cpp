#include "report/designer/dialogs/picture_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/exceptions.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"

namespace report {

namespace {

constexpr int kImageWidth = 325;
constexpr int kImageHeight = 241;

bool IsWindowsMetafile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == "wmf" || suffix == "emf";
}

// The picture drawn at its own size.
QImage PictureImage(const plat::TPicture& picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    picture.Graphic()->Draw(canvas, plat::Rect(0, 0, picture.Width(), picture.Height()));
    return image;
}

} // namespace

QPixmap frxPictureInBox(const plat::TPicture& picture, int boxWidth, int boxHeight)
{
    if (picture.Empty())
        return {};
    QPixmap pixmap = QPixmap::fromImage(PictureImage(picture));
    if (picture.Width() > boxWidth || picture.Height() > boxHeight)
        pixmap = pixmap.scaled(boxWidth, boxHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

TfrxPictureEditorForm::TfrxPictureEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), picture_(std::make_unique<plat::TPicture>())
{
    Setup("frxPictureEditorForm", 4000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    LoadB = frxAddToolButton(ToolBar, "LoadB", 1, 4001);
    CopyB = frxAddToolButton(ToolBar, "CopyB", 6, 4002);
    PasteB = frxAddToolButton(ToolBar, "PasteB", 7, 4003);
    ClearB = frxAddToolButton(ToolBar, "ClearB", 82, 4004);
    ToolBar->addSeparator();
    CancelToolB = frxAddToolButton(ToolBar, "CancelB", 55, 2);
    OkToolB = frxAddToolButton(ToolBar, "OkB", 56, 1);
    layout->addWidget(ToolBar);

    Box = new QScrollArea(this);
    Box->setObjectName("Box");
    Box->setFrameShape(QFrame::NoFrame);
    Box->setAlignment(Qt::AlignCenter);
    Image = new QLabel;
    Image->setObjectName("Image");
    Image->setAlignment(Qt::AlignCenter);
    Image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Box->setWidgetResizable(true);
    Box->setWidget(Image);
    layout->addWidget(Box, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    SetClientWidth(336);
    SetClientHeight(307);

    connect(LoadB, &QToolButton::clicked, this, [this] { LoadPicture(); });
    connect(CopyB, &QToolButton::clicked, this, [this] { CopyPicture(); });
    connect(PasteB, &QToolButton::clicked, this, [this] { PastePicture(); });
    connect(ClearB, &QToolButton::clicked, this, [this] { ClearPicture(); });
    connect(OkToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
}

TfrxPictureEditorForm::~TfrxPictureEditorForm() = default;

void TfrxPictureEditorForm::FormShow()
{
    UpdateImage();
}

void TfrxPictureEditorForm::UpdateImage()
{
    if (picture_->Empty()) {
        Image->clear();
        StatusBar->showMessage(frxDesignerText("piEmpty"));
        return;
    }
    StatusBar->showMessage(QString("%1 x %2").arg(picture_->Width()).arg(picture_->Height()));
    Image->setPixmap(frxPictureInBox(*picture_, kImageWidth, kImageHeight));
}

void TfrxPictureEditorForm::LoadPicture()
{
    const QString filter = frxDesignerText("ftPictures") + " (*.bmp *.jpg *.png *.ico *.wmf *.emf);;" +
                           frxDesignerText("ftAllFiles") + " (*.*)";
    plat::TFileDialogRequest request;
    request.owner = this;
    request.nameFilters = filter.split(";;");
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    const QString fileName = choice.fileName;
    if (IsWindowsMetafile(fileName)) {
        frxShowErrorMessage(frxDesignerMessage("dsCantReadFile", {QFileInfo(fileName).fileName().toStdString(),
                                                                  frxGetResources().Get("dsNoMetafiles")}));
        return;
    }
    plat::TPicture loaded;
    try {
        loaded.LoadFromFile(fileName.toStdString());
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
        return;
    }
    picture_->Assign(loaded);
    UpdateImage();
}

void TfrxPictureEditorForm::CopyPicture()
{
    if (!picture_->Empty())
        QApplication::clipboard()->setImage(PictureImage(*picture_));
}

void TfrxPictureEditorForm::PastePicture()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QImage image = data && data->hasImage() ? QApplication::clipboard()->image() : QImage();
    if (image.isNull()) {
        frxShowErrorMessage(frxGetResources().Get("erInvalidImg"));
        return;
    }
    auto bitmap = std::make_unique<plat::TBitmap>();
    bitmap->SetImage(image);
    picture_->SetGraphic(std::move(bitmap));
    UpdateImage();
}

void TfrxPictureEditorForm::ClearPicture()
{
    picture_->Clear();
    UpdateImage();
}

} // namespace report
