#include "platform/rtl/write_policy.h"

#include <deque>
#include <filesystem>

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

} // namespace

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

void TScriptWritePolicy::SetFolders(const void* owner, std::vector<std::string> folders)
{
    const std::lock_guard lock(mutex_);
    if (folders.empty())
        folders_.erase(owner);
    else
        folders_[owner] = std::move(folders);
}

void TScriptWritePolicy::AddChosen(const std::string& fileOrFolder)
{
    if (fileOrFolder.empty())
        return;
    std::error_code ec;
    const fs::path chosen(fileOrFolder);
    const std::string folder = fs::is_directory(chosen, ec) ? chosen.string() : chosen.parent_path().string();
    const std::lock_guard lock(mutex_);
    chosen_.push_back(folder);
}

void TScriptWritePolicy::SetTempAllowed(bool allowed)
{
    const std::lock_guard lock(mutex_);
    tempAllowed_ = allowed;
}

std::vector<std::string> TScriptWritePolicy::Roots() const
{
    const std::lock_guard lock(mutex_);
    std::vector<std::string> roots = chosen_;
    for (const auto& [owner, folders] : folders_)
        roots.insert(roots.end(), folders.begin(), folders.end());
    if (tempAllowed_) {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        roots.push_back(ec ? std::string("/tmp") : temp.string());
    }
    return roots;
}

bool TScriptWritePolicy::MayWrite(const std::string& path) const
{
    const std::string target = ResolvedPath(path);
    if (target.empty())
        return false;
    for (const std::string& root : Roots()) {
        const std::string folder = ResolvedPath(root);
        if (!folder.empty() && IsInside(target, folder) && target != folder)
            return true;
    }
    return false;
}

void TScriptWritePolicy::Check(const std::string& path) const
{
    if (!MayWrite(path))
        throw EScriptWriteRefused("Script may not write to " + path);
}

void CheckScriptWrite(const std::string& path) { TScriptWritePolicy::Global().Check(path); }

} // namespace plat
