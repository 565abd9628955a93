#include "app/windows/documents/f_rozchod.h"

#include "app/core/amount_limits.h"
#include "app/widgets/vusk_improved_controls.h"


#include <QLineEdit>
#include <QPalette>
#include <QUuid>

#include "app/core/session.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/dataset.h"

namespace app {

namespace {

TDocumentKind IssueKind()
{
    return {2,
            "TfRozchod",
            "fRozchod",
            "Rozchód wyposażenia",
            " Data rozchodu",
            false,
            {{"xUz", " Użytkownik", "Uz_skad", "qUz", "\r\nPodaj uzytkownika"}}};
}

TDocumentKind TransferKind()
{
    return {3,
            "TfZmMiejsca",
            "fZmMiejsca",
            "Zmiana miejsca użytkowania",
            " Data rozchodu",
            false,
            {{"xUz1", " Użytkownik skąd", "Uz_skad", "qUz1", "\r\nPodaj uzytkownika skąd"},
             {"xUz2", " Użytkownik dokąd", "Uz_dokad", "qUz2", "\r\nPodaj uzytkownika dokąd"}}};
}

QString FieldText(const plat::TDataSet& card, const char* field)
{
    return QString::fromStdString(plat::VarToStr(card.FieldByName(field)->Value()));
}

} // namespace

QLineEdit* TMovementWindow::AddShownEdit(QGridLayout* grid, int& row, const char* caption, const char* name)
{
    QLineEdit* edit = AddPlainEdit(grid, row, caption, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette look = edit->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Button));
    edit->setPalette(look);
    return edit;
}

void TMovementWindow::BuildCardFields(QGridLayout* grid, int& row)
{
    xOpis = AddShownEdit(grid, row, " Nazwa", "xOpis");
    xJm = AddShownEdit(grid, row, " Jm", "xJm");
    xCena = AddShownEdit(grid, row, " Cena ewidencyjna", "xCena");
    xIloscK = AddShownEdit(grid, row, " Ilość aktualna", "xIloscK");
}

void TMovementWindow::ShowCard(const plat::TDataSet* card)
{
    if (!card) {
        ClearCardFields();
        return;
    }
    xOpis->setText(FieldText(*card, "Opis"));
    xJm->setText(FieldText(*card, "JM"));
    xCena->setText(FieldText(*card, "Cena"));
    xIloscK->setText(FieldText(*card, "Ilosc"));
}

void TMovementWindow::PrefillCard(const TCardRef& card)
{
    xOpis->setText(QString::fromStdString(card.Opis));
    xJm->setText(QString::fromStdString(card.Jm));
    xCena->setText(QString::fromStdString(plat::VarToStr(card.Cena)));
    if (TfKartoteki* cards = session_.OpenWindow<TfKartoteki>("TfKartoteki"))
        if (plat::TField* quantity = cards->qKartoteki->FindField("Ilosc"))
            xIloscK->setText(QString::fromStdString(plat::VarToStr(quantity->Value())));
}

bool TMovementWindow::CheckCard()
{
    // A save started while the focus is still in the group or symbol (Enter) looks the card up
    // first, so the item refers to the card shown.
    if (LookupIsStale())
        LookupCard();
    if (cardUid_.empty()) {
        Warn("\r\nWybierz istniejącą kartotekę", xSymbol);
        return false;
    }
    const plat::TField* price = RowField("Cena");
    return price->IsNull() || CheckValue(price->AsCurrency(), xIlosc);
}

// A failing post goes to the error handler; the row stays with what was typed. The row keeps
// one UID over all its tries: a post whose answer was lost with the connection is looked up on
// the server afterwards, and a later try of a row that did reach it is refused by its key
// instead of saved twice.
bool TMovementWindow::WriteItem()
{
    RowField("UID_Kartoteka")->SetAsString(cardUid_);
    if (RowField("UID")->IsNull())
        RowField("UID")->SetAsString(QUuid::createUuid().toString().toStdString());
    const std::string uid = RowField("UID")->AsString();
    try {
        if (!CheckCardLimits())
            return false;
        qDokument->Post();
        return true;
    } catch (const std::exception&) {
        bool saved = false;
        try {
            saved = FindSavedItem(uid);
            qPom->Close();
        } catch (const std::exception&) {
            qPom->Close(); // still unknown: the post's own error is reported
        }
        if (saved)
            return true;
        throw;
    }
}

void TMovementWindow::ClearCardFields()
{
    for (QLineEdit* edit : {xOpis, xJm, xCena, xIloscK})
        edit->clear();
}

TfRozchod::TfRozchod(TSession& session, QWidget* parent) : TMovementWindow(session, IssueKind(), parent)
{
    CreateWindow();
    xUz = UserControl(0);
}

TfZmMiejsca::TfZmMiejsca(TSession& session, QWidget* parent) : TMovementWindow(session, TransferKind(), parent)
{
    CreateWindow();
    xUz1 = UserControl(0);
    xUz2 = UserControl(1);
}

} // namespace app
