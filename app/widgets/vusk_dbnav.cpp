#include "app/widgets/vusk_dbnav.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <utility>

#include "app/core/message_service.h"
#include "app/core/run_guarded.h"
#include "app/core/sys_exceptions.h"
#include "platform/gui/form.h"

namespace app {

namespace {

// Horizontal layout of the buttons in 352ths of the button panel's width: left edge, width.
struct ButtonSlot {
    int left;
    int width;
};
constexpr std::array<ButtonSlot, kNavButtonCount> kSlots = {{
    {0, 56},   // add
    {0, 56},   // save, in the place of add
    {56, 56},  // edit
    {56, 56},  // cancel, in the place of edit
    {112, 56}, // delete
    {296, 56}, // exit
    {176, 24}, // first
    {200, 32}, // prior
    {232, 32}, // next
    {264, 24}, // last
}};
constexpr int kLayoutUnits = 352;

constexpr std::array<const char*, kNavButtonCount> kClickMessages = {
    "Dodawanie nowej pozycji",      "Zapisywanie zmian...",
    "Edycja bieżącej pozycji",      "Porzucanie zmian...",
    "Usuwanie bieżącej pozycji...", "OK",
    "Szukanie pierwszej pozycji...", "Szukanie poprzedniej pozycji...",
    "Szukanie następnej pozycji...", "Szukanie ostatniej pozycji...",
};

// Caption and hint lines: name, built-in value, the button, and whether it is the caption.
struct LabelLine {
    const char* name;
    const char* value;
    TVuskNavBtn button;
    bool caption;
};
constexpr std::array<LabelLine, 16> kLabelLines = {{
    {"Add", "&Dodaj", navbADD, true},
    {"Update", "&Zapisz", navbUPDATE, true},
    {"Cancel", "&Porzuć", navbCANCEL, true},
    {"Delete", "&Usuń", navbDELETE, true},
    {"Exit", "&Zakończ", navbEXIT, true},
    {"Edit", "P&opraw", navbEDIT, true},
    {"Add_hint", "Dodaj nową pozycję", navbADD, false},
    {"Update_hint", "Zapisz zmiany", navbUPDATE, false},
    {"Cancel_hint", "Porzuć zmiany", navbCANCEL, false},
    {"Edit_hint", "Popraw bieżącą pozycję", navbEDIT, false},
    {"Delete_hint", "Usuń bieżącą pozycję", navbDELETE, false},
    {"Exit_hint", "Zamknij okno", navbEXIT, false},
    {"Prev_hint", "Poprzednia pozycja  (ALT + strzałka LEWO)", navbPREV, false},
    {"Next_hint", "Następna pozycja  (ALT + strzałka PRAWO)", navbNEXT, false},
    {"First_hint", "Pierwsza pozycja (ALT + strzałka GÓRA)", navbFIRST, false},
    {"Last_hint", "Ostatnia pozycja  (ALT + strzałka DÓŁ)", navbLAST, false},
}};

constexpr const char* kRecInfoHint = "Kolor:\r\n- zielony: tryb przeglądania\r\n- czerwony: tryb edycji";

QString ToQt(const std::string& s)
{
    QString q = QString::fromStdString(s);
    q.replace("\r\n", "\n");
    return q;
}

bool Focusable(QWidget* w)
{
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

template <class F>
void IgnoreErrors(F&& action)
{
    try {
        action();
    } catch (...) {
    }
}

} // namespace

// ================================================================ TFR_DBNav

TFR_DBNav::TFR_DBNav(QWidget* parent) : QFrame(parent)
{
    setObjectName("FR_DBNav");
    BtnPan = new QWidget(this);
    BtnPan->setObjectName("BtnPan");
    BtnPan->installEventFilter(this);

    StatusPan = new QFrame(this);
    StatusPan->setObjectName("StatusPan");
    StatusPan->setContextMenuPolicy(Qt::CustomContextMenu);

    MsgPan = new QLabel("OK", StatusPan);
    MsgPan->setObjectName("MsgPan");
    MsgPan->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MsgPan->setFrameShape(QFrame::Panel);
    MsgPan->setFrameShadow(QFrame::Sunken);

    RecPan = new QFrame(StatusPan);
    RecPan->setObjectName("RecPan");
    RecPan->setFrameShape(QFrame::Box);
    QPalette framePal = RecPan->palette();
    framePal.setColor(QPalette::WindowText, Qt::black);
    RecPan->setPalette(framePal);

    labRecInfo = new QLabel("? / ?", RecPan);
    labRecInfo->setObjectName("labRecInfo");
    labRecInfo->setAlignment(Qt::AlignCenter);
    labRecInfo->setAutoFillBackground(true);
    labRecInfo->setToolTip(ToQt(kRecInfoHint));

    PopupMenu = new QMenu(this);
    miGetRecordCount = PopupMenu->addAction(QString::fromUtf8("Pobierz ilość pozycji w tabeli"));
    miGetRecordCount->setObjectName("miGetRecordCount");
    connect(miGetRecordCount, &QAction::triggered, this, [this] { miGetRecordCountClick(); });
    connect(StatusPan, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(StatusPan->mapToGlobal(pos)); });

