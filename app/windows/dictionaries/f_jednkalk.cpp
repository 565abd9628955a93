#include "app/windows/dictionaries/f_jednkalk.h"
#include "app/core/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/windows/main/child_activation.h"
#include "app/windows/main/child_windows.h"
#include "app/widgets/dict_tools.h"
#include "app/windows/main/f_glowny.h"
#include "app/core/global_settings.h"
#include "app/windows/main/task_windows.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/gui/application.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

using plat::TFieldType;

QWidget* AddPage(QTabWidget* pages, const char* panelName, const char* caption, QGridLayout*& grid)
{
    auto* panel = new QWidget;
    panel->setObjectName(panelName);
    grid = new QGridLayout(panel);
    grid->setRowStretch(20, 1);
    pages->addTab(panel, QString::fromUtf8(caption));
    return panel;
}

} // namespace

TfJednKalk::TfJednKalk(TSession& session) : TTaskWindow(session, "TfJednKalk")
{
    SetName("fJednKalk");
    SetCaption("JEDNOSTKI");
    SetBorderIcons(0);
    resize(640, 520);
    BuildDataSets();
    BuildControls();

    OnShow = [this](plat::TForm*) { FormShow(); };
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        FormClose();
        action = plat::caFree;
    };
    OnChildActivate(this, [this] { FormActivate(); });
}

void TfJednKalk::BuildDataSets()
{
    tJednKalk = MakeServerDataSet(Component(), session_.Connection(), "tJednKalk", "SELECT * FROM fksJednKalk ORDER BY JK");
    struct Def {
        const char* name;
        TFieldType type;
        int size;
        bool required;
    };
    static const Def defs[] = {
        {"JK", TFieldType::ftSmallint, 0, true},       {"Nazwa", TFieldType::ftWideString, 30, true},
        {"NazwaFirmy", TFieldType::ftString, 255, false}, {"Ulica", TFieldType::ftString, 50, false},
        {"Miasto", TFieldType::ftString, 40, true},    {"KodPocztowy", TFieldType::ftString, 10, false},
        {"IDKraju", TFieldType::ftString, 3, true},    {"NIP", TFieldType::ftString, 19, false},
        {"Regon", TFieldType::ftString, 14, false},    {"Telefon", TFieldType::ftString, 24, false},
        {"Fax", TFieldType::ftString, 24, false},      {"WWW", TFieldType::ftString, 50, false},
        {"EMAIL", TFieldType::ftString, 50, false},    {"DataBlokady", TFieldType::ftDateTime, 0, false},
        {"IDBazy", TFieldType::ftInteger, 0, false},   {"Aktualizacja", TFieldType::ftDateTime, 0, false},
        {"Uzytkownik", TFieldType::ftWideString, 128, false},
    };
    for (const Def& d : defs)
        tJednKalk->AddField(d.name, d.type, d.size, d.required);
    tJednKalk->BeforePost = [this](plat::TDataSet& ds) {
        ds.FieldByName("Uzytkownik")->SetAsString(session_.Login);
        ds.FieldByName("Aktualizacja")->SetAsDateTime(plat::Date());
    };
    auto markChanged = [this](plat::TDataSet&) { changed_ = true; };
    tJednKalk->AfterInsert = markChanged;
    tJednKalk->AfterEdit = markChanged;
    tJednKalk->AfterDelete = markChanged;
    dsJednKalk = new plat::TDataSource(&Component());
    dsJednKalk->SetName("dsJednKalk");
    dsJednKalk->SetDataSet(tJednKalk);

    qKraje = MakeServerDataSet(Component(), session_.Connection(), "qKraje", "SELECT  * FROM tslKraje ORDER BY Nazwa");
    dsKraje = new plat::TDataSource(&Component());
    dsKraje->SetName("dsKraje");
    dsKraje->SetDataSet(qKraje);
    qPom = MakeServerDataSet(Component(), session_.Connection(), "qPom", "SELECT count(*) AS il FROM fksJednKalk WHERE JK = :JK");
}

