#include "auxreport/preview/prv_editors.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <map>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/preview_panel.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/file_dialog.h"

namespace auxreport {

TprPreviewPropsForm::TprPreviewPropsForm(QWidget* parent, TprPreviewPanel* panel)
    : TprBoundControlsForm(parent), panel_(panel)
{
}

void TprPreviewPropsForm::LoadFromVersions(const std::vector<TprExObjRecVersion*>& list)
{
    LoadBound(std::vector<QObject*>(list.begin(), list.end()));
}

void TprPreviewPropsForm::ApplyToVersions(const std::vector<TprExObjRecVersion*>& list)
{
    ApplyBound(std::vector<QObject*>(list.begin(), list.end()));
}

void TprPreviewPropsForm::LoadFromSelection()
{
    LoadFromVersions(panel_->Selection());
}

void TprPreviewPropsForm::Apply()
{
    ApplyToVersions(panel_->Selection());
    panel_->NotifyReportChanged();
}

// ---- The five editors ----

namespace {

class TprPrvMemoEditorForm : public TprPreviewPropsForm {
public:
    TprPrvMemoEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* text = AddTab("Text");
        memo_ = new QPlainTextEdit;
        memo_->setObjectName("Memo");
        QFont courier("Courier New");
        courier.setPixelSize(13);
        memo_->setFont(courier);
        text->addRow(memo_);
        QFormLayout* view = AddTab("View");
        fontButton_ = new QPushButton("Font:");
        fontButton_->setObjectName("bFont");
        fontLabel_ = new QLabel;
        fontLabel_->setObjectName("LFont");
        view->addRow(fontButton_, fontLabel_);
        AddColor(view, "bFillColor", "Fill color:", "FillColor");
        fontColor_ = AddColor(view, "bFontColor", "Font color:", "Font.Color");
        AddCheck(view, "CBRotate90", "Rotate 90", "Rotate90");
        connect(fontButton_, &QPushButton::clicked, this, [this] { ChooseFont(); });
        fontColor_->OnColorSelected = [this](TvgrColorButton*, plat::TColor color) {
            if (color != kvgrTransparent && color != kvgrValuesDiffer)
                font_.SetColor(color);
            ShowFont();
        };
        QFormLayout* align = AddTab("Align");
        AddRadioGroup(align, "RGVertical", " Vertical: ", "vAlign",
                prVerticalAlignItems());
        AddRadioGroup(align, "RGHorizontal", " Horizontal: ", "hAlign",
                prHorizontalAlignItems());
        AddBorders();
        QFormLayout* more = AddTab("Additional");
        AddCheck(more, "CBDeleteEmptyLines", "Delete empty lines", "DeleteEmptyLines");
        AddCheck(more, "CBDeleteEmptyLinesAtEnd", "Delete empty lines at end", "DeleteEmptyLinesAtEnd");
        AddCheck(more, "CBWordWrap", "Word wrap", "WordWrap");
        AddCheck(more, "CBJustifyLastLine", "Justify last line", "JustifyLastLine");
        AddCheck(more, "CBEolIsEndOfParagraph", "Eol is end of paragraph", "EolIsEndOfParagraph");
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        // The text only for one object.
        const bool one = list.size() == 1;
        memo_->setEnabled(one);
        memo_->setPlainText(one ? QString::fromStdString(static_cast<TprMemoObjRecVersion*>(list[0])->Memo.Text())
                                      .replace("\r\n", "\n")
                                : QString());
        // The font, like the text, only for one object.
        fontButton_->setEnabled(one);
        if (one)
            font_.Assign(static_cast<TprMemoObjRecVersion*>(list[0])->Font());
        ShowFont();
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        if (list.size() == 1) {
            auto* memo = static_cast<TprMemoObjRecVersion*>(list[0]);
            memo->Memo.SetText(memo_->toPlainText().replace("\n", "\r\n").toStdString());
            // The colour button is written after and wins.
            memo->Font().Assign(font_);
        }
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    // The font as "name, size", drawn in the font itself; the colour button takes its colour.
    void ShowFont()
    {
        ShowFontSample(fontLabel_, fontButton_->isEnabled() ? &font_ : nullptr);
        if (fontButton_->isEnabled())
            fontColor_->SetSelectedColor(font_.Color());
    }
    void ChooseFont()
    {
        if (EditFont(font_, this))
            ShowFont();
    }