    MakeButton(navbADD, "nbtnAdd");
    MakeButton(navbEDIT, "nbtnEdit");
    MakeButton(navbUPDATE, "nbtnUpdate");
    MakeButton(navbCANCEL, "nbtnCancel");
    MakeButton(navbDELETE, "nbtnDelete");
    MakeButton(navbEXIT, "nbtnExit");
    MakeButton(navbFIRST, "nbtnFirst")->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    MakeButton(navbPREV, "nbtnPrev")->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    MakeButton(navbNEXT, "nbtnNext")->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    MakeButton(navbLAST, "nbtnLast")->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    // First and last are reached by the mouse and the keys, not by Tab.
    Button(navbFIRST)->setFocusPolicy(Qt::ClickFocus);
    Button(navbLAST)->setFocusPolicy(Qt::ClickFocus);

    SetMode(false);
    LayOut();
}

QPushButton* TFR_DBNav::MakeButton(TVuskNavBtn button, const char* name)
{
    auto* b = new QPushButton(BtnPan);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, button] { RunGuarded(this, [&] { ButtonClick(button); }); });
    buttons_[static_cast<size_t>(button)] = b;
    return b;
}

void TFR_DBNav::SetMode(bool inEdit)
{
    inEdit_ = inEdit;
    const bool browse = !inEdit;
    auto allowed = [this](TVuskNavBtn b) { return (allowed_ & NavBit(b)) != 0; };
    auto set = [&](TVuskNavBtn b, bool enabled, bool visible) {
        Button(b)->setEnabled(enabled && allowed(b));
        Button(b)->setVisible(visible);
    };
    set(navbUPDATE, inEdit, inEdit);
    set(navbCANCEL, inEdit, inEdit);
    set(navbADD, browse, browse);
    set(navbEDIT, browse && !empty_, browse);
    set(navbDELETE, browse && !empty_, true);
    set(navbEXIT, browse, true);
    for (TVuskNavBtn b : {navbFIRST, navbPREV, navbNEXT, navbLAST})
        set(b, browse && !empty_, true);
    miGetRecordCount->setEnabled(browse);

    QPalette pal = labRecInfo->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(inEdit ? kRecInfoEditColor : kRecInfoBrowseColor));
    labRecInfo->setPalette(pal);
}

void TFR_DBNav::SetButtons(TVuskNavButtons buttons)
{
    allowed_ = buttons;
    SetMode(inEdit_);
}

void TFR_DBNav::SetEmpty(bool empty)
{
    empty_ = empty;
    SetMode(inEdit_);
}

void TFR_DBNav::SetMessage(const std::string& text)
{
    MsgPan->setText(ToQt(text));
    MsgPan->repaint();
}

void TFR_DBNav::SetRecordInfo(const std::string& text)
{
    labRecInfo->setText(ToQt(text));
}

