#include "script/bindings/fs_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/gui/application.h"
#include "platform/gui/virtual_keys.h"
#include "script/fs_classes.h"
#include "script/fs_events.h"
#include "script/fs_objects.h"
#include "script/fs_script.h"

namespace script {

namespace {

int ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::AltModifier) shift |= 2;
    if (modifiers & Qt::ControlModifier) shift |= 4;
    if (buttons & Qt::LeftButton) shift |= 8;
    if (buttons & Qt::RightButton) shift |= 16;
    if (buttons & Qt::MiddleButton) shift |= 32;
    return shift;
}

int ButtonOf(Qt::MouseButton button) { return button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0; }

template <class W>
W* As(const TControl* c) { return static_cast<W*>(c->Widget()); }

// The size a control of the widget's kind has until the script gives it another (a widget made
// without a parent would otherwise have the size of a window, 640 x 480, and keep it when put on
// a form: a button given only a width stands 480 points tall over what lies below it). Forms are
// windows and keep what the window system gives them.
QSize DefaultControlSize(const QWidget& widget)
{
    struct TKindSize {
        const char* widgetClass;
        QSize size;
    };
    // The first kind the widget is of counts: a label, a memo and a list are frames too.
    static const TKindSize kinds[] = {
        {"QPushButton", {75, 25}},  {"QCheckBox", {97, 17}},     {"QRadioButton", {113, 17}},
        {"QLineEdit", {121, 21}},   {"QComboBox", {145, 21}},    {"QPlainTextEdit", {185, 89}},
        {"QListWidget", {121, 97}}, {"QGroupBox", {185, 105}},   {"QLabel", {65, 17}},
        {"QFrame", {185, 41}}, // a panel or a scroll box
    };
    for (const TKindSize& kind : kinds)
        if (widget.inherits(kind.widgetClass))
            return kind.size;
    return {100, 30};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TControl

TControl::TControl(plat::TComponent* owner, QWidget* widget) : plat::TComponent(owner)
{
    SetWindow(widget, true);
    if (!qobject_cast<plat::TForm*>(widget))
        widget->resize(DefaultControlSize(*widget));
    widget->installEventFilter(this);
    // The widget is in the middle of its destruction: the control is given up at once and freed
    // when the window system gets its turn again.
    widgetEnd_ = connect(widget, &QObject::destroyed, [this] {
        fsReleaseKeptObjects({this});
        blockSignals(true);
        deleteLater();
    });
}

// Its own widget goes with it (the component's window): that end is not told back.
TControl::~TControl() { disconnect(widgetEnd_); }

void TControl::FreeByScript(void* object)
{
    auto* control = qobject_cast<TControl*>(static_cast<QObject*>(object));
    assert(control);
    auto* form = qobject_cast<TCustomForm*>(control);
    if (!control->StartFreeing()) {
        // Freed again from a handler of its own end (a form's OnDestroy): the script is done with it.
        fsReleaseKeptObjects({control});
        return;
    }
    if (!fsInEventHandler()) {
        delete control;
        return;
    }
    if (form)
        form->DoDestroy(); // while the form is still whole
    fsReleaseKeptObjects({control});
    control->blockSignals(true);
    if (form && (form->Form().FormState() & plat::fsModal))
        form->Form().SetModalResult(plat::mrCancel);
    control->deleteLater();
}

QWidget* TControl::Widget() const { return static_cast<QWidget*>(Window()); }

int TControl::Left() const { return Widget() ? Widget()->x() : 0; }
int TControl::Top() const { return Widget() ? Widget()->y() : 0; }
int TControl::Width() const { return Widget() ? Widget()->width() : 0; }
int TControl::Height() const { return Widget() ? Widget()->height() : 0; }
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (QWidget* w = Widget()) {
        bool resize = true;
        if (width != w->width() || height != w->height())
            emit OnCanResize(this, width, height, resize);
        if (!resize) {
            width = w->width();
            height = w->height();
        }
        w->setGeometry(left, top, width, height);
    }
}

