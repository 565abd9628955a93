#include "auxreport/preview/prv_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <map>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/preview_panel.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/file_dialog.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"

namespace auxreport {

namespace {

std::vector<QObject*> AsObjects(const std::vector<TprExObjRecVersion*>& list)
{
    return std::vector<QObject*>(list.begin(), list.end());
}

// The checked button's index of a radio group, -1 with none.
int RadioIndex(const QButtonGroup* group)
{
    return group->checkedId();
}

// Checks the button of the index; any other index leaves none checked (values that differ).
void SetRadioIndex(QButtonGroup* group, int index)
{
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

constexpr QSize kStyleIconSize(64, 12);

// The picture of a pen style: four one-pixel black lines of the style across a white item.
QIcon PenStyleIcon(Qt::PenStyle style)
{
    QPixmap pixmap(kStyleIconSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1, style));
    const int top = kStyleIconSize.height() / 2 - 2;
    for (int y = top; y < top + 4; ++y)
        painter.drawLine(3, y, kStyleIconSize.width() - 4, y);
    return QIcon(pixmap);
}

// The picture of a brush style: a black-outlined rectangle filled black in the style.
QIcon BrushStyleIcon(Qt::BrushStyle style)
{
    QPixmap pixmap(kStyleIconSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QBrush(Qt::black, style));
    painter.drawRect(QRect(QPoint(0, 3), kStyleIconSize - QSize(1, 7)));
    return QIcon(pixmap);
}

// The pen styles of borders and shapes in the order their lists show them.
constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                       Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
constexpr Qt::BrushStyle kBrushStyles[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

// Gives each item of the list its picture.
template <class Style, size_t N>
void DrawItems(QComboBox* list, const Style (&styles)[N], QIcon (*picture)(Style))
{
    Q_ASSERT(list->count() <= static_cast<int>(N));
    list->setIconSize(kStyleIconSize);
    for (int i = 0; i < list->count(); ++i)
        list->setItemIcon(i, picture(styles[i]));
}

} // namespace

std::function<bool(QFont& font, QWidget* parent)> TprPreviewPropsForm::FontDialogHook;

bool TprPreviewPropsForm::RunFontDialog(QFont& font, QWidget* parent)
{
    if (FontDialogHook)
        return FontDialogHook(font, parent);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

// ---- TprPreviewPropsForm ----

TprPreviewPropsForm::TprPreviewPropsForm(QWidget* parent, TprPreviewPanel* panel) : QWidget(parent), panel_(panel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_ = new QTabWidget(this);
    pc_->setObjectName("PC");
    layout->addWidget(pc_);
}

QFormLayout* TprPreviewPropsForm::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    pc_->addTab(page, caption);
    return form;
}

QComboBox* TprPreviewPropsForm::AddList(QFormLayout* tab, const char* name, const QString& caption,
                                        const std::string& path, const QStringList& items)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    tab->addRow(caption, list);
    fields_.push_back({list, path});
    return list;
}

QButtonGroup* TprPreviewPropsForm::AddRadioGroup(QFormLayout* tab, const char* name, const QString& caption,
                                                 const std::string& path, const QStringList& items)
{
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i]);
        button->setObjectName(QString(name) + QString::number(i));
        layout->addWidget(button);
        group->addButton(button, i);
    }
    tab->addRow(box);
    fields_.push_back({box, path});
    return group;
}

QCheckBox* TprPreviewPropsForm::AddCheck(QFormLayout* tab, const char* name, const QString& caption,
                                         const std::string& path)
{
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    check->setTristate(true);
    tab->addRow(check);
    fields_.push_back({check, path});
    return check;
}

TvgrColorButton* TprPreviewPropsForm::AddColor(QFormLayout* tab, const char* name, const QString& caption,
                                               const std::string& path)
{
    auto* button = new TvgrColorButton;
    button->setObjectName(name);
    button->OtherString = prLoadStr(-403);
    button->TransparentString = prLoadStr(-404);
    tab->addRow(caption, button);
    fields_.push_back({button, path});
    return button;
}

QSpinBox* TprPreviewPropsForm::AddSpin(QFormLayout* tab, const char* name, const QString& caption,
                                       const std::string& path, int min, int max)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    // 0 stands for values that differ.
    spin->setRange(std::min(0, min), max);
    tab->addRow(caption, spin);
    fields_.push_back({spin, path});
    return spin;
}

void TprPreviewPropsForm::AddBorders()
{
    QFormLayout* tab = AddTab("Borders");
    const struct { const char* prefix; const char* caption; } sides[] = {
        {"l", "Left:"}, {"t", "Top:"}, {"r", "Right:"}, {"b", "Bottom:"}};
    for (const auto& side : sides) {
        const std::string p = std::string(side.prefix) + "Border.";
        AddCheck(tab, (std::string("CB") + side.prefix + "Border").c_str(), side.caption, p + "Show");
        // The styles are shown as drawn lines only.
        QComboBox* style = AddList(tab, (std::string("CB") + side.prefix + "Style").c_str(), "Style:", p + "Style",
                                   QStringList(5, QString()));
        DrawItems(style, kPenStyles, PenStyleIcon);
        AddSpin(tab, (std::string("UD") + side.prefix + "Width").c_str(), "Width:", p + "Width", 0, 10);
        AddColor(tab, (std::string("B") + side.prefix + "Color").c_str(), "Color:", p + "Color");
    }
}