void TFR_DBNav::LayOut()
{
    const int w = width();
    const int h = height();
    constexpr int statusHeight = 15;
    constexpr int spacer = 2;
    constexpr int margin = 2;
    constexpr int recWidth = 143;
    BtnPan->setGeometry(margin, margin, std::max(0, w - 2 * margin),
                        std::max(0, h - statusHeight - spacer - 2 * margin));
    StatusPan->setGeometry(0, h - statusHeight, w, statusHeight);
    MsgPan->setGeometry(0, 0, std::max(0, w - recWidth), statusHeight);
    RecPan->setGeometry(w - recWidth, 0, recWidth, statusHeight);
    labRecInfo->setGeometry(RecPan->contentsRect());
    BtnPanResize();
}

void TFR_DBNav::BtnPanResize()
{
    const int w = BtnPan->width();
    const int h = BtnPan->height();
    for (int i = 0; i < kNavButtonCount; ++i) {
        const ButtonSlot& s = kSlots[static_cast<size_t>(i)];
        buttons_[static_cast<size_t>(i)]->setGeometry(w * s.left / kLayoutUnits, 0,
                                                      w * s.width / kLayoutUnits, h);
    }
}

void TFR_DBNav::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    LayOut();
}

void TFR_DBNav::ButtonClick(TVuskNavBtn button)
{
    SetMessage(kClickMessages[static_cast<size_t>(button)]);
    if (OnButton)
        OnButton(button);
}

void TFR_DBNav::miGetRecordCountClick()
{
    if (OnRecordCount)
        OnRecordCount();
}

bool TFR_DBNav::ButtonKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (inEdit_ || !(modifiers & Qt::AltModifier))
        return false;
    TVuskNavBtn target;
    switch (key) {
    case Qt::Key_Left: target = navbPREV; break;
    case Qt::Key_Right: target = navbNEXT; break;
    case Qt::Key_Up: target = navbFIRST; break;
    case Qt::Key_Down: target = navbLAST; break;
    default: return false;
    }
    // As a click: a disabled button does nothing.
    if (Button(target)->isEnabled())
        RunGuarded(this, [&] { ButtonClick(target); });
    return true;
}

bool TFR_DBNav::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BtnPan && event->type() == QEvent::Resize) {
        BtnPanResize();
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        std::find(buttons_.begin(), buttons_.end(), watched) != buttons_.end()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ButtonKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ================================================================ TVusk_DBNav

class TVusk_DBNav::Link : public plat::TDataLink {
public:
    explicit Link(TVusk_DBNav& nav) : nav_(nav) {}

protected:
    void ActiveChanged() override { nav_.ActiveChanged(); }
    void DataSetChanged() override { nav_.DataChanged(); }
    void RecordChanged(plat::TField* field) override
    {
        if (!field)
            nav_.DataChanged();
    }
    void EditingChanged() override { nav_.DataChanged(); }

private:
    TVusk_DBNav& nav_;
};

TVusk_DBNav::TVusk_DBNav(QWidget* parent) : QFrame(parent), link_(std::make_unique<Link>(*this))
{
    setObjectName("Vusk_DBNav");
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(45);
    frame_ = new TFR_DBNav(this);
    frame_->setGeometry(rect());
    frame_->OnButton = [this](TVuskNavBtn b) { ButtonClicked(b); };
    frame_->OnRecordCount = [this] { RequestRecordCount(); };
    frame_->SetRecordInfo("? / ?");
    frame_->SetMode(false);
    SetText("OK");
    ApplyButtonLabels();
}

TVusk_DBNav::~TVusk_DBNav()
{
    link_->SetDataSource(nullptr);
}

void TVusk_DBNav::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    frame_->setGeometry(rect());
}

void TVusk_DBNav::SetText(const std::string& text)
{
    text_ = text;
    frame_->SetMessage(text);
}

void TVusk_DBNav::SetButtons(int buttons)
{
    buttons_ = static_cast<TVuskNavButtons>(buttons & kAllNavButtons);
    frame_->SetButtons(buttons_);
}

void TVusk_DBNav::SetDataSource(plat::TDataSource* source)
{
    source_ = source;
    link_->SetDataSource(source);
    DataChanged();
}

