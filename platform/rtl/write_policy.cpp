#include "platform/rtl/write_policy.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "platform/rtl/script_bounds.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

bool IsInside(const fs::path& path, const fs::path& root)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) // the trailing "/" of a folder name
            continue;
        if (p == path.end() || *p != *r)
            return false;
    }
    return true;
}

bool IsHiddenName(const fs::path& part)
{
    const std::string name = part.string();
    return name.size() > 1 && name[0] == '.' && name != "..";
}

// A file that has other names too (a hard link) would be written in every place it is linked.
bool HasOtherNames(const fs::path& file)
{
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// The path as a message shows it: a NUL byte, which no file name holds, is written "#0".
std::string Shown(const std::string& path)
{
    std::string shown;
    for (char c : path)
        shown += c == '\0' ? std::string("#0") : std::string(1, c);
    return shown;
}

} // namespace

bool HasHiddenPart(const std::string& path)
{
    for (const fs::path& part : fs::path(path))
        if (IsHiddenName(part))
            return true;
    return false;
}

std::string ResolvedPath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    const fs::path given(path);
    const fs::path absolute = given.is_absolute() ? given : fs::current_path(ec) / given;
    if (ec)
        return {};
    const fs::path relative = absolute.relative_path();
    std::deque<fs::path> rest(relative.begin(), relative.end());
    fs::path result = "/";
    int links = 0;
    while (!rest.empty()) {
        const fs::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result = result.parent_path();
            continue;
        }
        const fs::path candidate = result / part;
        if (!fs::is_symlink(fs::symlink_status(candidate, ec))) {
            result = candidate; // a folder, a file, or a name that does not exist yet
            continue;
        }
        if (++links > kMaxLinks)
            return {};
        const fs::path target = fs::read_symlink(candidate, ec);
        if (ec)
            return {};
        if (target.is_absolute())
            result = "/";
        const fs::path targetParts = target.relative_path();
        rest.insert(rest.begin(), targetParts.begin(), targetParts.end());
    }
    return result.string();
}

TScriptWritePolicy& TScriptWritePolicy::Global()
{
    static TScriptWritePolicy policy;
    return policy;
}

namespace {

void SetOrForget(std::map<const void*, std::vector<std::string>>& map, const void* owner,
                 std::vector<std::string> folders)
{
    if (folders.empty())
        map.erase(owner);
    else
        map[owner] = std::move(folders);
}

// Whether the folder (resolved) is one of the given ones.
bool IsOneOf(const fs::path& folder, const std::vector<std::string>& folders)
{
    for (const std::string& allowed : folders)
        if (const std::string resolved = ResolvedPath(allowed); !resolved.empty() && resolved == folder)
            return true;
    return false;
}

} // namespace

void TScriptWritePolicy::SetFolders(const void* owner, std::vector<std::string> folders)
{
    const std::lock_guard lock(mutex_);
    SetOrForget(folders_, owner, std::move(folders));
}

void TScriptWritePolicy::SetWriterFolders(const void* writer, std::vector<std::string> folders)
{
    const std::lock_guard lock(mutex_);
    writers_[writer].Own = std::move(folders);
}

void TScriptWritePolicy::AddRightsOf(const void* writer, std::vector<std::vector<std::string>>& lists) const
{
    const auto rights = writers_.find(writer);
    if (rights == writers_.end()) {
        lists.emplace_back(); // a writer of nothing of its own
        return;
    }
    lists.push_back(rights->second.Own);
    lists.insert(lists.end(), rights->second.Ceiling.begin(), rights->second.Ceiling.end());
}

bool TScriptWritePolicy::AddRightsInForce(std::vector<std::vector<std::string>>& lists) const
{
    const TScriptBounds* previous = nullptr;
    for (const TScriptBounds* bounds = TScriptBounds::Innermost(); bounds; bounds = bounds->Outer()) {
        if (previous && previous->Writer() == bounds->Writer())
            continue; // the same script calling on
        previous = bounds;
        AddRightsOf(bounds->Writer(), lists);
    }
    return previous != nullptr;
}

void TScriptWritePolicy::Inherit(const void* writer)
{
    const std::lock_guard lock(mutex_);
    std::vector<std::vector<std::string>> makers;
    if (!AddRightsInForce(makers))
        return;
    std::vector<std::vector<std::string>>& ceiling = writers_[writer].Ceiling;
    for (std::vector<std::string>& list : makers)
        if (std::find(ceiling.begin(), ceiling.end(), list) == ceiling.end())
            ceiling.push_back(std::move(list));
}

void TScriptWritePolicy::Forget(const void* writer)
{
    const std::lock_guard lock(mutex_);
    writers_.erase(writer);
}

TScriptWritePolicy::TWriterRights TScriptWritePolicy::RightsOf(const void* writer) const
{
    const std::lock_guard lock(mutex_);
    const auto rights = writers_.find(writer);
    return rights == writers_.end() ? TWriterRights() : rights->second;
}

void TScriptWritePolicy::SetRightsOf(const void* writer, TWriterRights rights)
{
    const std::lock_guard lock(mutex_);
    writers_[writer] = std::move(rights);
}

void TScriptWritePolicy::AddChosen(const std::string& file)
{
    std::error_code ec;
    if (file.empty() || fs::is_directory(file, ec))
        return;
    const std::lock_guard lock(mutex_);
    chosen_.push_back(file);
}

void TScriptWritePolicy::ForgetChosen()
{
    const std::lock_guard lock(mutex_);
    chosen_.clear();
}

void TScriptWritePolicy::SetTempAllowed(bool allowed)
{
    const std::lock_guard lock(mutex_);
    tempAllowed_ = allowed;
}

bool TScriptWritePolicy::MayWrite(const std::string& path) const
{
    // The open reads a name up to its first NUL: the rule would judge another path than the one
    // opened.
    if (path.find('\0') != std::string::npos)
        return false;
    const fs::path target = ResolvedPath(path);
    const fs::path folder = target.parent_path();
    if (target.empty() || target == folder)
        return false;
    if (IsHiddenName(fs::path(path).filename()) || IsHiddenName(target.filename()) || HasOtherNames(target))
        return false;
    std::vector<std::string> chosen, folders;
    // The lists a folder must be in, of the writer of each bounds in force (its own folders and
    // those of the scripts that made or changed it).
    std::vector<std::vector<std::string>> writers;
    bool tempAllowed = false;
    {
        const std::lock_guard lock(mutex_);
        chosen = chosen_;
        for (const auto& [owner, list] : folders_)
            folders.insert(folders.end(), list.begin(), list.end());
        AddRightsInForce(writers);
        tempAllowed = tempAllowed_;
    }
    for (const std::string& file : chosen)
        if (ResolvedPath(file) == target)
            return true;
    if (IsOneOf(folder, folders))
        return true;
    if (!writers.empty() &&
        std::all_of(writers.begin(), writers.end(), [&](const auto& own) { return IsOneOf(folder, own); }))
        return true;
    if (tempAllowed) {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        const fs::path resolved = ResolvedPath(ec ? std::string("/tmp") : temp.string());
        return !resolved.empty() && IsInside(target, resolved) && target != resolved &&
               !HasHiddenPart(target.lexically_relative(resolved).string());
    }
    return false;
}

void TScriptWritePolicy::Check(const std::string& path) const
{
    if (!MayWrite(path))
        throw EScriptWriteRefused("Script may not write to " + Shown(path));
}

void CheckScriptWrite(const std::string& path)
{
    if (TScriptBounds::InForce())
        TScriptWritePolicy::Global().Check(path);
}

} // namespace plat
