#pragma once
// The application-wide handler of exceptions that no window handles itself: Polish texts for
// known exception classes and server errors, shown in the message window under
// "Błąd lokalny !" or "Błąd z serwera!", and a text log per workstation.
//
// The log is "Vuskan_LOG_<computer>.TXT" in the folder "Raporty" beside the executable; when
// that folder cannot be created or written, the same file name under the user's data folder.
// Entries are only ever appended; a failing write is dropped silently.
#include <exception>
#include <string>
#include <vector>

#include "platform/data/server_errors.h"

class QObject;

namespace plat { class TADOConnection; }

namespace app {

class TSysExceptions {
public:
    // `connection` is the program's connection whose error list is reported (none: no server
    // errors are read).
    explicit TSysExceptions(plat::TADOConnection* connection = nullptr);

    // Installed as the application's exception handler.
    void HandleException(QObject* sender, const std::exception& error);
    // Reports and clears the error list of the program's connection. `fallback` stands in
    // for an empty list (the exception that carried the failure), so a server failure is never
    // shown as an empty message.
    void HandleServerErrors(const std::exception* fallback = nullptr);
    static std::string MapServerError(const plat::TADOError& error);
    // What the handler would show for the error, as one text: for a server error the text of the
    // first error of the connection's list (the exception's own when the list is empty), else the
    // text of its class. Windows that also keep the failure in a status line show this there.
    std::string ShownText(const std::exception& error) const;

    void LogInfo(const std::string& text);
    void LogLocal(QObject* sender, const std::exception& error);
    void LogServer(const plat::TADOError& error, int index);

    const std::string& LogFileName() const { return logFileName_; }
    static std::string GetLogFileName();

    // The folder in which "Raporty" is made (the executable's folder unless set; tests put a
    // temporary folder here). Empty restores the default.
    static void SetBaseFolder(const std::string& folder);

    // The Polish text for an exception of exactly that class; the message itself otherwise.
    static std::string ClassText(const std::string& className, const std::string& message);
    // The text shown for a non-server exception raised while the connection holds server
    // errors: chosen by the mapped error numbers; `text` itself when none matches.
    static std::string ServerMessageText(const std::vector<plat::TADOError>& errors, const std::string& text);
    static std::string ExceptionClassName(const std::exception& error);

private:
    void Append(const std::string& entry);
    static std::string Stamp();
    std::vector<plat::TADOError> ConnectionErrors() const;

    plat::TADOConnection* connection_;
    std::string logFileName_;
};

// The path of a control for the log: its name and "\", then the names of its parents up to
// its window, each followed by "\"; "NIL" when the sender is not a control.
std::string GetComponentPath(QObject* sender);

// The handler of the main window, while it exists.
TSysExceptions* SysExceptions();
void SetSysExceptions(TSysExceptions* handler);

} // namespace app
