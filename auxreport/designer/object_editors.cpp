#include "auxreport/designer/object_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/forms/text_edits.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/designer/select_field_form.h"
#include "auxreport/preview/object_pages.h"
#include "platform/graphics/graphics_objects.h"

namespace auxreport {

namespace {

// A button with the "OPEN" picture and a hint.
QPushButton* OpenButton(const char* name, const char* hint)
{
    return prGlyphButton(new QPushButton, name, "OPEN", "...", hint);
}

// The expression builder's button of a tab: the built expression goes to insert.
QPushButton* AddExpressionButton(TprObjPropsForm* form, QFormLayout* tab,
                                 std::function<void(const QString& expression)> insert)
{
    QPushButton* button = OpenButton("bExpression", "Expression builder");
    tab->addRow(button);
    QObject::connect(button, &QPushButton::clicked, form, [form, insert = std::move(insert)] {
        std::string expression;
        if (prEditExpression(form->DesignerPanel(), form, expression, true))
            insert(QString::fromStdString(expression));
    });
    return button;
}

// The text, its expression button and the font are edited for one version only.
template <class Edit>
void EnableForOneVersion(bool one, Edit* text, QPushButton* expr, TprFontRow* font = nullptr)
{
    text->setEnabled(one);
    expr->setEnabled(one);
    if (font)
        font->Enable(one);
    if (!one)
        text->clear();
}

// The memo editor.
class TprMemoEditorForm : public TprObjPropsForm {
public:
    TprMemoEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* text = AddTab("Text");
        memo_ = new TprPlainTextEdit;
        memo_->setObjectName("Memo");
        memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo_->setTabChangesFocus(true);
        text->addRow(memo_);
        expr_ = AddExpressionButton(this, text, [this](const QString& e) { memo_->insertPlainText("[" + e + "]"); });
        QFormLayout* view = AddTab("View");
        AddColor(view, "bFillColor", "Fill color:", "FillColor");
        font_.Create(this, view);
        font_.Color = AddColor(view, "bFontColor", "Font color:", "Font.Color");
        AddCheck(view, "CBRotate90", "Rotate 90", "Rotate90");
        AddAlignTabs();
        QFormLayout* more = AddTab("Additional");
        const auto [lines, atEnd] = AddEmptyLinesChecks(more);
        prCoupleEmptyLinesChecks(lines, atEnd);
        AddCheck(more, "CBCanResizeX", "Resize horizontally", "CanResizeX");
        AddCheck(more, "CBCanResizeY", "Resize vertically", "CanResizeY");
        AddParagraphChecks(more);
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        prLoadMemoVersion(*static_cast<TprMemoObjRecVersion*>(version), memo_, font_);
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        prApplyMemoVersion(*static_cast<TprMemoObjRecVersion*>(version), memo_, font_);
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override { EnableForOneVersion(SingleSelected(), memo_, expr_, &font_); }

private:
    QPlainTextEdit* memo_;
    QPushButton* expr_;
    TprFontRow font_;
};

// The rich-text editor.
class TprRichEditorForm : public TprObjPropsForm {
public:
    TprRichEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* text = AddRichTextTab(rich_);
        expr_ = AddExpressionButton(this, text, [this](const QString& e) { rich_->insertPlainText("[" + e + "]"); });
        AddBorders();
        QFormLayout* more = AddTab("Additional");
        const auto [lines, atEnd] = AddEmptyLinesChecks(more);
        prCoupleEmptyLinesChecks(lines, atEnd);
        AddCheck(more, "CBCanResizeY", "Resize vertically", "CanResizeY");
        AddCheck(more, "CBWordWrap", "Word wrap", "WordWrap");
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        prLoadRichVersion(*static_cast<TprRichObjRecVersion*>(version), rich_);
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        prApplyRichVersion(*static_cast<TprRichObjRecVersion*>(version), rich_);
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override { EnableForOneVersion(SingleSelected(), rich_, expr_); }

private:
    QTextEdit* rich_;
    QPushButton* expr_;
};

// The small window that shows the picture being edited.
class TprImagePreviewForm : public TprForm {
public:
    explicit TprImagePreviewForm(QWidget* parent) : TprForm(parent)
    {
        setObjectName("TprImagePreviewForm");
        setWindowTitle("Image");
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        image_ = new QLabel(this);
        image_->setObjectName("Image");
        image_->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(image_);
        resize(200, 160);
    }
    void ShowPicture(const plat::TPicture& picture)
    {
        if (picture.Empty()) {
            image_->clear();
            return;
        }
        image_->setPixmap(QPixmap::fromImage(prPictureImage(picture)));
    }

private:
    QLabel* image_;
};

// The picture editor.
class TprImageEditorForm : public TprObjPropsForm {
public:
    TprImageEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* common = AddImageCommonTab();
        source_ = AddRadioGroup(common, "RGSource", "Image source:", "ImageSource", {"Image", "File:", "Database field:"});
        auto* imageRow = new QHBoxLayout;
        select_ = OpenButton("bSelectImage", "Select image");
        select_->setText("Select image");
        show_ = new QPushButton("Show");
        show_->setObjectName("bShow");
        show_->setToolTip("Show selected image");
        show_->setCheckable(true);
        imageRow->addWidget(select_);
        imageRow->addWidget(show_);
        common->addRow(imageRow);
        fileName_ = AddEdit(common, "EDFileName", "File:", "FileName");
        selectFile_ = OpenButton("bSelectFile", "Select file");
        common->addRow(selectFile_);
        field_ = AddEdit(common, "EDDBFieldName", "Database field:", "DBFieldName");
        selectField_ = OpenButton("bSelectField", "Select database field");
        common->addRow(selectField_);
        preview_ = new TprImagePreviewForm(this);
        preview_->AfterCreate();
        connect(source_, &QButtonGroup::idClicked, this, [this] { UpdateSourceControls(); });
        connect(show_, &QPushButton::toggled, this, [this](bool on) { preview_->setVisible(on && isVisible()); });
        connect(select_, &QPushButton::clicked, this, [this] { SelectImage(); });
        connect(selectFile_, &QPushButton::clicked, this, [this] { SelectFile(); });
        connect(selectField_, &QPushButton::clicked, this, [this] {
            TprSelectFieldForm::SelectField(DesignerPanel()->GetReport(), field_);
        });
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        picture_.Assign(static_cast<TprImageObjRecVersion*>(version)->Picture);
        preview_->ShowPicture(picture_);
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        static_cast<TprImageObjRecVersion*>(version)->Picture.Assign(picture_);
        TprObjPropsForm::ApplyToVersion(version);
    }
    void LoadFromVersions(const std::vector<TprObjRecVersion*>& list) override
    {
        TprObjPropsForm::LoadFromVersions(list);
        UpdateSourceControls();
    }
    void UpdateControlsState() override
    {
        const bool one = SingleSelected();
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(show_), static_cast<QAbstractButton*>(select_),
                                   source_->button(0)})
            if (!one)
                b->setEnabled(false);
    }
    TprImagePreviewForm* Preview() const { return preview_; }

