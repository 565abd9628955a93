#include "app/windows/documents/document_window.h"

#include "app/core/amount_limits.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/global_settings.h"
#include "app/core/session.h"
#include "app/widgets/dict_tools.h"
#include "app/widgets/vusk_improved_controls.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/documents/document_sql.h"
#include "app/windows/main/child_activation.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/refreshed_window.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/gui/application.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

constexpr const char* kDocumentDateMask = "99-99-9999;1;_";

plat::TADODataSet* MakeList(plat::TComponent& owner, plat::TADOConnection* connection, const char* name,
                            const char* text, int timeout)
{
    auto* ds = MakeServerDataSet(owner, connection, name, text, timeout);
    ds->SetLockType(plat::TADOLockType::ltReadOnly);
    return ds;
}

plat::TDataSource* MakeSource(plat::TComponent& owner, const std::string& name, plat::TDataSet* ds)
{
    auto* source = new plat::TDataSource(&owner);
    source->SetName(name);
    source->SetDataSet(ds);
    return source;
}

void Reopen(plat::TDataSet* ds)
{
    ds->Close();
    ds->Open();
}

bool IsNullKey(const plat::Variant& key)
{
    return key.IsNull() || key.IsEmpty() || plat::Trim(plat::VarToStr(key)).empty();
}

} // namespace

TDocumentWindow::TDocumentWindow(TSession& session, TDocumentKind kind, QWidget* parent)
    : TTaskWindow(session, kind.className, parent), kind_(std::move(kind))
{
    SetName(kind_.formName);
    SetCaption(kind_.caption);
    SetBorderIcons(plat::biMinimize | plat::biMaximize);
    BuildDataSets();
}

TDocumentWindow::~TDocumentWindow() = default;

void TDocumentWindow::BuildDataSets()
{
    plat::TComponent& owner = Component();
    plat::TADOConnection* connection = session_.Connection();
    qGrupy = MakeList(owner, connection, "qGrupy", kind_.currentGroupsOnly ? docsql::kCurrentGroups : docsql::kAllGroups, 60);
    qJm = MakeList(owner, connection, "qJm", docsql::kUnitsOfMeasure, 60);
    for (const TDocumentUser& user : kind_.users)
        userLists_.push_back(MakeList(owner, connection, user.list, docsql::kUsers, 300));
    qDokument = MakeServerDataSet(owner, connection, "qDokument", docsql::kDocumentRows, 90);
    qDokument->AfterOpen = [](plat::TDataSet& ds) {
        for (const char* date : {"DataDokumentu", "DataOperacji"})
            if (plat::TField* f = ds.FindField(date))
                f->SetEditMask(kDocumentDateMask);
    };
    qPom = MakeServerDataSet(owner, connection, "qPom", docsql::kCardLookup, 90);
    // Card lookups, number reservations and receipt saves repeat with every item: prepared
    // once per session, they skip the server's parsing and planning.
    qPom->SetPrepared(true);
    dsGrupy = MakeSource(owner, "dsGrupy", qGrupy);
    dsJm = MakeSource(owner, "dsJm", qJm);
    dsDokument = MakeSource(owner, "dsDokument", qDokument);
}

void TDocumentWindow::AddRow(QGridLayout* grid, int& row, const char* caption, QWidget* control)
{
    grid->addWidget(new QLabel(QString::fromUtf8(caption), grid->parentWidget()), row, 0);
    grid->addWidget(control, row, 1);
    ++row;
}

QLineEdit* TDocumentWindow::AddPlainEdit(QGridLayout* grid, int& row, const char* caption, const char* name,
                                         int maxLength)
{
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    AddRow(grid, row, caption, edit);
    return edit;
}

TVusk_DBEdit* TDocumentWindow::AddRowEdit(QGridLayout* grid, int& row, const char* caption, const char* name,
                                          const char* field)
{
    auto* edit = new TVusk_DBEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->SetDataSource(dsDokument);
    edit->SetDataField(field);
    AddRow(grid, row, caption, edit);
    return edit;
}

void TDocumentWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QWidget(this);
    panels->setObjectName("paDane");
    auto* grid = new QGridLayout(panels);
    grid->setColumnStretch(1, 1);
    int row = 0;
    xDokument = AddRowEdit(grid, row, " Numer dokumentu", "xDokument", "NumerDokumentu");
    xDokument->setMaxLength(20);
    xDataDok = AddRowEdit(grid, row, " Data dokumentu", "xDataDok", "DataDokumentu");
    xDataOper = AddRowEdit(grid, row, kind_.operationDateCaption, "xDataOper", "DataOperacji");
    for (size_t i = 0; i < kind_.users.size(); ++i) {
        const TDocumentUser& user = kind_.users[i];
        auto* combo = new TVusk_DBLookupComboBox(panels);
        combo->setObjectName(user.control);
        combo->SetDataSource(dsDokument);
        combo->SetDataField(user.field);
        combo->SetListSource(MakeSource(Component(), std::string("ds") + user.list, userLists_[i]));
        combo->SetKeyField("Uz");
        combo->SetListField("NazwaUz");
        AddRow(grid, row, user.caption, combo);
        users_.push_back(combo);
    }
    xIlosc = AddRowEdit(grid, row, " Ilość", "xIlosc", "Ilosc");
    xUwagi = AddRowEdit(grid, row, " Uwagi", "xUwagi", "Opis");
    xUwagi->setMaxLength(100);
    Panel9 = new QLabel(QString::fromUtf8("Dane dotyczące kartoteki"), panels);
    Panel9->setObjectName("Panel9");
    Panel9->setAlignment(Qt::AlignCenter);
    Panel9->setFrameShape(QFrame::Panel);
    grid->addWidget(Panel9, row++, 0, 1, 2);
    xGrupa = new TVusk_DBLookupComboBox(panels);
    xGrupa->setObjectName("xGrupa");
    xGrupa->SetListSource(dsGrupy);
    xGrupa->SetKeyField("Grupa");
    xGrupa->SetListField("NazwaG");
    AddRow(grid, row, " Grupa", xGrupa);
    xSymbol = AddPlainEdit(grid, row, " Symbol", "xSymbol", 20);
    BuildCardFields(grid, row);
    layout->addWidget(panels);

    auto* buttons = new QWidget(this);
    buttons->setObjectName("paKlawisze");
    auto* keys = new QHBoxLayout(buttons);
    ZapiszBtn = MakeButton(buttons, "ZapiszBtn", "&Zapisz");
    ZapiszDalejBtn = MakeButton(buttons, "ZapiszDalejBtn", "Zapisz i &następna pozycja");
    AnulujBtn = MakeButton(buttons, "AnulujBtn", "&Porzuć");
    for (QPushButton* b : {ZapiszBtn, ZapiszDalejBtn, AnulujBtn})
        keys->addWidget(b);
    layout->addWidget(buttons);
    layout->addStretch(1);
    if (ButtonsFirstInTabOrder()) {
        setTabOrder(ZapiszBtn, AnulujBtn);
        setTabOrder(AnulujBtn, xDokument);
    }

    connect(ZapiszBtn, &QPushButton::clicked, this, [this] { RunGuarded(ZapiszBtn, [this] { ZapiszBtnClick(); }); });
    connect(ZapiszDalejBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(ZapiszDalejBtn, [this] { ZapiszDalejBtnClick(); }); });
    connect(AnulujBtn, &QPushButton::clicked, this, [this] { RunGuarded(AnulujBtn, [this] { AnulujBtnClick(); }); });
    xGrupa->installEventFilter(this);
    xSymbol->installEventFilter(this);
    OnChildActivate(this, [this] { FormActivate(); });
}

void TDocumentWindow::CreateWindow()
{
    resize(520, 470);
    BuildControls();
    // An error while the window is made is reported; the window still opens.
    RunGuarded(this, [this] { FormCreate(); });
}

void TDocumentWindow::FormCreate()
{
    savedItems_ = 0;
    saveAndNext_ = false;
    ReopenLists();
    qDokument->Close();
    qDokument->Open();
    AppendRow();
    RowField("DataDokumentu")->SetAsDateTime(plat::Date());
    RowField("DataOperacji")->SetAsDateTime(plat::Date());
    ReserveNumber();
    PrefillFromCardIndex();
}

void TDocumentWindow::ReopenLists()
{
    Reopen(qGrupy);
    Reopen(qJm);
    for (plat::TADODataSet* list : userLists_)
        Reopen(list);
}

void TDocumentWindow::FormActivate()
{
    ReopenLists();
}

// The next number of the unit's counter, reserved in one statement (no row: the unit does not
// number its documents, so the number is typed).
void TDocumentWindow::ReserveNumber()
{
    reservedNumber_ = 0;
    UsePom(docsql::kReserveNumber);
    qPom->Parameters().ParamByName("JK").SetValue(plat::Variant(session_.Unit));
    qPom->Parameters().ParamByName("Typ").SetValue(plat::Variant(kind_.TypOperacji));
    qPom->Open();
    if (!qPom->IsEmpty()) {
        reservedNumber_ = qPom->FieldByName("Numer")->AsInteger();
        RowField("NumerDokumentu")->SetAsString(qPom->FieldByName("NumerDokumentu")->AsString());
    }
    qPom->Close();
}

