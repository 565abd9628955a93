#include "auxreport/preview/object_pages.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/preview/bound_controls.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/picture.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/font_dialog.h"

namespace auxreport {

void TprFontRow::Create(QWidget* parent, QFormLayout* tab)
{
    button_ = new QPushButton("Font:");
    button_->setObjectName("bFont");
    sample_ = new QLabel;
    sample_->setObjectName("LFont");
    tab->addRow(button_, sample_);
    QObject::connect(button_, &QPushButton::clicked, parent, [this, parent] {
        if (plat::ChooseFont(font_, parent))
            Update();
    });
}

void TprFontRow::Load(const plat::TFont& font)
{
    font_.Assign(font);
    Update();
}

void TprFontRow::Enable(bool one)
{
    button_->setEnabled(one);
    if (!one)
        sample_->clear();
}

void TprFontRow::TakeColor(plat::TColor color)
{
    if (color != kvgrTransparent && color != kvgrValuesDiffer)
        font_.SetColor(color);
    if (button_->isEnabled())
        Update();
    else
        sample_->clear();
}

void TprFontRow::Update()
{
    if (Color)
        Color->SetSelectedColor(font_.Color());
    TprBoundControlsForm::ShowFontSample(sample_, &font_);
}

void prLoadMemoVersion(const TprMemoObjRecVersion& memo, QPlainTextEdit* text, TprFontRow& font)
{
    text->setPlainText(QString::fromStdString(memo.Memo.Text()).replace("\r\n", "\n"));
    font.Load(memo.Font());
}

void prApplyMemoVersion(TprMemoObjRecVersion& memo, const QPlainTextEdit* text, const TprFontRow& font)
{
    memo.Memo.SetText(text->toPlainText().replace("\n", "\r\n").toStdString());
    // The colour button is written after and wins.
    memo.Font().Assign(font.Font());
}

void prLoadRichVersion(const TprRichObjRecVersion& rich, QTextEdit* edit)
{
    edit->setDocument(rich.Document().clone(edit));
}

void prApplyRichVersion(TprRichObjRecVersion& rich, const QTextEdit* edit)
{
    rich.SetDocument(std::unique_ptr<QTextDocument>(edit->document()->clone()));
}

QImage prPictureImage(const plat::TPicture& picture)
{
    if (picture.Empty())
        return QImage();
    plat::TBitmap drawn;
    drawn.SetSize(picture.Width(), picture.Height());
    picture.Draw(drawn.Canvas(), plat::TRect{0, 0, picture.Width(), picture.Height()});
    return drawn.Image();
}

bool prAskPictureFile(QWidget* parent, bool save, QString& fileName)
{
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.fileName = fileName;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return false;
    fileName = choice.fileName;
    return true;
}

} // namespace auxreport
