#include "app/windows/card_index/f_kartoteki.h"

#include "app/core/amount_limits.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/list_tools.h"
#include "app/core/procedure_delete.h"
#include "app/core/row_json.h"
#include "app/core/run_guarded.h"
#include "app/core/session.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"
#include "app/widgets/vusk_improved_controls.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/f_search.h"
#include "platform/data/ado_command.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

constexpr const char* kPriceEditFormat = "#########.##";
constexpr const char* kDateMask = "99-99-9999;1;_";
constexpr const char* kWarningTitle = " U W A G A !!!";

bool Editing(const plat::TDataSet& ds)
{
    return ds.State() == plat::TDataSetState::dsEdit || ds.State() == plat::TDataSetState::dsInsert;
}

TVuskGridColumn Column(const char* field, const char* title, int width, Qt::Alignment align = {})
{
    TVuskGridColumn c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    c.Alignment = align;
    return c;
}

// A captioned data-aware edit placed in a grid row.
TVusk_DBEdit* AddEdit(QGridLayout* grid, int row, int column, const char* caption, const char* name,
                      plat::TDataSource* source, const char* field, bool readOnly = false)
{
    auto* parent = grid->parentWidget();
    grid->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, column);
    auto* edit = new TVusk_DBEdit(parent);
    edit->setObjectName(name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    if (readOnly)
        edit->SetReadOnly(true);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

TVusk_DBLookupComboBox* AddLookup(QGridLayout* grid, int row, int column, const char* caption, const char* name,
                                  plat::TDataSource* source, const char* field, plat::TDataSource* list,
                                  const char* keyField, const char* listField)
{
    auto* parent = grid->parentWidget();
    grid->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, column);
    auto* combo = new TVusk_DBLookupComboBox(parent);
    combo->setObjectName(name);
    combo->SetDataSource(source);
    combo->SetDataField(field);
    combo->SetListSource(list);
    combo->SetKeyField(keyField);
    combo->SetListField(listField);
    grid->addWidget(combo, row, column + 1);
    return combo;
}

plat::TDataSource* MakeSource(plat::TComponent* owner, const char* name, plat::TDataSet* ds)
{
    auto* source = new plat::TDataSource(owner);
    source->SetName(name);
    source->SetDataSet(ds);
    return source;
}

plat::TADODataSet* MakeLookupList(plat::TComponent* owner, plat::TADOConnection* connection, const char* name,
                                   const char* sql)
{
    auto* list = new plat::TADODataSet(owner);
    list->SetName(name);
    list->SetLockType(plat::TADOLockType::ltReadOnly);
    list->SetConnection(connection);
    list->SetCommandText(sql);
    return list;
}

} // namespace

TfKartoteki::TfKartoteki(TSession& session, QWidget* parent) : TRefreshedWindow(session, "TfKartoteki", parent)
{
    SetName("fKartoteki");
    SetCaption("Kartoteki wyposażenia");
    resize(780, 520);
    BuildDataSets();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    layout->addWidget(PC);
    BuildCardsTab();
    BuildDocumentsTab();
    BuildPlacementTab();
    connect(PC, &QTabWidget::currentChanged, this, [this] { RunGuarded(PC, [this] { PCChange(); }); });

    // FormCreate
    qGrupy->Open();
    qJm->Open();
    qKartoteki->Close();
    qKartoteki->Parameters().ParamByName("@JK").SetValue(session_.Unit);
    qKartoteki->Open();
    PC->setCurrentWidget(Ts1);
}

TfKartoteki::~TfKartoteki() = default;