protected:
    void hideEvent(QHideEvent* event) override
    {
        preview_->hide();
        TprObjPropsForm::hideEvent(event);
    }
    void showEvent(QShowEvent* event) override
    {
        TprObjPropsForm::showEvent(event);
        UpdateSourceControls();
    }

private:
    void UpdateSourceControls()
    {
        const int source = source_->checkedId();
        select_->setEnabled(source == 0);
        show_->setEnabled(source == 0);
        show_->setChecked(source == 0);
        preview_->setVisible(source == 0 && isVisible());
        for (QWidget* w : {static_cast<QWidget*>(fileName_), static_cast<QWidget*>(selectFile_)})
            w->setEnabled(source == 1);
        for (QWidget* w : {static_cast<QWidget*>(field_), static_cast<QWidget*>(selectField_)})
            w->setEnabled(source == 2);
        source_->button(0)->setEnabled(true);
        UpdateControlsState();
    }
    void SelectImage()
    {
        QString fileName;
        if (!prAskPictureFile(this, false, fileName))
            return;
        picture_.LoadFromFile(fileName.toStdString()); // an unreadable file raises and keeps the picture
        preview_->ShowPicture(picture_);
    }
    void SelectFile()
    {
        QString fileName = fileName_->text();
        if (prAskPictureFile(this, false, fileName))
            fileName_->setText(fileName);
    }
    QButtonGroup* source_;
    QPushButton* select_;
    QPushButton* show_;
    QLineEdit* fileName_;
    QPushButton* selectFile_;
    QLineEdit* field_;
    QPushButton* selectField_;
    TprImagePreviewForm* preview_;
    plat::TPicture picture_;
};

// The shape editor.
class TprShapeEditorForm : public TprObjPropsForm {
public:
    TprShapeEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        AddShapeTab({" Pen: Style:", "Color:", "Width:", " Brush: Style:", "Color:"});
    }
};

// The barcode editor.
class TprBarCodeEditorForm : public TprObjPropsForm {
public:
    TprBarCodeEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* main = AddTab("Main");
        text_ = AddBarCodeText(main);
        expr_ = AddExpressionButton(this, main, [this](const QString& e) { text_->setText(e); });
        AddBarCodeType(main);
        AddCheck(main, "CBAutoSize", "Autosize", "AutoSize");
        QFormLayout* text = AddTab("Text");
        font_.Create(this, text);
        AddBarCodeCaptionRows(text);
        font_.Color = AddBarCodeViewTab();
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        auto* barcode = static_cast<TprBarCodeObjRecVersion*>(version);
        text_->setText(barcode->QText());
        font_.Load(barcode->TextFontHolder()->Font);
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        auto* barcode = static_cast<TprBarCodeObjRecVersion*>(version);
        barcode->SetQText(text_->text());
        barcode->TextFontHolder()->Font.Assign(font_.Font());
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override { EnableForOneVersion(SingleSelected(), text_, expr_, &font_); }

private:
    QLineEdit* text_;
    QPushButton* expr_;
    TprFontRow font_;
};

template <class Editor>
std::unique_ptr<TprPropsForm> MakeEditor(QWidget* parent, TprCustomDesignerPanel* panel)
{
    return std::make_unique<Editor>(parent, panel);
}

} // namespace

void prRegisterObjectEditors()
{
    prRegisterPropsForm("TprMemoEditorForm", &MakeEditor<TprMemoEditorForm>);
    prRegisterPropsForm("TprRichEditorForm", &MakeEditor<TprRichEditorForm>);
    prRegisterPropsForm("TprImageEditorForm", &MakeEditor<TprImageEditorForm>);
    prRegisterPropsForm("TprShapeEditorForm", &MakeEditor<TprShapeEditorForm>);
    prRegisterPropsForm("TprBarCodeEditorForm", &MakeEditor<TprBarCodeEditorForm>);
}

} // namespace auxreport