void TfJednKalk::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new TVuskDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetDataSource(dsJednKalk);
    DBGrid1->SetColumns({{"JK", "Nr", 40}, {"Nazwa", "Nazwa", 200}, {"Miasto", "Miasto", 150},
                         {"NazwaFirmy", "Firma", 250}});
    layout->addWidget(DBGrid1, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    QGridLayout* g = nullptr;
    CtrlPan1 = AddPage(PageControl1, "CtrlPan1", "&1. Opis", g);
    Ed_JK = AddDBEdit(g, 0, 0, "Nr", "Ed_JK", dsJednKalk, "JK", 4);
    Ed_Nazwa = AddDBEdit(g, 0, 2, "Nazwa", "Ed_Nazwa", dsJednKalk, "Nazwa", 30);
    Ed_NazwaFirmy = AddDBEdit(g, 1, 0, "Firma", "Ed_NazwaFirmy", dsJednKalk, "NazwaFirmy", 255);
    Ed_Ulica = AddDBEdit(g, 2, 0, "Ulica", "Ed_Ulica", dsJednKalk, "Ulica", 50);
    Ed_Miasto = AddDBEdit(g, 3, 0, "Miasto", "Ed_Miasto", dsJednKalk, "Miasto", 40);
    Ed_KodPocztowy = AddDBEdit(g, 3, 2, "Kod pocztowy", "Ed_KodPocztowy", dsJednKalk, "KodPocztowy", 10, ecUpperCase);
    Ed_21 = new TVusk_DBLookupComboBox;
    Ed_21->setObjectName("Ed_21");
    Ed_21->SetDataSource(dsJednKalk);
    Ed_21->SetDataField("IDKraju");
    Ed_21->SetListSource(dsKraje);
    Ed_21->SetKeyField("IDKraju");
    Ed_21->SetListField("Nazwa;IDKraju");
    Ed_21->setToolTip(QString::fromUtf8("Wybierz pozycję, lub wciśnij F2 aby dodać"));
    Ed_21->installEventFilter(this);
    g->addWidget(new QLabel("Kraj"), 4, 0);
    g->addWidget(Ed_21, 4, 1);
    Ed_NIP = AddDBEdit(g, 5, 0, "NIP", "Ed_NIP", dsJednKalk, "NIP", 19, ecUpperCase);
    Ed_Regon = AddDBEdit(g, 5, 2, "REGON", "Ed_Regon", dsJednKalk, "Regon", 14, ecUpperCase);

    CtrlPan2 = AddPage(PageControl1, "CtrlPan2", "&2. Informacje dodatkowe", g);
    Ed_Telefon = AddDBEdit(g, 0, 0, "Tel", "Ed_Telefon", dsJednKalk, "Telefon", 24, ecUpperCase);
    Ed_Fax = AddDBEdit(g, 1, 0, "Fax", "Ed_Fax", dsJednKalk, "Fax", 24, ecUpperCase);
    Ed_WWW = AddDBEdit(g, 2, 0, "WWW", "Ed_WWW", dsJednKalk, "WWW", 50, ecLowerCase);
    Ed_EMAIL = AddDBEdit(g, 3, 0, "E-MAIL", "Ed_EMAIL", dsJednKalk, "EMAIL", 50, ecLowerCase);

    CtrlPan4 = AddPage(PageControl1, "CtrlPan4", "&3. Parametry systemowe", g);
    Ed_DataBlokady = AddDBEdit(g, 0, 0, "Data blokady", "Ed_DataBlokady", dsJednKalk, "DataBlokady");
    Ed_DataBlokady->hide();
    if (QWidget* label = g->itemAtPosition(0, 0)->widget())
        label->hide();

    // Only the names start with a capital letter by themselves.
    for (TVusk_DBEdit* e : {Ed_JK, Ed_KodPocztowy, Ed_NIP, Ed_Regon, Ed_Telefon, Ed_Fax, Ed_WWW, Ed_EMAIL,
                            Ed_DataBlokady})
        e->SetUCase1stLetter(false);

    Vusk_DBNav1 = new TVusk_DBNav(this);
    Vusk_DBNav1->setObjectName("Vusk_DBNav1");
    Vusk_DBNav1->SetDataSource(dsJednKalk);
    Vusk_DBNav1->SetButtons(kAllNavButtons);
    Vusk_DBNav1->SetEditFocus(Ed_JK);
    Vusk_DBNav1->SetBrowseFocus(DBGrid1);
    Vusk_DBNav1->OnChangeState = [this](TVusk_DBNav*, bool inEdit) { Vusk_DBNav1ChangeState(inEdit); };
    Vusk_DBNav1->OnBeforeClick = [this](TVusk_DBNav*, TVuskNavBtn button, bool& cont) {
        Vusk_DBNav1BeforeClick(button, cont);
    };
    layout->addWidget(Vusk_DBNav1);
}