void TfKartoteki::BuildDataSets()
{
    using plat::TFieldType;
    plat::TComponent* owner = &Component();
    auto* cards = MakeListProc<TDeletedByProcedure<plat::TADOStoredProc>>(
        owner, session_.Connection(), "qKartoteki", "qx_Kartoteki;1", "@JK", TFieldType::ftInteger);
    cards->DeleteThrough("qx_KartotekaDel;1", "@UID", "UID");
    qKartoteki = cards;
    SetUpdateTarget(*qKartoteki, "qxKartoteki");
    qKartoteki->AfterOpen = [](plat::TDataSet& ds) {
        SetFieldLook(ds, "Cena", kPriceFormat, kPriceEditFormat);
        SetFieldLook(ds, "Kwota", kValueFormat, {}, true);
        SetFieldLook(ds, "NazwaUz", {}, {}, true);
        LimitAmountFields(ds);
    };
    qKartoteki->AfterInsert = [this](plat::TDataSet& ds) { ds.FieldByName("JK")->SetAsInteger(session_.Unit); };

    qKartoteka = MakeListProc(owner, session_.Connection(), "qKartoteka", "qx_Kartoteka;1", "@UID", TFieldType::ftGuid);
    qKartoteka->SetLockType(plat::TADOLockType::ltReadOnly);
    qKartoteka->AfterOpen = [](plat::TDataSet& ds) {
        SetFieldLook(ds, "Cena", kPriceFormat, kPriceEditFormat);
        SetFieldLook(ds, "Kwota", kValueFormat, {}, true);
        SetFieldLook(ds, "NazwaG", {}, {}, true);
    };

    // A document row deleted here is removed on the server by the register's delete procedure,
    // once (the list's own delete writes nothing else).
    auto* documents = new TDeletedByProcedure<plat::TADOStoredProc>(owner);
    documents->SetName("qDokumenty");
    documents->SetProcedureName("qx_Dokumenty;1");
    documents->SetCommandTimeout(300);
    documents->SetConnection(session_.Connection());
    documents->Parameters().CreateParameter("@UID", TFieldType::ftGuid);
    documents->OnDeleteRow = [this, documents](const std::vector<plat::Variant>& values) {
        const auto value = [&](const char* name) { return values[static_cast<size_t>(documents->FieldByName(name)->Index())]; };
        CheckCardWithoutRow(value("TypOperacji"), value("Ilosc"));
        DeleteDocumentRow(value("UID").AsString(), RowJson(*documents, values));
    };
    qDokumenty = documents;
    SetUpdateTarget(*qDokumenty, "qxDokumenty");
    qDokumenty->AfterOpen = [](plat::TDataSet& ds) {
        SetFieldLook(ds, "Cena", kPriceFormat, kPriceEditFormat);
        SetFieldLook(ds, "Kwota", kValueFormat, {}, true);
        SetFieldLook(ds, "Typ", {}, {}, true);
        SetFieldLook(ds, "NazwaUz", {}, {}, true);
        for (const char* date : {"DataDokumentu", "DataOperacji"})
            if (plat::TField* f = ds.FindField(date))
                f->SetEditMask(kDateMask);
        LimitAmountFields(ds);
    };

    qRozmieszczenie = MakeListProc(owner, session_.Connection(), "qRozmieszczenie", "qx_Rozmieszczenie;1", "@UID", TFieldType::ftGuid);
    SetUpdateTarget(*qRozmieszczenie, "qxRozmieszczenie");
    qRozmieszczenie->AfterOpen = [](plat::TDataSet& ds) {
        SetFieldLook(ds, "Cena", kPriceFormat);
        SetFieldLook(ds, "Kwota", kValueFormat, {}, true);
        for (const char* shown : {"Nazwa", "NazwaUz", "Ilosc"})
            SetFieldLook(ds, shown, {}, {}, true);
        LimitAmountFields(ds);
    };
    // A save keeps the saved row current (its UID is read back from the server).
    for (plat::TDataSet* ds : {static_cast<plat::TDataSet*>(qKartoteki), static_cast<plat::TDataSet*>(qDokumenty),
                               static_cast<plat::TDataSet*>(qRozmieszczenie)})
        ds->AfterPost = [this](plat::TDataSet& posted) { postedUid_ = CurrentUID(posted); };

    qDel = new plat::TADOCommand(owner);
    qDel->SetName("qDel");
    qDel->SetCommandType(plat::TCommandType::cmdStoredProc);
    qDel->SetCommandText("qx_DokDel;1");
    qDel->SetCommandTimeout(300);
    qDel->SetConnection(session_.Connection());
    qDel->Parameters().CreateParameter("@UIDd", TFieldType::ftGuid);
    qDel->Parameters().CreateParameter("@Stary", TFieldType::ftMemo);

    qGrupy = MakeLookupList(owner, session_.Connection(), "qGrupy",
                            "SELECT Grupa, COALESCE(Grupa,'') || ' -' || COALESCE(Nazwa,'') AS \"NazwaG\" "
                            "FROM qxGrupy ORDER BY Grupa");
    qJm = MakeLookupList(owner, session_.Connection(), "qJm",
                         "SELECT JM, COALESCE(JM,'') || ' - ' || COALESCE(Nazwa,'') AS \"NazwaJ\" "
                         "FROM tslJednostkaMiary ORDER BY JM");

    dsKartoteki = MakeSource(owner, "dsKartoteki", qKartoteki);
    dsKartoteka = MakeSource(owner, "dsKartoteka", qKartoteka);
    dsDokumenty = MakeSource(owner, "dsDokumenty", qDokumenty);
    dsRozmieszczenie = MakeSource(owner, "dsRozmieszczenie", qRozmieszczenie);
    dsGrupy = MakeSource(owner, "dsGrupy", qGrupy);
    dsJm = MakeSource(owner, "dsJm", qJm);
}

