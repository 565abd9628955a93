#include "auxreport/preview/bound_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "auxreport/core/forms/text_edits.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"

namespace auxreport {

namespace {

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


QStringList prShapeStyleItems()
{
    return {"Centered horizontal line", "Bottom line", "Top line", "Centered vertical line", "Left line", "Right line",
            "Box", "Ellipse"};
}

QStringList prPenStyleItems()
{
    return {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame"};
}

QStringList prBrushStyleItems()
{
    return {"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"};
}

QStringList prBarCodeTypeItems()
{
    return {"2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128A",
            "Code128B",        "Code128C",       "Code93",     "Code93 Extended", "MSI", "PostNet",
            "Codebar",         "EAN8",           "EAN13",      "UPC_A",  "UPC_E0", "UPC_E1",
            "UPC Supp2",       "UPC Supp5",      "EAN128A",    "EAN128B", "EAN128C"};
}

QStringList prBarCodeCaptionItems()
{
    return {"None", "Code", "Type of barcode", "Code and type"};
}

QStringList prBarCodePositionItems()
{
    return {"Top and left",    "Top and right",    "Top and center",
            "Bottom and left", "Bottom and right", "Bottom and center"};
}

QStringList prImageDrawModeItems()
{
    return {"Center image", "Stretch image", "Stretch image proportional", "Sizes depends from image sizes"};
}

QStringList prVerticalAlignItems()
{
    return {"Align text top", "Center text vertically", "Align text bottom"};
}

QStringList prHorizontalAlignItems()
{
    return {"Align text left", "Center text horizontally", "Align text right", "Justify text"};
}

void TprBoundControlsForm::ShowFontSample(QLabel* sample, const plat::TFont* font)
{
    sample->setFrameShape(QFrame::Panel);
    sample->setFrameShadow(QFrame::Sunken);
    if (!font) {
        sample->clear();
        return;
    }
    sample->setText(QString("%1, %2").arg(QString::fromStdString(font->Name())).arg(font->Size()));
    sample->setFont(font->ToQFont());
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, plat::ToQColor(font->Color()));
    sample->setPalette(palette);
}

TprBoundControlsForm::TprBoundControlsForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_ = new QTabWidget(this);
    pc_->setObjectName("PC");
    layout->addWidget(pc_);
}

QFormLayout* TprBoundControlsForm::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    pc_->addTab(page, caption);
    return form;
}

QComboBox* TprBoundControlsForm::AddList(QFormLayout* tab, const char* name, const QString& caption,
                                        const std::string& path, const QStringList& items)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    tab->addRow(caption, list);
    fields_.push_back({list, path, {}});
    return list;
}

QButtonGroup* TprBoundControlsForm::AddRadioGroup(QFormLayout* tab, const char* name, const QString& caption,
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
    fields_.push_back({box, path, {}});
    return group;
}

QCheckBox* TprBoundControlsForm::AddCheck(QFormLayout* tab, const char* name, const QString& caption,
                                         const std::string& path)
{
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    check->setTristate(true);
    tab->addRow(check);
    fields_.push_back({check, path, {}});
    return check;
}

TvgrColorButton* TprBoundControlsForm::AddColor(QFormLayout* tab, const char* name, const QString& caption,
                                               const std::string& path)
{
    auto* button = new TvgrColorButton;
    button->setObjectName(name);
    prInitColorButtons({button});
    tab->addRow(caption, button);
    fields_.push_back({button, path, {}});
    return button;
}

QSpinBox* TprBoundControlsForm::AddSpin(QFormLayout* tab, const char* name, const QString& caption,
                                       const std::string& path, int min, int max)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    // 0 stands for values that differ.
    spin->setRange(std::min(0, min), max);
    tab->addRow(caption, spin);
    fields_.push_back({spin, path, {}});
    return spin;
}

