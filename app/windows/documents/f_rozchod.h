#pragma once
// The issue window (items issued out of use) and the transfer window (items moved from one user
// to another). Both record movements of items that have a card: the card is found by group and
// symbol and shown, never written; each saved item is one posted document row, from which the
// database keeps the card's quantity and placement.
#include "app/windows/documents/document_window.h"

namespace app {

class TMovementWindow : public TDocumentWindow {
    Q_OBJECT
public:
    QLineEdit* xOpis = nullptr;
    QLineEdit* xJm = nullptr;
    QLineEdit* xCena = nullptr;
    QLineEdit* xIloscK = nullptr;  // the card's current quantity

protected:
    using TDocumentWindow::TDocumentWindow;

    void BuildCardFields(QGridLayout* grid, int& row) override;
    void ShowCard(const plat::TDataSet* card) override;
    void PrefillCard(const TCardRef& card) override;
    bool CheckCard() override;
    bool WriteItem() override;
    void ClearCardFields() override;

private:
    QLineEdit* AddShownEdit(QGridLayout* grid, int& row, const char* caption, const char* name);
};

class TfRozchod : public TMovementWindow {
    Q_OBJECT
public:
    explicit TfRozchod(TSession& session, QWidget* parent = nullptr);

    TVusk_DBLookupComboBox* xUz = nullptr;

protected:
    bool ButtonsFirstInTabOrder() const override { return true; }
};

class TfZmMiejsca : public TMovementWindow {
    Q_OBJECT
public:
    explicit TfZmMiejsca(TSession& session, QWidget* parent = nullptr);

    TVusk_DBLookupComboBox* xUz1 = nullptr;  // from
    TVusk_DBLookupComboBox* xUz2 = nullptr;  // to
};

} // namespace app
