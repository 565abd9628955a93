#include "app/windows/card_index/f_przegldok.h"

#include <QMenu>
#include <QVBoxLayout>

#include "app/core/amount_limits.h"
#include "app/core/list_tools.h"
#include "app/core/session.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/windows/main/f_glowny.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"

namespace app {

namespace {
}

std::optional<TDocumentRef> DocumentOfCurrentRow(const plat::TDataSet& rows)
{
    if (!rows.Active() || rows.IsEmpty())
        return std::nullopt;
    TDocumentRef ref;
    ref.TypOperacji = rows.FieldByName("TypOperacji")->IsNull() ? 0 : rows.FieldByName("TypOperacji")->AsInteger();
    ref.DataDokumentu = rows.FieldByName("DataDokumentu")->Value();
    ref.NumerDokumentu = rows.FieldByName("NumerDokumentu")->AsString();
    return ref;
}

void ShowDocumentPrint(const TSession& session)
{
    if (TfGlowny* main = session.MainWindow())
        main->ShowSummaries(7);
}

TfPrzeglDok::TfPrzeglDok(TSession& session, QWidget* parent) : TRefreshedWindow(session, "TfPrzeglDok", parent)
{
    SetName("fPrzeglDok");
    SetCaption("Przeglądanie dokumentów");
    resize(760, 420);

    qDokumenty = MakeListProc(&Component(), session_.Connection(), "qDokumenty", "qx_Dokumenty_prz;1", "@JK", plat::TFieldType::ftInteger);
    qDokumenty->SetLockType(plat::TADOLockType::ltReadOnly);
    qDokumenty->AfterOpen = [](plat::TDataSet& ds) {
        SetFieldLook(ds, "Cena", kPriceFormat);
        // A document row's value may reach the largest value: shown whole, grouped in threes.
        SetFieldLook(ds, "Kwota", kValueFormat, {}, true);
        SetFieldLook(ds, "Typ", {}, {}, true);
        SetFieldLook(ds, "NazwaUz", {}, {}, true);
    };
    dsDokumenty = new plat::TDataSource(&Component());
    dsDokumenty->SetName("dsDokumenty");
    dsDokumenty->SetDataSet(qDokumenty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new TVuskDBGrid(this);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->SetDataSource(dsDokumenty);
    layout->addWidget(DBGrid2);

    PM = new QMenu(this);
    PM->setObjectName("PM");
    auto item = [this](const char* name, const char* caption) {
        QAction* action = PM->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        return action;
    };
    PM_0 = item("PM_0", "Pokaż: ");
    PM_1 = item("PM_1", "  Wszystkie dokumenty");
    PM_2 = item("PM_2", "  Dokumenty przychodu");
    PM_3 = item("PM_3", "  Dokumenty rozchodu");
    PM_4 = item("PM_4", "  Dokumenty zmiany miejsca użytkowania");
    PM->addSeparator();
    PM_5 = item("PM_5", "Drukuj dokument");
    connect(PM_1, &QAction::triggered, this, [this] { PM_1Click(); });
    connect(PM_2, &QAction::triggered, this, [this] { PM_2Click(); });
    connect(PM_3, &QAction::triggered, this, [this] { PM_3Click(); });
    connect(PM_4, &QAction::triggered, this, [this] { PM_4Click(); });
    connect(PM_5, &QAction::triggered, this, [this] { PM_5Click(); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PM->popup(DBGrid2->viewport()->mapToGlobal(at)); });

    // FormCreate
    qDokumenty->Close();
    qDokumenty->Parameters().ParamByName("@JK").SetValue(session_.Unit);
    qDokumenty->Open();
}

TfPrzeglDok::~TfPrzeglDok() = default;

void TfPrzeglDok::FilterType(int type)
{
    qDokumenty->SetFilter("TypOperacji=" + std::to_string(type));
    qDokumenty->SetFiltered(true);
}

void TfPrzeglDok::PM_1Click()
{
    qDokumenty->SetFiltered(false);
}

void TfPrzeglDok::PM_2Click()
{
    FilterType(1);
}

void TfPrzeglDok::PM_3Click()
{
    FilterType(2);
}

void TfPrzeglDok::PM_4Click()
{
    FilterType(3);
}

void TfPrzeglDok::PM_5Click()
{
    if (!qDokumenty->Active() || qDokumenty->IsEmpty())
        return;
    if (qDokumenty->Eof())
        qDokumenty->Last();
    ShowDocumentPrint(session_);
}

void TfPrzeglDok::Refresh()
{
    ReopenKeepingUID(*qDokumenty);
}

std::optional<TDocumentRef> TfPrzeglDok::CurrentDocument() const
{
    return DocumentOfCurrentRow(*qDokumenty);
}

} // namespace app