void TprBoundControlsForm::AddBorders()
{
    QFormLayout* tab = AddTab("Borders");
    const struct { const char* prefix; const char* caption; } sides[] = {
        {"l", "Left:"}, {"t", "Top:"}, {"r", "Right:"}, {"b", "Bottom:"}};
    for (const auto& side : sides) {
        const QString prefix = side.prefix;
        BorderGroup group{new QCheckBox(side.caption), new QComboBox, new QSpinBox, new TvgrColorButton, side.prefix,
                          {}};
        group.Show->setObjectName("CB" + prefix + "Border");
        group.Show->setTristate(true);
        tab->addRow(group.Show);
        // The styles are shown as drawn lines only.
        group.Style->setObjectName("CB" + prefix + "Style");
        group.Style->addItems(QStringList(5, QString()));
        DrawItems(group.Style, kPenStyles, PenStyleIcon);
        tab->addRow("Style:", group.Style);
        // 0 stands for values that differ.
        group.Width->setObjectName("UD" + prefix + "Width");
        group.Width->setRange(0, 10);
        tab->addRow("Width:", group.Width);
        group.Color->setObjectName("B" + prefix + "Color");
        prInitColorButtons({group.Color});
        tab->addRow("Color:", group.Color);
        borders_.push_back(group);
    }
}

QFormLayout* TprBoundControlsForm::AddRichTextTab(QTextEdit*& rich)
{
    QFormLayout* tab = AddTab("Text");
    rich = new TprTextEdit;
    rich->setObjectName("RichEdit");
    rich->setLineWrapMode(QTextEdit::NoWrap);
    tab->addRow(rich);
    return tab;
}

void TprBoundControlsForm::AddAlignTabs()
{
    QFormLayout* align = AddTab("Align");
    AddRadioGroup(align, "RGVertical", " Vertical: ", "vAlign", prVerticalAlignItems());
    AddRadioGroup(align, "RGHorizontal", " Horizontal: ", "hAlign", prHorizontalAlignItems());
    AddBorders();
}

std::pair<QCheckBox*, QCheckBox*> TprBoundControlsForm::AddEmptyLinesChecks(QFormLayout* tab)
{
    return {AddCheck(tab, "CBDeleteEmptyLines", "Delete empty lines", "DeleteEmptyLines"),
            AddCheck(tab, "CBDeleteEmptyLinesAtEnd", "Delete empty lines at end", "DeleteEmptyLinesAtEnd")};
}

void TprBoundControlsForm::AddParagraphChecks(QFormLayout* tab)
{
    AddCheck(tab, "CBWordWrap", "Word wrap", "WordWrap");
    AddCheck(tab, "CBJustifyLastLine", "Justify last line", "JustifyLastLine");
    AddCheck(tab, "CBEolIsEndOfParagraph", "Eol is end of paragraph", "EolIsEndOfParagraph");
}

QFormLayout* TprBoundControlsForm::AddImageCommonTab()
{
    QFormLayout* common = AddTab("Common");
    AddList(common, "EDDrawMode", "Paint method:", "DrawMode", prImageDrawModeItems());
    AddColor(common, "bFillColor", "Background:", "FillColor");
    return common;
}

void TprBoundControlsForm::AddShapeTab(const QString (&captions)[5])
{
    QFormLayout* main = AddTab("Main");
    AddList(main, "EDStyle", "Style:", "Style", prShapeStyleItems());
    DrawPenStyleItems(AddList(main, "EDPenStyle", captions[0], "PenStyle", prPenStyleItems()));
    AddColor(main, "bPenColor", captions[1], "PenColor");
    AddSpin(main, "UDPenWidth", captions[2], "PenWidth", 1, 32767);
    DrawBrushStyleItems(AddList(main, "EDBrushStyle", captions[3], "BrushStyle", prBrushStyleItems()));
    AddColor(main, "bBrushColor", captions[4], "BrushColor");
}

QLineEdit* TprBoundControlsForm::AddBarCodeText(QFormLayout* tab)
{
    auto* text = new QLineEdit;
    text->setObjectName("EDText");
    tab->addRow("Text:", text);
    return text;
}

void TprBoundControlsForm::AddBarCodeType(QFormLayout* tab)
{
    AddList(tab, "EDBarCodeType", "Barcode type:", "BarCodeType", prBarCodeTypeItems());
}

void TprBoundControlsForm::AddBarCodeCaptionRows(QFormLayout* tab)
{
    AddList(tab, "EDShowTextType", "Caption type:", "ShowTextType", prBarCodeCaptionItems());
    AddList(tab, "EDTextPosition", "Position:", "TextPosition", prBarCodePositionItems());
    AddCheck(tab, "CBShowTextOverLines", "Show text over lines", "ShowTextOverLines");
}

