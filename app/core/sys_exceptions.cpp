#include "app/core/sys_exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>
#include <array>
#include <fstream>
#include <new>

#include "app/core/message_service.h"
#include "app/core/global_settings.h"
#include "controls/kvcsysinfo.h"
#include "platform/data/connection.h"
#include "platform/gui/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

TSysExceptions* handler = nullptr;
std::string baseFolderOverride;

constexpr const char* kLine = "\r\n";
constexpr const char* kAccessViolationText =
    "Błąd dostępu do pamięci (odwołanie do nieistniejącego wskaźnika lub o wartości NIL)";
constexpr const char* kAbstractText = "Błąd metody Abstract";

struct ClassEntry {
    const char* className;
    const char* text;
};

constexpr std::array kClassTexts = {
    ClassEntry{"EConvertError", "Nieprawidłowa wartość"},
    ClassEntry{"EDivByZero", "Błąd obliczeń"},
    ClassEntry{"ERangeError", "Przekroczono dopuszczalny zakres"},
    ClassEntry{"EStackOverflow", "Przepełnienie stosu"},
    ClassEntry{"EOutOfMemory", "Brak pamięci dla operacji"},
    ClassEntry{"EInvalidPointer", "Nieprawidłowy wskaźnik pamięci"},
    ClassEntry{"EOverflow", "Przepełnienie zakresu zmiennej w obliczeniach"},
    ClassEntry{"EUnderflow", "Wartość zbyt mała"},
    ClassEntry{"EInvalidOp", "Błąd obliczeń"},
    ClassEntry{"EAbstractError", kAbstractText},
    ClassEntry{"EIntOverflow", "Przepełnienie zakresu zmiennej w obliczeniach"},
    ClassEntry{"EAccessViolation", kAccessViolationText},
    ClassEntry{"EVariantError", "Błąd zmiennej typu VARIANT"},
};

// Server errors raised inside other exceptions, by their native error numbers (the numbers
// the data layer maps the server's states onto), first match wins. A foreign-key conflict
// (547) is left out: its number does not tell a changed or deleted key from a wrong new
// reference, so the server's own text is the better one.
struct NativeEntry {
    int32_t nativeError;
    const char* text;
};

constexpr std::array kServerMessages = {
    NativeEntry{2627, " Zdublowana pozycja. Nie można zapisać"},
    NativeEntry{2601, " Zdublowana pozycja. Nie można zapisać"},
    NativeEntry{515, "Uzupełnij pozycje. Nie mogą być puste"},
};

// HRESULT "." native error "." Polish text.
constexpr std::array<const char*, 21> kAdoErrors = {
    "80040E14.00000A43.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem",
    "80040E2F.00000A43.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem",
    "80040E14.00000203.Wartość pola nie może być pusta",
    "80040E14.00000223.Aktualizacja nie powiodła się z powodu przekroczenia ograniczenia",
    "80040E2F.00000223.Nastąpiło naruszenie ograniczenia w połączeniu kluczy tabel",
    "80040E14.00000E25.Instrukcja została zatrzymana",
    "80040E57.00000E25.Instrukcja została zatrzymana",
    "80040E2F.00000E25.Instrukcja została zatrzymana",
    "80040E14.000000AA.Nieprawidłowa składnia zapytania SQL w linii",
    "80040E14.0000009C.Nieprawidłowa składnia zapytania SQL w pobliżu słowa kluczowego",
    "80040E14.000000D5.Błąd dodania pozycji. Nazwa kolumny lub liczba podanych wartości nie odpowiada definicji tabeli",
    "80040E07.000000F1.Błąd składni dla konwersji wartości daty/czasu z ciągu znaków",
    "80040E14.00001FA5.Bieżące zapytanie SQL nie może bezpośrednio nadać wartości dla kolumny IDENTITY",
    "80040E38.00000020.Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od ostatniego odczytu",
    "80040E14.00000ABC.Niewłaściwy typ danych parametru funkcji RAISERROR",
    "80040E57.00001FB3.Błąd przepełnienia przy konwersji zmiennych typu numeric",
    "80040E14.00000AC5.Błąd w instrukcji RAISERROR. Nieprawidłowe parametry",
    "80040E21.00000000.Nieprawidłowa wartość znaku dla instrukcji CAST",
    "80040E10.000000C9.Procedura SQL wymaga dodatkowego paramteru",
    "80004005.000003F1.Informacja o kluczowej kolumnie jest niedostateczna lub nieprawidłowa",
    "80004005.00000000.Błąd połączenia",
};

// A server error made of the exception that carried it, where the connection lists none.
plat::TADOError ErrorOf(const std::exception& error)
{
    plat::TADOError e;
    e.Description = error.what();
    if (auto* ole = dynamic_cast<const plat::EOleException*>(&error)) {
        e.Number = ole->ErrorCode();
        e.Source = ole->Source();
    }
    return e;
}

std::string Hex(uint32_t value, int digits)
{
    return plat::IntToHex(value, digits);
}

// Whether a folder exists (or can be made) and a file can be created in it.
bool UsableFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

TSysExceptions::TSysExceptions(plat::TADOConnection* connection)
    : connection_(connection), logFileName_(GetLogFileName())
{
}

std::vector<plat::TADOError> TSysExceptions::ConnectionErrors() const
{
    std::vector<plat::TADOError> list;
    if (connection_)
        for (int i = 0; i < connection_->Errors().Count(); ++i)
            list.push_back(connection_->Errors().Item(i));
    return list;
}

void TSysExceptions::SetBaseFolder(const std::string& folder)
{
    baseFolderOverride = folder;
}

