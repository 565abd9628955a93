#pragma once
// Where a script may write files. A report's script comes with its template, a file a clerk may
// get from anyone: it writes only files directly in the folders of its report (the template's
// own folder and the templates folder; not in the folders below them), anywhere in the user's
// temporary folder, and the files the user chose in a save dialog during the report's run.
// Everything else is refused with "Script may not write to <path>" (a NUL byte in the path shown
// as "#0"). Never allowed anywhere: a hidden file (a name starting with "."), a hidden folder
// below the temporary folder, a file that has other names too (a hard link: writing it would
// change the file in its other places) and a path holding a NUL byte (the system would open the
// path cut at the NUL, not the one judged).
//
// Write rights belong to the report whose script runs: a report's own folders are its writer's
// (SetWriterFolders) and hold only while the bounds in force carry that writer. A script that
// loads and shows a second report does not gain the second report's folders, neither after that
// report's run nor during it: a script run inside another's writes only where both may. A writer
// made or changed by a script (a report a script makes, or loads a template into) has no more
// rights than that script, wherever and whenever its own script runs later (Inherit): in a
// window of its own long after the script that made it has ended, it writes in a folder of its
// own only where every script that made or changed it may write too.
//
// The policy is asked by the file primitives themselves (a file stream opened in a mode that
// writes, a file replaced whole) while a script's bounds are in force on the thread
// (script_bounds.h), so no script class can reach a file past it.
//
// Paths are compared after resolving them as the system would: relative to the working folder,
// every symbolic link followed (also a link to a file that does not exist yet) and every ".."
// taken back, so neither can lead out of an allowed place.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

VK_DECLARE_EXCEPTION(EScriptWriteRefused, Exception)

class TScriptWritePolicy {
public:
    // The process-wide policy the file primitives ask.
    static TScriptWritePolicy& Global();

    // The folders every script may write in, on behalf of an owner (the program: its templates
    // folder), replacing the owner's earlier ones; an empty list forgets them. A script writes
    // the files directly in them.
    void SetFolders(const void* owner, std::vector<std::string> folders);
    // The folders of a writer's own (a report: its template's folder), replacing its earlier
    // ones (an empty list: none). A script writes the files directly in them while every bounds
    // in force on its thread carries this writer.
    void SetWriterFolders(const void* writer, std::vector<std::string> folders);
    // The writer is made or changed by the scripts whose bounds are in force on this thread (none:
    // nothing happens): from now on its own folders hold only where each of theirs does.
    void Inherit(const void* writer);
    // The writer is gone: its folders and what it inherited are forgotten.
    void Forget(const void* writer);
    // A writer's own folders, and the folders of each script that made or changed it: it writes
    // only where its own and every list of these allow. A host that puts a writer back as it stood
    // before a run of scripts (the report designer after running the report) takes them before
    // and gives them back after.
    struct TWriterRights {
        std::vector<std::string> Own;
        std::vector<std::vector<std::string>> Ceiling;
    };
    TWriterRights RightsOf(const void* writer) const;
    void SetRightsOf(const void* writer, TWriterRights rights);
    // A file the user chose in a save dialog (a folder is ignored: it is not a file to write).
    void AddChosen(const std::string& file);
    // A report's run starts: the files chosen before it are forgotten.
    void ForgetChosen();
    // Whether the temporary folder ($TMPDIR, else /tmp) is allowed (tests switch it off).
    void SetTempAllowed(bool allowed);

    // Whether the script running on this thread (the bounds in force, none: a script of no one)
    // may write the path.
    bool MayWrite(const std::string& path) const;
    // Throws EScriptWriteRefused "Script may not write to <path>" when MayWrite says no.
    void Check(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    std::map<const void*, std::vector<std::string>> folders_;       // every script's
    // The lists a folder must be in for the writer to write there.
    void AddRightsOf(const void* writer, std::vector<std::vector<std::string>>& lists) const;
    // The same for the writer of each bounds in force on this thread; false when none is.
    bool AddRightsInForce(std::vector<std::vector<std::string>>& lists) const;
    std::map<const void*, TWriterRights> writers_;
    std::vector<std::string> chosen_;
    bool tempAllowed_ = true;
};

// Whether a part of the path is a hidden name (starts with "." and is not ".." or ".").
bool HasHiddenPart(const std::string& path);

// The path as the system reaches it: absolute, links followed, "." and ".." taken out.
std::string ResolvedPath(const std::string& path);

// While a script's bounds are in force on this thread: TScriptWritePolicy::Global().Check(path).
void CheckScriptWrite(const std::string& path);

} // namespace plat