void TDocumentWindow::PrefillFromCardIndex()
{
    TfKartoteki* cards = session_.OpenWindow<TfKartoteki>("TfKartoteki");
    if (!cards)
        return;
    const std::optional<TCardRef> card = cards->CurrentCard();
    if (!card)
        return;
    cardUid_ = card->UID;
    xGrupa->SetKeyValue(plat::Variant(card->Grupa));
    xSymbol->setText(QString::fromStdString(card->Symbol));
    PrefillCard(*card);
    RowField("UID_Kartoteka")->SetAsString(card->UID);
    RowField("Cena")->SetValue(card->Cena);
    lookedUp_ = GroupKey() + '\n' + SymbolKey();
}

plat::TField* TDocumentWindow::RowField(const char* name) const
{
    return qDokument->FieldByName(name);
}

std::string TDocumentWindow::GroupKey() const
{
    return GroupChosen() ? plat::Trim(plat::VarToStr(xGrupa->KeyValue())) : std::string();
}

std::string TDocumentWindow::SymbolKey() const
{
    return plat::Trim(xSymbol->text().toStdString());
}

bool TDocumentWindow::GroupChosen() const
{
    return !IsNullKey(xGrupa->KeyValue());
}

void TDocumentWindow::UsePom(const char* sql)
{
    qPom->Close();
    if (qPom->CommandText() != sql)
        qPom->SetCommandText(sql);
}

void TDocumentWindow::OpenCardQuery()
{
    UsePom(docsql::kCardLookup);
    qPom->Parameters().ParamByName("JK").SetValue(plat::Variant(session_.Unit));
    qPom->Parameters().ParamByName("Grupa").SetValue(plat::Variant(GroupKey()));
    qPom->Parameters().ParamByName("Symbol").SetValue(plat::Variant(SymbolKey()));
    qPom->Open();
}

// The card of the group and symbol shown, within the current unit. Without a group or a symbol
// nothing is looked up and the card controls keep what they show.
void TDocumentWindow::LookupCard()
{
    qPom->Close();
    lookedUp_ = GroupKey() + '\n' + SymbolKey();
    if (!GroupChosen() || SymbolKey().empty()) {
        cardUid_.clear();
        return;
    }
    OpenCardQuery();
    if (qPom->IsEmpty()) {
        cardUid_.clear();
        ShowCard(nullptr);
        RowField("UID_Kartoteka")->Clear();
        RowField("Cena")->Clear();
    } else {
        cardUid_ = qPom->FieldByName("UID")->AsString();
        ShowCard(qPom);
        RowField("UID_Kartoteka")->SetAsString(cardUid_);
        RowField("Cena")->SetValue(qPom->FieldByName("Cena")->Value());
    }
    qPom->Close();
}

bool TDocumentWindow::LookupIsStale() const
{
    return !lookedUp_ || *lookedUp_ != GroupKey() + '\n' + SymbolKey();
}

void TDocumentWindow::xGrupaExit()
{
    LookupCard();
}

void TDocumentWindow::xSymbolExit()
{
    LookupCard();
}

bool TDocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == xGrupa || watched == xSymbol)) {
        // Leaving the control for another one of the window (not for a pop-up or another window).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            RunGuarded(watched, [&] { watched == xGrupa ? xGrupaExit() : xSymbolExit(); });
    }
    return TTaskWindow::eventFilter(watched, event);
}

void TDocumentWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter saves (the default button), Esc abandons (the cancel button).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ZapiszBtn->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        AnulujBtn->click();
        return;
    }
    TTaskWindow::keyPressEvent(event);
}

void TDocumentWindow::Warn(const std::string& text, QWidget* focus)
{
    ShowWarning(text);
    if (focus)
        focus->setFocus();
}

bool TDocumentWindow::CheckDocument()
{
    if (xDokument->text().isEmpty()) {
        Warn("\r\nPodaj numer dokumentu", xDokument);
        return false;
    }
    for (size_t i = 0; i < users_.size(); ++i)
        if (IsNullKey(users_[i]->KeyValue())) {
            Warn(kind_.users[i].warning, users_[i]);
            return false;
        }
    plat::Currency quantity;
    if (!plat::TryStrToCurr(plat::Trim(xIlosc->text().toStdString()), quantity)) {
        Warn("\r\nPodaj ilość", xIlosc);
        return false;
    }
    if (quantity == plat::Currency()) {
        Warn("\r\nPo co dokument z ilością 0", xIlosc);
        return false;
    }
    if (const std::string problem = QuantityProblem(quantity); !problem.empty()) {
        Warn("\r\n" + problem, xIlosc);
        return false;
    }
    if (!GroupChosen()) {
        Warn("\r\nPodaj grupe", xGrupa);
        return false;
    }
    if (xSymbol->text().isEmpty()) {
        Warn("\r\nPodaj symbol", xSymbol);
        return false;
    }
    return true;
}

