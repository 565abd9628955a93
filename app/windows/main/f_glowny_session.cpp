// The main window's session: the change of database and unit, the steps after a login, and
// the end of the program.
#include "app/windows/main/f_glowny.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/core/data_tools.h"
#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/core/sys_exceptions.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/server_catalogue.h"
#include "platform/data/ado_dataset.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

// Opens a rights or units procedure for a module and login on the session's connection.
void OpenForLogin(const TSession& session, plat::TADOStoredProc& proc, int moduleId, const std::string& login)
{
    proc.Close();
    proc.SetConnection(session.Connection());
    proc.Parameters().ParamByName("@W_IDMod").SetValue(moduleId);
    proc.Parameters().ParamByName("@W_Login").SetValue(plat::Variant(login));
    proc.Open();
}

std::string ReadDatabaseVersion(const TSession& session)
{
    std::unique_ptr<plat::TADODataSet> dataset;
    try {
        if (!CreateADODataSet(session, dataset))
            return {};
        dataset->SetCommandText("SELECT * FROM toolSysVersion WHERE Del = 0");
        dataset->Open();
        if (dataset->IsEmpty())
            return {};
        return plat::Format("%d.%.3d.%.3d", {dataset->FieldByName("NrGlowny")->AsInteger(),
                                             dataset->FieldByName("NrPodrzedny_1")->AsInteger(),
                                             dataset->FieldByName("NrPodrzedny_2")->AsInteger()});
    } catch (...) {
        return {};
    }
}

} // namespace

std::optional<int> TfGlowny::UnitKeyValue() const
{
    const QVariant data = WybrJK->currentData();
    if (WybrJK->currentIndex() < 0 || !data.isValid())
        return std::nullopt;
    return data.toInt();
}

void TfGlowny::SetUnitKeyValue(std::optional<int> jk)
{
    const QSignalBlocker quiet(WybrJK);
    WybrJK->setCurrentIndex(jk ? WybrJK->findData(*jk) : -1);
}

void TfGlowny::FillUnits()
{
    const QSignalBlocker quiet(WybrJK);
    WybrJK->clear();
    if (!SP_JK->Active())
        return;
    for (SP_JK->First(); !SP_JK->Eof(); SP_JK->Next())
        WybrJK->addItem(QString::fromStdString(SP_JK->FieldByName("Nazwa")->AsString()),
                        SP_JK->FieldByName("JK")->AsInteger());
    WybrJK->setCurrentIndex(-1);
}

void TfGlowny::WybrBazaChange()
{
    const std::string name = WybrBaza->currentText().toStdString();
    if (name.empty())
        return;
    repaint();
    session_.Database.clear();
    session_.Unit = -1;
    DatabaseVersion.clear();
    // The rights of the previous database do not carry over.
    ResetMenuRights();

    if (!SetCurrentDatabase(session_, name)) {
        SP_JK->Close();
        FillUnits();
        SetUnitKeyValue(std::nullopt);
        EnableActions(false);
        return;
    }
    WriteRegString("DataBase", "Current", name);
    session_.Database = name;
    DatabaseVersion = ReadDatabaseVersion(session_);

    if (IsLoginSysAdmin(session_, session_.Login)) {
        OpenForLogin(session_, *SP_JK, 0, "");
    } else {
        ApplyMenuRights(session_.ModuleId, session_.Login);
        OpenForLogin(session_, *SP_JK, session_.ModuleId, session_.Login);
    }
    FillUnits();

    const std::string stored = ReadRegString("JednKalk", "Current");
    if (stored == RegMissing)
        SetUnitKeyValue(std::nullopt);
    else
        SetUnitKeyValue(plat::StrToIntDef(stored, -1));
    WybrJKClick();
    WybrJK->setFocus();
}

void TfGlowny::WybrJKClick()
{
    if (!UnitKeyValue())
        session_.Unit = -1;
    else
        ApplyUnitChoice();
    EnableActions(true);
    MDIArea->viewport()->update();
}

void TfGlowny::ApplyUnitChoice()
{
    try {
        const std::optional<int> key = UnitKeyValue();
        // The list follows the chosen unit; a unit the list does not hold is no choice.
        if (!key || !SP_JK->Locate("JK", *key))
            throw plat::EConvertError("no unit");
        session_.Unit = SP_JK->FieldByName("JK")->AsInteger();
        if (session_.Unit < 1) {
            session_.Unit = -1;
            SetUnitKeyValue(std::nullopt);
            return;
        }
        WriteRegString("JednKalk", "Current", std::to_string(session_.Unit));
        session_.SetStatusLine("OK");
    } catch (const std::exception&) {
        session_.SetStatusLine("Błąd zmiany jednostki kalkulacyjnej");
        session_.Unit = -1;
        SetUnitKeyValue(std::nullopt);
    }
}

void TfGlowny::UserLoggedIN()
{
    session_.SetStatusLine("Konfiguracja programu...");
    repaint();
    SetSessionLanguage(session_);
    SetSessionLimits(session_);
    SyncClockWithServer(session_);
    if (sysExceptions_)
        sysExceptions_->LogInfo("Program START. Version:" + ProgramVersion + ". User:" + session_.Login);
}

bool TfGlowny::ConfirmClose()
{
    // Hidden subwindows are windows already closed (or never shown): only shown ones count.
    const QList<QMdiSubWindow*> children = MDIArea->subWindowList();
    if (std::any_of(children.begin(), children.end(), [](const QMdiSubWindow* w) { return !w->isHidden(); })) {
        ShowMessageWindow(" U W A G A !!!", "\r\nZamknij wszystkie okna", mbZamknij, true);
        return false;
    }
    if (ShowMessageWindow("U W A G A !!!", "\r\nCzy chcesz zakończyć pracę ?", mbTak | mbNie, true) == plat::mrYes) {
        session_.SetStatusLine("Zamykanie programu");
        return true;
    }
    return false;
}

} // namespace app
