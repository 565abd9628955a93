#include "app/windows/documents/f_przychod.h"

#include "app/core/amount_limits.h"
#include "app/core/session.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include "app/windows/documents/document_sql.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/core/global_settings.h"
#include "app/widgets/vusk_improved_controls.h"
#include "platform/data/ado_dataset.h"
#include "platform/gui/application.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

TDocumentKind ReceiptKind()
{
    return {1,
            "TfPrzychod",
            "fPrzychod",
            "Przychód wyposażenia",
            " Data przychodu",
            true,
            {{"xUz", " Użytkownik", "Uz_dokad", "qUz", "\r\nPodaj uzytkownika"}}};
}

} // namespace

plat::Currency CardPrice(plat::Currency typed)
{
    return plat::RoundCurrency(typed, 2);
}

TfPrzychod::TfPrzychod(TSession& session, QWidget* parent) : TDocumentWindow(session, ReceiptKind(), parent)
{
    CreateWindow();
}

void TfPrzychod::BuildCardFields(QGridLayout* grid, int& row)
{
    xOpis = AddPlainEdit(grid, row, " Nazwa", "xOpis", 250);
    xJm = new TVusk_DBLookupComboBox(xOpis->parentWidget());
    xJm->setObjectName("xJm");
    xJm->SetListSource(dsJm);
    xJm->SetKeyField("JM");
    xJm->SetListField("NazwaJ");
    xJm->view()->setMinimumWidth(200);
    AddRow(grid, row, " Jm", xJm);
    xCena = AddRowEdit(grid, row, " Cena ewidencyjna", "xCena", "Cena");
}

void TfPrzychod::ShowCard(const plat::TDataSet* card)
{
    if (!card) {
        xOpis->clear();
        xJm->SetKeyValue(plat::Null());
        xCena->clear();
        return;
    }
    xOpis->setText(QString::fromStdString(card->FieldByName("Opis")->AsString()));
    xJm->SetKeyValue(card->FieldByName("JM")->Value());
}

void TfPrzychod::PrefillCard(const TCardRef& card)
{
    xOpis->setText(QString::fromStdString(card.Opis));
    xJm->SetKeyValue(card.Jm.empty() ? plat::Null() : plat::Variant(card.Jm));
}

bool TfPrzychod::CheckCard()
{
    if (xOpis->text().isEmpty()) {
        Warn("\r\nPodaj nazwę", xOpis);
        return false;
    }
    const plat::Variant jm = xJm->KeyValue();
    if (jm.IsNull() || jm.IsEmpty()) {
        Warn("\r\nPodaj JM", xJm);
        return false;
    }
    plat::Currency price;
    if (!plat::TryStrToCurr(plat::Trim(xCena->text().toStdString()), price)) {
        Warn("\r\nPodaj cenę", xCena);
        return false;
    }
    if (const std::string problem = PriceProblem(price); !problem.empty()) {
        Warn("\r\n" + problem, xCena);
        return false;
    }
    return CheckValue(price, xCena);
}

// The card and the document row, written by one call in autocommit: one round trip and one
// transaction, so a refused card or row (or a refused commit) leaves nothing on the server. The
// document row of the window is not posted; it keeps what was typed, and after the save the UIDs
// the server gave.
void TfPrzychod::SaveReceipt(plat::Currency price)
{
    UsePom(docsql::kReceiptSave);
    plat::TParameters& p = qPom->Parameters();
    p.ParamByName("JK").SetValue(plat::Variant(session_.Unit));
    p.ParamByName("Grupa").SetValue(plat::Variant(GroupKey()));
    p.ParamByName("Symbol").SetValue(plat::Variant(SymbolKey()));
    p.ParamByName("Nazwa").SetValue(plat::Variant(xOpis->text().toStdString()));
    p.ParamByName("Jm").SetValue(xJm->KeyValue());
    p.ParamByName("CenaEwid").SetValue(plat::Variant(CardPrice(price)));
    for (const char* name : {"DataDokumentu", "NumerDokumentu", "DataOperacji", "Opis", "Ilosc", "Cena", "Uz_dokad"})
        p.ParamByName(name).SetValue(RowField(name)->Value());
    p.ParamByName("UID").SetValue(plat::Variant(itemUid_));
    qPom->Open();
    TakeSavedItem();
}

// The UIDs the server gave (or kept) for the saved item become the row's; the next item gets a
// UID of its own.
void TfPrzychod::TakeSavedItem()
{
    const std::string card = qPom->FieldByName("UID_Kartoteka")->AsString();
    const std::string row = qPom->FieldByName("UID")->AsString();
    qPom->Close();
    cardUid_ = card;
    RowField("UID_Kartoteka")->SetAsString(card);
    RowField("UID")->SetAsString(row);
    itemUid_.clear();
}

bool TfPrzychod::ItemWasSaved()
{
    if (!FindSavedItem(itemUid_))
        return false;
    TakeSavedItem();
    return true;
}

bool TfPrzychod::WriteItem()
{
    // The item keeps one UID over all its tries until it is saved: a try whose answer was lost
    // cannot be saved a second time by the next one.
    if (itemUid_.empty())
        itemUid_ = QUuid::createUuid().toString().toStdString();
    try {
        qDokument->UpdateRecord();
        if (!CheckCardLimits())
            return false;
        SaveReceipt(plat::StrToCurr(plat::Trim(xCena->text().toStdString())));
        return true;
    } catch (const std::exception& e) {
        qPom->Close();
        // A failure may have come after the server committed (the connection broke before the
        // answer came): the outcome is asked for again, on a new connection if need be.
        try {
            if (ItemWasSaved())
                return true;
        } catch (const std::exception&) {
            qPom->Close();
            // Still unknown: the error below says the save did not go through, and the next
            // try (same UID) saves the item at most once.
        }
        // Nothing of the item is on the server; the window keeps the values typed.
        plat::Application().HandleException(e, ZapiszBtn);
        return false;
    }
}

plat::Currency TfPrzychod::CardPriceAfterItem(plat::Currency) const
{
    return CardPrice(plat::StrToCurr(plat::Trim(xCena->text().toStdString())));
}

void TfPrzychod::ClearCardFields()
{
    xOpis->clear();
    xCena->clear();
    xJm->SetKeyValue(plat::Null());
}

} // namespace app