bool TDocumentWindow::CheckValue(plat::Currency price, QWidget* focus)
{
    plat::Currency quantity;
    if (!plat::TryStrToCurr(plat::Trim(xIlosc->text().toStdString()), quantity))
        return true;   // CheckDocument has said so
    if (const std::string problem = ValueProblem(quantity, price); !problem.empty()) {
        Warn("\r\n" + problem, focus);
        return false;
    }
    return true;
}

bool TDocumentWindow::CheckCardLimits()
{
    // A transfer leaves the card's stock as it is.
    plat::Currency quantity;
    if (kind_.TypOperacji == 3 || !plat::TryStrToCurr(plat::Trim(xIlosc->text().toStdString()), quantity))
        return true;
    plat::Currency stock, price;
    OpenCardQuery();
    if (!qPom->IsEmpty()) {
        stock = qPom->FieldByName("Ilosc")->AsCurrency();
        price = qPom->FieldByName("Cena")->AsCurrency();
    }
    qPom->Close();
    const plat::Currency newStock = stock + StockChange(kind_.TypOperacji, quantity);
    if (const std::string problem = CardProblem(stock, price, newStock, CardPriceAfterItem(price)); !problem.empty()) {
        Warn("\r\n" + problem, xIlosc);
        return false;
    }
    return true;
}

void TDocumentWindow::ZapiszBtnClick()
{
    RunSave();
}

void TDocumentWindow::ZapiszDalejBtnClick()
{
    saveAndNext_ = true;
    RunSave();
}

void TDocumentWindow::RunSave()
{
    if (!CheckDocument() || !CheckCard())
        return;
    if (!WriteItem())
        return;
    // Counted only once the item is stored.
    if (saveAndNext_)
        ++savedItems_;
    // Every open window whose lists the documents change re-reads them when next activated.
    RequestRefresh(session_);
    if (saveAndNext_) {
        StartNextItem();
        return;
    }
    ShowDocumentPrint(session_);
    if (QMdiSubWindow* frame = ChildFrame(this))
        frame->close();
    else
        Close();
}

bool TDocumentWindow::FindSavedItem(const std::string& uid)
{
    UsePom(docsql::kSavedItem);
    qPom->Parameters().ParamByName("UID").SetValue(plat::Variant(uid));
    qPom->Open();
    if (!qPom->IsEmpty())
        return true;
    qPom->Close();
    return false;
}

void TDocumentWindow::AppendRow()
{
    qDokument->Append();
    RowField("TypOperacji")->SetAsInteger(kind_.TypOperacji);
}

// A new row with the number, dates and user(s) of the item just saved.
void TDocumentWindow::StartNextItem()
{
    saveAndNext_ = false;
    const char* kept[] = {"NumerDokumentu", "DataDokumentu", "DataOperacji", "Uz_skad", "Uz_dokad"};
    std::vector<plat::Variant> values;
    for (const char* name : kept)
        values.push_back(RowField(name)->Value());
    {
        // The edits show the new row once, when it is complete; kept values are not redrawn.
        plat::ControlsOff off(*qDokument);
        // A row the window saved by its own statement (still being inserted) is not posted again.
        qDokument->Cancel();
        AppendRow();
        for (size_t i = 0; i < values.size(); ++i)
            RowField(kept[i])->SetValue(values[i]);
    }
    xSymbol->clear();
    ClearCardFields();
    lookedUp_.reset();
    users_.front()->setFocus();
}

void TDocumentWindow::AnulujBtnClick()
{
    if (savedItems_ == 0 && reservedNumber_ > 0) {
        UsePom(docsql::kGiveNumberBack);
        qPom->Parameters().ParamByName("JK").SetValue(plat::Variant(session_.Unit));
        qPom->Parameters().ParamByName("Typ").SetValue(plat::Variant(kind_.TypOperacji));
        qPom->Parameters().ParamByName("Numer").SetValue(plat::Variant(reservedNumber_));
        qPom->Open();
        qPom->Close();
        reservedNumber_ = 0;
    }
    qDokument->Cancel();
    if (QMdiSubWindow* frame = ChildFrame(this))
        frame->close();
    else
        Close();
}

bool TDocumentWindow::CurrentDocument(int& type, plat::TDateTime& date, std::string& number) const
{
    if (!qDokument->Active() || qDokument->IsEmpty())
        return false;
    type = kind_.TypOperacji;
    plat::TField* d = qDokument->FieldByName("DataDokumentu");
    date = d->IsNull() ? 0 : d->AsDateTime();
    number = qDokument->FieldByName("NumerDokumentu")->AsString();
    return true;
}

} // namespace app