    QPlainTextEdit* memo_;
    QPushButton* fontButton_;
    QLabel* fontLabel_;
    TvgrColorButton* fontColor_;
    plat::TFont font_;
};

class TprPrvImageEditorForm : public TprPreviewPropsForm {
public:
    TprPrvImageEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* common = AddTab("Common");
        AddList(common, "EDDrawMode", "Paint method:", "DrawMode",
                prImageDrawModeItems());
        AddColor(common, "bFillColor", "Background:", "FillColor");
        view_ = new QLabel;
        view_->setObjectName("iPicture");
        view_->setMinimumSize(120, 90);
        view_->setAlignment(Qt::AlignCenter);
        common->addRow(view_);
        auto* buttons = new QHBoxLayout;
        const struct { const char* name; const char* hint; void (TprPrvImageEditorForm::*run)(); } tools[] = {
            {"bCopy", "Copy", &TprPrvImageEditorForm::Copy}, {"bPaste", "Paste", &TprPrvImageEditorForm::Paste},
            {"bOpen", "Open...", &TprPrvImageEditorForm::Open}, {"bSave", "Save", &TprPrvImageEditorForm::Save}};
        for (const auto& t : tools) {
            auto* button = new QPushButton(t.hint);
            button->setObjectName(t.name);
            button->setToolTip(t.hint);
            const auto run = t.run;
            connect(button, &QPushButton::clicked, this, [this, run] { prRunCommand([this, run] { (this->*run)(); }); });
            buttons->addWidget(button);
        }
        common->addRow(buttons);
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        // The picture shows for one object only.
        replaced_ = false;
        picture_.Clear();
        if (list.size() == 1)
            picture_.Assign(static_cast<TprImageObjRecVersion*>(list[0])->Picture);
        ShowPicture(list.size() == 1);
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        // A replaced picture goes to every selected object.
        if (replaced_)
            for (TprExObjRecVersion* v : list)
                static_cast<TprImageObjRecVersion*>(v)->Picture.Assign(picture_);
        replaced_ = false;
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    void ShowPicture(bool visible)
    {
        const QImage image = picture_.Empty() ? QImage() : ImageOfPicture();
        view_->setPixmap(image.isNull() ? QPixmap()
                                        : QPixmap::fromImage(image.scaled(view_->minimumSize(), Qt::KeepAspectRatio)));
        view_->setVisible(visible);
    }
    // The picture drawn on a bitmap of its size.
    QImage ImageOfPicture() const
    {
        plat::TBitmap drawn;
        drawn.SetSize(picture_.Width(), picture_.Height());
        picture_.Draw(drawn.Canvas(), plat::TRect{0, 0, picture_.Width(), picture_.Height()});
        return drawn.Image();
    }
    void Copy()
    {
        if (view_->isVisible() && !picture_.Empty())
            QGuiApplication::clipboard()->setImage(ImageOfPicture());
    }
    void Paste()
    {
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull())
            return;
        auto bitmap = std::make_unique<plat::TBitmap>();
        bitmap->SetImage(image);
        picture_.SetGraphic(std::move(bitmap));
        replaced_ = true;
        ShowPicture(true);
    }
    bool AskFile(bool save, std::string& fileName)
    {
        QFileDialog dialog(this);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!plat::ExecFileDialog(dialog) || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first().toStdString();
        return true;
    }
    void Open()
    {
        std::string fileName;
        if (!AskFile(false, fileName))
            return;
        picture_.LoadFromFile(fileName); // an unreadable file raises and keeps the picture
        replaced_ = true;
        ShowPicture(true);
    }
    void Save()
    {
        std::string fileName;
        if (view_->isVisible() && !picture_.Empty() && AskFile(true, fileName))
            picture_.SaveToFile(fileName);
    }
    QLabel* view_;
    plat::TPicture picture_;
    bool replaced_ = false;
};

class TprPrvRichEditorForm : public TprPreviewPropsForm {
public:
    TprPrvRichEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* text = AddTab("Text");
        rich_ = new QTextEdit;
        rich_->setObjectName("RichEdit");
        rich_->setLineWrapMode(QTextEdit::NoWrap);
        text->addRow(rich_);
        AddBorders();
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        const bool one = list.size() == 1;
        rich_->setEnabled(one);
        if (one)
            rich_->setDocument(static_cast<TprRichObjRecVersion*>(list[0])->Document().clone(rich_));
        else
            rich_->clear();
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        if (list.size() == 1)
            static_cast<TprRichObjRecVersion*>(list[0])->SetDocument(
                std::unique_ptr<QTextDocument>(rich_->document()->clone()));
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    QTextEdit* rich_;
};

class TprPrvShapeEditorForm : public TprPreviewPropsForm {
public:
    TprPrvShapeEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* main = AddTab("Main");
        AddList(main, "EDStyle", "Style:", "Style",
                prShapeStyleItems());
        DrawPenStyleItems(AddList(main, "EDPenStyle", "Pen style:", "PenStyle",
                                  prPenStyleItems()));
        AddColor(main, "bPenColor", "Pen color:", "PenColor");
        AddSpin(main, "UDPenWidth", "Pen width:", "PenWidth", 1, 32767);
        DrawBrushStyleItems(AddList(main, "EDBrushStyle", "Brush style:", "BrushStyle",
                                    prBrushStyleItems()));
        AddColor(main, "bBrushColor", "Brush color:", "BrushColor");
    }
};