bool TControl::Enabled() const { return Widget() && Widget()->isEnabled(); }
void TControl::SetEnabled(bool v)
{
    if (Widget())
        Widget()->setEnabled(v);
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    if (QWidget* w = Widget(); w && (w->parentWidget() || !v))
        w->setVisible(v);
}

QString TControl::Hint() const { return Widget() ? Widget()->toolTip() : QString(); }
void TControl::SetHint(const QString& v)
{
    if (Widget())
        Widget()->setToolTip(v);
}

void TControl::SetParent(TWinControl* parent)
{
    // A control inside itself, or inside a control it holds, would make a ring of windows that
    // no walk up or down ends.
    for (const TControl* up = parent; up; up = up->Parent())
        if (up == this)
            throw plat::EInvalidOperation("A control cannot be put inside itself");
    parent_ = parent;
    QWidget* w = Widget();
    if (!w)
        return;
    QWidget* host = parent ? parent->Widget() : nullptr;
    if (auto* area = qobject_cast<QScrollArea*>(host))
        host = area->widget();
    const QRect geometry = w->geometry();
    w->setParent(host);
    w->setGeometry(geometry);
    if (host)
        w->setVisible(visible_);
}

bool TControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Widget())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        const int shift = ShiftOf(e->modifiers(), e->buttons() | e->button());
        if (event->type() == QEvent::MouseButtonPress)
            emit OnMouseDown(this, ButtonOf(e->button()), shift, p.x(), p.y());
        else
            emit OnMouseUp(this, ButtonOf(e->button()), shift, p.x(), p.y());
        break;
    }
    case QEvent::MouseButtonDblClick:
        emit OnDblClick(this);
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        emit OnMouseMove(this, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
        break;
    }
    case QEvent::Resize:
        emit OnResize(this);
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// TWinControl

void TWinControl::SetFocus()
{
    if (Widget())
        Widget()->setFocus();
}

bool TWinControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget() && !retyping_) {
        if (event->type() == QEvent::FocusIn)
            emit OnEnter(this);
        else if (event->type() == QEvent::FocusOut)
            emit OnExit(this);
        else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* e = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyRelease)
                return plat::SwallowedByHandler(*e, [this](int& key, int shift) { emit OnKeyUp(this, key, shift); });
            if (plat::SwallowedByHandler(*e, [this](int& key, int shift) { emit OnKeyDown(this, key, shift); }))
                return true;
            if (!e->text().isEmpty()) {
                QString typed = e->text().left(1);
                const QString before = typed;
                emit OnKeyPress(this, typed);
                if (typed.isEmpty() || typed[0] == QChar(0))
                    return true; // the handler swallowed the key
                if (typed != before) { // the handler changed the key: deliver the new one
                    QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), typed);
                    const QScopedValueRollback retyping(retyping_, true);
                    QCoreApplication::sendEvent(watched, &replaced);
                    return true;
                }
            }
        }
    }
    return TControl::eventFilter(watched, event);
}

TCustomControl::TCustomControl(plat::TComponent* owner) : TWinControl(owner, new QWidget) {}
TGraphicControl::TGraphicControl(plat::TComponent* owner) : TControl(owner, new QWidget) {}

// ---------------------------------------------------------------------------------------------
// Captioned controls

TLabel::TLabel(plat::TComponent* owner) : TGraphicControl(owner, new QLabel) {}
QString TLabel::Caption() const { return As<QLabel>(this)->text(); }
// A label is as large as its caption.
void TLabel::SetCaption(const QString& v)
{
    As<QLabel>(this)->setText(v);
    Widget()->resize(Widget()->sizeHint());
}

TGroupBox::TGroupBox(plat::TComponent* owner) : TCustomControl(owner, new QGroupBox) {}
QString TGroupBox::Caption() const { return As<QGroupBox>(this)->title(); }
void TGroupBox::SetCaption(const QString& v) { As<QGroupBox>(this)->setTitle(v); }

