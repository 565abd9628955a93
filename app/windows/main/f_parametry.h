#pragma once
// The settings of the current unit that build document numbers: prefix, last number and
// suffix of receipts, issues and transfers, and whether the document windows suggest numbers.
// The unit's row is edited from the moment the window opens (a unit without one gets a new
// row) until "&Zapisz" or "&Porzuć".
#include <QCheckBox>

#include "app/windows/main/task_window.h"
#include "app/widgets/vusk_field_link.h"
#include "app/widgets/vusk_improved_controls.h"

class QPushButton;

namespace plat {
class TADODataSet;
class TDataSource;
} // namespace plat

namespace app {

// A check box bound to a flag field.
class TParamCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TParamCheckBox(const QString& caption, plat::TDataSource* source, const std::string& field);

private:
    TVuskFieldDataLink link_;
};

class TfParametry : public TTaskWindow {
    Q_OBJECT
public:
    explicit TfParametry(TSession& session);

    plat::TADODataSet* qPar = nullptr;
    plat::TDataSource* dsPar = nullptr;
    TVusk_DBEdit* edPrP = nullptr;
    TVusk_DBEdit* edNrP = nullptr;
    TVusk_DBEdit* edSuP = nullptr;
    TVusk_DBEdit* edPrR = nullptr;
    TVusk_DBEdit* edNrR = nullptr;
    TVusk_DBEdit* edSuR = nullptr;
    TVusk_DBEdit* edPrZ = nullptr;
    TVusk_DBEdit* edNrZ = nullptr;
    TVusk_DBEdit* edSuZ = nullptr;
    TParamCheckBox* cbPodpNumer = nullptr;
    QPushButton* ZapiszBtn = nullptr;
    QPushButton* AnulujBtn = nullptr;

    void FormCreate();
    void ZapiszBtnClick();
    // False (with a warning) when a document number made by the settings would not fit.
    bool CheckNumberLengths();
    void AnulujBtnClick();
};

} // namespace app