TvgrColorButton* TprBoundControlsForm::AddBarCodeViewTab()
{
    QFormLayout* view = AddTab("View");
    AddColor(view, "bBackColor", "Background:", "BackColor");
    TvgrColorButton* fore = AddColor(view, "bForeColor", "Foreground:", "ForeColor");
    AddRadioGroup(view, "RGRotation", " Rotation: ", "Rotation", {"None", "90", "180", "270"});
    return fore;
}

void TprBoundControlsForm::DrawPenStyleItems(QComboBox* list)
{
    DrawItems(list, kPenStyles, PenStyleIcon);
}

void TprBoundControlsForm::DrawBrushStyleItems(QComboBox* list)
{
    DrawItems(list, kBrushStyles, BrushStyleIcon);
}

QLineEdit* TprBoundControlsForm::AddEdit(QFormLayout* tab, const char* name, const QString& caption,
                                         const std::string& path)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    tab->addRow(caption, edit);
    fields_.push_back({edit, path, {}});
    return edit;
}

namespace {

// What a bound control shows now: compared with what it showed after loading, it tells whether
// the user changed it.
QVariant ShownState(const QWidget* control)
{
    if (auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentIndex();
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return RadioIndex(box->findChild<QButtonGroup*>());
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return static_cast<int>(check->checkState());
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->value();
    if (auto* color = qobject_cast<const TvgrColorButton*>(control))
        return static_cast<int>(color->SelectedColor());
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return {};
}

} // namespace

void TprBoundControlsForm::LoadBound(const std::vector<QObject*>& objects)
{
    for (Field& f : fields_) {
        if (auto* list = qobject_cast<QComboBox*>(f.Control)) {
            list->setCurrentIndex(prGetObjectsPropValueDef(objects, f.Path, -1).toInt());
        } else if (auto* box = qobject_cast<QGroupBox*>(f.Control)) {
            SetRadioIndex(box->findChild<QButtonGroup*>(), prGetObjectsPropValueDef(objects, f.Path, -1).toInt());
        } else if (auto* check = qobject_cast<QCheckBox*>(f.Control)) {
            // Only a box shown grayed can come back to gray; a click on any other one toggles it.
            const auto state = static_cast<Qt::CheckState>(prGetObjectsBoolPropState(objects, f.Path));
            check->setTristate(state == Qt::PartiallyChecked);
            check->setCheckState(state);
        } else if (auto* spin = qobject_cast<QSpinBox*>(f.Control)) {
            spin->setValue(prGetObjectsPropValueDef(objects, f.Path, 0).toInt());
        } else if (auto* color = qobject_cast<TvgrColorButton*>(f.Control)) {
            color->SetSelectedColor(static_cast<plat::TColor>(
                prGetObjectsPropValueDef(objects, f.Path, static_cast<int>(kvgrValuesDiffer)).toInt()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(f.Control)) {
            QVariant v;
            edit->setText(prGetObjectsCommonPropValue(objects, f.Path, v) ? v.toString()
                                                                        : QString(QChar(kprTextValuesDiffer)));
        }
        f.Loaded = ShownState(f.Control);
    }
    for (BorderGroup& b : borders_) {
        prLoadBorderControls(objects, b.Show, b.Style, b.Width, b.Color, b.Prefix);
        b.Loaded = b.State();
    }
}

void TprBoundControlsForm::ApplyBound(const std::vector<QObject*>& objects)
{
    for (Field& f : fields_) {
        const QVariant shown = ShownState(f.Control);
        if (shown == f.Loaded)
            continue;
        f.Loaded = shown;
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
        } else if (auto* edit = qobject_cast<QLineEdit*>(f.Control)) {
            prSetObjectsPropValue(objects, f.Path, edit->text(), edit->text() == QString(QChar(kprTextValuesDiffer)));
        }
    }
    for (BorderGroup& b : borders_) {
        const QVariantList shown = b.State();
        auto changed = [&](int i, auto* control) {
            return b.Loaded.size() != shown.size() || shown[i] != b.Loaded[i] ? control : nullptr;
        };
        prApplyBorderControls(objects, changed(0, b.Show), changed(1, b.Style), changed(2, b.Width),
                              changed(3, b.Color), b.Prefix);
        b.Loaded = shown;
    }
}

QVariantList TprBoundControlsForm::BorderGroup::State() const
{
    return {ShownState(Show), ShownState(Style), ShownState(Width), ShownState(Color)};
}

void TprBoundControlsForm::ActivateFirstControl()
{
    setFocus();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocus();
            return;
        }
}

} // namespace auxreport