TVusk_DBNav* TfKartoteki::MakeNavigator(QWidget* parent, const char* name, plat::TDataSource* source,
                                         unsigned buttons, QWidget* editFocus, QWidget* editEnable,
                                         QWidget* browseFocus)
{
    auto* nav = new TVusk_DBNav(parent);
    nav->setObjectName(name);
    nav->SetButtons(static_cast<int>(buttons));
    nav->SetExitClose(true);
    nav->SetDoRefresh(true);
    plat::TStringList labels;
    TVusk_DBNav::DefaultButtonLabels(labels);
    nav->SetButtonLabels(labels);
    nav->SetEditFocus(editFocus);
    // Back from editing, the keys go to the list, never to a button: Enter there presses nothing.
    nav->SetBrowseFocus(browseFocus);
    nav->SetEditEnable(editEnable);
    nav->SetDataSource(source);
    nav->OnClick = [this](TVusk_DBNav*, TVuskNavBtn button) {
        if (button == navbUPDATE)
            postedUid_.clear();
    };
    nav->OnAfterClick = [this, source](TVusk_DBNav*, TVuskNavBtn button) {
        // After a save the list is re-read: the saved row stays the current one.
        if (button == navbUPDATE && !postedUid_.empty() && source->DataSet())
            LocateUID(*source->DataSet(), postedUid_);
    };
    return nav;
}

