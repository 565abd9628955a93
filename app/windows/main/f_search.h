#pragma once
// The complex search window, made once by the main window and only shown and hidden afterwards. The
// user types values for a few key fields of a register table; the window lists the rows that
// match (LIKE with "*" and "?" as wildcards, letters compared without regard to case, Polish
// ones included) and hands the key of the chosen row back to the window that started it.
// Which tables can be searched is described by the built-in table of search items.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace plat {
class TADODataSet;
class TDataSource;
} // namespace plat

namespace app {

class TSession;
class TVuskDBGrid;

// One searchable table.
struct TVusk_SearchInfoItem {
    std::string FormClassName;  // the window served
    std::string Spare1;
    std::string TableName;      // name by which the search can be started
    std::string SearchFields;   // key fields, comma-separated
    std::string SearchCaptions; // their captions
    std::string LikeFlags;      // per key field: "True" = LIKE, anything else "="
    std::string ResultFields;
    std::string ResultCaptions; // "nie" hides a column
    std::string SelectFormat;   // one "%s" for ResultFields; may hold ":JK" (the current unit)
    std::string Spare2;
    std::string OrderBy;
    std::string KeyField;       // column returned to the owner
    int SearchMode = 0;
};

const std::vector<TVusk_SearchInfoItem>& SearchInfoItems();

// The WHERE text built from the key values, with the values as parameters ":K0", ":K1", ...
// (Values[i] is the value of ":K<i>").
struct TSearchCondition {
    std::string Where;
    std::vector<std::string> Values;
};

// Builds the condition: "*" becomes "%", "?" becomes "_"; a LIKE value without "%" is searched
// as "%v%" (wildCardInKey) or "v%"; LIKE compares upper-cased text with Polish letters folded;
// values are joined by AND (andJoin) or OR. Empty (trimmed) values are left out.
TSearchCondition BuildSearchCondition(const std::vector<std::string>& fields,
                                      const std::vector<std::string>& likeFlags,
                                      const std::vector<std::string>& values, bool andJoin,
                                      bool wildCardInKey);

// The SELECT text with the condition: " AND (where)" when the text already has a WHERE, else
// " WHERE where"; then " Order BY " + orderBy when given.
std::string SearchSqlText(const std::string& select, const std::string& where, const std::string& orderBy);

class TfSearch : public plat::TForm {
    Q_OBJECT
public:
    explicit TfSearch(TSession& session, QWidget* parent = nullptr);
    ~TfSearch() override;

    // Opens the search for the named table, or (no name) for the main window's active child
    // window; nothing is shown when no item matches.
    void Start(const std::string& name, unsigned char flag, int mode);
    void Configure(const std::string& className, const std::string& tableName);
    void FillKeyGrid();
    void RunSearch();
    void ChooseResult();
    void ApplyResultCaptions();

    // The key value typed for key field `row` (0-based).
    void SetKeyValue(int row, const std::string& value);
    std::string KeyValue(int row) const;

    const std::string& SelectText() const { return selectText_; }
    const std::string& WhereText() const { return whereText_; }
    const std::string& RegistrySuffix() const { return regSuffix_; }
    const std::string& Status() const { return status_; }
    QWidget* OwnerWindow() const { return owner_; }
    const std::vector<std::string>& KeyFields() const { return keyFields_; }

    QPushButton* btn_GO = nullptr;
    QPushButton* btnDodaj = nullptr;
    QCheckBox* cbTyp = nullptr;
    QCheckBox* cbInKey = nullptr;
    QToolButton* btnKeyFields = nullptr;
    QToolButton* btnSearchResult = nullptr;
    QTableWidget* StrGrid = nullptr;
    TVuskDBGrid* dbGRID = nullptr;
    QLabel* StatusBar = nullptr;
    plat::TADODataSet* QInfo = nullptr;
    plat::TDataSource* dsInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void TakeTypedKeyValue();
    void SetStatus(const std::string& text);
    void FormShow();
    void FormHide();
    std::string Section() const;
    QWidget* ActiveChildWindow() const;
    QWidget* FirstChildWindowOfClass(const std::string& upperClassName) const;
    // Hands a chosen key to the window that started the search: the session's open card index
    // moves to that card; any other window gets nothing.
    void ReturnSearchResult(QWidget* form, const std::string& key) const;

    TSession& session_;
    std::vector<std::string> keyFields_, keyCaptions_, spare_, likeFlags_, resultFields_, resultCaptions_;
    std::string selectText_;
    std::string orderBy_;
    std::string whereText_;
    std::string keyField_;
    std::string keyValue_;
    std::string tableName_;
    std::string regSuffix_;
    std::string status_;
    int mode_ = 0;
    unsigned char flag_ = 0;
    bool searched_ = false;
    QPointer<QWidget> owner_;
};

} // namespace app