TPanel::TPanel(plat::TComponent* owner) : TCustomControl(owner, new QFrame)
{
    As<QFrame>(this)->setFrameStyle(QFrame::Panel | QFrame::Raised);
}
QString TPanel::Caption() const { return Widget()->windowIconText(); }
void TPanel::SetCaption(const QString& v) { Widget()->setWindowIconText(v); }

TButtonControl::TButtonControl(plat::TComponent* owner, QAbstractButton* button) : TWinControl(owner, button)
{
    connect(button, &QAbstractButton::clicked, this, [this] { Clicked(); });
}
QString TButtonControl::Caption() const { return As<QAbstractButton>(this)->text(); }
void TButtonControl::SetCaption(const QString& v) { As<QAbstractButton>(this)->setText(v); }
bool TButtonControl::Checked() const { return As<QAbstractButton>(this)->isChecked(); }
void TButtonControl::SetChecked(bool v) { As<QAbstractButton>(this)->setChecked(v); }

TButton::TButton(plat::TComponent* owner) : TButtonControl(owner, new QPushButton) {}
bool TButton::Default() const { return As<QPushButton>(this)->isDefault(); }
void TButton::SetDefault(bool v) { As<QPushButton>(this)->setDefault(v); }
void TButton::Click() { As<QPushButton>(this)->click(); }

void TButton::Clicked()
{
    // The form's modal result first, so that a click handler may still change it.
    if (modalResult_ != 0)
        if (TCustomForm* form = TCustomForm::FormOf(this))
            form->SetModalResult(modalResult_);
    TControl::Click();
}

TCheckBox::TCheckBox(plat::TComponent* owner) : TButtonControl(owner, new QCheckBox) {}
TRadioButton::TRadioButton(plat::TComponent* owner) : TButtonControl(owner, new QRadioButton) {}

// ---------------------------------------------------------------------------------------------
// Text and list controls