class TprPrvBarCodeEditorForm : public TprPreviewPropsForm {
public:
    TprPrvBarCodeEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* main = AddTab("Main");
        text_ = new QLineEdit;
        text_->setObjectName("EDText");
        main->addRow("Text:", text_);
        AddList(main, "EDBarCodeType", "Barcode type:", "BarCodeType",
                prBarCodeTypeItems());
        QFormLayout* text = AddTab("Text");
        AddList(text, "EDShowTextType", "Caption type:", "ShowTextType",
                prBarCodeCaptionItems());
        AddList(text, "EDTextPosition", "Position:", "TextPosition",
                prBarCodePositionItems());
        AddCheck(text, "CBShowTextOverLines", "Show text over lines", "ShowTextOverLines");
        QFormLayout* view = AddTab("View");
        AddColor(view, "bBackColor", "Background:", "BackColor");
        AddColor(view, "bForeColor", "Foreground:", "ForeColor");
        AddRadioGroup(view, "RGRotation", " Rotation: ", "Rotation", {"None", "90", "180", "270"});
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        text_->setText(list.empty() ? QString() : static_cast<TprBarCodeObjRecVersion*>(list[0])->QText());
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        // The text goes to every selected barcode.
        for (TprExObjRecVersion* v : list)
            static_cast<TprBarCodeObjRecVersion*>(v)->SetQText(text_->text());
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    QLineEdit* text_;
};

template <class Editor>
std::unique_ptr<TprPreviewPropsForm> Make(QWidget* parent, TprPreviewPanel* panel)
{
    return std::make_unique<Editor>(parent, panel);
}

} // namespace

std::unique_ptr<TprPreviewPropsForm> prCreatePreviewEditor(const std::string& className, QWidget* parent,
                                                           TprPreviewPanel* panel)
{
    using Factory = std::unique_ptr<TprPreviewPropsForm> (*)(QWidget*, TprPreviewPanel*);
    static const std::map<std::string, Factory> editors = {
        {"TprPrvMemoEditorForm", &Make<TprPrvMemoEditorForm>},
        {"TprPrvImageEditorForm", &Make<TprPrvImageEditorForm>},
        {"TprPrvRichEditorForm", &Make<TprPrvRichEditorForm>},
        {"TprPrvShapeEditorForm", &Make<TprPrvShapeEditorForm>},
        {"TprPrvBarCodeEditorForm", &Make<TprPrvBarCodeEditorForm>}};
    auto it = editors.find(className);
    if (it == editors.end())
        return nullptr;
    auto editor = it->second(parent, panel);
    editor->setObjectName(QString::fromStdString(className));
    return editor;
}

} // namespace auxreport
