#include "report/designer/inspector/object_inspector.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/component/classes.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/inspector/report_editors.h"

namespace report {

namespace {

constexpr int kButtonSize = 15;
constexpr int kHintPanelHeight = 65;
constexpr plat::TColor kValueColor = 0x800000;

TfrxCustomDesigner* DesignerOf(QWidget* owner)
{
    auto* designer = dynamic_cast<TfrxCustomDesigner*>(owner);
    if (!designer)
        throw plat::Exception("The Owner of the object inspector should be TfrxCustomDesigner");
    return designer;
}

// The name a class is known by in the files and texts of the system: its registered name, else
// its C++ name without the namespace.
std::string ClassNameOf(const QObject* object)
{
    std::string name = plat::RegisteredClassName(object);
    if (name.empty()) {
        name = object->metaObject()->className();
        if (const size_t colon = name.rfind(':'); colon != std::string::npos)
            name.erase(0, colon + 1);
    }
    return name;
}

std::string ComboText(const QObject* object)
{
    const auto* component = qobject_cast<const plat::TComponent*>(object);
    if (!component)
        return {};
    return component->Name() + ": " + ClassNameOf(object);
}

// An editor's value text; a value that cannot be read shows nothing rather than stopping the
// window.
std::string SafeValue(const TfrxPropertyEditor& editor)
{
    try {
        return editor.GetValue();
    } catch (const std::exception&) {
        return {};
    }
}

bool IsEventType(const std::string& type)
{
    return type.size() >= 9 && type.starts_with("Tfrx") && type.ends_with("Event");
}

int ExtraPixels(const QWidget* widget)
{
    return widget->logicalDpiX() > 96 ? 2 : 0;
}

// Draws the entries of a drop-down list through the row's editor.
class TfrxInspectorListDelegate : public QStyledItemDelegate {
public:
    TfrxInspectorListDelegate(TfrxPropertyEditor* editor, QObject* parent)
        : QStyledItemDelegate(parent), editor_(editor) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        plat::TCanvas canvas(painter);
        canvas.Font().SetName("Tahoma");
        canvas.Font().SetSize(8);
        const bool selected = option.state & QStyle::State_Selected;
        canvas.Brush().SetColor(selected ? plat::clHighlight : plat::clWindow);
        canvas.Font().SetColor(selected ? plat::clHighlightText : plat::clWindowText);
        const QRect r = option.rect;
        editor_->DrawListItem(canvas, index.row(), plat::TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }

private:
    TfrxPropertyEditor* editor_;
};

} // namespace

// The paint box the rows are drawn on; mouse work goes to the inspector.
class TfrxInspectorPaintBox : public QWidget {
public:
    TfrxInspectorPaintBox(TfrxObjectInspector* inspector, QWidget* parent) : QWidget(parent), inspector_(inspector)
    {
        setObjectName("PB");
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { inspector_->PaintRows(this, event->region()); }
    void mousePressEvent(QMouseEvent* event) override { inspector_->PaintMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { inspector_->PaintMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { inspector_->PaintMouseRelease(event); }
    void mouseDoubleClickEvent(QMouseEvent*) override { inspector_->PaintDoubleClick(); }
    void leaveEvent(QEvent*) override { inspector_->hintWindow_->hide(); }

private:
    TfrxObjectInspector* inspector_;
};

// --- creation ----------------------------------------------------------------------------------------

TfrxObjectInspector::TfrxObjectInspector(QWidget* owner) : plat::TForm(owner), designer_(DesignerOf(owner))
{
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setObjectName("frxObjectInspector");
    SetCaption(frxGetResources().Get("2000"));
    setFont(QFont("Tahoma", 8));
    selection_ = &designer_->SelectedObjects();
    plat::TCanvas measure;
    measure.Font().SetName("Tahoma");
    measure.Font().SetSize(8);
    rowHeight_ = measure.TextHeight("Wg") + 3;
    BuildControls();
    resize(198, 474);
    DoResize();
}

TfrxObjectInspector::~TfrxObjectInspector() = default;

void TfrxObjectInspector::BuildControls()
{
    objectsCB_ = new QComboBox(this);
    objectsCB_->setObjectName("ObjectsCB");
    if (logicalDpiY() > 96)
        objectsCB_->setIconSize(QSize(1, 19));
    // The entries have no icons, so the box's height does not depend on them; asked with
    // thousands of entries, the box would measure every one of them for its width.
    comboHeight_ = objectsCB_->sizeHint().height();
    connect(objectsCB_, &QComboBox::activated, this, &TfrxObjectInspector::ComboChanged);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("Tabs");
    tabs_->setDrawBase(false);
    tabs_->addTab(QString::fromStdString(frxGetResources().Get("oiProp")));
    tabs_->addTab(QString::fromStdString(frxGetResources().Get("oiEvent")));
    tabs_->setFocusPolicy(Qt::NoFocus);
    connect(tabs_, &QTabBar::currentChanged, this, &TfrxObjectInspector::TabChanged);

    backPanel_ = new QWidget(this);
    backPanel_->setObjectName("BackPanel");
    auto* backLayout = new QVBoxLayout(backPanel_);
    backLayout->setContentsMargins(0, 0, 0, 0);
    splitterWidget_ = new QSplitter(Qt::Vertical, backPanel_);
    splitterWidget_->setChildrenCollapsible(false);
    backLayout->addWidget(splitterWidget_);

    box_ = new QScrollArea(splitterWidget_);
    box_->setObjectName("Box");
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setWidgetResizable(false);
    box_->verticalScrollBar()->setSingleStep(rowHeight_);
    box_->viewport()->installEventFilter(this);
    QPalette boxPalette = box_->palette();
    boxPalette.setColor(QPalette::Window, plat::ToQColor(plat::clWindow));
    box_->setPalette(boxPalette);
    box_->viewport()->setAutoFillBackground(true);

    inspPanel_ = new QWidget;
    inspPanel_->setObjectName("TInspPanel");
    inspPanel_->setAttribute(Qt::WA_NoSystemBackground);
    pb_ = new TfrxInspectorPaintBox(this, inspPanel_);
    edit1_ = new QLineEdit(inspPanel_);
    edit1_->setObjectName("Edit1");
    edit1_->setFrame(false);
    // It fills its whole rectangle: a new value repaints the box alone, not the row beneath.
    edit1_->setAttribute(Qt::WA_OpaquePaintEvent);
    edit1_->hide();
    edit1_->installEventFilter(this);
    edit1_->setContextMenuPolicy(Qt::NoContextMenu);

    const auto makeButton = [&](QWidget*& panel, QToolButton*& button, const char* panelName, const char* buttonName,
                                const char* text) {
        panel = new QWidget(inspPanel_);
        panel->setObjectName(panelName);
        button = new QToolButton(panel);
        button->setObjectName(buttonName);
        button->setText(text);
        button->setFocusPolicy(Qt::NoFocus);
        panel->hide();
    };
    makeButton(editPanel_, editBtn_, "EditPanel", "EditBtn", "...");
    makeButton(comboPanel_, comboBtn_, "ComboPanel", "ComboBtn", "");
    comboBtn_->setArrowType(Qt::DownArrow);
    connect(editBtn_, &QToolButton::clicked, this, [this] { EditAction(); });
    connect(comboBtn_, &QToolButton::pressed, this, [this] { ShowDropDown(); });
    box_->setWidget(inspPanel_);

    hintPanel_ = new QWidget(splitterWidget_);
    hintPanel_->setObjectName("HintPanel");
    auto* hintLayout = new QVBoxLayout(hintPanel_);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(0);
    propL_ = new QLabel(hintPanel_);
    propL_->setObjectName("PropL");
    propL_->setFixedHeight(16);
    QFont bold = font();
    bold.setBold(true);
    propL_->setFont(bold);
    propL_->setAutoFillBackground(true);
    QPalette info = propL_->palette();
    info.setColor(QPalette::Window, plat::ToQColor(plat::clInfoBk));
    propL_->setPalette(info);
    descrL_ = new QLabel(hintPanel_);
    descrL_->setObjectName("DescrL");
    descrL_->setWordWrap(true);
    descrL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descrL_->setAutoFillBackground(true);
    QPalette white = descrL_->palette();
    white.setColor(QPalette::Window, Qt::white);
    descrL_->setPalette(white);
    hintLayout->addWidget(propL_);
    hintLayout->addWidget(descrL_, 1);
    splitterWidget_->setStretchFactor(0, 1);
    splitterWidget_->setStretchFactor(1, 0);
    splitterWidget_->setSizes({400, kHintPanelHeight});

    hintWindow_ = new QLabel(this, Qt::ToolTip);
    hintWindow_->setObjectName("HintWindow");
    hintWindow_->setAutoFillBackground(true);
    hintWindow_->setPalette(info);
    hintWindow_->hide();

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    const auto addEditAction = [&](const char* name, QKeySequence key, std::function<void(QLineEdit*)> slot) {
        QAction* action = popupMenu1_->addAction(name);
        action->setShortcut(key);
        // The keys belong to the edit box alone: elsewhere in the window they are the designer's
        // (copy and paste of objects), not two commands of one key.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, slot] {
            if (edit1_->isVisible())
                slot(edit1_);
        });
        edit1_->addAction(action);
    };
    addEditAction("Cut", QKeySequence(Qt::CTRL | Qt::Key_X), [](QLineEdit* e) { e->cut(); });
    addEditAction("Cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [](QLineEdit* e) { e->cut(); });
    addEditAction("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [](QLineEdit* e) { e->paste(); });
    addEditAction("Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert), [](QLineEdit* e) { e->paste(); });
    addEditAction("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [](QLineEdit* e) { e->copy(); });
    addEditAction("Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), [](QLineEdit* e) { e->copy(); });

    for (QWidget* child : {static_cast<QWidget*>(objectsCB_), static_cast<QWidget*>(pb_)})
        child->installEventFilter(this);
}

// --- objects and selection -------------------------------------------------------------------------

int TfrxObjectInspector::ComboIndexOf(const QObject* object) const
{
    // Indexed once per change of the entries: the designer lists thousands of objects.
    if (!comboIndexValid_) {
        comboIndex_.clear();
        for (int i = 0; i < objectsCB_->count(); ++i)
            comboIndex_.emplace(objectsCB_->itemData(i).value<QObject*>(), i);
        comboIndexValid_ = true;
    }
    const auto found = comboIndex_.find(object);
    return found == comboIndex_.end() ? -1 : found->second;
}

void TfrxObjectInspector::AddComboEntry(TfrxComponent* object)
{
    const QString text = QString::fromStdString(ComboText(object));
    int at = 0;
    while (at < objectsCB_->count() && QString::compare(objectsCB_->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    objectsCB_->insertItem(at, text, QVariant::fromValue(static_cast<QObject*>(object)));
    comboIndexValid_ = false;
}

void TfrxObjectInspector::SetObjects(const TfrxObjectList& objects)
{
    updating_ = true;
    objectsCB_->clear();
    comboIndexValid_ = false;
    // Sorted as AddComboEntry places them (equal texts in list order), in one pass: a page of
    // thousands of objects is listed at every selection change.
    std::vector<std::pair<QString, TfrxComponent*>> entries;
    entries.reserve(objects.size());
    for (TfrxComponent* object : objects)
        entries.emplace_back(QString::fromStdString(ComboText(object)), object);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // The entries go into the box's list at once: the box then takes the new rows once.
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& [text, object] : entries) {
        auto* item = new QStandardItem(text);
        item->setData(QVariant::fromValue(static_cast<QObject*>(object)), Qt::UserRole);
        items.append(item);
    }
    auto* model = qobject_cast<QStandardItemModel*>(objectsCB_->model());
    assert(model);
    model->invisibleRootItem()->appendRows(items);
    objectsCB_->setCurrentIndex(-1);
    updating_ = false;
}

void TfrxObjectInspector::SetSelectedObjects(TfrxObjectList* selection)
{
    selection_ = selection;
    ShowSelection(ListsStillFit());
}

void TfrxObjectInspector::ObjectsMoved()
{
    ShowSelection(SelectionStillFits());
}

void TfrxObjectInspector::ShowSelection(bool listsFit)
{
    // The same selection after a change of its values (a move, say) keeps its lists.
    if (listsFit) {
        properties_->Collapse();
        events_->Collapse();
    } else {
        BuildLists();
    }
    CollectRows();

    updating_ = true;
    if (selection_ && selection_->size() == 1) {
        TfrxComponent* object = selection_->front();
        int index = ComboIndexOf(object);
        if (index < 0) {
            AddComboEntry(object);
            index = ComboIndexOf(object);
        }
        objectsCB_->setCurrentIndex(index);
    } else {
        objectsCB_->setCurrentIndex(-1);
    }
    updating_ = false;

    // The edit controls and the rows are placed and repainted once, for the row selected
    // below, not first for no row.
    itemIndex_ = -1;
    rebuilding_ = true;
    DoResize();
    rebuilding_ = false;
    SelectRemembered();
}

namespace {

std::vector<const void*> ObjectsWithClasses(const TfrxObjectList& objects)
{
    std::vector<const void*> result;
    result.reserve(objects.size() * 2);
    for (TfrxComponent* c : objects) {
        result.push_back(c);
        result.push_back(c->metaObject());
    }
    return result;
}

} // namespace

bool TfrxObjectInspector::ListsStillFit() const
{
    return SelectionStillFits() && properties_->StillHolds(listsHeld_);
}

bool TfrxObjectInspector::SelectionStillFits() const
{
    if (!properties_ || !selection_ || selection_->empty() ||
        frxGetPropertyEditorRegistry().Count() != editorRegistryCount_ ||
        listsSelection_.size() != selection_->size() * 2)
        return false;
    for (size_t i = 0; i < selection_->size(); ++i) {
        TfrxComponent* c = (*selection_)[i];
        if (listsSelection_[2 * i] != c || listsSelection_[2 * i + 1] != c->metaObject())
            return false;
    }
    return true;
}

void TfrxObjectInspector::BuildLists()
{
    MakeLists();
    listsSelection_.clear();
    listsHeld_.clear();
    if (properties_) {
        listsSelection_ = ObjectsWithClasses(*selection_);
        listsHeld_ = properties_->HeldObjects();
    }
}

void TfrxObjectInspector::MakeLists()
{
    if (properties_ && listsClass_)
        classLists_[listsClass_] = ClassLists{std::move(properties_), std::move(events_)};
    properties_.reset();
    events_.reset();
    listsClass_ = nullptr;
    if (!selection_ || selection_->empty())
        return;
    // An editor registered since makes the kept lists stale.
    if (const int count = frxGetPropertyEditorRegistry().Count(); count != editorRegistryCount_) {
        classLists_.clear();
        editorRegistryCount_ = count;
    }
    if (selection_->size() == 1) {
        TfrxComponent* object = selection_->front();
        listsClass_ = object->metaObject();
        if (auto kept = classLists_.find(listsClass_); kept != classLists_.end()) {
            properties_ = std::move(kept->second.Properties);
            events_ = std::move(kept->second.Events);
            classLists_.erase(kept);
            properties_->Rebind(object);
            events_->Rebind(object);
            return;
        }
    }
    properties_ = frxCreatePropertyList(std::vector<QObject*>(selection_->begin(), selection_->end()), designer_);
    events_ = std::make_unique<TfrxPropertyList>(designer_);
    for (int i = 0; i < properties_->Count();) {
        if (IsEventType(properties_->Items(i).Editor->PropertyType()))
            events_->AddItem(properties_->TakeItem(i));
        else
            ++i;
    }
}

void TfrxObjectInspector::SelectRemembered()
{
    const std::vector<Row>& rows = Rows();
    if (rows.empty()) {
        SetItemIndex(-1);
        return;
    }
    const std::string remembered = lastProperty_;
    if (const int row = RowIndexOf(remembered); row >= 0) {
        SetItemIndex(row);
        return;
    }
    SetItemIndex(0);
    lastProperty_ = remembered;
}

void TfrxObjectInspector::UpdateProperties()
{
    SetSelectedObjects(selection_);
}

TfrxPropertyList* TfrxObjectInspector::CurrentList() const
{
    return tabs_->currentIndex() == 0 ? properties_.get() : events_.get();
}

// --- rows ----------------------------------------------------------------------------------------------

namespace {

template <class Row>
void CollectInspectorRows(TfrxPropertyList* list, int level, std::vector<Row>& rows)
{
    for (int i = 0; i < list->Count(); ++i) {
        TfrxPropertyItem& item = list->Items(i);
        rows.push_back(Row{&item, list, level});
        if (item.SubProperty && item.Expanded)
            CollectInspectorRows(item.SubProperty.get(), level + 1, rows);
    }
}

} // namespace

void TfrxObjectInspector::CollectRows()
{
    rows_.clear();
    if (TfrxPropertyList* list = CurrentList())
        CollectInspectorRows(list, 0, rows_);
}

int TfrxObjectInspector::RowCount() const
{
    return static_cast<int>(Rows().size());
}

std::string TfrxObjectInspector::RowName(int index) const
{
    const std::vector<Row>& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    return rows[static_cast<size_t>(index)].Item->Editor->GetName();
}

std::string TfrxObjectInspector::RowValue(int index) const
{
    const std::vector<Row>& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    return SafeValue(*rows[static_cast<size_t>(index)].Item->Editor);
}

int TfrxObjectInspector::RowIndexOf(const std::string& name) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Item->Editor->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

TfrxObjectInspector::Row TfrxObjectInspector::RowAt(int index) const
{
    const std::vector<Row>& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    return rows[static_cast<size_t>(index)];
}

// --- the current row ---------------------------------------------------------------------------------

void TfrxObjectInspector::SetItemIndex(int index)
{
    // The pending text first: the designer, told of the change, may rebuild the rows.
    if (itemIndex_ != -1 && itemIndex_ < RowCount() && edit1_->isModified())
        SetItemValue(itemIndex_, edit1_->text().toStdString());
    const std::vector<Row>& rows = Rows();
    const int count = static_cast<int>(rows.size());
    index = std::min(index, count - 1);
    if (index < 0)
        index = -1;
    edit1_->setVisible(count > 0);
    // The labels are set once (not cleared first): each change lays the help pane out again.
    if (count == 0 || index < 0) {
        propL_->clear();
        descrL_->clear();
    }
    if (count == 0) {
        itemIndex_ = -1;
        PlaceEditControls();
        UpdateChangedRows();
        return;
    }
    itemIndex_ = index;
    if (itemIndex_ >= 0) {
        const Row& row = rows[static_cast<size_t>(itemIndex_)];
        lastProperty_ = row.Item->Editor->GetName();
        propL_->setText(QString::fromStdString(lastProperty_));
        UpdateDescription(row);
    }
    PlaceEditControls();
    UpdateChangedRows();
}

std::string frxPropertyDescription(const QObject* described, const std::string& name)
{
    const TfrxResources& texts = frxGetResources();
    const std::string key = "prop" + name;
    const std::string byClass = key + "." + ClassNameOf(described);
    const std::string text = texts.Get(byClass);
    return text == byClass ? texts.Get(key) : text;
}

void TfrxObjectInspector::UpdateDescription(const Row& row)
{
    QObject* described = row.List->Component();
    if (!described || dynamic_cast<TfrxSetElementProperty*>(row.Item->Editor.get())) {
        descrL_->clear();
        return;
    }
    descrL_->setText(QString::fromStdString(frxPropertyDescription(described, row.Item->Editor->GetName())));
}

void TfrxObjectInspector::PlaceEditControls()
{
    if (locked_)
        return;
    if (itemIndex_ < 0) {
        editPanel_->hide();
        comboPanel_->hide();
        edit1_->hide();
        return;
    }
    TfrxPropertyEditor& editor = *RowAt(itemIndex_).Item->Editor;
    const TfrxPropertyAttributes attributes = editor.GetAttributes();
    const bool dialog = attributes & attrDialog;
    const bool list = attributes & attrValueList;
    const int top = itemIndex_ * rowHeight_;
    int width = pb_->width() - splitter_ - 2;
    // The panels and the edit box lie above the paint box (made after it; the drop-down panel,
    // made last, above the ellipsis panel). What is already as wanted is left alone: every
    // change repaints, and the next selection mostly shows the same row of the same kind.
    for (auto [panel, button, visible] : {std::tuple{editPanel_, editBtn_, dialog}, std::tuple{comboPanel_, comboBtn_, list}}) {
        panel->setVisible(visible);
        if (!visible)
            continue;
        width -= kButtonSize;
        panel->setGeometry(pb_->width() - kButtonSize, top, kButtonSize, rowHeight_ - 1);
        button->setGeometry(0, 0, kButtonSize, rowHeight_ - 1);
    }
    edit1_->setReadOnly(attributes & attrReadOnly);
    const QString value = QString::fromStdString(SafeValue(editor));
    if (edit1_->text() != value)
        edit1_->setText(value);
    edit1_->setModified(false);
    edit1_->setGeometry(splitter_ + 2, top + 1, std::max(width, 0), rowHeight_ - 2);
    if (edit1_->selectionStart() != 0 || edit1_->selectionLength() != value.size())
        edit1_->selectAll();
    edit1_->show();

    QScrollBar* bar = box_->verticalScrollBar();
    const int clientHeight = box_->viewport()->height();
    if (top + rowHeight_ > bar->value() + clientHeight)
        bar->setValue(top + rowHeight_ - clientHeight);
    else if (top < bar->value())
        bar->setValue(top);
}

void TfrxObjectInspector::Lock()
{
    locked_ = true;
}

void TfrxObjectInspector::Unlock()
{
    locked_ = false;
    PlaceEditControls();
    pb_->update();
}

int TfrxObjectInspector::SplitterPos() const
{
    return hintPanel_->height();
}

void TfrxObjectInspector::SetSplitterPos(int height)
{
    const QList<int> sizes = splitterWidget_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitterWidget_->setSizes({std::max(total - height, 0), height});
}

void TfrxObjectInspector::SetNameColumnWidth(int width)
{
    splitter_ = width;
    PlaceEditControls();
    pb_->update();
}

void TfrxObjectInspector::SetListColor(plat::TColor color)
{
    for (QWidget* widget : {static_cast<QWidget*>(objectsCB_), box_->viewport()}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, plat::ToQColor(color));
        palette.setColor(QPalette::Window, plat::ToQColor(color));
        widget->setPalette(palette);
    }
    listColor_ = color;
    pb_->update();
}

void TfrxObjectInspector::FormDeactivate()
{
    if (!locked_)
        SetItemIndex(itemIndex_);
}

int TfrxObjectInspector::TabIndex() const
{
    return tabs_->currentIndex();
}

void TfrxObjectInspector::SetTabIndex(int index)
{
    tabs_->setCurrentIndex(index);
}

// --- writing values -------------------------------------------------------------------------------------

void TfrxObjectInspector::SetItemValue(int row, const std::string& text)
{
    TfrxPropertyEditor& editor = *RowAt(row).Item->Editor;
    try {
        editor.SetValue(text);
    } catch (const std::exception& e) {
        frxShowErrorMessage(e.what());
        edit1_->setText(QString::fromStdString(SafeValue(editor)));
        edit1_->setModified(false);
        return;
    }
    DoModify();
    UpdateChangedRows();
}

void TfrxObjectInspector::DoModify()
{
    if (selection_ && selection_->size() == 1) {
        TfrxComponent* object = selection_->front();
        updating_ = true;
        if (const int index = ComboIndexOf(object); index >= 0)
            objectsCB_->removeItem(index);
        comboIndexValid_ = false;
        AddComboEntry(object);
        objectsCB_->setCurrentIndex(ComboIndexOf(object));
        updating_ = false;
    }
    if (OnModify)
        OnModify(this);
}

void TfrxObjectInspector::EditAction()
{
    if (itemIndex_ < 0)
        return;
    TfrxPropertyEditor& editor = *RowAt(itemIndex_).Item->Editor;
    bool changed = false;
    try {
        changed = editor.Edit();
    } catch (const std::exception& e) {
        frxShowErrorMessage(e.what());
        return;
    }
    if (changed) {
        SetItemIndex(itemIndex_);
        DoModify();
    }
}

// --- the drop-down list ------------------------------------------------------------------------------

void TfrxObjectInspector::ShowDropDown()
{
    if (itemIndex_ < 0)
        return;
    // The click that closed a list (0: none closed yet) does not open it again.
    if (frxPopupFormCloseTime() != 0 && plat::GetTickCount() - frxPopupFormCloseTime() < 100) {
        edit1_->setFocus();
        return;
    }
    TfrxPropertyEditor* editor = RowAt(itemIndex_).Item->Editor.get();
    try {
        editor->GetValues();
    } catch (const std::exception& e) {
        frxShowErrorMessage(e.what());
        return;
    }
    if (editor->Values.Count() == 0)
        return;

    auto* popup = new TfrxPopupForm;
    auto* list = new QListWidget(popup);
    list->setObjectName("ValuesLB");
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    const bool ownerDraw = editor->GetAttributes() & attrOwnerDraw;
    editor->ItemHeight = rowHeight_;
    if (ownerDraw)
        list->setItemDelegate(new TfrxInspectorListDelegate(editor, list));
    const QFontMetrics metrics(font());
    int wanted = 0;
    const std::string current = edit1_->text().toStdString();
    for (int i = 0; i < editor->Values.Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(editor->Values[i]), list);
        item->setSizeHint(QSize(0, rowHeight_));
        wanted = std::max(wanted, metrics.horizontalAdvance(item->text()) + 8);
        if (editor->Values[i] == current)
            list->setCurrentRow(i);
    }
    if (ownerDraw)
        wanted += editor->GetPictureWidth();
    const int count = editor->Values.Count();
    if (count > 8)
        wanted += list->verticalScrollBar()->sizeHint().width();
    const int visible = std::min(count, 8);
    const int height = visible * rowHeight_ + 2;
    const int column = pb_->width() - splitter_;
    const QPoint below = edit1_->mapToGlobal(QPoint(0, edit1_->height()));
    QRect bounds;
    if (wanted < column)
        bounds = QRect(below.x() - 3, below.y(), column + 1, height);
    else
        bounds = QRect(pb_->mapToGlobal(QPoint(pb_->width(), 0)).x() - wanted, below.y(), wanted, height);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        if (bounds.left() < area.left())
            bounds.moveLeft(0);
        if (bounds.bottom() > area.bottom())
            bounds.moveBottom(area.bottom());
    }
    popup->SetClientWidth(bounds.width());
    popup->SetClientHeight(bounds.height());
    popup->move(bounds.topLeft());
    list->setGeometry(0, 0, bounds.width(), bounds.height());
    connect(list, &QListWidget::itemClicked, this, [this, popup](QListWidgetItem* item) {
        const QString text = item->text();
        popup->hide();
        edit1_->setText(text);
        edit1_->setFocus();
        edit1_->selectAll();
        if (itemIndex_ >= 0)
            SetItemValue(itemIndex_, text.toStdString());
    });
    locked_ = true;
    popup->show();
    list->setFocus();
    locked_ = false;
}

// --- combo box and tabs ----------------------------------------------------------------------------

void TfrxObjectInspector::ComboChanged(int index)
{
    if (updating_ || index < 0 || !selection_)
        return;
    auto* object = qobject_cast<TfrxComponent*>(objectsCB_->itemData(index).value<QObject*>());
    if (!object)
        return;
    selection_->clear();
    selection_->push_back(object);
    SetSelectedObjects(selection_);
    edit1_->setFocus();
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

void TfrxObjectInspector::TabChanged(int index)
{
    if (index != 0 && designer_->IsPreviewDesigner()) {
        tabs_->setCurrentIndex(0);
        return;
    }
    itemIndex_ = -1;
    CollectRows();
    DoResize();
    SetItemIndex(-1);
}

// --- layout ----------------------------------------------------------------------------------------------

void TfrxObjectInspector::DoResize()
{
    const int width = this->width();
    objectsCB_->setGeometry(0, 0, width, comboHeight_);
    const int tabHeight = logicalDpiY() > 96 ? 26 : 22;
    tabs_->setGeometry(0, objectsCB_->geometry().bottom() + 1 + 4, width, tabHeight);
    const int backTop = tabs_->geometry().bottom() + 1 - 2;
    backPanel_->setGeometry(0, backTop, width, std::max(height() - backTop, 0));
    const int clientWidth = box_->viewport()->width();
    inspPanel_->resize(clientWidth, std::max(RowCount() * rowHeight_, 1));
    pb_->setGeometry(0, 0, inspPanel_->width(), inspPanel_->height());
    // Half the paint box's width once the window has its real size.
    if (isVisible() && (splitter_ <= 0 || splitter_ >= pb_->width()))
        splitter_ = pb_->width() / 2;
    if (rebuilding_)
        return;
    PlaceEditControls();
    UpdateChangedRows();
}

void TfrxObjectInspector::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    DoResize();
}

void TfrxObjectInspector::showEvent(QShowEvent* event)
{
    plat::TForm::showEvent(event);
    DoResize();
}

void TfrxObjectInspector::changeEvent(QEvent* event)
{
    plat::TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

// --- painting ---------------------------------------------------------------------------------------------

TfrxObjectInspector::RowLook TfrxObjectInspector::LookOf(int r) const
{
    const Row& row = rows_[static_cast<size_t>(r)];
    const TfrxPropertyEditor& editor = *row.Item->Editor;
    RowLook look;
    look.Name = editor.GetName();
    look.Selected = r == itemIndex_;
    if (!look.Selected)
        look.Value = SafeValue(editor);
    look.Level = row.Level;
    look.SubProperties = row.Item->SubProperty != nullptr;
    look.Expanded = row.Item->Expanded;
    look.Splitter = splitter_;
    look.Width = pb_->width();
    look.Color = listColor_;
    return look;
}

// A row's pixels follow from its look (an owner-drawn value draws what its text says), so only
// the rows on screen whose look changed are painted again: selecting another object of the same
// kind repaints the few rows whose values differ.
void TfrxObjectInspector::UpdateChangedRows()
{
    if (locked_)
        return;
    const int count = static_cast<int>(rows_.size());
    const int top = box_->verticalScrollBar()->value();
    const int first = std::max(top / rowHeight_, 0);
    const int last = std::min((top + box_->viewport()->height()) / rowHeight_, count - 1);
    painted_.resize(static_cast<size_t>(count));
    for (int r = first; r <= last; ++r)
        if (!(LookOf(r) == painted_[static_cast<size_t>(r)]))
            pb_->update(0, r * rowHeight_, pb_->width(), rowHeight_);
}

// Only the rows the area to paint touches are drawn, with one painter for all of them; the
// window's back buffer already keeps the screen from flickering.
void TfrxObjectInspector::PaintRows(QWidget* box, const QRegion& area)
{
    if (locked_ || area.isEmpty())
        return;
    QPainter painter(box);
    painter.fillRect(area.boundingRect(), plat::ToQColor(listColor_));
    plat::TCanvas canvas(&painter);
    canvas.Font().SetName("Tahoma");
    canvas.Font().SetSize(8);
    const int count = static_cast<int>(rows_.size());
    painted_.resize(static_cast<size_t>(count));
    const QRect bounds = area.boundingRect();
    const int first = std::max(bounds.top() / rowHeight_, 0);
    const int last = std::min(bounds.bottom() / rowHeight_, count - 1);
    const auto paint = [&](int r) {
        if (!area.intersects(QRect(0, r * rowHeight_, box->width(), rowHeight_)))
            return;
        RowLook look = LookOf(r);
        PaintRow(canvas, rows_[static_cast<size_t>(r)], look, r);
        painted_[static_cast<size_t>(r)] = std::move(look);
    };
    for (int r = first; r <= last; ++r)
        if (r != itemIndex_)
            paint(r);
    if (itemIndex_ >= first && itemIndex_ <= last)
        paint(itemIndex_);
}

void TfrxObjectInspector::PaintRow(plat::TCanvas& canvas, const Row& row, const RowLook& look, int r)
{
    const int h = rowHeight_;
    const int s = splitter_;
    const int e = ExtraPixels(this);
    const int top = r * h;
    const int width = look.Width;
    TfrxPropertyEditor& editor = *row.Item->Editor;
    editor.ItemHeight = h;
    const std::string& name = look.Name;

    canvas.Font().SetColor(plat::clWindowText);
    canvas.Brush().SetColor(plat::clBtnFace);
    canvas.FillRect(plat::TRect{0, top + h - 1, width, top + h});
    if (look.Selected)
        canvas.FillRect(plat::TRect{0, top, s, top + h - 1});

    const int indent = row.Level * (12 + e);
    int nameLeft = indent + 13 + e;
    if (look.SubProperties) {
        const int boxTop = top + (h - 9) / 2;
        canvas.Brush().SetColor(plat::clWhite);
        canvas.Pen().SetColor(plat::clGray);
        canvas.Rectangle(indent + 1, boxTop, indent + 10, boxTop + 9);
        canvas.Pen().SetColor(plat::clBlack);
        canvas.MoveTo(indent + 3, boxTop + 4);
        canvas.LineTo(indent + 8, boxTop + 4);
        if (!look.Expanded) {
            canvas.MoveTo(indent + 5, boxTop + 2);
            canvas.LineTo(indent + 5, boxTop + 7);
        }
        nameLeft = indent + 12 + e;
    }
    static const char* const kBoldNames[] = {"Name", "Width", "Height", "Left", "Top"};
    const bool bold = row.Level == 0 && std::any_of(std::begin(kBoldNames), std::end(kBoldNames),
                                                    [&](const char* boldName) { return name == boldName; });
    if (bold)
        canvas.Font().SetStyle(plat::fsBold);
    canvas.Brush().SetStyle(plat::bsClear);
    canvas.TextRect(plat::TRect{nameLeft, top, std::max(s - 1, nameLeft), top + h - 1}, nameLeft, top + 1, name);
    if (bold)
        canvas.Font().SetStyle({});
    if (look.Selected)
        return;

    canvas.Brush().SetColor(plat::clBtnFace);
    canvas.FillRect(plat::TRect{s - 1, top, s, top + h});
    canvas.Font().SetColor(kValueColor);
    canvas.Brush().SetStyle(plat::bsClear);
    try {
        if (editor.GetAttributes() & attrOwnerDraw)
            editor.DrawValue(canvas, plat::TRect{s + 2, top + 1, this->width(), top + h + 1});
        else
            canvas.TextRect(plat::TRect{s + 2, top, width, top + h - 1}, s + 2, top + 1, look.Value);
    } catch (const std::exception&) {
        // a value that cannot be read stays empty
    }
}

// --- mouse ---------------------------------------------------------------------------------------------

bool TfrxObjectInspector::NearSplitter(int x) const
{
    return x >= splitter_ - 4 && x <= splitter_ + 2;
}

void TfrxObjectInspector::PaintMousePress(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (NearSplitter(at.x())) {
        dragging_ = true;
        return;
    }
    const int r = at.y() / rowHeight_;
    if (at.y() < 0 || r >= RowCount())
        return;
    TfrxPropertyEditor& editor = *RowAt(r).Item->Editor;
    if (at.x() >= splitter_ && at.x() < splitter_ + kButtonSize && dynamic_cast<TfrxBooleanProperty*>(&editor)) {
        try {
            editor.Edit();
        } catch (const std::exception& e) {
            frxShowErrorMessage(e.what());
            return;
        }
        DoModify();
        if (r == itemIndex_)
            PlaceEditControls();
        UpdateChangedRows();
        return;
    }
    SetItemIndex(r);
    edit1_->setFocus();
    rowClickTime_ = plat::GetTickCount();
    expandedByClick_ = false;
    // The pending text written by SetItemIndex may have made the designer rebuild the rows.
    const Row row = RowAt(r);
    if (row.Item && row.Item->SubProperty && at.x() >= row.Level * 12 && at.x() < row.Level * 12 + 13) {
        row.Item->Expanded = !row.Item->Expanded;
        CollectRows();
        DoResize();
        expandedByClick_ = true;
    }
}

void TfrxObjectInspector::PaintMouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        if (at.x() > 30 && at.x() < pb_->width() - 30) {
            splitter_ = at.x();
            PlaceEditControls();
            pb_->update();
        }
        return;
    }
    pb_->setCursor(NearSplitter(at.x()) ? Qt::SplitHCursor : Qt::ArrowCursor);
    ShowHint(at);
}

void TfrxObjectInspector::ShowHint(const QPoint& at)
{
    // The mouse may be dragged out of the rows (above them too) while a button is held.
    const int r = at.y() / rowHeight_;
    if (at.y() < 0 || NearSplitter(at.x()) || r >= RowCount()) {
        hintWindow_->hide();
        return;
    }
    const Row row = RowAt(r);
    const QFontMetrics metrics(font());
    std::string text;
    QPoint place;
    if (at.x() > splitter_ - 4) {
        if (r == itemIndex_) {
            hintWindow_->hide();
            return;
        }
        text = SafeValue(*row.Item->Editor);
        if (metrics.horizontalAdvance(QString::fromStdString(text)) <= pb_->width() - splitter_)
            text.clear();
        place = QPoint(splitter_ + 2, r * rowHeight_ + 1);
    } else if (at.x() > 12) {
        text = row.Item->Editor->GetName();
        if (metrics.horizontalAdvance(QString::fromStdString(text)) <= splitter_ - (row.Level * 12 + 12))
            text.clear();
        place = QPoint(row.Level * 12 + 13, r * rowHeight_ + 1);
    }
    if (text.empty()) {
        hintWindow_->hide();
        return;
    }
    hintWindow_->setText(QString::fromStdString(text));
    hintWindow_->adjustSize();
    hintWindow_->move(pb_->mapToGlobal(place - QPoint(2, 2)));
    hintWindow_->show();
}

void TfrxObjectInspector::PaintMouseRelease(QMouseEvent*)
{
    dragging_ = false;
}

void TfrxObjectInspector::PaintDoubleClick()
{
    if (!expandedByClick_ && itemIndex_ >= 0) {
        TfrxPropertyItem* item = RowAt(itemIndex_).Item;
        if (item->SubProperty) {
            item->Expanded = !item->Expanded;
            CollectRows();
            DoResize();
        }
    }
    expandedByClick_ = false;
}

// --- keys ---------------------------------------------------------------------------------------------

bool TfrxObjectInspector::EditKeyPress(QKeyEvent* event)
{
    const int count = RowCount();
    const int page = std::max(box_->viewport()->height() / rowHeight_, 1);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (itemIndex_ >= 0) {
            if (RowAt(itemIndex_).Item->Editor->GetAttributes() & attrDialog)
                EditAction();
            else if (edit1_->isModified())
                SetItemValue(itemIndex_, edit1_->text().toStdString());
        }
        edit1_->selectAll();
        return true;
    case Qt::Key_Escape:
        if (itemIndex_ >= 0)
            edit1_->setText(QString::fromStdString(SafeValue(*RowAt(itemIndex_).Item->Editor)));
        edit1_->setModified(false);
        edit1_->selectAll();
        return true;
    case Qt::Key_Up:
        if (itemIndex_ > 0)
            SetItemIndex(itemIndex_ - 1);
        return true;
    case Qt::Key_Down:
        if (itemIndex_ < count - 1)
            SetItemIndex(itemIndex_ + 1);
        return true;
    case Qt::Key_PageUp:
        SetItemIndex(std::max(itemIndex_ - page, 0));
        return true;
    case Qt::Key_PageDown:
        SetItemIndex(itemIndex_ + page);
        return true;
    default:
        return false;
    }
}

bool TfrxObjectInspector::IsEditBoxKey(const QKeyEvent& event) const
{
    const QKeySequence key(event.keyCombination());
    const QList<QAction*> actions = edit1_->actions();
    return std::any_of(actions.begin(), actions.end(), [&key](QAction* a) { return a->shortcut() == key; });
}

bool TfrxObjectInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && OnDesignerKeyDown) {
        auto* key = static_cast<QKeyEvent*>(event);
        OnDesignerKeyDown(key->key(), key->modifiers());
    }
    if (watched == edit1_) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The box's own keys (cut, copy, paste) stay the box's also while it is read-only and
            // takes none of them: the designer's commands of the same keys are not run from it.
            if (IsEditBoxKey(*static_cast<QKeyEvent*>(event)))
                event->accept();
            return false;
        case QEvent::KeyPress:
            return EditKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonDblClick:
            // The press of this double click may have run the action already.
            if (!std::exchange(actionByPress_, false))
                EditAction();
            return true;
        case QEvent::MouseButtonPress:
            actionByPress_ = false;
            if (plat::GetTickCount() - rowClickTime_ < static_cast<std::uint32_t>(QApplication::doubleClickInterval())) {
                rowClickTime_ = 0;
                actionByPress_ = true;
                EditAction();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    if (watched == box_->viewport() && event->type() == QEvent::Resize && !locked_) {
        // A scroll bar came or went: the rows take the new width.
        if (inspPanel_->width() != box_->viewport()->width())
            DoResize();
        return false;
    }
    if (watched == box_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int steps = wheel->angleDelta().y() / 120;
        QScrollBar* bar = box_->verticalScrollBar();
        bar->setValue(bar->value() - steps * rowHeight_);
        return true;
    }
    return plat::TForm::eventFilter(watched, event);
}

} // namespace report
