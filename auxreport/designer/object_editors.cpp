#include "auxreport/designer/object_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/designer/select_field_form.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/file_dialog.h"

namespace auxreport {

namespace {

// A button with the "OPEN" picture and a hint.
QPushButton* OpenButton(const char* name, const char* hint)
{
    return prGlyphButton(new QPushButton, name, "OPEN", "...", hint);
}

// The "Font:" button with its sample: the font of the one version edited, shown in itself; the
// colour button given follows the font's colour.
struct FontRow {
    QPushButton* Button = nullptr;
    QLabel* Sample = nullptr;
    TvgrColorButton* Color = nullptr;
    plat::TFont Font;

    void Create(QWidget* parent, QFormLayout* tab)
    {
        Button = new QPushButton("Font:");
        Button->setObjectName("bFont");
        Sample = new QLabel;
        Sample->setObjectName("LFont");
        tab->addRow(Button, Sample);
        QObject::connect(Button, &QPushButton::clicked, parent, [this, parent] {
            if (TprBoundControlsForm::EditFont(Font, parent))
                Update();
        });
    }
    void Load(const plat::TFont& font)
    {
        Font.Assign(font);
        Update();
    }
    void Update()
    {
        if (Color)
            Color->SetSelectedColor(Font.Color());
        TprBoundControlsForm::ShowFontSample(Sample, &Font);
    }
    // The font is edited for one version only.
    void Enable(bool one)
    {
        Button->setEnabled(one);
        if (!one)
            Sample->clear();
    }
};

// The memo editor.
class TprMemoEditorForm : public TprObjPropsForm {
public:
    TprMemoEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* text = AddTab("Text");
        memo_ = new QPlainTextEdit;
        memo_->setObjectName("Memo");
        memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo_->setTabChangesFocus(true);
        text->addRow(memo_);
        expr_ = OpenButton("bExpression", "Expression builder");
        text->addRow(expr_);
        connect(expr_, &QPushButton::clicked, this, [this] { InsertExpression(); });
        QFormLayout* view = AddTab("View");
        AddColor(view, "bFillColor", "Fill color:", "FillColor");
        font_.Create(this, view);
        font_.Color = AddColor(view, "bFontColor", "Font color:", "Font.Color");
        AddCheck(view, "CBRotate90", "Rotate 90", "Rotate90");
        QFormLayout* align = AddTab("Align");
        AddRadioGroup(align, "RGVertical", " Vertical: ", "vAlign",
                      prVerticalAlignItems());
        AddRadioGroup(align, "RGHorizontal", " Horizontal: ", "hAlign",
                      prHorizontalAlignItems());
        AddBorders();
        QFormLayout* more = AddTab("Additional");
        QCheckBox* lines = AddCheck(more, "CBDeleteEmptyLines", "Delete empty lines", "DeleteEmptyLines");
        QCheckBox* atEnd =
            AddCheck(more, "CBDeleteEmptyLinesAtEnd", "Delete empty lines at end", "DeleteEmptyLinesAtEnd");
        prCoupleEmptyLinesChecks(lines, atEnd);
        AddCheck(more, "CBCanResizeX", "Resize horizontally", "CanResizeX");
        AddCheck(more, "CBCanResizeY", "Resize vertically", "CanResizeY");
        AddCheck(more, "CBWordWrap", "Word wrap", "WordWrap");
        AddCheck(more, "CBJustifyLastLine", "Justify last line", "JustifyLastLine");
        AddCheck(more, "CBEolIsEndOfParagraph", "Eol is end of paragraph", "EolIsEndOfParagraph");
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        auto* memo = static_cast<TprMemoObjRecVersion*>(version);
        memo_->setPlainText(QString::fromStdString(memo->Memo.Text()).replace("\r\n", "\n"));
        font_.Load(memo->Font());
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        auto* memo = static_cast<TprMemoObjRecVersion*>(version);
        memo->Memo.SetText(memo_->toPlainText().replace("\n", "\r\n").toStdString());
        // The colour button is written after and wins.
        memo->Font().Assign(font_.Font);
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override
    {
        const bool one = SingleSelected();
        memo_->setEnabled(one);
        expr_->setEnabled(one);
        font_.Enable(one);
        if (!one)
            memo_->clear();
    }

private:
    void InsertExpression()
    {
        std::string expression;
        if (prEditExpression(DesignerPanel(), this, expression, true))
            memo_->insertPlainText(QString::fromStdString("[" + expression + "]"));
    }
    QPlainTextEdit* memo_;
    QPushButton* expr_;
    FontRow font_;
};

// The rich-text editor.
class TprRichEditorForm : public TprObjPropsForm {
public:
    TprRichEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* text = AddTab("Text");
        rich_ = new QTextEdit;
        rich_->setObjectName("RichEdit");
        rich_->setLineWrapMode(QTextEdit::NoWrap);
        text->addRow(rich_);
        expr_ = OpenButton("bExpression", "Expression builder");
        text->addRow(expr_);
        connect(expr_, &QPushButton::clicked, this, [this] {
            std::string expression;
            if (prEditExpression(DesignerPanel(), this, expression, true))
                rich_->insertPlainText(QString::fromStdString("[" + expression + "]"));
        });
        AddBorders();
        QFormLayout* more = AddTab("Additional");
        QCheckBox* lines = AddCheck(more, "CBDeleteEmptyLines", "Delete empty lines", "DeleteEmptyLines");
        QCheckBox* atEnd =
            AddCheck(more, "CBDeleteEmptyLinesAtEnd", "Delete empty lines at end", "DeleteEmptyLinesAtEnd");
        prCoupleEmptyLinesChecks(lines, atEnd);
        AddCheck(more, "CBCanResizeY", "Resize vertically", "CanResizeY");
        AddCheck(more, "CBWordWrap", "Word wrap", "WordWrap");
    }
    void LoadFromVersion(TprObjRecVersion* version) override
    {
        rich_->setDocument(static_cast<TprRichObjRecVersion*>(version)->Document().clone(rich_));
        TprObjPropsForm::LoadFromVersion(version);
    }
    void ApplyToVersion(TprObjRecVersion* version) override
    {
        static_cast<TprRichObjRecVersion*>(version)->SetDocument(
            std::unique_ptr<QTextDocument>(rich_->document()->clone()));
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override
    {
        const bool one = SingleSelected();
        rich_->setEnabled(one);
        expr_->setEnabled(one);
        if (!one)
            rich_->clear();
    }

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
        plat::TBitmap drawn;
        drawn.SetSize(picture.Width(), picture.Height());
        picture.Draw(drawn.Canvas(), plat::TRect{0, 0, picture.Width(), picture.Height()});
        image_->setPixmap(QPixmap::fromImage(drawn.Image()));
    }

private:
    QLabel* image_;
};

// The picture editor.
class TprImageEditorForm : public TprObjPropsForm {
public:
    TprImageEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* common = AddTab("Common");
        AddList(common, "EDDrawMode", "Paint method:", "DrawMode",
                prImageDrawModeItems());
        AddColor(common, "bFillColor", "Background:", "FillColor");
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
    bool AskFile(QString& fileName)
    {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        if (!plat::ExecFileDialog(dialog) || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first();
        return true;
    }
    void SelectImage()
    {
        QString fileName;
        if (!AskFile(fileName))
            return;
        picture_.LoadFromFile(fileName.toStdString()); // an unreadable file raises and keeps the picture
        preview_->ShowPicture(picture_);
    }
    void SelectFile()
    {
        QString fileName = fileName_->text();
        if (AskFile(fileName))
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
        QFormLayout* main = AddTab("Main");
        AddList(main, "EDStyle", "Style:", "Style",
                prShapeStyleItems());
        DrawPenStyleItems(AddList(main, "EDPenStyle", " Pen: Style:", "PenStyle",
                                  prPenStyleItems()));
        AddColor(main, "bPenColor", "Color:", "PenColor");
        AddSpin(main, "UDPenWidth", "Width:", "PenWidth", 1, 32767);
        DrawBrushStyleItems(AddList(main, "EDBrushStyle", " Brush: Style:", "BrushStyle",
                                    prBrushStyleItems()));
        AddColor(main, "bBrushColor", "Color:", "BrushColor");
    }
};

// The barcode editor.
class TprBarCodeEditorForm : public TprObjPropsForm {
public:
    TprBarCodeEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
    {
        QFormLayout* main = AddTab("Main");
        text_ = new QLineEdit;
        text_->setObjectName("EDText");
        main->addRow("Text:", text_);
        expr_ = OpenButton("bExpression", "Expression builder");
        main->addRow(expr_);
        connect(expr_, &QPushButton::clicked, this, [this] {
            std::string expression;
            if (prEditExpression(DesignerPanel(), this, expression, true))
                text_->setText(QString::fromStdString(expression));
        });
        AddList(main, "EDBarCodeType", "Barcode type:", "BarCodeType",
                prBarCodeTypeItems());
        AddCheck(main, "CBAutoSize", "Autosize", "AutoSize");
        QFormLayout* text = AddTab("Text");
        font_.Create(this, text);
        AddList(text, "EDShowTextType", "Caption type:", "ShowTextType",
                prBarCodeCaptionItems());
        AddList(text, "EDTextPosition", "Position:", "TextPosition",
                prBarCodePositionItems());
        AddCheck(text, "CBShowTextOverLines", "Show text over lines", "ShowTextOverLines");
        QFormLayout* view = AddTab("View");
        AddColor(view, "bBackColor", "Background:", "BackColor");
        font_.Color = AddColor(view, "bForeColor", "Foreground:", "ForeColor");
        AddRadioGroup(view, "RGRotation", " Rotation: ", "Rotation", {"None", "90", "180", "270"});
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
        barcode->TextFontHolder()->Font.Assign(font_.Font);
        TprObjPropsForm::ApplyToVersion(version);
    }
    void UpdateControlsState() override
    {
        const bool one = SingleSelected();
        text_->setEnabled(one);
        expr_->setEnabled(one);
        font_.Enable(one);
        if (!one)
            text_->clear();
    }

private:
    QLineEdit* text_;
    QPushButton* expr_;
    FontRow font_;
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
