#pragma once
// The document browser: a read-only list of every document row of the current unit, filtered
// by operation type from its pop-up menu, from which the print of the current document is
// asked for. The document windows ask it to re-read its list (NeedsRefresh) after each save;
// it does so the next time it is activated, keeping the current row.
#include <optional>
#include <string>

#include "app/windows/main/refreshed_window.h"
#include "platform/rtl/variant.h"

class QAction;
class QMenu;

namespace plat {
class TADOStoredProc;
class TDataSet;
class TDataSource;
} // namespace plat

namespace app {

class TVuskDBGrid;

// The document a row belongs to: what the document print (summaries mode 7) is filled from.
struct TDocumentRef {
    int TypOperacji = 0;          // 1 receipt, 2 issue, 3 transfer
    plat::Variant DataDokumentu;  // date
    std::string NumerDokumentu;
};

// The document of the dataset's current row; none when the dataset is closed or empty.
std::optional<TDocumentRef> DocumentOfCurrentRow(const plat::TDataSet& rows);

// Opens the summaries window in its document mode (7) through the main window.
void ShowDocumentPrint(const TSession& session);

class TfPrzeglDok : public TRefreshedWindow {
    Q_OBJECT
public:
    explicit TfPrzeglDok(TSession& session, QWidget* parent = nullptr);
    ~TfPrzeglDok() override;

    void PM_1Click();
    void PM_2Click();
    void PM_3Click();
    void PM_4Click();
    void PM_5Click();

    // The document of the current row (summaries mode 7 reads it when no document window is open).
    std::optional<TDocumentRef> CurrentDocument() const;

    plat::TADOStoredProc* qDokumenty = nullptr;
    plat::TDataSource* dsDokumenty = nullptr;
    TVuskDBGrid* DBGrid2 = nullptr;
    QMenu* PM = nullptr;
    QAction* PM_0 = nullptr;
    QAction* PM_1 = nullptr;
    QAction* PM_2 = nullptr;
    QAction* PM_3 = nullptr;
    QAction* PM_4 = nullptr;
    QAction* PM_5 = nullptr;

protected:
    void Refresh() override;

private:
    void FilterType(int type);
};


} // namespace app