void TVusk_DBNav::SetButtonLabels(const plat::TStrings& lines)
{
    labels_.Assign(lines);
    ApplyButtonLabels();
}

void TVusk_DBNav::DefaultButtonLabels(plat::TStrings& lines)
{
    lines.Clear();
    for (const LabelLine& l : kLabelLines)
        lines.Add(std::string(l.name) + "=" + l.value);
}

void TVusk_DBNav::ApplyButtonLabels()
{
    for (const LabelLine& l : kLabelLines) {
        const std::string value = labels_.IndexOfName(l.name) >= 0 ? labels_.Values(l.name) : l.value;
        QPushButton* b = frame_->Button(l.button);
        if (l.caption)
            b->setText(ToQt(value));
        else
            b->setToolTip(ToQt(value));
    }
    frame_->update();
}

plat::TForm* TVusk_DBNav::OwnerForm() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<plat::TForm*>(w))
            return f;
    return nullptr;
}

plat::TDataSet* TVusk_DBNav::OpenDataSet() const
{
    plat::TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// ---------------------------------------------------------------- following the dataset

void TVusk_DBNav::DataChanged()
{
    plat::TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    if (!link_->Active() || !ds || ds->ControlsDisabled())
        return;
    frame_->SetEmpty(ds->RecordCount() == 0);
    UpdatePosition();
    UpdateStateText();
}

void TVusk_DBNav::UpdatePosition()
{
    plat::TDataSet& ds = *source_->DataSet();
    const int count = ds.RecordCount();
    const bool known = ds.State() != plat::TDataSetState::dsInsert && ds.RecNo() != -1 && count != 0;
    frame_->SetRecordInfo((known ? std::to_string(ds.RecNo()) : std::string("?")) + " / " +
                          std::to_string(count));
}

void TVusk_DBNav::UpdateStateText()
{
    switch (source_->DataSet()->State()) {
    case plat::TDataSetState::dsBrowse:
        SetText("OK");
        SetEditMode(false);
        break;
    case plat::TDataSetState::dsEdit:
        SetText("Edycja bieżącej pozycji");
        SetEditMode(true);
        break;
    case plat::TDataSetState::dsInsert:
        SetText("Dodawanie nowej pozycji");
        SetEditMode(true);
        break;
    default:
        break;
    }
}

void TVusk_DBNav::SetEditMode(bool inEdit)
{
    if (inEdit == inEdit_)
        return;
    inEdit_ = inEdit;
    frame_->SetMode(inEdit);
    if (OnChangeState)
        OnChangeState(this, inEdit);
    if (editEnable_)
        editEnable_->setEnabled(inEdit);
    if (inEdit) {
        if (Focusable(editFocus_))
            editFocus_->setFocus();
    } else if (Focusable(browseFocus_)) {
        browseFocus_->setFocus();
    } else {
        FocusOwnerForm();
    }
}

void TVusk_DBNav::FocusOwnerForm()
{
    if (plat::TForm* f = OwnerForm()) {
        f->raise();
        f->activateWindow();
        f->setFocus();
    }
    setFocus();
    if (Focusable(frame_->Button(navbEXIT)))
        frame_->Button(navbEXIT)->setFocus();
}

void TVusk_DBNav::ActiveChanged()
{
    DataChanged();
    if (editEnable_)
        editEnable_->setEnabled(inEdit_);
}

// ---------------------------------------------------------------- buttons

void TVusk_DBNav::ButtonClicked(TVuskNavBtn button)
{
    QPointer<QPushButton> exitButton = frame_->Button(navbEXIT);
    const bool exitHadFocus = exitButton->hasFocus();
    bool cont = true;
    if (OnBeforeClick)
        OnBeforeClick(this, button, cont);
    if (!cont) {
        SetText("OK");
    } else {
        if (button != navbEXIT || exitClose_) {
            if (OnClick)
                OnClick(this, button);
            if (handler_) {
                plat::TForm* form = OwnerForm();
                if (form && handler_->OnNavClick)
                    handler_->OnNavClick(this, button, form, source_ ? source_->DataSet() : nullptr);
            } else {
                DoDefaultAction(button);
            }
        }
        if (button != navbEXIT && OnAfterClick) {
            try {
                OnAfterClick(this, button);
            } catch (...) {
                CancelQuietly();
            }
        }
    }
    if (exitHadFocus && exitButton && Focusable(exitButton))
        exitButton->setFocus();
}

void TVusk_DBNav::DoDefaultAction(TVuskNavBtn button)
{
    if (button == navbEXIT) {
        if (plat::TForm* form = OwnerForm())
            form->Close();
        return;
    }
    plat::TDataSet* ds = OpenDataSet();
    if (!ds)
        return;
    try {
        RunDataAction(button, *ds);
    } catch (const std::exception& e) {
        if (button == navbUPDATE) {
            // A refused save keeps the record in edit with everything typed; the message
            // stays on the navigator, as the error handler shows it, while the error goes on to
            // the handler.
            TSysExceptions* handler = SysExceptions();
            SetText(handler ? handler->ShownText(e) : std::string(e.what()));
            // Refused by the server (the row changed or went meanwhile, a value it does not
            // take): once the edit is given up, the list is read again and shows the row as it is.
            rereadOnCancel_ = rereadOnCancel_ || dynamic_cast<const plat::EOleException*>(&e) != nullptr;
            throw;
        }
        if (dynamic_cast<const plat::EOleException*>(&e)) {
            CancelQuietly();
            RefreshDataSet(false);
        }
        throw;
    }
}

void TVusk_DBNav::RunDataAction(TVuskNavBtn button, plat::TDataSet& ds)
{
    switch (button) {
    case navbADD:
        ds.Append();
        break;
    case navbUPDATE:
        ds.Post();
        rereadOnCancel_ = false;
        if (doRefresh_)
            RefreshDataSet(true);
        break;
    case navbEDIT:
        if (ds.IsEmpty())
            SetText("OK");
        else
            ds.Edit();
        break;
    case navbCANCEL:
        ds.Cancel();
        if (std::exchange(rereadOnCancel_, false))
            RefreshDataSet(true);
        break;
    case navbDELETE:
        if (ds.IsEmpty())
            SetText("OK");
        else
            ConfirmAndDelete(ds);
        break;
    case navbFIRST:
        ds.First();
        break;
    case navbPREV:
        if (ds.Bof())
            ds.First();
        else
            ds.Prior();
        break;
    case navbNEXT:
        if (ds.Eof())
            ds.Last();
        else
            ds.Next();
        break;
    case navbLAST:
        ds.Last();
        break;
    case navbEXIT:
        break;
    }
}

void TVusk_DBNav::ConfirmAndDelete(plat::TDataSet& ds)
{
    // Only a "yes" deletes: closing the question, cancelling it or a question that could not
    // be shown (another one is waiting) keeps the row.
    if (ShowMessageWindow(kDeleteQuestionTitle, kDeleteQuestion, mbTak | mbPorzuc, true) == plat::mrYes) {
        ds.Delete();
        if (doRefresh_)
            RefreshDataSet(true);
    }
    SetText("OK");
}

void TVusk_DBNav::CancelQuietly()
{
    if (plat::TDataSet* ds = OpenDataSet())
        IgnoreErrors([ds] { ds->Cancel(); });
}

void TVusk_DBNav::RefreshDataSet(bool keepPosition)
{
    plat::TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    if (!ds || (keepPosition && !ds->Active()))
        return;
    plat::ControlsOff off(*ds);
    const int position = keepPosition ? ds->RecNo() : -1;
    IgnoreErrors([ds] { ds->Close(); });
    IgnoreErrors([ds] { ds->Open(); });
    if (position > 0)
        IgnoreErrors([ds, position] {
            if (ds->Active() && position <= ds->RecordCount())
                ds->SetRecNo(position);
        });
}

void TVusk_DBNav::RequestRecordCount()
{
    if (!OnSetMsgText) {
        SetText("OK");
        return;
    }
    std::string text = "Pobieranie ilości pozycji...";
    SetText(text);
    OnSetMsgText(this, text, true);
    SetText(text);
}

} // namespace app