TEdit::TEdit(plat::TComponent* owner) : TWinControl(owner, new QLineEdit)
{
    connect(As<QLineEdit>(this), &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}
QString TEdit::Text() const { return As<QLineEdit>(this)->text(); }
void TEdit::SetText(const QString& v) { As<QLineEdit>(this)->setText(v); }

TMemo::TMemo(plat::TComponent* owner) : TWinControl(owner, new QPlainTextEdit)
{
    connect(As<QPlainTextEdit>(this), &QPlainTextEdit::textChanged, this, [this] { emit OnChange(this); });
}
QString TMemo::Text() const { return As<QPlainTextEdit>(this)->toPlainText(); }
void TMemo::SetText(const QString& v) { As<QPlainTextEdit>(this)->setPlainText(v); }

TCustomComboBox::TCustomComboBox(plat::TComponent* owner) : TWinControl(owner, new QComboBox)
{
    auto* box = As<QComboBox>(this);
    box->setEditable(true);
    connect(box, &QComboBox::currentTextChanged, this, [this] { emit OnChange(this); });
}
QString TCustomComboBox::Text() const { return As<QComboBox>(this)->currentText(); }
void TCustomComboBox::SetText(const QString& v) { As<QComboBox>(this)->setEditText(v); }
int TCustomComboBox::ItemIndex() const { return As<QComboBox>(this)->currentIndex(); }
void TCustomComboBox::SetItemIndex(int v) { As<QComboBox>(this)->setCurrentIndex(v); }
bool TCustomComboBox::DroppedDown() const { return As<QComboBox>(this)->view()->isVisible(); }
void TCustomComboBox::SetDroppedDown(bool v)
{
    if (v) {
        emit OnDropDown(this);
        As<QComboBox>(this)->showPopup();
    } else {
        As<QComboBox>(this)->hidePopup();
        emit OnCloseUp(this);
    }
}
QString TCustomComboBox::ItemsText() const
{
    QStringList items;
    for (int i = 0; i < As<QComboBox>(this)->count(); ++i)
        items << As<QComboBox>(this)->itemText(i);
    return items.join('\n');
}
void TCustomComboBox::SetItemsText(const QString& v)
{
    As<QComboBox>(this)->clear();
    As<QComboBox>(this)->addItems(v.isEmpty() ? QStringList() : v.split('\n'));
}

TCustomListBox::TCustomListBox(plat::TComponent* owner) : TWinControl(owner, new QListWidget) {}
int TCustomListBox::ItemIndex() const { return As<QListWidget>(this)->currentRow(); }
void TCustomListBox::SetItemIndex(int v) { As<QListWidget>(this)->setCurrentRow(v); }
int TCustomListBox::SelCount() const { return static_cast<int>(As<QListWidget>(this)->selectedItems().size()); }
bool TCustomListBox::Selected(int index) const
{
    QListWidgetItem* item = As<QListWidget>(this)->item(index);
    if (!item)
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return item->isSelected();
}
void TCustomListBox::SetSelected(int index, bool v)
{
    QListWidgetItem* item = As<QListWidget>(this)->item(index);
    if (!item)
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    item->setSelected(v);
}
QString TCustomListBox::ItemsText() const
{
    QStringList items;
    for (int i = 0; i < As<QListWidget>(this)->count(); ++i)
        items << As<QListWidget>(this)->item(i)->text();
    return items.join('\n');
}
void TCustomListBox::SetItemsText(const QString& v)
{
    As<QListWidget>(this)->clear();
    As<QListWidget>(this)->addItems(v.isEmpty() ? QStringList() : v.split('\n'));
}

TScrollBox::TScrollBox(plat::TComponent* owner) : TScrollingWinControl(owner, new QScrollArea)
{
    As<QScrollArea>(this)->setWidget(new QWidget);
    As<QScrollArea>(this)->setWidgetResizable(true);
}

// ---------------------------------------------------------------------------------------------
// Forms

TCustomForm::TCustomForm(plat::TComponent* owner) : TScrollingWinControl(owner, new plat::TForm)
{
    plat::TForm& form = Form();
    form.OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        emit OnCloseQuery(this, canClose);
        // Asked by a close event, not by the script's own Close (nor by the end of a modal wait,
        // whose handlers have returned).
        if (std::exchange(closeAsked_, false) && canClose && !closing_)
            StopHandlersUnder();
    };
    form.OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        int value = action;
        emit OnClose(this, value);
        action = static_cast<plat::TCloseAction>(value);
        if (action == plat::caFree) {
            // The form, not its window alone, is freed once the close is done: its OnDestroy
            // runs while it is whole.
            action = plat::caHide;
            deleteLater();
        }
    };
    form.OnShow = [this](plat::TForm* shown) {
        if (!std::exchange(created_, true))
            emit OnCreate(this);
        emit OnShow(this);
        // Shown again while the window system still holds its window as the focused one (hidden,
        // it gave the activation to no other window): it is active at once, and no activation
        // will come.
        const QWindow* handle = shown->windowHandle();
        if (shown->isActiveWindow() || (handle && QGuiApplication::focusWindow() == handle))
            SetActive(true);
    };
    form.OnHide = [this](plat::TForm*) {
        emit OnHide(this);
        SetActive(false);
    };
    SetVisible(false);
}

TCustomForm::~TCustomForm()
{
    StartFreeing();
    DoDestroy();
}

TForm::~TForm()
{
    StartFreeing();
    DoDestroy();
}

void TCustomForm::DoDestroy()
{
    if (std::exchange(destroyed_, true))
        return;
    const TfsEndingScope ending(this); // a handler's Free of the form, or of its owner, frees nothing twice
    try {
        emit OnDestroy(this);
    } catch (...) {
        plat::Application().HandleExceptionLater(std::current_exception(), this);
    }
}

void TCustomForm::StopHandlersUnder()
{
    std::vector<QObject*> hosts{this};
    for (QWidget* widget : Form().findChildren<QWidget*>())
        if (plat::TComponent* control = plat::TComponent::FromWindow(widget))
            hosts.push_back(control);
    for (QObject* host : hosts) {
        const QMetaObject* meta = host->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            TfsCustomEvent* adapter = fsFindEventAdapter(host, method.name().toStdString());
            if (adapter && adapter->Running && adapter->Handler())
                adapter->Handler()->Prog()->Root()->Terminate();
        }
    }
}