void TprPreviewPropsForm::LoadFromVersions(const std::vector<TprExObjRecVersion*>& list)
{
    const std::vector<QObject*> objects = AsObjects(list);
    for (const Field& f : fields_) {
        if (auto* list = qobject_cast<QComboBox*>(f.Control)) {
            list->setCurrentIndex(prGetObjectsPropValueDef(objects, f.Path, -1).toInt());
        } else if (auto* box = qobject_cast<QGroupBox*>(f.Control)) {
            SetRadioIndex(box->findChild<QButtonGroup*>(), prGetObjectsPropValueDef(objects, f.Path, -1).toInt());
        } else if (auto* check = qobject_cast<QCheckBox*>(f.Control)) {
            const QVariant v = prGetObjectsPropValueDef(objects, f.Path, QVariant());
            check->setCheckState(!v.isValid() ? Qt::PartiallyChecked : v.toBool() ? Qt::Checked : Qt::Unchecked);
        } else if (auto* spin = qobject_cast<QSpinBox*>(f.Control)) {
            spin->setValue(prGetObjectsPropValueDef(objects, f.Path, 0).toInt());
        } else if (auto* color = qobject_cast<TvgrColorButton*>(f.Control)) {
            color->SetSelectedColor(static_cast<plat::TColor>(
                prGetObjectsPropValueDef(objects, f.Path, static_cast<int>(kvgrValuesDiffer)).toInt()));
        }
    }
}

void TprPreviewPropsForm::ApplyToVersions(const std::vector<TprExObjRecVersion*>& list)
{
    const std::vector<QObject*> objects = AsObjects(list);
    for (const Field& f : fields_) {
        if (auto* list = qobject_cast<QComboBox*>(f.Control)) {
            prSetObjectsPropValue(objects, f.Path, list->currentIndex(), list->currentIndex() < 0);
        } else if (auto* box = qobject_cast<QGroupBox*>(f.Control)) {
            const int index = RadioIndex(box->findChild<QButtonGroup*>());
            prSetObjectsPropValue(objects, f.Path, index, index < 0);
        } else if (auto* check = qobject_cast<QCheckBox*>(f.Control)) {
            prSetObjectsPropValue(objects, f.Path, check->checkState() == Qt::Checked,
                                  check->checkState() == Qt::PartiallyChecked);
        } else if (auto* spin = qobject_cast<QSpinBox*>(f.Control)) {
            prSetObjectsPropValue(objects, f.Path, spin->value(), spin->value() == 0);
        } else if (auto* color = qobject_cast<TvgrColorButton*>(f.Control)) {
            const plat::TColor c = color->SelectedColor();
            const int value = c == kvgrTransparent ? static_cast<int>(plat::clNone) : static_cast<int>(c);
            prSetObjectsPropValue(objects, f.Path, value, c == kvgrValuesDiffer);
        }
    }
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

void TprPreviewPropsForm::ActivateFirstControl()
{
    setFocus();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocus();
            return;
        }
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
        fontLabel_->setFrameShape(QFrame::Panel);
        fontLabel_->setFrameShadow(QFrame::Sunken);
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
                {"Align text top", "Center text vertically", "Align text bottom"});
        AddRadioGroup(align, "RGHorizontal", " Horizontal: ", "hAlign",
                {"Align text left", "Center text horizontally", "Align text right", "Justify text"});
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
        if (!fontButton_->isEnabled()) {
            fontLabel_->clear();
            return;
        }
        fontLabel_->setText(QString("%1, %2").arg(QString::fromStdString(font_.Name())).arg(font_.Size()));
        fontLabel_->setFont(font_.ToQFont());
        QPalette palette = fontLabel_->palette();
        palette.setColor(QPalette::WindowText, plat::ToQColor(font_.Color()));
        fontLabel_->setPalette(palette);
        fontColor_->SetSelectedColor(font_.Color());
    }
    void ChooseFont()
    {
        QFont chosen = font_.ToQFont();
        chosen.setPointSize(font_.Size());
        if (!RunFontDialog(chosen, this))
            return;
        font_.SetName(chosen.family().toStdString());
        font_.SetSize(chosen.pointSize());
        plat::gfx::TFontStyles style;
        const std::pair<bool, plat::gfx::TFontStyle> bits[] = {{chosen.bold(), plat::gfx::fsBold},
                                                               {chosen.italic(), plat::gfx::fsItalic},
                                                               {chosen.underline(), plat::gfx::fsUnderline},
                                                               {chosen.strikeOut(), plat::gfx::fsStrikeOut}};
        for (const auto& [on, bit] : bits)
            if (on)
                style |= bit;
        font_.SetStyle(style);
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
                {"Center image", "Stretch image", "Stretch image proportional", "Sizes depends from image sizes"});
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
                {"Centered horizontal line", "Bottom line", "Top line", "Centered vertical line", "Left line",
                 "Right line", "Box", "Ellipse"});
        DrawItems(AddList(main, "EDPenStyle", "Pen style:", "PenStyle",
                          {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame"}),
                  kPenStyles, PenStyleIcon);
        AddColor(main, "bPenColor", "Pen color:", "PenColor");
        AddSpin(main, "UDPenWidth", "Pen width:", "PenWidth", 1, 32767);
        DrawItems(AddList(main, "EDBrushStyle", "Brush style:", "BrushStyle",
                          {"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"}),
                  kBrushStyles, BrushStyleIcon);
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
                {"2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128A",
                 "Code128B", "Code128C", "Code93", "Code93 Extended", "MSI", "PostNet", "Codebar", "EAN8", "EAN13",
                 "UPC_A", "UPC_E0", "UPC_E1", "UPC Supp2", "UPC Supp5", "EAN128A", "EAN128B", "EAN128C"});
        QFormLayout* text = AddTab("Text");
        AddList(text, "EDShowTextType", "Caption type:", "ShowTextType",
                {"None", "Code", "Type of barcode", "Code and type"});
        AddList(text, "EDTextPosition", "Position:", "TextPosition",
                {"Top and left", "Top and right", "Top and center", "Bottom and left", "Bottom and right",
                 "Bottom and center"});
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