void TfJednKalk::FormShow()
{
    tJednKalk->Close();
    tJednKalk->Open();
    PageControl1->setCurrentIndex(0);
    for (QWidget* panel : {CtrlPan1, CtrlPan2, CtrlPan4})
        SetPanelEnabled(panel, false);
}

void TfJednKalk::FormActivate()
{
    qKraje->Close();
    qKraje->Open();
}

void TfJednKalk::Vusk_DBNav1ChangeState(bool inEdit)
{
    for (QWidget* panel : {CtrlPan1, CtrlPan2, CtrlPan4})
        SetPanelEnabled(panel, inEdit);
    if (inEdit)
        PageControl1->setCurrentIndex(0);
}

void TfJednKalk::Vusk_DBNav1BeforeClick(int button, bool& cont)
{
    if (button != navbUPDATE)
        return;
    auto refuse = [&cont](const char* text) {
        ShowWarning(text);
        cont = false;
    };
    // What is typed into the edits is checked, not what the fields held before.
    tJednKalk->UpdateRecord();
    const plat::Variant jk = tJednKalk->FieldByName("JK")->Value();
    if (jk.IsNull() || plat::Trim(plat::VarToStr(jk)).empty())
        return refuse("\r\nPodaj numer jednostki !!!  ");
    if (tJednKalk->State() == plat::TDataSetState::dsInsert) {
        if (UnitNumberTaken(jk))
            refuse("\r\nPodaj inny numer jednostki  !!!  ");
        return;
    }
    auto empty = [this](const char* field) { return plat::Trim(tJednKalk->FieldByName(field)->AsString()).empty(); };
    if (empty("Nazwa"))
        return refuse("\r\nPodaj nazwę jednostki (Nazwa) !!!  ");
    if (empty("NazwaFirmy"))
        return refuse("\r\nPodaj nazwę firmy (Firma) !!!  ");
    if (empty("Miasto"))
        return refuse("\r\nPodaj miasto  !!!  ");
    if (Ed_21->currentText().trimmed().isEmpty())
        return refuse("\r\nPodaj kraj  !!!  ");
}

bool TfJednKalk::UnitNumberTaken(const plat::Variant& jk)
{
    qPom->Close();
    qPom->Parameters().ParamByName("JK").SetValue(jk);
    qPom->Open();
    const bool taken = qPom->FieldByName("il")->AsInteger() > 0;
    qPom->Close();
    return taken;
}

bool TfJednKalk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ed_21 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (TfGlowny* main = session_.MainWindow())
            RunGuarded(Ed_21, [main] { main->ExecuteActionByName("Kraj"); });
        return true;
    }
    return TTaskWindow::eventFilter(watched, event);
}

void TfJednKalk::FormClose()
{
    if (changed_)
        RunGuarded(this, [this] { RefreshMainWindowUnits(); });
    plat::Application().ProcessMessages();
    SaveMDIChildPrefs(session_, this);
}

void TfJednKalk::RefreshMainWindowUnits()
{
    TfGlowny* main = session_.MainWindow();
    if (!main)
        return;
    main->SP_JK->Close();
    main->SP_JK->Open();
    main->FillUnits();
    if (session_.Unit != -1 && main->SP_JK->Locate("JK", plat::Variant(session_.Unit))) {
        main->SetUnitKeyValue(session_.Unit);
        return;
    }
    session_.Unit = -1;
    main->SetUnitKeyValue(std::nullopt);
    main->EnableActions(true);
}

} // namespace app
