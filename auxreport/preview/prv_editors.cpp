#include "auxreport/preview/prv_editors.h"

#include <QClipboard>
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
#include "auxreport/core/forms/text_edits.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/object_pages.h"
#include "auxreport/preview/preview_panel.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_objects.h"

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
        memo_ = new TprPlainTextEdit;
        memo_->setObjectName("Memo");
        QFont courier("Courier New");
        courier.setPixelSize(13);
        memo_->setFont(courier);
        text->addRow(memo_);
        QFormLayout* view = AddTab("View");
        font_.Create(this, view);
        ShowFontSample(font_.Sample(), nullptr); // sunken from the start
        AddColor(view, "bFillColor", "Fill color:", "FillColor");
        font_.Color = AddColor(view, "bFontColor", "Font color:", "Font.Color");
        AddCheck(view, "CBRotate90", "Rotate 90", "Rotate90");
        font_.Color->OnColorSelected = [this](TvgrColorButton*, plat::TColor color) { font_.TakeColor(color); };
        AddAlignTabs();
        QFormLayout* more = AddTab("Additional");
        AddEmptyLinesChecks(more);
        AddParagraphChecks(more);
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        // The text and the font only for one object.
        const bool one = list.size() == 1;
        memo_->setEnabled(one);
        font_.Enable(one);
        if (one)
            prLoadMemoVersion(*static_cast<TprMemoObjRecVersion*>(list[0]), memo_, font_);
        else
            memo_->setPlainText(QString());
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        if (list.size() == 1)
            prApplyMemoVersion(*static_cast<TprMemoObjRecVersion*>(list[0]), memo_, font_);
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    QPlainTextEdit* memo_;
    TprFontRow font_;
};

class TprPrvImageEditorForm : public TprPreviewPropsForm {
public:
    TprPrvImageEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* common = AddImageCommonTab();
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
        const QImage image = prPictureImage(picture_);
        view_->setPixmap(image.isNull() ? QPixmap()
                                        : QPixmap::fromImage(image.scaled(view_->minimumSize(), Qt::KeepAspectRatio)));
        view_->setVisible(visible);
    }
    void Copy()
    {
        if (view_->isVisible() && !picture_.Empty())
            QGuiApplication::clipboard()->setImage(prPictureImage(picture_));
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
    void Open()
    {
        QString fileName;
        if (!prAskPictureFile(this, false, fileName))
            return;
        picture_.LoadFromFile(fileName.toStdString()); // an unreadable file raises and keeps the picture
        replaced_ = true;
        ShowPicture(true);
    }
    void Save()
    {
        QString fileName;
        if (view_->isVisible() && !picture_.Empty() && prAskPictureFile(this, true, fileName))
            picture_.SaveToFile(fileName.toStdString());
    }
    QLabel* view_;
    plat::TPicture picture_;
    bool replaced_ = false;
};

class TprPrvRichEditorForm : public TprPreviewPropsForm {
public:
    TprPrvRichEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        AddRichTextTab(rich_);
        AddBorders();
    }
    void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        const bool one = list.size() == 1;
        rich_->setEnabled(one);
        if (one)
            prLoadRichVersion(*static_cast<TprRichObjRecVersion*>(list[0]), rich_);
        else
            rich_->clear();
        TprPreviewPropsForm::LoadFromVersions(list);
    }
    void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list) override
    {
        if (list.size() == 1)
            prApplyRichVersion(*static_cast<TprRichObjRecVersion*>(list[0]), rich_);
        TprPreviewPropsForm::ApplyToVersions(list);
    }

private:
    QTextEdit* rich_;
};

class TprPrvShapeEditorForm : public TprPreviewPropsForm {
public:
    TprPrvShapeEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        AddShapeTab({"Pen style:", "Pen color:", "Pen width:", "Brush style:", "Brush color:"});
    }
};

class TprPrvBarCodeEditorForm : public TprPreviewPropsForm {
public:
    TprPrvBarCodeEditorForm(QWidget* parent, TprPreviewPanel* panel) : TprPreviewPropsForm(parent, panel)
    {
        QFormLayout* main = AddTab("Main");
        text_ = AddBarCodeText(main);
        AddBarCodeType(main);
        AddBarCodeCaptionRows(AddTab("Text"));
        AddBarCodeViewTab();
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
