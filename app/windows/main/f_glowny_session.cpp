// The main window's session: the change of database and unit, the steps after a login, and
// the end of the program.
#include "app/windows/main/f_glowny.h"
#include "app/core/session.h"

#include <QComboBox>
#include <QMdiArea>

#include "app/core/baza_danych.h"
#include "app/windows/main/child_windows.h"
#include "app/core/data_tools.h"
#include "app/windows/main/f_dialog.h"
#include "app/core/global_settings.h"
#include "app/core/reg_settings.h"
#include "app/windows/main/server_catalogue.h"
#include "app/core/sys_exceptions.h"
#include "platform/data/ado_dataset.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

// Opens a rights or units procedure for a module and login on the program's connection.
void OpenForLogin(plat::TADOStoredProc& proc, int moduleId, const std::string& login)
{
    proc.Close();
    if (TBazaDanych* data = BazaDanych())
        proc.SetConnection(data->SERWER);
    proc.Parameters().ParamByName("@W_IDMod").SetValue(moduleId);
    proc.Parameters().ParamByName("@W_Login").SetValue(plat::Variant(login));
    proc.Open();
}

std::string ReadDatabaseVersion()
{
    std::unique_ptr<plat::TADODataSet> dataset;
    try {
        if (!CreateADODataSet(dataset))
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
    Session().Database.clear();
    Session().Unit = -1;
    DatabaseVersion.clear();
    // The rights of the previous database do not carry over.
    ResetMenuRights();

    if (!SetCurrentDatabase(name)) {
        SP_JK->Close();
        FillUnits();
        SetUnitKeyValue(std::nullopt);
        EnableActions(false);
        return;
    }
    WriteRegString("DataBase", "Current", name);
    Session().Database = name;
    DatabaseVersion = ReadDatabaseVersion();

    if (IsLoginSysAdmin(Session().Login)) {
        OpenForLogin(*SP_JK, 0, "");
    } else {
        ApplyMenuRights(Session().ModuleId, Session().Login);
        OpenForLogin(*SP_JK, Session().ModuleId, Session().Login);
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
        Session().Unit = -1;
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
        Session().Unit = SP_JK->FieldByName("JK")->AsInteger();
        if (Session().Unit < 1) {
            Session().Unit = -1;
            SetUnitKeyValue(std::nullopt);
            return;
        }
        WriteRegString("JednKalk", "Current", std::to_string(Session().Unit));
        SetStatusLine("OK");
    } catch (const std::exception&) {
        SetStatusLine("Błąd zmiany jednostki kalkulacyjnej");
        Session().Unit = -1;
        SetUnitKeyValue(std::nullopt);
    }
}

void TfGlowny::UserLoggedIN()
{
    SetStatusLine("Konfiguracja programu...");
    repaint();
    SetSessionLanguage();
    SyncClockWithServer();
    if (sysExceptions_)
        sysExceptions_->LogInfo("Program START. Version:" + ProgramVersion + ". User:" + Session().Login);
}

bool TfGlowny::ConfirmClose()
{
    if (!MDIArea->subWindowList().isEmpty()) {
        ShowMessageWindow(" U W A G A !!!", "\r\nZamknij wszystkie okna", mbZamknij, true);
        return false;
    }
    if (ShowMessageWindow("U W A G A !!!", "\r\nCzy chcesz zakończyć pracę ?", mbTak | mbNie, true) == plat::mrYes) {
        SetStatusLine("Zamykanie programu");
        return true;
    }
    return false;
}

} // namespace app
