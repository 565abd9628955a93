#include "report/designer/window/designer_toolbars.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QEvent>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>
#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "platform/gui/font_dialog.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/styles.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/resources/frx_res.h"
#include "report/core/model/views/highlight.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/dialogs/highlight_editor.h"
#include "report/designer/controls/selectors.h"
#include "report/designer/resources/designer_images.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/window/sample_format.h"
#include "report/core/controls/tb_panel.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/scroll_box.h"

namespace report {

namespace {

const QStringList kToolBarFontSizes = {"5",  "6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                                       "18", "20", "22", "24", "26", "28", "36", "48", "72"};
constexpr double kToolBarFrameWidths[] = {0.1, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kToolBarCheckTags[] = {2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 20, 21, 22, 23, 32};

// The hint text ids of the controls.
const std::map<std::string_view, int> kToolBarHints = {
    {"StyleCB", 2321}, {"FontNameCB", 2322},     {"FontSizeCB", 2323},       {"BoldB", 2324},           {"ItalicB", 2325},
    {"UnderlineB", 2326},     {"FontColorB", 2327},       {"HighlightB", 2328},      {"RotateB", 2329},         {"TextAlignLeftB", 2330},
    {"TextAlignCenterB", 2331}, {"TextAlignRightB", 2332}, {"TextAlignBlockB", 2333}, {"TextAlignTopB", 2334},
    {"TextAlignMiddleB", 2335}, {"TextAlignBottomB", 2336}, {"FrameTopB", 2338},     {"FrameBottomB", 2339},
    {"FrameLeftB", 2340},     {"FrameRightB", 2341},      {"FrameAllB", 2342},       {"FrameNoB", 2343},
    {"ShadowB", 2344},        {"FillColorB", 2345},       {"FrameColorB", 2346},     {"FrameStyleB", 2347},
    {"FrameWidthCB", 2348},   {"ScaleCB", 2370},          {"FontB", 2461}};

void ToolBarSetHint(QWidget* control, const char* name)
{
    if (const auto found = kToolBarHints.find(name); found != kToolBarHints.end())
        control->setToolTip(QString::fromStdString(frxGetResText(found->second)));
}

bool ToolBarHasProperty(const TfrxComponent* object, const char* name)
{
    return object && object->metaObject()->indexOfProperty(name) >= 0;
}

// The frame a tag changes: a view's or a report page's.
TfrxFrame* ToolBarFrameOf(TfrxComponent* object)
{
    if (auto* view = qobject_cast<TfrxView*>(object))
        return view->Frame();
    if (auto* page = qobject_cast<TfrxReportPage*>(object))
        return page->Frame();
    return nullptr;
}

// Enter in an editable box applies its text (and goes no further, so the box adds no item). An
// editable box also reports a choice when the focus leaves it with a text of its list (even while
// its window closes, when what the choice would change may be gone): the focus leaves it quietly,
// so only the author's picks (a row of the list, the arrow keys, Enter) apply.
class TToolBarEnterFilter : public QObject {
public:
    TToolBarEnterFilter(QComboBox* box, std::function<void()> apply) : QObject(box), box_(*box), apply_(std::move(apply)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                apply_();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const QSignalBlocker quiet(box_.lineEdit());
            static_cast<QObject*>(watched)->event(event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& box_;
    std::function<void()> apply_;
};

// The box and its edit both see the keys (the box forwards them to the edit).
void ToolBarApplyOnEnter(QComboBox* box, const std::function<void()>& apply)
{
    auto* filter = new TToolBarEnterFilter(box, apply);
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
}

// The buttons of one group exclude each other: the clicked one stays down.
const std::vector<std::vector<int>> kToolBarGroups = {{7, 8, 9, 10}, {11, 12, 13}};

} // namespace

QWidget* frxToolBarPanel(QWidget* control, QWidget* bar)
{
    auto* panel = new TfrxTBPanel(bar);
    panel->setObjectName(control->objectName() + "Panel");
    panel->SetPanelWidth(control->maximumWidth() < QWIDGETSIZE_MAX ? control->maximumWidth() : control->sizeHint().width());
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    control->setParent(panel);
    layout->addWidget(control);
    return panel;
}

TfrxDesignerToolBars::TfrxDesignerToolBars(TfrxDesignerForm& form) : QObject(&form), form_(form)
{
    setObjectName("DesignerToolBars");
    BuildTextTB();
    BuildFrameTB();
    BuildScaleCB();
    BuildExtraToolsTB();
}

QToolButton* TfrxDesignerToolBars::AddButton(QToolBar* bar, const char* name, int tag, int image, bool check)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    button->setIcon(QIcon(QPixmap::fromImage(frxDesignerButtonImage(image))));
    button->setAutoRaise(true);
    button->setCheckable(check);
    button->setFocusPolicy(Qt::NoFocus);
    ToolBarSetHint(button, name);
    bar->addWidget(button);
    controls_[tag] = button;
    connect(button, &QToolButton::clicked, this, [this, tag] {
        ReleaseGroup(tag);
        ToolButtonClick(tag);
    });
    return button;
}

void TfrxDesignerToolBars::AddButtons(QToolBar* bar, std::initializer_list<TCheckButton> buttons)
{
    for (const TCheckButton& button : buttons)
        AddButton(bar, button.Name, button.Tag, button.Image, true);
}

QComboBox* TfrxDesignerToolBars::AddBox(QToolBar* bar, const char* name, int tag, const QStringList& items, int width)
{
    auto* box = tag == tgFontName ? new QFontComboBox(bar) : new QComboBox(bar);
    box->setObjectName(name);
    box->setProperty("Tag", tag);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(12);
    if (tag != tgFontName) {
        box->addItems(items);
        // Numbers are typed whole: a completed "2" would be applied before "2,5" is.
        box->setCompleter(nullptr);
    }
    box->setFixedWidth(width);
    box->setCurrentIndex(-1);
    ToolBarSetHint(box, name);
    bar->addWidget(frxToolBarPanel(box, bar));
    controls_[tag] = box;
    connect(box, &QComboBox::activated, this, [this, tag] { ToolButtonClick(tag); });
    ToolBarApplyOnEnter(box, [this, tag] { ToolButtonClick(tag); });
    return box;
}

void TfrxDesignerToolBars::BuildTextTB()
{
    textTB_ = new QToolBar(&form_);
    textTB_->setObjectName("TextTB");
    textTB_->setWindowTitle(QString::fromStdString(frxGetResText(2320)));
    textTB_->setIconSize(QSize(16, 16));
    auto* style = new QComboBox(textTB_);
    style->setObjectName("StyleCB");
    style->setProperty("Tag", int(tgStyle));
    style->setFixedWidth(100);
    ToolBarSetHint(style, "StyleCB");
    textTB_->addWidget(frxToolBarPanel(style, textTB_));
    controls_[tgStyle] = style;
    connect(style, &QComboBox::activated, this, [this] { ToolButtonClick(tgStyle); });
    FillStyles({});
    AddBox(textTB_, "FontNameCB", tgFontName, {}, 130);
    AddBox(textTB_, "FontSizeCB", tgFontSize, kToolBarFontSizes, 50);
    textTB_->addSeparator();
    AddButton(textTB_, "BoldB", tgBold, 17, true);
    AddButton(textTB_, "ItalicB", tgItalic, 18, true);
    AddButton(textTB_, "UnderlineB", tgUnderline, 19, true);
    textTB_->addSeparator();
    QToolButton* fontColor = AddButton(textTB_, "FontColorB", tgFontColor, 20, false);
    disconnect(fontColor, &QToolButton::clicked, this, nullptr);
    connect(fontColor, &QToolButton::clicked, this, [this] { OpenColorSelector(tgFontColor); });
    QToolButton* highlight = AddButton(textTB_, "HighlightB", tgHighlight, 21, false);
    disconnect(highlight, &QToolButton::clicked, this, nullptr);
    connect(highlight, &QToolButton::clicked, this, [this] { EditHighlight(); });
    QToolButton* rotate = AddButton(textTB_, "RotateB", tgRotation, 22, false);
    disconnect(rotate, &QToolButton::clicked, this, nullptr);
    rotationMenu_ = new QMenu(rotate);
    rotationMenu_->setObjectName("RotationMenu");
    for (int angle : {0, 45, 90, 180, 270})
        rotationMenu_->addAction(QString::number(angle) + QChar(0xB0), this, [this, angle] {
            rotation_ = angle;
            ToolButtonClick(tgRotation);
        });
    rotate->setMenu(rotationMenu_);
    rotate->setPopupMode(QToolButton::InstantPopup);
    // FontB: the font dialog, or in a dot-matrix report the menu of the dot-matrix font styles.
    QToolButton* font = AddButton(textTB_, "FontB", tgFont, 54, false);
    dmpMenu_ = new QMenu(font);
    dmpMenu_->setObjectName("DMPFontMenu");
    for (int tag = tgDMPBold; tag <= tgDMP15cpi; ++tag) {
        QAction* item = dmpMenu_->addAction(QString::fromStdString(frxGetResText(2462 + tag - tgDMPBold)));
        item->setObjectName(QString("DMPFont%1").arg(tag));
        item->setCheckable(true);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { ToolButtonClick(tag); });
    }
    textTB_->addSeparator();
    AddButtons(textTB_, {{"TextAlignLeftB", tgAlignLeft, 23}, {"TextAlignCenterB", tgAlignCenter, 24},
                         {"TextAlignRightB", tgAlignRight, 25}, {"TextAlignBlockB", tgAlignBlock, 26}});
    textTB_->addSeparator();
    AddButtons(textTB_, {{"TextAlignTopB", tgAlignTop, 57}, {"TextAlignMiddleB", tgAlignMiddle, 58},
                         {"TextAlignBottomB", tgAlignBottom, 59}});
}

void TfrxDesignerToolBars::BuildFrameTB()
{
    frameTB_ = new QToolBar(&form_);
    frameTB_->setObjectName("FrameTB");
    frameTB_->setWindowTitle(QString::fromStdString(frxGetResText(2337)));
    frameTB_->setIconSize(QSize(16, 16));
    AddButtons(frameTB_, {{"FrameTopB", tgFrameTop, 32}, {"FrameBottomB", tgFrameBottom, 33},
                          {"FrameLeftB", tgFrameLeft, 34}, {"FrameRightB", tgFrameRight, 35}});
    frameTB_->addSeparator();
    AddButton(frameTB_, "FrameAllB", tgFrameAll, 36, false);
    AddButton(frameTB_, "FrameNoB", tgFrameNo, 37, false);
    frameTB_->addSeparator();
    AddButton(frameTB_, "ShadowB", tgShadow, 60, true);
    for (auto [name, tag, image] : {std::tuple{"FillColorB", int(tgFillColor), 61}, {"FrameColorB", tgFrameColor, 39}}) {
        QToolButton* button = AddButton(frameTB_, name, tag, image, false);
        disconnect(button, &QToolButton::clicked, this, nullptr);
        connect(button, &QToolButton::clicked, this, [this, tag = tag] { OpenColorSelector(tag); });
    }
    QToolButton* style = AddButton(frameTB_, "FrameStyleB", tgFrameStyle, 40, false);
    disconnect(style, &QToolButton::clicked, this, nullptr);
    connect(style, &QToolButton::clicked, this, [this] { OpenLineSelector(); });
    AddBox(frameTB_, "FrameWidthCB", tgFrameWidth, {}, 50);
    FillFrameWidths();
}

void TfrxDesignerToolBars::FillStyles(const std::string& shown)
{
    auto* box = static_cast<QComboBox*>(controls_.at(tgStyle));
    box->clear();
    box->addItem(QString::fromStdString(frxGetResources().Get("dsNoStyle")));
    TfrxStyles& styles = form_.Report()->Styles();
    for (int i = 0; i < styles.Count(); ++i)
        box->addItem(QString::fromStdString(styles[i]->Name()));
    box->setCurrentIndex(std::max(0, box->findText(QString::fromStdString(shown))));
    if (shown.empty())
        box->setCurrentIndex(0);
}

void TfrxDesignerToolBars::FillFrameWidths()
{
    auto* box = static_cast<QComboBox*>(controls_.at(tgFrameWidth));
    const QString text = box->currentText();
    box->clear();
    for (double width : kToolBarFrameWidths)
        box->addItem(QString::fromStdString(plat::FloatToStr(width)));
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

QWidget* TfrxDesignerToolBars::Control(int tag) const
{
    const auto found = controls_.find(tag);
    return found == controls_.end() ? nullptr : found->second;
}

void TfrxDesignerToolBars::ReleaseGroup(int tag)
{
    for (const std::vector<int>& group : kToolBarGroups) {
        if (std::find(group.begin(), group.end(), tag) == group.end())
            continue;
        for (int other : group)
            SetDown(other, other == tag);
    }
}

bool TfrxDesignerToolBars::Down(int tag) const
{
    auto* button = qobject_cast<QToolButton*>(Control(tag));
    return button && button->isChecked();
}

void TfrxDesignerToolBars::SetDown(int tag, bool down)
{
    if (auto* button = qobject_cast<QToolButton*>(Control(tag)))
        button->setChecked(down);
}

// --- pickers -------------------------------------------------------------------------------------

void TfrxDesignerToolBars::OpenColorSelector(int tag)
{
    QWidget* opener = Control(tag);
    auto* selector = new TfrxColorSelector(opener);
    if (!form_.SelectedObjects().empty()) {
        TfrxComponent* first = form_.SelectedObjects().front();
        if (auto* view = qobject_cast<TfrxView*>(first)) {
            if (tag == tgFontColor)
                selector->SetColor(view->Font()->Color());
            else if (tag == tgFrameColor)
                selector->SetColor(view->Frame()->Color());
            else
                selector->SetColor(view->Color());
        }
    }
    selector->OnChange = [this](TfrxCustomSelector* sender) {
        currentColor_ = static_cast<TfrxColorSelector*>(sender)->Color();
        ToolButtonClick(sender->Tag());
    };
}

void TfrxDesignerToolBars::OpenLineSelector()
{
    auto* selector = new TfrxLineSelector(Control(tgFrameStyle));
    selector->OnChange = [this](TfrxCustomSelector* sender) {
        currentFrameStyle_ = static_cast<TfrxLineSelector*>(sender)->Style();
        ToolButtonClick(sender->Tag());
    };
}

// --- applying a control --------------------------------------------------------------------------

void TfrxDesignerToolBars::ToolButtonClick(int tag)
{
    if (updating_)
        return;
    if (tag == tgFont && !ChooseFont())
        return;
    bool changed = false;
    for (TfrxComponent* object : std::vector<TfrxComponent*>(form_.SelectedObjects())) {
        if (object->Restrictions().testFlag(TfrxComponent::rfDontModify))
            continue;
        if (!ApplyTo(object, tag))
            continue;
        changed = true;
        auto* memo = qobject_cast<TfrxCustomMemoView*>(object);
        if (!memo)
            continue;
        const bool styleTag = (tag >= tgFontName && tag <= tgFontColor) || (tag >= tgFrameTop && tag <= tgFrameWidth) ||
                              tag == tgShadow;
        if (styleTag) {
            memo->SetStyle("");
            static_cast<QComboBox*>(controls_.at(tgStyle))->setCurrentIndex(0);
        }
        form_.SampleFormat().TakeFrom(*memo);
    }
    chosenFont_.reset();
    if (!changed)
        return;
    form_.NotifyModified(this);
    if (tag == tgFrameAll || tag == tgFrameNo || (tag >= tgDMPBold && tag <= tgFont))
        UpdateControls();
}

bool TfrxDesignerToolBars::ChooseFont()
{
    chosenFont_.reset();
    if (form_.Report()->DotMatrixReport())
        return true;
    const TfrxObjectList& selected = form_.SelectedObjects();
    auto font = std::make_unique<plat::TFont>();
    if (!selected.empty())
        font->Assign(*selected.front()->Font());
    if (!plat::ChooseFont(*font))
        return false;
    chosenFont_ = std::move(font);
    return true;
}

void TfrxDesignerToolBars::EditHighlight()
{
    const TfrxObjectList& selected = form_.SelectedObjects();
    auto* first = selected.empty() ? nullptr : qobject_cast<TfrxCustomMemoView*>(selected.front());
    if (!first)
        return;
    TfrxHighlightEditorForm editor(&form_, first);
    if (!editor.Execute())
        return;
    for (TfrxComponent* object : std::vector<TfrxComponent*>(selected))
        if (auto* memo = qobject_cast<TfrxMemoView*>(object); memo && memo != first)
            memo->Highlight()->Assign(*first->Highlight());
    form_.NotifyModified(this);
}

void TfrxDesignerToolBars::ApplyFitToGrid(TfrxComponent* object) const
{
    const double gx = form_.Workspace()->GridX, gy = form_.Workspace()->GridY;
    const auto fit = [](double value, double step) { return std::round(value / step) * step; };
    const double width = fit(object->Width(), gx), height = fit(object->Height(), gy);
    object->SetBounds(fit(object->Left(), gx), fit(object->Top(), gy), width == 0 ? gx : width, height == 0 ? gy : height);
}

bool TfrxDesignerToolBars::ApplyTo(TfrxComponent* object, int tag)
{
    using namespace plat::gfx;
    auto* memo = qobject_cast<TfrxCustomMemoView*>(object);
    TfrxFrame* frame = ToolBarFrameOf(object);
    const auto box = [this](int boxTag) { return static_cast<QComboBox*>(controls_.at(boxTag))->currentText(); };
    const auto style = [&](TFontStyle flag) {
        TFontStyles styles = object->Font()->Style();
        styles.setFlag(flag, Down(tag));
        object->Font()->SetStyle(styles);
        return true;
    };
    const auto frameLine = [&](TfrxFrameType side) {
        TfrxFrameTypes typ = frame->Typ();
        typ.setFlag(side, Down(tag));
        frame->SetTyp(typ);
        return true;
    };
    const bool hasFont = ToolBarHasProperty(object, "Font");
    switch (tag) {
    // The boxes also report a choice when the focus leaves them: a value the object has
    // already is no change.
    case tgFontName: {
        const std::string name = box(tag).trimmed().toStdString();
        if (!hasFont || name.empty() || object->Font()->Name() == name)
            return false;
        object->Font()->SetName(name);
        return true;
    }
    case tgFontSize: {
        bool ok = false;
        const int size = box(tag).trimmed().toInt(&ok);
        if (!hasFont || !ok || size <= 0 || object->Font()->Size() == size)
            return false;
        object->Font()->SetSize(size);
        return true;
    }
    case tgBold: return hasFont && style(fsBold);
    case tgItalic: return hasFont && style(fsItalic);
    case tgUnderline: return hasFont && style(fsUnderline);
    case tgFontColor:
        if (!hasFont)
            return false;
        object->Font()->SetColor(currentColor_);
        return true;
    case tgAlignLeft: case tgAlignCenter: case tgAlignRight: case tgAlignBlock:
        if (!memo)
            return false;
        memo->HAlign = Down(tgAlignLeft) ? TfrxCustomMemoView::haLeft
                       : Down(tgAlignCenter) ? TfrxCustomMemoView::haCenter
                       : Down(tgAlignRight) ? TfrxCustomMemoView::haRight
                                             : TfrxCustomMemoView::haBlock;
        return true;
    case tgAlignTop: case tgAlignMiddle: case tgAlignBottom:
        if (!memo)
            return false;
        memo->VAlign = Down(tgAlignTop)      ? TfrxCustomMemoView::vaTop
                       : Down(tgAlignMiddle) ? TfrxCustomMemoView::vaCenter
                                             : TfrxCustomMemoView::vaBottom;
        return true;
    case tgStyle: {
        auto* styles = static_cast<QComboBox*>(controls_.at(tgStyle));
        if (!memo)
            return false;
        memo->SetStyle(styles->currentIndex() > 0 ? styles->currentText().toStdString() : std::string());
        return true;
    }
    case tgRotation:
        if (!memo)
            return false;
        memo->SetRotation(rotation_);
        return true;
    case tgFrameTop: return frame && frameLine(TfrxFrameStyles::ftTop);
    case tgFrameBottom: return frame && frameLine(TfrxFrameStyles::ftBottom);
    case tgFrameLeft: return frame && frameLine(TfrxFrameStyles::ftLeft);
    case tgFrameRight: return frame && frameLine(TfrxFrameStyles::ftRight);
    case tgFrameAll: case tgFrameNo:
        if (!frame)
            return false;
        frame->SetTyp(tag == tgFrameAll ? TfrxFrameTypes(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight |
                                                         TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom)
                                        : TfrxFrameTypes());
        return true;
    case tgFrameColor:
        if (!frame)
            return false;
        frame->SetColor(currentColor_);
        return true;
    case tgFrameStyle:
        if (!frame)
            return false;
        frame->SetStyle(static_cast<TfrxFrameStyle>(currentFrameStyle_));
        return true;
    case tgFrameWidth: {
        // Either decimal separator is taken.
        bool ok = false;
        const double width = box(tag).trimmed().replace(',', '.').toDouble(&ok);
        if (!frame || !ok || width <= 0 || frame->Width() == width)
            return false;
        frame->SetWidth(width);
        return true;
    }
    case tgShadow:
        if (!frame)
            return false;
        frame->SetDropShadow(Down(tag));
        return true;
    case tgFillColor:
        if (auto* view = qobject_cast<TfrxView*>(object))
            view->SetColor(currentColor_);
        else if (auto* page = qobject_cast<TfrxReportPage*>(object))
            page->SetColor(currentColor_);
        else if (auto* dialog = qobject_cast<TfrxDialogPage*>(object))
            dialog->SetColor(currentColor_);
        else if (qobject_cast<TfrxDialogControl*>(object) && ToolBarHasProperty(object, "Color"))
            object->setProperty("Color", static_cast<int>(currentColor_));
        else
            return false;
        return true;
    case tgFitToGrid:
        if (!qobject_cast<TfrxReportComponent*>(object))
            return false;
        ApplyFitToGrid(object);
        return true;
    case tgFont:
        if (!chosenFont_ || !hasFont)
            return false;
        object->Font()->Assign(*chosenFont_);
        return true;
    default:
        if (tag >= tgDMPBold && tag <= tgDMP15cpi)
            return ApplyDotMatrixStyle(object, tag);
        return false;
    }
}

bool TfrxDesignerToolBars::ApplyDotMatrixStyle(TfrxComponent* object, int tag)
{
    const auto flag = static_cast<TfrxDMPFontStyle>(1 << (tag - tgDMPBold));
    // The item shows the new state: a check adds the style, none removes it.
    const bool add = DotMatrixItem(tag)->isChecked();
    const auto apply = [&](auto* target) {
        TfrxDMPFontStyles styles = target->FontStyle();
        styles.setFlag(flag, add);
        target->SetFontStyle(styles);
        return true;
    };
    if (auto* memo = qobject_cast<TfrxDMPMemoView*>(object))
        return apply(memo);
    if (auto* line = qobject_cast<TfrxDMPLineView*>(object))
        return apply(line);
    if (auto* page = qobject_cast<TfrxDMPPage*>(object))
        return apply(page);
    return false;
}

QAction* TfrxDesignerToolBars::DotMatrixItem(int tag) const
{
    return dmpMenu_->actions().at(tag - tgDMPBold);
}

// --- showing the selection -----------------------------------------------------------------------

void TfrxDesignerToolBars::UpdateControls()
{
    updating_ = true;
    const TfrxObjectList& selected = form_.SelectedObjects();
    const size_t n = selected.size();
    TfrxComponent* first = n ? selected.front() : nullptr;
    TfrxPage* page = form_.Page();
    auto* fontName = static_cast<QComboBox*>(controls_.at(tgFontName));
    auto* fontSize = static_cast<QComboBox*>(controls_.at(tgFontSize));
    auto* frameWidth = static_cast<QComboBox*>(controls_.at(tgFrameWidth));
    for (int tag : kToolBarCheckTags)
        SetDown(tag, false);
    fontName->setEditText({});
    fontSize->setEditText({});
    frameWidth->setEditText({});
    FillStyles({});
    if (n == 1) {
        fontName->setEditText(QString::fromStdString(first->Font()->Name()));
        fontSize->setEditText(QString::number(first->Font()->Size()));
        const auto styles = first->Font()->Style();
        SetDown(tgBold, styles.testFlag(plat::gfx::fsBold));
        SetDown(tgItalic, styles.testFlag(plat::gfx::fsItalic));
        SetDown(tgUnderline, styles.testFlag(plat::gfx::fsUnderline));
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(first)) {
            SetDown(tgAlignLeft, memo->HAlign == TfrxCustomMemoView::haLeft);
            SetDown(tgAlignCenter, memo->HAlign == TfrxCustomMemoView::haCenter);
            SetDown(tgAlignRight, memo->HAlign == TfrxCustomMemoView::haRight);
            SetDown(tgAlignBlock, memo->HAlign == TfrxCustomMemoView::haBlock);
            SetDown(tgAlignTop, memo->VAlign == TfrxCustomMemoView::vaTop);
            SetDown(tgAlignMiddle, memo->VAlign == TfrxCustomMemoView::vaCenter);
            SetDown(tgAlignBottom, memo->VAlign == TfrxCustomMemoView::vaBottom);
            if (!qobject_cast<TfrxDMPMemoView*>(memo))
                FillStyles(memo->Style());
        }
        FillFrameWidths();
        if (TfrxFrame* frame = ToolBarFrameOf(first)) {
            SetDown(tgFrameTop, frame->Typ().testFlag(TfrxFrameStyles::ftTop));
            SetDown(tgFrameBottom, frame->Typ().testFlag(TfrxFrameStyles::ftBottom));
            SetDown(tgFrameLeft, frame->Typ().testFlag(TfrxFrameStyles::ftLeft));
            SetDown(tgFrameRight, frame->Typ().testFlag(TfrxFrameStyles::ftRight));
            SetDown(tgShadow, frame->DropShadow());
            frameWidth->setEditText(QString::fromStdString(plat::FloatToStr(frame->Width())));
        }
    }

    const bool many = n > 1;
    const bool firstIsDmpPage = qobject_cast<TfrxDMPPage*>(first) != nullptr;
    const bool notDotMatrix = !qobject_cast<TfrxDMPPage*>(page);
    const bool fontOk = ToolBarHasProperty(first, "Font") && !firstIsDmpPage && page;
    const bool textOk = qobject_cast<TfrxCustomMemoView*>(first) && page;
    const bool hasFrame = ToolBarHasProperty(first, "Frame");
    const bool linesOk = hasFrame && !qobject_cast<TfrxCustomLineView*>(first) &&
                         !qobject_cast<TfrxShapeView*>(first) && !firstIsDmpPage && page;
    const bool frameOk = hasFrame && !firstIsDmpPage && page;
    const bool fillOk = ToolBarHasProperty(first, "Color") && !firstIsDmpPage && page;
    const auto enable = [this](std::initializer_list<int> tags, bool on) {
        for (int tag : tags) {
            QWidget* control = Control(tag);
            control->setEnabled(on);
            if (!on)
                SetDown(tag, false);
        }
    };
    enable({tgFontName, tgFontSize, tgBold, tgItalic, tgUnderline, tgFontColor}, (fontOk || many) && notDotMatrix);
    enable({tgAlignLeft, tgAlignCenter, tgAlignRight, tgAlignBlock, tgAlignTop, tgAlignMiddle, tgAlignBottom},
           textOk || many);
    enable({tgStyle, tgHighlight, tgRotation}, (textOk || many) && notDotMatrix);
    const bool dotMatrixObject = qobject_cast<TfrxDMPMemoView*>(first) || qobject_cast<TfrxDMPLineView*>(first) ||
                                 qobject_cast<TfrxDMPCommand*>(first) || firstIsDmpPage;
    enable({tgFont}, fontOk || dotMatrixObject || many);
    enable({tgFrameTop, tgFrameBottom, tgFrameLeft, tgFrameRight, tgFrameAll, tgFrameNo, tgShadow}, linesOk || many);
    enable({tgFrameColor, tgFrameStyle, tgFrameWidth}, (frameOk || many) && notDotMatrix);
    enable({tgFillColor}, fillOk && notDotMatrix);
    scaleCB_->setEnabled(qobject_cast<TfrxReportPage*>(page) != nullptr);
    ShowDotMatrixStyle(first);
    updating_ = false;
}

void TfrxDesignerToolBars::ShowDotMatrixStyle(TfrxComponent* first)
{
    // In a dot-matrix report FontB drops the style menu down and does nothing else.
    auto* font = static_cast<QToolButton*>(Control(tgFont));
    const bool dotMatrix = form_.Report()->DotMatrixReport();
    font->setMenu(dotMatrix ? dmpMenu_ : nullptr);
    font->setPopupMode(dotMatrix ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    TfrxDMPFontStyles styles;
    if (auto* memo = qobject_cast<TfrxDMPMemoView*>(first))
        styles = memo->FontStyle();
    else if (auto* line = qobject_cast<TfrxDMPLineView*>(first))
        styles = line->FontStyle();
    else if (auto* page = qobject_cast<TfrxDMPPage*>(first))
        styles = page->FontStyle();
    for (int tag = tgDMPBold; tag <= tgDMP15cpi; ++tag)
        DotMatrixItem(tag)->setChecked(styles.testFlag(static_cast<TfrxDMPFontStyle>(1 << (tag - tgDMPBold))));
}

void TfrxDesignerToolBars::ApplyCaptions()
{
    for (auto [tag, control] : controls_)
        ToolBarSetHint(control, control->objectName().toUtf8().constData());
    ToolBarSetHint(scaleCB_, "ScaleCB");
    textTB_->setWindowTitle(QString::fromStdString(frxGetResText(2320)));
    frameTB_->setWindowTitle(QString::fromStdString(frxGetResText(2337)));
    extraToolsTB_->setWindowTitle(QString::fromStdString(frxGetResText(2371)));
    for (int tag = tgDMPBold; tag <= tgDMP15cpi; ++tag)
        DotMatrixItem(tag)->setText(QString::fromStdString(frxGetResText(2462 + tag - tgDMPBold)));
    const QList<QAction*> angles = rotationMenu_->actions();
    for (int i = 0; i < angles.size(); ++i)
        angles[i]->setText(QString::fromStdString(frxGetResText(2456 + i)));
}

// --- wizards ------------------------------------------------------------------------------------

void TfrxDesignerToolBars::BuildExtraToolsTB()
{
    extraToolsTB_ = new QToolBar(&form_);
    extraToolsTB_->setObjectName("ExtraToolsTB");
    extraToolsTB_->setWindowTitle(QString::fromStdString(frxGetResText(2371)));
    extraToolsTB_->setIconSize(QSize(16, 16));
    const TfrxWizardCollection& wizards = frxGetWizardRegistry();
    for (int i = 0; i < wizards.Count(); ++i) {
        const TfrxWizardItem& item = wizards.GetItem(i);
        if (!item.IsToolbarWizard)
            continue;
        const std::unique_ptr<TfrxCustomWizard> probe = item.ClassRef.Create(frxDesignerComponent());
        QAction* button = extraToolsTB_->addAction(QIcon(QPixmap::fromImage(frxDesignerButtonImage(item.ButtonImageIndex))),
                                                   QString::fromStdString(probe ? probe->GetDescription() : item.ClassRef.Name));
        button->setObjectName(QString::fromStdString(item.ClassRef.Name) + "B");
        connect(button, &QAction::triggered, this, [this, i] { RunWizard(i); });
    }
    extraToolsTB_->setVisible(!extraToolsTB_->actions().isEmpty());
}

void TfrxDesignerToolBars::RunWizard(int index)
{
    // A wizard makes or changes the report: not while a run has it.
    if (form_.RunInProgress())
        return;
    const TfrxWizardItem& item = frxGetWizardRegistry().GetItem(index);
    const std::unique_ptr<TfrxCustomWizard> wizard = item.ClassRef.Create(frxDesignerComponent());
    if (wizard)
        wizard->SetDesigner(&form_);
    if (wizard && wizard->Execute())
        form_.SetModified(true);
}

// --- the object tool bar ------------------------------------------------------------------------

namespace {

// The page-kind mask of an object button: its entry's, or for a category the mask of the
// category's first object entry.
uint8_t ToolBarButtonMask(int index)
{
    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    const TfrxObjectItem& item = registry.GetItem(index);
    if (item.ClassRef)
        return item.PageKindMask;
    for (int i = 0; i < registry.Count(); ++i) {
        const TfrxObjectItem& entry = registry.GetItem(i);
        if (entry.ClassRef && entry.CategoryName == item.CategoryName)
            return entry.PageKindMask;
    }
    return 0;
}

} // namespace

void TfrxDesignerToolBars::ShowObjectButtons(QToolBar* objects)
{
    TfrxPage* page = form_.Page();
    const bool dialog = qobject_cast<TfrxDialogPage*>(page) != nullptr;
    const bool data = qobject_cast<TfrxDataPage*>(page) != nullptr;
    const bool dotMatrix = qobject_cast<TfrxDMPPage*>(page) != nullptr;
    bool dialogObjects = false;
    QAction* noControls = nullptr;
    for (QAction* button : objects->actions()) {
        if (button->objectName() == "NoControlsB")
            noControls = button;
        if (button->isSeparator() || button->objectName() == "SelectB" || button == noControls)
            continue;
        const bool fixed = !button->data().isValid();
        const uint8_t mask = fixed ? 0 : ToolBarButtonMask(button->data().toInt());
        bool visible = false;
        if (dialog)
            visible = (mask & frxDialogPageMask) != 0;
        else if (data)
            visible = (mask & frxDataPageMask) != 0;
        else if (dotMatrix)
            visible = fixed || (mask & frxDMPPageMask) != 0;
        else if (page)
            visible = fixed || (mask & frxReportPageMask) != 0;
        button->setVisible(visible);
        dialogObjects = dialogObjects || (dialog && visible);
    }
    if (noControls)
        noControls->setVisible(dialog && !dialogObjects);
}

// --- zoom ----------------------------------------------------------------------------------------

void TfrxDesignerToolBars::BuildScaleCB()
{
    scaleCB_ = new QComboBox(&form_);
    scaleCB_->setObjectName("ScaleCB");
    scaleCB_->setEditable(true);
    scaleCB_->setInsertPolicy(QComboBox::NoInsert);
    scaleCB_->addItems({"25%", "50%", "75%", "100%", "150%", "200%", "Page width", "Whole page"});
    scaleCB_->setFixedWidth(90);
    ToolBarSetHint(scaleCB_, "ScaleCB");
    scaleCB_->setEditText("100%");
    connect(scaleCB_, &QComboBox::activated, this, [this](int index) { ApplyScaleText(index); });
    ToolBarApplyOnEnter(scaleCB_, [this] { ApplyScaleText(-1); });
}

void TfrxDesignerToolBars::ApplyScaleText(int index)
{
    QString value = index >= 0 ? scaleCB_->itemText(index) : scaleCB_->currentText();
    auto* page = qobject_cast<TfrxReportPage*>(form_.Page());
    if ((index == 6 || index == 7) && page) {
        const double pw = page->PaperWidth() * 96 / 25.4;
        const double ph = page->PaperHeight() * 96 / 25.4;
        const QSize box = form_.ScrollBox()->size();
        double percent = (box.width() - 40) / pw * 100;
        if (index == 7) {
            const double w = box.width() - 20, h = box.height() - 20;
            percent = h / ph > w / pw ? w / pw * 100 : h / ph * 100;
        }
        value = QString::number(std::lround(percent));
    }
    value.replace('%', ' ').remove(' ');
    bool ok = false;
    const double percent = value.toDouble(&ok);
    if (value.isEmpty() || !ok || percent <= 0) {
        ShowScale();
        return;
    }
    form_.SetScale(percent / 100);
    ShowScale();
    form_.ScrollBox()->setFocus();
}

void TfrxDesignerToolBars::ShowScale()
{
    scaleCB_->setCurrentIndex(-1);
    scaleCB_->setEditText(QString::number(std::lround(form_.Scale() * 100)) + "%");
}

void TfrxDesignerToolBars::WatchWheel(QAbstractScrollArea* box, QWidget* workspace)
{
    wheelBox_ = box;
    wheelWorkspace_ = workspace;
    box->viewport()->installEventFilter(this);
    workspace->installEventFilter(this);
}

bool TfrxDesignerToolBars::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !wheelBox_ || (watched != wheelBox_->viewport() && watched != wheelWorkspace_))
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int notches = wheel->angleDelta().y() / 120;
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
        if (notches != 0)
            form_.SetScale(std::max(0.3, form_.Scale() + 0.05 * notches));
    } else {
        QScrollBar* bar = wheelBox_->verticalScrollBar();
        bar->setValue(bar->value() - 16 * notches);
    }
    return true;
}

} // namespace report
