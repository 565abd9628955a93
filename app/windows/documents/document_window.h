#pragma once
// The frame shared by the receipt, issue and transfer windows. Each window edits one appended
// row of the documents table; the items of one document are saved one by one under the same
// number, dates and user(s) ("Zapisz i &następna pozycja"), and after the last one the
// document print is asked for and the window closes.
//
// Numbering: when the unit numbers its documents automatically, the window reserves the next
// number of its operation type in one atomic statement when it opens; "&Porzuć" before any
// item is saved gives it back, unless a later number has been taken meanwhile.
//
// Card lookup: leaving the group or the symbol looks up the card of that group and (trimmed)
// symbol within the current unit and shows it.
#include <optional>
#include <string>
#include <vector>

#include "app/windows/documents/document_source.h"
#include "app/windows/main/task_window.h"
#include "platform/rtl/variant.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class TADODataSet;
class TDataSet;
class TDataSource;
class TField;
} // namespace plat

namespace app {

struct TCardRef;
class TVusk_DBEdit;
class TVusk_DBLookupComboBox;

// A user control of a document window: a lookup combo over its own users list, bound to a
// user column of the document row.
struct TDocumentUser {
    const char* control;  // "xUz", "xUz1", "xUz2"
    const char* caption;
    const char* field;    // "Uz_skad" / "Uz_dokad"
    const char* list;     // "qUz", "qUz1", "qUz2"
    const char* warning;  // the text shown when no user is chosen
};

// What tells the three windows apart.
struct TDocumentKind {
    int TypOperacji;
    const char* className;
    const char* formName;
    const char* caption;
    const char* operationDateCaption;
    bool currentGroupsOnly;
    std::vector<TDocumentUser> users;
};

class TDocumentWindow : public TTaskWindow, public DocumentSource {
    Q_OBJECT
public:
    ~TDocumentWindow() override;

    void FormActivate();
    void xGrupaExit();
    void xSymbolExit();
    void ZapiszBtnClick();
    void ZapiszDalejBtnClick();
    void AnulujBtnClick();

    // The document of the window's row (type, document date, number).
    bool CurrentDocument(int& type, plat::TDateTime& date, std::string& number) const override;

    int TypOperacji() const { return kind_.TypOperacji; }
    const std::string& CardUID() const { return cardUid_; }
    int ReservedNumber() const { return reservedNumber_; }
    int SavedItems() const { return savedItems_; }
    bool SaveAndNext() const { return saveAndNext_; }

    TVusk_DBEdit* xDokument = nullptr;
    TVusk_DBEdit* xDataDok = nullptr;
    TVusk_DBEdit* xDataOper = nullptr;
    TVusk_DBEdit* xIlosc = nullptr;
    TVusk_DBEdit* xUwagi = nullptr;
    QLabel* Panel9 = nullptr;
    TVusk_DBLookupComboBox* xGrupa = nullptr;
    QLineEdit* xSymbol = nullptr;
    QPushButton* ZapiszBtn = nullptr;
    QPushButton* ZapiszDalejBtn = nullptr;
    QPushButton* AnulujBtn = nullptr;

    plat::TADODataSet* qGrupy = nullptr;
    plat::TADODataSet* qJm = nullptr;
    plat::TADODataSet* qDokument = nullptr;
    plat::TADODataSet* qPom = nullptr;
    plat::TDataSource* dsGrupy = nullptr;
    plat::TDataSource* dsJm = nullptr;
    plat::TDataSource* dsDokument = nullptr;

protected:
    TDocumentWindow(TSession& session, TDocumentKind kind, QWidget* parent = nullptr);

    // Whether the item saved under `uid` is on the server (asked after a save failed: the
    // answer to a save that committed can be lost with the connection). When it is, qPom stays
    // open on its UID_Kartoteka and UID; otherwise it is closed.
    bool FindSavedItem(const std::string& uid);

    // Builds the controls (with the window's own card fields) and runs the creation steps.
    // Called by the last constructor, when the window's own parts exist.
    void CreateWindow();

    // The window's own card controls, added to the grid from `row` on.
    virtual void BuildCardFields(QGridLayout* grid, int& row) = 0;
    // Shows the card found by a lookup (null: none found).
    virtual void ShowCard(const plat::TDataSet* card) = 0;
    // Fills the card controls from the card index's current card.
    virtual void PrefillCard(const TCardRef& card) = 0;
    // The window's checks after the symbol; false (after the warning) stops the save.
    virtual bool CheckCard() = 0;
    // Writes the item; false when it failed (reported, nothing written, the row kept as typed).
    // The row may stay in insert state when the window wrote it by a statement of its own.
    virtual bool WriteItem() = 0;
    // Empties the card controls for the next item.
    virtual void ClearCardFields() = 0;
    // The book price the card has after the item (the receipt gives it the window's price).
    virtual plat::Currency CardPriceAfterItem(plat::Currency current) const { return current; }
    // Put the buttons before the panels in the tab order.
    virtual bool ButtonsFirstInTabOrder() const { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // A user control (in the order of the kind's users).
    TVusk_DBLookupComboBox* UserControl(size_t index) const { return users_.at(index); }
    // A captioned control in the next row of the grid.
    void AddRow(QGridLayout* grid, int& row, const char* caption, QWidget* control);
    // A captioned plain edit.
    QLineEdit* AddPlainEdit(QGridLayout* grid, int& row, const char* caption, const char* name, int maxLength = 0);
    // A captioned data-aware edit of the document row.
    TVusk_DBEdit* AddRowEdit(QGridLayout* grid, int& row, const char* caption, const char* name, const char* field);

    // The group key and the symbol as the lookups use them (trimmed).
    std::string GroupKey() const;
    std::string SymbolKey() const;
    bool GroupChosen() const;
    // The message window " U W A G A !!!" with the text, then the focus on the control.
    void Warn(const std::string& text, QWidget* focus);
    // Warns, with the focus put on `focus`, when the item's value, the quantity typed times the
    // price, is above what the register takes.
    bool CheckValue(plat::Currency price, QWidget* focus);
    // Warns, with the focus put on the quantity, when the item would take its card beyond the
    // register's limits of a card's stock and value (CardProblem). Reads the card: the windows
    // ask it as part of writing the item, so that a connection lost there is met as the write's.
    bool CheckCardLimits();
    // Opens qPom on the card of the group and symbol shown (within the current unit).
    void OpenCardQuery();
    // Closes qPom and gives it the statement `sql`. A statement it holds already keeps its
    // parameters as they are, so a save repeated for every item reads its text once.
    void UsePom(const char* sql);

    plat::TField* RowField(const char* name) const;
    void LookupCard();
    // True when the group or symbol shown changed since the last lookup.
    bool LookupIsStale() const;

    std::string cardUid_;

private:
    void BuildDataSets();
    void BuildControls();
    void FormCreate();
    void ReserveNumber();
    void PrefillFromCardIndex();
    void RunSave();
    bool CheckDocument();
    void AppendRow();
    void StartNextItem();
    void ReopenLists();

    TDocumentKind kind_;
    std::vector<TVusk_DBLookupComboBox*> users_;
    std::vector<plat::TADODataSet*> userLists_;
    int reservedNumber_ = 0;
    int savedItems_ = 0;
    bool saveAndNext_ = false;
    // The group and symbol of the last lookup; none when the card controls were emptied since.
    std::optional<std::string> lookedUp_;
};

} // namespace app
