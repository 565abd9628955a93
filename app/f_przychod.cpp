#include "app/f_przychod.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include "app/baza_danych.h"
#include "app/document_sql.h"
#include "app/f_kartoteki.h"
#include "app/global_settings.h"
#include "app/vusk_improved_controls.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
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

std::string NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
}

} // namespace

plat::Currency CardPrice(plat::Currency typed)
{
    return plat::RoundCurrency(typed, 2);
}

TfPrzychod::TfPrzychod(QWidget* parent) : TDocumentWindow(ReceiptKind(), parent)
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
    return true;
}

// The card of the group and symbol in the unit, written in one statement; its UID becomes the
// window's card.
void TfPrzychod::WriteCard(plat::Currency price)
{
    qPom->Close();
    qPom->SetCommandText(docsql::kCardWrite);
    plat::TParameters& p = qPom->Parameters();
    p.ParamByName("UID").SetValue(plat::Variant(NewGuidText()));
    p.ParamByName("JK").SetValue(plat::Variant(CurrentUnit));
    p.ParamByName("Grupa").SetValue(plat::Variant(GroupKey()));
    p.ParamByName("Symbol").SetValue(plat::Variant(SymbolKey()));
    p.ParamByName("Opis").SetValue(plat::Variant(xOpis->text().toStdString()));
    p.ParamByName("Jm").SetValue(xJm->KeyValue());
    p.ParamByName("Cena").SetValue(plat::Variant(CardPrice(price)));
    qPom->Open();
    cardUid_ = qPom->FieldByName("UID")->AsString();
    qPom->Close();
}

bool TfPrzychod::WriteItem()
{
    plat::TADOConnection& conn = *BazaDanych()->SERWER;
    const std::string cardBefore = cardUid_;
    std::vector<plat::Variant> typed;
    try {
        typed = RowValues();
        const plat::Currency price = plat::StrToCurr(plat::Trim(xCena->text().toStdString()));
        conn.BeginTrans();
        WriteCard(price);
        RowField("UID_Kartoteka")->SetAsString(cardUid_);
        qDokument->Post();
        conn.CommitTrans();
        return true;
    } catch (const std::exception& e) {
        // Nothing of the item stays on the server; the window keeps the values typed.
        try {
            if (conn.InTransaction())
                conn.RollbackTrans();
        } catch (const std::exception&) {
            // A lost connection has rolled the transaction back itself.
        }
        qPom->Close();
        cardUid_ = cardBefore;
        try {
            if (!typed.empty())
                ReplaceRow(typed);
        } catch (const std::exception& again) {
            plat::Application().HandleException(again, ZapiszBtn);
        }
        plat::Application().HandleException(e, ZapiszBtn);
        return false;
    }
}

void TfPrzychod::ClearCardFields()
{
    xOpis->clear();
    xCena->clear();
    xJm->SetKeyValue(plat::Null());
}

} // namespace app