std::string TSysExceptions::GetLogFileName()
{
    const std::string name = kvc::VuskanLogFileName();
    std::string base = baseFolderOverride.empty() ? ProgramFolder() : baseFolderOverride;
    if (!base.empty() && base.back() != '/')
        base += '/';
    const QString folder = QString::fromStdString(base + "Raporty");
    if (UsableFolder(folder))
        return folder.toStdString() + "/" + name;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty() && UsableFolder(data))
        return data.toStdString() + "/" + name;
    return {};
}

std::string TSysExceptions::ExceptionClassName(const std::exception& error)
{
    if (auto* e = dynamic_cast<const plat::Exception*>(&error))
        return e->ClassName();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "EOutOfMemory";
    return "Exception";
}

std::string TSysExceptions::ClassText(const std::string& className, const std::string& message)
{
    for (const ClassEntry& e : kClassTexts)
        if (className == e.className)
            return e.text;
    return message;
}

std::string TSysExceptions::ServerMessageText(const std::vector<plat::TADOError>& errors, const std::string& text)
{
    for (const NativeEntry& entry : kServerMessages)
        for (const plat::TADOError& error : errors)
            if (error.NativeError == entry.nativeError)
                return entry.text;
    return text;
}

std::string TSysExceptions::MapServerError(const plat::TADOError& error)
{
    std::string result = error.Description;
    try {
        for (const char* entry : kAdoErrors) {
            const std::string e = entry;
            const auto number = static_cast<uint32_t>(std::stoul(e.substr(0, 8), nullptr, 16));
            if (number != static_cast<uint32_t>(error.Number))
                continue;
            const auto native = static_cast<uint32_t>(std::stoul(e.substr(9, 8), nullptr, 16));
            if (native == static_cast<uint32_t>(error.NativeError)) {
                result = e.substr(18);
                break;
            }
        }
    } catch (const std::exception&) {
        // the scan ends with what was found so far
    }
    return result;
}

std::string TSysExceptions::ShownText(const std::exception& error) const
{
    const std::string className = ExceptionClassName(error);
    const std::vector<plat::TADOError> errors = ConnectionErrors();
    if (className != "EOleException")
        return ServerMessageText(errors, ClassText(className, error.what()));
    return MapServerError(errors.empty() ? ErrorOf(error) : errors.front());
}

void TSysExceptions::HandleException(QObject* sender, const std::exception& error)
{
    const std::string className = ExceptionClassName(error);
    std::string text = ClassText(className, error.what());

    if (className == "EOleException") {
        HandleServerErrors(&error);
        return;
    }
    text = ServerMessageText(ConnectionErrors(), text);
    if (text == kAccessViolationText)
        return;
    LogLocal(sender, error);
    if (text != kAbstractText)
        ShowMessageWindow("Błąd lokalny !", text, mbZamknij, true);
}

void TSysExceptions::HandleServerErrors(const std::exception* fallback)
{
    std::vector<plat::TADOError> errors = ConnectionErrors();
    if (errors.empty() && fallback)
        errors.push_back(ErrorOf(*fallback));
    if (errors.empty())
        return;
    std::string text;
    for (size_t i = 0; i < errors.size(); ++i) {
        LogServer(errors[i], static_cast<int>(i));
        text += std::to_string(i + 1) + "." + MapServerError(errors[i]) + kLine;
    }
    if (connection_)
        connection_->Errors().Clear();
    ShowMessageWindow("Błąd z serwera!", text, mbZamknij, true);
}

std::string TSysExceptions::Stamp()
{
    const plat::TDateTime now = plat::Now();
    return plat::DateToStr(now) + "." + plat::FormatDateTime("hh:nn:ss", now);
}

void TSysExceptions::LogInfo(const std::string& text)
{
    Append(kLine + Stamp() + ".INFO." + text);
}

void TSysExceptions::LogLocal(QObject* sender, const std::exception& error)
{
    const std::string indent(28, ' ');
    Append(kLine + Stamp() + ".LOCAL" + ".Source:" + GetComponentPath(sender) + kLine +
           indent + ".Except:" + ExceptionClassName(error) + kLine +
           indent + ".Msg:" + error.what());
}

void TSysExceptions::LogServer(const plat::TADOError& error, int index)
{
    const std::string head = Stamp() + ".SERVER";
    const std::string indent(30, ' ');
    const std::string start = index == 0 ? kLine + head : std::string(head.size(), ' ');
    Append(start + "." + Hex(static_cast<uint32_t>(index), 3) + "." + Hex(static_cast<uint32_t>(error.Number), 8) +
           "." + Hex(static_cast<uint32_t>(error.NativeError), 8) + kLine +
           indent + ".Msg:" + error.Description + kLine +
           indent + ".Source:" + error.Source + kLine +
           indent + ".SQLstate:" + error.SQLState);
}

void TSysExceptions::Append(const std::string& entry)
{
    if (logFileName_.empty())
        return;
    try {
        std::ofstream out(logFileName_, std::ios::binary | std::ios::app);
        if (out)
            out << entry << kLine;
    } catch (...) {
        // a log that cannot be written is not an error of the program
    }
}

std::string GetComponentPath(QObject* sender)
{
    auto* control = qobject_cast<QWidget*>(sender);
    if (!control)
        return "NIL";
    std::string path;
    try {
        path = control->objectName().toStdString() + "\\";
        // A window (a task window inside the frame included) ends the path.
        while (!control->isWindow() && !qobject_cast<plat::TForm*>(control) && control->parentWidget()) {
            control = control->parentWidget();
            path += control->objectName().toStdString() + "\\";
        }
    } catch (...) {
        // what was walked so far stands
    }
    return path;
}

TSysExceptions* SysExceptions()
{
    return handler;
}

void SetSysExceptions(TSysExceptions* h)
{
    handler = h;
}

} // namespace app