void TfKartoteki::BuildCardsTab()
{
    Ts1 = new QWidget(PC);
    Ts1->setObjectName("Ts1");
    PC->addTab(Ts1, "Wykaz kartotek");
    auto* layout = new QVBoxLayout(Ts1);

    panEdit = new QWidget(Ts1);
    panEdit->setObjectName("panEdit");
    panEdit->setEnabled(false);
    auto* grid = new QGridLayout(panEdit);
    xOpis = AddEdit(grid, 0, 0, " Nazwa", "xOpis", dsKartoteki, "Opis");
    xOpis->setMaxLength(250);
    xGrupy = AddLookup(grid, 1, 0, " Grupa", "xGrupy", dsKartoteki, "Grupa", dsGrupy, "Grupa", "NazwaG");
    xSymbol = AddEdit(grid, 1, 2, " Symbol", "xSymbol", dsKartoteki, "Symbol");
    xSymbol->setMaxLength(20);
    xJm = AddLookup(grid, 2, 0, " Jm", "xJm", dsKartoteki, "Jm", dsJm, "JM", "NazwaJ");
    xCena = AddEdit(grid, 2, 2, "Cena ewidencyjna", "xCena", dsKartoteki, "Cena");
    layout->addWidget(panEdit);

    auto* panIlosc = new QWidget(Ts1);
    panIlosc->setObjectName("panIlosc");
    panIlosc->setEnabled(false);
    auto* quantities = new QGridLayout(panIlosc);
    xIlosc = AddEdit(quantities, 0, 0, " Ilość", "xIlosc", dsKartoteki, "Ilosc", true);
    xKwota = AddEdit(quantities, 0, 2, "Wartość", "xKwota", dsKartoteki, "Kwota", true);
    layout->addWidget(panIlosc);

    DBGrid1 = new TVuskDBGrid(Ts1);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetDataSource(dsKartoteki);
    DBGrid1->SetColumns({Column("Grupa", "Grupa", 60), Column("Symbol", "Symbol", 100),
                         Column("Jm", "Jm", 36, Qt::AlignCenter), Column("Cena", "Cena", 100),
                         Column("Ilosc", "Ilość", 100), Column("Kwota", "Wartość", 100), Column("Opis", "Opis", 200),
                         Column("NazwaUz", "Zakładający  kartotekę", 200)});
    layout->addWidget(DBGrid1, 1);

    PM1 = new QMenu(this);
    PM1->setObjectName("PM1");
    Szukajkartotek1 = PM1->addAction("Szukaj  kartotekę");
    Szukajkartotek1->setObjectName("Szukajkartotek1");
    connect(Szukajkartotek1, &QAction::triggered, this, [this] { Szukajkartotek1Click(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PM1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    Vusk_DBNav1 = MakeNavigator(Ts1, "Vusk_DBNav1", dsKartoteki, kAllNavButtons, xGrupy, panEdit, DBGrid1);
    Vusk_DBNav1->OnBeforeClick = [this](TVusk_DBNav*, TVuskNavBtn button, bool& cont) {
        if (button == navbUPDATE)
            cont = CheckCard();
    };
    layout->addWidget(Vusk_DBNav1);
}

QWidget* TfKartoteki::BuildCardHeader(QWidget* parent, const std::string& prefix)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QString::fromStdString(prefix + "Karta"));
    header->setEnabled(false);
    auto* grid = new QGridLayout(header);
    struct Item {
        const char* caption;
        const char* field;
    };
    const Item items[] = {{" Grupa", "NazwaG"}, {" Symbol", "Symbol"}, {" Opis", "Opis"}, {" Jm", "Jm"},
                          {"Cena ewidencyjna", "Cena"}, {" Ilość", "Ilosc"}, {"Wartość", "Kwota"}};
    int index = 0;
    for (const Item& item : items) {
        const std::string name = prefix + item.field;
        AddEdit(grid, index / 2, (index % 2) * 2, item.caption, name.c_str(), dsKartoteka, item.field, true);
        ++index;
    }
    return header;
}

void TfKartoteki::BuildDocumentsTab()
{
    Ts2 = new QWidget(PC);
    Ts2->setObjectName("Ts2");
    PC->addTab(Ts2, "Dokumenty");
    auto* layout = new QVBoxLayout(Ts2);
    layout->addWidget(BuildCardHeader(Ts2, "k2"));

    panDok = new QWidget(Ts2);
    panDok->setObjectName("panDok");
    panDok->setEnabled(false);
    auto* grid = new QGridLayout(panDok);
    d1 = AddEdit(grid, 0, 0, " Data dok.", "d1", dsDokumenty, "DataDokumentu");
    xNumerDok = AddEdit(grid, 0, 2, "Numer dok.", "xNumerDok", dsDokumenty, "NumerDokumentu");
    xNumerDok->setMaxLength(20);
    xDataOper = AddEdit(grid, 0, 4, "Data operacji", "xDataOper", dsDokumenty, "DataOperacji");
    xUwagi = AddEdit(grid, 1, 0, " Uwagi", "xUwagi", dsDokumenty, "Opis");
    xUwagi->setMaxLength(100);
    xIloscDok = AddEdit(grid, 2, 0, " Ilość z dokumentu", "xIloscDok", dsDokumenty, "Ilosc", true);
    xCenaDok = AddEdit(grid, 2, 2, "Cena z dokumentu", "xCenaDok", dsDokumenty, "Cena");
    xKwotaDok = AddEdit(grid, 2, 4, "Kwota dokumentu", "xKwotaDok", dsDokumenty, "Kwota", true);
    layout->addWidget(panDok);

    DBGrid2 = new TVuskDBGrid(Ts2);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->SetDataSource(dsDokumenty);
    DBGrid2->SetColumns({Column("Typ", " ", 20), Column("DataDokumentu", "Data dok.", 80, Qt::AlignCenter),
                         Column("NumerDokumentu", "Numer dok.", 100), Column("Ilosc", "Ilość", 80),
                         Column("Cena", "Cena", 80), Column("Uz_skad", "Skąd", 50), Column("Uz_dokad", "Dokąd", -1),
                         Column("DataOperacji", "Data operacji", 80, Qt::AlignCenter),
                         Column("Opis", "Uwagi", 200), Column("NazwaUz", "Wprowadzający dokument", 200)});
    layout->addWidget(DBGrid2, 1);

    PMd = new QMenu(this);
    PMd->setObjectName("PMd");
    PMd1 = PMd->addAction("Drukuj dokument");
    PMd1->setObjectName("PMd1");
    connect(PMd1, &QAction::triggered, this, [this] { PMd1Click(); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMd->popup(DBGrid2->viewport()->mapToGlobal(at)); });

    Vusk_DBNav2 = MakeNavigator(Ts2, "Vusk_DBNav2", dsDokumenty, kAllNavButtons & ~NavBit(navbADD), d1, panDok,
                                DBGrid2);
    Vusk_DBNav2->OnBeforeClick = [this](TVusk_DBNav*, TVuskNavBtn button, bool& cont) {
        if (button == navbUPDATE)
            cont = CheckDocument();
    };
    auto afterClick = Vusk_DBNav2->OnAfterClick;
    Vusk_DBNav2->OnAfterClick = [this, afterClick](TVusk_DBNav* sender, TVuskNavBtn button) {
        afterClick(sender, button);
        if (button == navbUPDATE || button == navbDELETE)
            RequestRefresh(session_, this);
        if (button == navbDELETE) {
            // The card's quantities follow its documents: re-read it at once.
            NeedsRefresh = true;
            FormActivate();
        }
    };
    layout->addWidget(Vusk_DBNav2);
}

void TfKartoteki::BuildPlacementTab()
{
    Ts3 = new QWidget(PC);
    Ts3->setObjectName("Ts3");
    PC->addTab(Ts3, "Rozmieszczenie ");
    auto* layout = new QVBoxLayout(Ts3);
    layout->addWidget(BuildCardHeader(Ts3, "k3"));

    DBGrid3 = new TVuskDBGrid(Ts3);
    DBGrid3->setObjectName("DBGrid3");
    DBGrid3->SetDataSource(dsRozmieszczenie);
    DBGrid3->SetColumns({Column("Nazwa", "Użytkownik", 200), Column("Ilosc", "Ilość", 100),
                         Column("Lokalizacja", "Lokalizacja", -1)});
    layout->addWidget(DBGrid3, 1);

    panLokalizacja = new QWidget(Ts3);
    panLokalizacja->setObjectName("panLokalizacja");
    panLokalizacja->setEnabled(false);
    auto* grid = new QGridLayout(panLokalizacja);
    xLokalizacja = AddEdit(grid, 0, 0, " Lokalizacja", "xLokalizacja", dsRozmieszczenie, "Lokalizacja");
    xLokalizacja->setMaxLength(50);
    xIloscLok = AddEdit(grid, 1, 0, " Ilość", "xIloscLok", dsRozmieszczenie, "Ilosc", true);
    xNazwaLok = AddEdit(grid, 1, 2, "Użytkownik", "xNazwaLok", dsRozmieszczenie, "Nazwa", true);
    layout->addWidget(panLokalizacja);

    Vusk_DBNav3 = MakeNavigator(Ts3, "Vusk_DBNav3", dsRozmieszczenie,
                                kAllNavButtons & ~NavBit(navbADD) & ~NavBit(navbDELETE), xLokalizacja,
                                panLokalizacja, DBGrid3);
    layout->addWidget(Vusk_DBNav3);
}

bool TfKartoteki::EditingCard() const
{
    return Editing(*qKartoteki);
}

void TfKartoteki::Warn(const std::string& text, QWidget* focus)
{
    ShowMessageWindow(kWarningTitle, text, mbZamknij, true);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

bool TfKartoteki::CheckCard()
{
    if (!Editing(*qKartoteki))
        return true;
    qKartoteki->UpdateRecord();
    const auto blank = [this](const char* field) { return plat::Trim(qKartoteki->FieldByName(field)->AsString()).empty(); };
    if (blank("Grupa")) {
        Warn("\r\nPodaj grupe", xGrupy);
        return false;
    }
    if (blank("Symbol")) {
        Warn("\r\nPodaj symbol", xSymbol);
        return false;
    }
    if (blank("Opis")) {
        Warn("\r\nPodaj nazwę", xOpis);
        return false;
    }
    if (blank("Jm")) {
        Warn("\r\nPodaj JM", xJm);
        return false;
    }
    return true;
}

bool TfKartoteki::CheckDocument()
{
    if (!Editing(*qDokumenty))
        return true;
    qDokumenty->UpdateRecord();
    if (plat::Trim(qDokumenty->FieldByName("NumerDokumentu")->AsString()).empty()) {
        Warn("\r\nPodaj numer dokumentu", xNumerDok);
        return false;
    }
    return true;
}

void TfKartoteki::DeleteDocumentRow(const std::string& uid, const std::string& asRead)
{
    qDel->Parameters().ParamByName("@UIDd").SetValue(uid);
    qDel->Parameters().ParamByName("@Stary").SetValue(plat::Variant(asRead));
    qDel->Execute();
}

void TfKartoteki::CheckCardWithoutRow(const plat::Variant& type, const plat::Variant& quantity)
{
    if (!qKartoteka->Active() || qKartoteka->IsEmpty() || quantity.IsNull())
        return;
    // What the row added to the card's stock goes with it.
    const plat::Currency stock = qKartoteka->FieldByName("Ilosc")->AsCurrency();
    const plat::Currency price = qKartoteka->FieldByName("Cena")->AsCurrency();
    const plat::Currency newStock = stock - StockChange(type.IsNull() ? 0 : type.AsInteger(), quantity.AsCurrency());
    if (const std::string problem = CardProblem(stock, price, newStock, price); !problem.empty())
        throw EAmountTooLarge(problem);
}

void TfKartoteki::ReopenForCard(plat::TDataSet& list, const std::string& cardUid, bool keepRow)
{
    auto& proc = static_cast<plat::TADOStoredProc&>(list);
    const std::string rowUid = keepRow ? CurrentUID(list) : std::string();
    proc.Close();
    proc.Parameters().ParamByName("@UID").SetValue(cardUid.empty() ? plat::Null() : plat::Variant(cardUid));
    proc.Open();
    if (keepRow)
        LocateUID(proc, rowUid);
}

void TfKartoteki::PCChange()
{
    if (changingTab_)
        return;
    const bool editing = Editing(*qKartoteki);
    if (!editing && qKartoteki->Active() && qKartoteki->Eof() && !qKartoteki->IsEmpty())
        qKartoteki->Last();
    if (!qKartoteki->Active() || qKartoteki->IsEmpty() || editing) {
        changingTab_ = true;
        PC->setCurrentWidget(Ts1);
        changingTab_ = false;
        return;
    }
    const std::string card = CurrentUID(*qKartoteki);
    if (PC->currentWidget() == Ts2) {
        ReopenForCard(*qKartoteka, card, false);
        ReopenForCard(*qDokumenty, card, true);
    } else if (PC->currentWidget() == Ts3) {
        ReopenForCard(*qKartoteka, card, false);
        ReopenForCard(*qRozmieszczenie, card, true);
    }
}

bool TfKartoteki::CanRefresh() const
{
    return !Editing(*qKartoteki) && !Editing(*qDokumenty) && !Editing(*qRozmieszczenie);
}

void TfKartoteki::Refresh()
{
    ReopenKeepingUID(*qKartoteki);
    PCChange();
}

void TfKartoteki::GoToCard(const std::string& uid)
{
    // A card being edited or added keeps its row until it is saved or given up.
    if (uid.empty() || Editing(*qKartoteki))
        return;
    LocateUID(*qKartoteki, uid);
    QApplication::processEvents();
}

void TfKartoteki::Szukajkartotek1Click()
{
    if (Editing(*qKartoteki))
        return;
    TfGlowny* main = session_.MainWindow();
    if (!main)
        return;
    TfSearch& search = main->SearchWindow();
    if (search.isVisible())
        search.Hide();
    else
        search.Start("", 1, 1);
}

void TfKartoteki::PMd1Click()
{
    if (Editing(*qKartoteki) || !qDokumenty->Active() || qDokumenty->IsEmpty())
        return;
    ShowDocumentPrint(session_);
}

std::optional<TCardRef> TfKartoteki::CurrentCard() const
{
    if (!qKartoteki->Active() || qKartoteki->IsEmpty())
        return std::nullopt;
    TCardRef card;
    card.UID = qKartoteki->FieldByName("UID")->AsString();
    card.Grupa = qKartoteki->FieldByName("Grupa")->AsString();
    card.Symbol = qKartoteki->FieldByName("Symbol")->AsString();
    card.Opis = qKartoteki->FieldByName("Opis")->AsString();
    card.Jm = qKartoteki->FieldByName("Jm")->AsString();
    card.Cena = qKartoteki->FieldByName("Cena")->Value();
    return card;
}

std::optional<TDocumentRef> TfKartoteki::CurrentDocument() const
{
    return DocumentOfCurrentRow(*qDokumenty);
}

} // namespace app
