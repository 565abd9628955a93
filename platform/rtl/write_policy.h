#pragma once
// Where a script may write files. A report's script comes with its template, a file a clerk may
// get from anyone: it writes only inside the folders of its report (the template's folder and
// the templates folder), the user's temporary folder and the folders the user chose in a file
// dialog during this run. Everything else is refused with "Script may not write to <path>".
//
// Paths are compared after resolving them as the system would: relative to the working folder,
// every symbolic link followed (also a link to a file that does not exist yet) and every ".."
// taken back, so neither can lead out of an allowed folder.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

VK_DECLARE_EXCEPTION(EScriptWriteRefused, Exception)

class TScriptWritePolicy {
public:
    // The process-wide policy the script bindings ask.
    static TScriptWritePolicy& Global();

    // The folders allowed on behalf of an owner (a report, the program), replacing the owner's
    // earlier ones; an empty list forgets them.
    void SetFolders(const void* owner, std::vector<std::string> folders);
    // The folder of a file the user chose in a file dialog (a folder chosen as such counts too).
    void AddChosen(const std::string& fileOrFolder);
    // Whether the temporary folder ($TMPDIR, else /tmp) is allowed (tests switch it off).
    void SetTempAllowed(bool allowed);

    bool MayWrite(const std::string& path) const;
    // Throws EScriptWriteRefused "Script may not write to <path>" when MayWrite says no.
    void Check(const std::string& path) const;

private:
    std::vector<std::string> Roots() const;

    mutable std::mutex mutex_;
    std::map<const void*, std::vector<std::string>> folders_;
    std::vector<std::string> chosen_;
    bool tempAllowed_ = true;
};

// The path as the system reaches it: absolute, links followed, "." and ".." taken out.
std::string ResolvedPath(const std::string& path);

// Shorthand for TScriptWritePolicy::Global().Check(path).
void CheckScriptWrite(const std::string& path);

} // namespace plat
