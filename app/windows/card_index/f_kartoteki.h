#pragma once
// The card index of the current unit: the list of equipment cards (added, edited, deleted), and
// for the current card its document rows (edited, deleted) and its placement by user (location
// edited). Edits are written to the base tables, only the columns that changed. The document
// windows prefill their card fields from its current card and ask it to re-read its lists
// (NeedsRefresh) after each save; the summaries window prints its current document row; the
// search window hands it a chosen card (GoToCard).
#include <optional>
#include <string>

#include "app/windows/card_index/f_przegldok.h"
#include "app/windows/main/refreshed_window.h"
#include "platform/rtl/variant.h"

class QAction;
class QMenu;
class QTabWidget;

namespace plat {
class TADOCommand;
class TADODataSet;
class TADOStoredProc;
class TDataSet;
class TDataSource;
} // namespace plat

namespace app {

class TVuskDBGrid;
class TVusk_DBEdit;
class TVusk_DBLookupComboBox;
class TVusk_DBNav;

// The card a document window takes over.
struct TCardRef {
    std::string UID;   // "{...}"
    std::string Grupa;
    std::string Symbol;
    std::string Opis;
    std::string Jm;
    plat::Variant Cena;
};

class TfKartoteki : public TRefreshedWindow {
    Q_OBJECT
public:
    explicit TfKartoteki(TSession& session, QWidget* parent = nullptr);
    ~TfKartoteki() override;

    void PCChange();
    // Moves to the card with that UID (the first card when it is not in the list).
    void GoToCard(const std::string& uid);
    void GoToSearchResult(const std::string& uid) override { GoToCard(uid); }
    void Szukajkartotek1Click();
    void PMd1Click();

    // The current card; none when the list is empty.
    std::optional<TCardRef> CurrentCard() const;
    // The current document row of the "Dokumenty" tab; none when its list is closed or empty.
    std::optional<TDocumentRef> CurrentDocument() const;
    // True while a card is being edited or added.
    bool EditingCard() const;

    QTabWidget* PC = nullptr;
    QWidget* Ts1 = nullptr;
    QWidget* Ts2 = nullptr;
    QWidget* Ts3 = nullptr;

    TVuskDBGrid* DBGrid1 = nullptr;
    QWidget* panEdit = nullptr;
    TVusk_DBEdit* xOpis = nullptr;
    TVusk_DBLookupComboBox* xGrupy = nullptr;
    TVusk_DBEdit* xSymbol = nullptr;
    TVusk_DBLookupComboBox* xJm = nullptr;
    TVusk_DBEdit* xCena = nullptr;
    TVusk_DBEdit* xIlosc = nullptr;
    TVusk_DBEdit* xKwota = nullptr;
    TVusk_DBNav* Vusk_DBNav1 = nullptr;
    QMenu* PM1 = nullptr;
    QAction* Szukajkartotek1 = nullptr;

    QWidget* panDok = nullptr;
    TVusk_DBEdit* d1 = nullptr;          // DataDokumentu
    TVusk_DBEdit* xNumerDok = nullptr;   // NumerDokumentu
    TVusk_DBEdit* xDataOper = nullptr;   // DataOperacji
    TVusk_DBEdit* xUwagi = nullptr;      // Opis
    TVusk_DBEdit* xIloscDok = nullptr;   // Ilosc (shown only)
    TVusk_DBEdit* xCenaDok = nullptr;    // Cena
    TVusk_DBEdit* xKwotaDok = nullptr;   // Kwota (shown only)
    TVusk_DBNav* Vusk_DBNav2 = nullptr;
    TVuskDBGrid* DBGrid2 = nullptr;
    QMenu* PMd = nullptr;
    QAction* PMd1 = nullptr;

    TVuskDBGrid* DBGrid3 = nullptr;
    QWidget* panLokalizacja = nullptr;
    TVusk_DBEdit* xLokalizacja = nullptr;
    TVusk_DBEdit* xIloscLok = nullptr;   // Ilosc (shown only)
    TVusk_DBEdit* xNazwaLok = nullptr;   // Nazwa of the user (shown only)
    TVusk_DBNav* Vusk_DBNav3 = nullptr;

    plat::TADOStoredProc* qKartoteki = nullptr;
    plat::TADOStoredProc* qKartoteka = nullptr;
    plat::TADOStoredProc* qDokumenty = nullptr;
    plat::TADOStoredProc* qRozmieszczenie = nullptr;
    plat::TADOCommand* qDel = nullptr;
    plat::TADODataSet* qGrupy = nullptr;
    plat::TADODataSet* qJm = nullptr;
    plat::TDataSource* dsKartoteki = nullptr;
    plat::TDataSource* dsKartoteka = nullptr;
    plat::TDataSource* dsDokumenty = nullptr;
    plat::TDataSource* dsRozmieszczenie = nullptr;
    plat::TDataSource* dsGrupy = nullptr;
    plat::TDataSource* dsJm = nullptr;

protected:
    bool CanRefresh() const override;
    void Refresh() override;

private:
    void BuildDataSets();
    void BuildCardsTab();
    void BuildDocumentsTab();
    void BuildPlacementTab();
    QWidget* BuildCardHeader(QWidget* parent, const std::string& prefix);
    TVusk_DBNav* MakeNavigator(QWidget* parent, const char* name, plat::TDataSource* source, unsigned buttons,
                               QWidget* editFocus, QWidget* editEnable, QWidget* browseFocus);
    void ReopenForCard(plat::TDataSet& list, const std::string& cardUid, bool keepRow);
    // Deletes the document row through the register's delete procedure, unless another
    // workstation changed it since it was read (`asRead`, RowJson).
    void DeleteDocumentRow(const std::string& uid, const std::string& asRead);
    // Raises EAmountTooLarge when deleting a document row of the shown card (its type and
    // quantity) would take the card beyond the register's limits of a card (CardProblem).
    void CheckCardWithoutRow(const plat::Variant& type, const plat::Variant& quantity);
    bool CheckCard();
    bool CheckDocument();
    void Warn(const std::string& text, QWidget* focus);

    bool changingTab_ = false;
    std::string postedUid_;   // UID of the row last saved through a navigator
};


} // namespace app