void TCustomForm::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active)
        emit OnActivate(this);
    else
        emit OnDeactivate(this);
}

plat::TForm& TCustomForm::Form() const { return *static_cast<plat::TForm*>(Widget()); }

plat::TCanvas& TCustomForm::Canvas()
{
    FitSurface();
    if (!canvas_)
        canvas_ = std::make_unique<plat::TCanvas>(&surface_);
    return *canvas_;
}

void TCustomForm::FitSurface()
{
    const QSize size = Form().size().expandedTo(surface_.size()).expandedTo(QSize(1, 1));
    if (size == surface_.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Form().palette().color(QPalette::Window));
    if (!surface_.isNull())
        QPainter(&grown).drawImage(0, 0, surface_);
    surface_ = grown; // the canvas keeps pointing at the same image object
}

bool TCustomForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget()) {
        switch (event->type()) {
        case QEvent::Paint:
            if (canvas_)
                FitSurface();
            emit OnPaint(this);
            if (canvas_)
                QPainter(&Form()).drawImage(0, 0, surface_);
            break;
        case QEvent::Show:
            // Shown by the script, not modally, while a modal window of the program waits (the
            // designer, a modal preview): kept over that window, else it would block the form's
            // clicks until it closed (see plat::TForm::KeepOverModalWindow).
            if (!event->spontaneous() && !(Form().FormState() & plat::fsModal) && Form().isWindow())
                Form().KeepOverModalWindow();
            break;
        case QEvent::Close:
            closeAsked_ = true; // answered in the form's CloseQuery, which the close event asks
            break;
        case QEvent::WindowActivate:
            SetActive(true);
            break;
        case QEvent::WindowDeactivate:
            SetActive(false);
            break;
        default:
            break;
        }
    }
    return TScrollingWinControl::eventFilter(watched, event);
}
QString TCustomForm::Caption() const { return QString::fromStdString(Form().Caption()); }
void TCustomForm::SetCaption(const QString& v) { Form().SetCaption(v.toStdString()); }
int TCustomForm::ClientWidth() const { return Form().ClientWidth(); }
int TCustomForm::ClientHeight() const { return Form().ClientHeight(); }
void TCustomForm::SetClientWidth(int v) { Form().SetClientWidth(v); }
void TCustomForm::SetClientHeight(int v) { Form().SetClientHeight(v); }
int TCustomForm::BorderStyle() const { return Form().BorderStyle(); }
void TCustomForm::SetBorderStyle(int v) { Form().SetBorderStyle(static_cast<plat::TFormBorderStyle>(v)); }
int TCustomForm::ModalResult() const { return Form().ModalResult(); }
void TCustomForm::SetModalResult(int v) { Form().SetModalResult(v); }
int TCustomForm::ShowModal() { return Form().ShowModal(); }
void TCustomForm::Close()
{
    const QScopedValueRollback closing(closing_, true);
    Form().Close();
}

TCustomForm* TCustomForm::FormOf(TControl* control)
{
    for (TControl* c = control; c; c = c->Parent())
        if (auto* form = qobject_cast<TCustomForm*>(c))
            return form;
    return nullptr;
}

TApplication* TApplication::Instance()
{
    static TApplication* application = [] {
        auto* a = new TApplication;
        a->SetName("Application");
        return a;
    }();
    return application;
}

std::string TApplication::ExeName() const { return QCoreApplication::applicationFilePath().toStdString(); }

void TApplication::Minimize()
{
    if (plat::TForm* main = plat::Application().MainForm())
        main->showMinimized();
}

void TApplication::Restore()
{
    if (plat::TForm* main = plat::Application().MainForm())
        main->showNormal();
}

void TApplication::ProcessMessages() { plat::Application().ProcessMessages(); }

} // namespace script
