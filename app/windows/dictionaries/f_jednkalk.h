#pragma once
// The organisational units window: the units in a grid, their description on three pages and
// the navigator. A new unit needs a number no other unit has; an existing one needs its name,
// firm, city and country. Closing the window after a change re-reads the main window's units.
#include "app/windows/main/task_window.h"
#include "app/widgets/vusk_improved_controls.h"

class QTabWidget;

namespace plat {
class TADODataSet;
class TDataSource;
} // namespace plat

namespace app {

class TVuskDBGrid;
class TVusk_DBNav;

class TfJednKalk : public TTaskWindow {
    Q_OBJECT
public:
    explicit TfJednKalk(TSession& session);

    plat::TADODataSet* tJednKalk = nullptr;
    plat::TDataSource* dsJednKalk = nullptr;
    plat::TADODataSet* qKraje = nullptr;
    plat::TDataSource* dsKraje = nullptr;
    plat::TADODataSet* qPom = nullptr;

    TVuskDBGrid* DBGrid1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* CtrlPan1 = nullptr;
    QWidget* CtrlPan2 = nullptr;
    QWidget* CtrlPan4 = nullptr;
    TVusk_DBEdit* Ed_JK = nullptr;
    TVusk_DBEdit* Ed_NazwaFirmy = nullptr;
    TVusk_DBEdit* Ed_Ulica = nullptr;
    TVusk_DBEdit* Ed_Miasto = nullptr;
    TVusk_DBEdit* Ed_KodPocztowy = nullptr;
    TVusk_DBLookupComboBox* Ed_21 = nullptr;
    TVusk_DBEdit* Ed_NIP = nullptr;
    TVusk_DBEdit* Ed_Regon = nullptr;
    TVusk_DBEdit* Ed_Nazwa = nullptr;
    TVusk_DBEdit* Ed_Telefon = nullptr;
    TVusk_DBEdit* Ed_Fax = nullptr;
    TVusk_DBEdit* Ed_WWW = nullptr;
    TVusk_DBEdit* Ed_EMAIL = nullptr;
    TVusk_DBEdit* Ed_DataBlokady = nullptr;
    TVusk_DBNav* Vusk_DBNav1 = nullptr;

    bool Changed() const { return changed_; }

    void FormShow();
    void FormActivate();
    void Vusk_DBNav1ChangeState(bool inEdit);
    // Checks a save before the navigator posts; clears `cont` when it is refused.
    void Vusk_DBNav1BeforeClick(int button, bool& cont);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDataSets();
    void BuildControls();
    bool UnitNumberTaken(const plat::Variant& jk);
    void FormClose();
    void RefreshMainWindowUnits();

    bool changed_ = false;
};

} // namespace app
