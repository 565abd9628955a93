#pragma once
// The receipt window: items received into use. Each saved item writes its card (the card of
// the group and symbol in the current unit takes the window's name, unit of measure and price
// rounded to two decimals; without one a new card is made) and inserts the document row, both
// in one statement on the server. A failed save writes nothing and keeps the window with what
// was typed.
#include "app/windows/documents/document_window.h"

namespace app {

class TfPrzychod : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfPrzychod(TSession& session, QWidget* parent = nullptr);

    QLineEdit* xOpis = nullptr;
    TVusk_DBLookupComboBox* xJm = nullptr;
    TVusk_DBEdit* xCena = nullptr;

    // The UID the item being saved goes under on the server (empty until its first try).
    const std::string& ItemUID() const { return itemUid_; }

protected:
    void BuildCardFields(QGridLayout* grid, int& row) override;
    void ShowCard(const plat::TDataSet* card) override;
    void PrefillCard(const TCardRef& card) override;
    bool CheckCard() override;
    bool WriteItem() override;
    void ClearCardFields() override;
    plat::Currency CardPriceAfterItem(plat::Currency current) const override;

private:
    void SaveReceipt(plat::Currency price);
    void TakeSavedItem();
    // Whether the item's UID is on the server (its row then becomes the window's).
    bool ItemWasSaved();

    std::string itemUid_;
};

// The card's book price: the price rounded to two decimals, halves to even.
plat::Currency CardPrice(plat::Currency typed);

} // namespace app
