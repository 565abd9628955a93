#include "platform/settings/registry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <sys/stat.h>

#include "platform/rtl/hex_digits.h"
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/streams.h"

namespace plat {

namespace {

// ---- the key tree of one root --------------------------------------------------------------

struct RegValue {
    std::string Name;
    TRegDataType Type = rdString;
    std::string Text;                // rdString, rdExpandString
    int Integer = 0;                 // rdInteger
    std::vector<std::uint8_t> Bytes; // rdBinary
};

struct RegKey {
    std::string Name;
    std::vector<RegValue> Values;
    std::vector<std::string> Foreign; // lines of the file this store cannot read, kept as they are
    std::vector<std::unique_ptr<RegKey>> Keys;
};

// Keys nest at most this deep; deeper paths are refused (and kept as text when a file has them).
constexpr size_t kMaxKeyDepth = 512;
constexpr const char* kHeaderLine = "; Vuskan settings";

[[noreturn]] void Fail(const char* what, const std::string& name)
{
    throw ERegistryException(std::string(what) + " '" + name + "'");
}

[[noreturn]] void FailTooDeep()
{
    throw ERegistryException("Failed to create key: keys nest at most " + std::to_string(kMaxKeyDepth) +
                             " levels deep");
}

bool SameName(const std::string& a, const std::string& b)
{
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

RegKey* SubKey(RegKey* key, const std::string& name)
{
    for (auto& k : key->Keys)
        if (SameName(k->Name, name))
            return k.get();
    return nullptr;
}

RegKey* FindKey(RegKey* root, const std::vector<std::string>& path, bool create)
{
    RegKey* key = root;
    for (const std::string& name : path) {
        RegKey* next = SubKey(key, name);
        if (!next) {
            if (!create)
                return nullptr;
            key->Keys.push_back(std::make_unique<RegKey>(RegKey{name, {}, {}, {}}));
            next = key->Keys.back().get();
        }
        key = next;
    }
    return key;
}

RegValue* FindValue(RegKey* key, const std::string& name)
{
    if (!key)
        return nullptr;
    for (RegValue& v : key->Values)
        if (SameName(v.Name, name))
            return &v;
    return nullptr;
}

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path + "\\") {
        if (c != '\\') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

// ---- the file format -----------------------------------------------------------------------
// Text lines: "[Key\Sub\Key]" starts a key, "name=t:data" is a value of it, with t one of
// s (string), e (expandable string), i (integer), b (binary, hex). Names and texts are
// percent-encoded where they hold characters that have a meaning in the format.

std::string Encode(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '\\' || c == ';') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string Decode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() + 0 && HexDigitValue(s[i + 1]) >= 0 && HexDigitValue(s[i + 2]) >= 0) {
            out += char(HexDigitValue(s[i + 1]) * 16 + HexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string ValueText(const RegValue& v)
{
    switch (v.Type) {
    case rdInteger:
        return "i:" + std::to_string(v.Integer);
    case rdBinary: {
        std::string hex = "b:";
        for (std::uint8_t b : v.Bytes) {
            hex += "0123456789ABCDEF"[b >> 4];
            hex += "0123456789ABCDEF"[b & 15];
        }
        return hex;
    }
    case rdExpandString:
        return "e:" + Encode(v.Text);
    default:
        return "s:" + Encode(v.Text);
    }
}

bool ParseValue(const std::string& line, RegValue& v)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos || line.size() < eq + 3 || line[eq + 2] != ':')
        return false;
    v.Name = Decode(line.substr(0, eq));
    const std::string data = line.substr(eq + 3);
    switch (line[eq + 1]) {
    case 's':
        v.Type = rdString;
        v.Text = Decode(data);
        return true;
    case 'e':
        v.Type = rdExpandString;
        v.Text = Decode(data);
        return true;
    case 'i':
        v.Type = rdInteger;
        try {
            v.Integer = std::stoi(data);
        } catch (...) {
            return false;
        }
        return true;
    case 'b':
        v.Type = rdBinary;
        for (size_t i = 0; i + 1 < data.size(); i += 2) {
            if (HexDigitValue(data[i]) < 0 || HexDigitValue(data[i + 1]) < 0)
                return false;
            v.Bytes.push_back(std::uint8_t(HexDigitValue(data[i]) * 16 + HexDigitValue(data[i + 1])));
        }
        return true;
    default:
        return false;
    }
}

// Writes the tree depth first without recursion. A key gets a header when it holds values or
// kept lines, or when it has no subkeys (an empty key); keys between are implied by the
// headers below them, so a deep chain of keys costs one header, not one per level.
void WriteTree(const RegKey& root, std::string& out)
{
    for (const std::string& line : root.Foreign)
        out += line + "\n";
    struct Frame {
        const RegKey* key;
        size_t next;          // the next subkey to visit
        size_t pathLength;    // the length of the path text up to and with this key
    };
    std::string path;
    std::vector<Frame> stack{{&root, 0, 0}};
    auto writeKey = [&](const RegKey& key, bool withForeign) {
        out += "[" + path + "]\n";
        for (const RegValue& v : key.Values)
            out += Encode(v.Name) + "=" + ValueText(v) + "\n";
        if (withForeign)
            for (const std::string& line : key.Foreign)
                out += line + "\n";
        out += "\n";
    };
    if (!root.Values.empty())
        writeKey(root, false);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.key->Keys.size()) {
            stack.pop_back();
            continue;
        }
        const RegKey& sub = *top.key->Keys[top.next++];
        path.resize(top.pathLength);
        if (!path.empty())
            path += "\\";
        path += Encode(sub.Name);
        if (!sub.Values.empty() || !sub.Foreign.empty() || sub.Keys.empty())
            writeKey(sub, true);
        stack.push_back({&sub, 0, path.size()});
    }
}

void ParseFile(const QByteArray& bytes, RegKey& root)
{
    RegKey* key = &root;
    // Lines after a header this store refuses (too deep) are kept with it, as text.
    bool verbatim = false;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const std::string line = raw.toStdString();
        if (line.empty() || line == kHeaderLine)
            continue;
        if (line[0] == '[' && line.back() == ']') {
            std::vector<std::string> path = SplitPath(line.substr(1, line.size() - 2));
            verbatim = path.size() > kMaxKeyDepth;
            if (!verbatim) {
                for (std::string& name : path)
                    name = Decode(name);
                key = FindKey(&root, path, true);
                continue;
            }
        }
        RegValue v;
        if (!verbatim && ParseValue(line, v) && !FindValue(key, v.Name))
            key->Values.push_back(std::move(v));
        else
            key->Foreign.push_back(line);
    }
}

// ---- one root's file, shared by every TRegistry of the process -----------------------------

struct FileStamp {
    bool Exists = false;
    ino_t Inode = 0;
    off_t Size = 0;
    long long MTimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

class Store {
public:
    explicit Store(std::string path) : path_(std::move(path)) {}

    // Reads the file again when it changed since it was last read or written.
    RegKey& Tree()
    {
        const FileStamp now = StampOf(path_);
        if (!loaded_ || !(now == stamp_)) {
            root_ = RegKey{};
            QFile f(QString::fromStdString(path_));
            if (now.Exists && f.open(QIODevice::ReadOnly))
                ParseFile(f.readAll(), root_);
            stamp_ = now;
            loaded_ = true;
        }
        return root_;
    }

    // Runs a change under the lock file, on the latest contents, and writes the result. False
    // when nothing was written: the change changed nothing, or the file could not be written,
    // and then Error() says why and the tree is the file's again (the change is not kept).
    template <class F>
    bool Change(F&& change)
    {
        error_.clear();
        QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
        QLockFile lock(QString::fromStdString(path_ + ".lock"));
        lock.setStaleLockTime(10000);
        errno = 0;
        if (!lock.tryLock(10000)) {
            error_ = LockFailure(lock.error(), errno);
            return false;
        }
        loaded_ = false; // another process may have written within the file's time resolution
        if (!change(Tree()))
            return false;
        std::string text = std::string(kHeaderLine) + "\n\n";
        WriteTree(root_, text);
        try {
            // The store's own file, which no script names: a script's bounds do not reach it.
            TScriptBoundsLift lift;
            SaveFileAtomically(path_, text);
        } catch (const Exception& e) {
            error_ = e.Message();
            loaded_ = false;
            return false;
        }
        stamp_ = StampOf(path_);
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    // Why the lock file could not be made: the system's reason, or another program holding it.
    std::string LockFailure(QLockFile::LockError error, int errorNumber) const
    {
        if (error == QLockFile::LockFailedError)
            errorNumber = EWOULDBLOCK;
        return FileCreateErrorMessage(path_, errorNumber ? errorNumber : EIO);
    }

    std::string path_;
    std::string error_;
    RegKey root_;
    FileStamp stamp_;
    bool loaded_ = false;
};

std::recursive_mutex& StoreLock()
{
    static std::recursive_mutex lock;
    return lock;
}

Store& StoreOf(HKEY root)
{
    static std::map<std::string, std::unique_ptr<Store>> stores;
    const std::string path = TRegistry::StoreFile(root);
    auto& store = stores[path];
    if (!store)
        store = std::make_unique<Store>(path);
    return *store;
}

// A change of a root's store; `error` says why it could not be written (empty when it was, or
// when the change changed nothing).
template <class F>
bool ChangeStore(HKEY root, std::string& error, F&& change)
{
    Store& store = StoreOf(root);
    const bool done = store.Change(std::forward<F>(change));
    error = store.Error();
    return done;
}

} // namespace

// ---- TRegistry -----------------------------------------------------------------------------

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

std::string TRegistry::StoreFolder()
{
    const QByteArray dir = qgetenv("VUSKAN_REGISTRY_DIR");
    if (!dir.isEmpty())
        return dir.toStdString();
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath().toUtf8() + "/.config";
    return config.toStdString() + "/vuskan";
}

std::string TRegistry::StoreFile(HKEY root)
{
    return StoreFolder() + (root == HKEY_LOCAL_MACHINE ? "/registry-machine.ini" : "/registry-user.ini");
}

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    root_ = root;
}

std::string TRegistry::CurrentPath() const
{
    std::string path;
    for (const std::string& name : path_)
        path += (path.empty() ? "" : "\\") + name;
    return path;
}

bool TRegistry::RootAvailable() const
{
    return root_ == HKEY_CURRENT_USER || root_ == HKEY_LOCAL_MACHINE;
}

bool TRegistry::Writable() const
{
    return root_ == HKEY_CURRENT_USER;
}

std::vector<std::string> TRegistry::Resolve(const std::string& key) const
{
    std::vector<std::string> path;
    if (open_ && !key.starts_with('\\'))
        path = path_;
    for (std::string& name : SplitPath(key))
        path.push_back(std::move(name));
    return path;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    if (!RootAvailable())
        return false;
    std::vector<std::string> path = Resolve(key);
    if (path.size() > kMaxKeyDepth) {
        if (canCreate && Writable())
            FailTooDeep();
        return false;
    }
    std::lock_guard guard(StoreLock());
    Store& store = StoreOf(root_);
    RegKey* found = FindKey(&store.Tree(), path, false);
    if (!found) {
        if (!canCreate || !Writable())
            return false;
        if (!ChangeStore(root_, lastErrorMsg_, [&](RegKey& root) { return FindKey(&root, path, true) != nullptr; }))
            return false;
        found = FindKey(&store.Tree(), path, false);
    }
    // Keep the stored spelling of the key names.
    path_.clear();
    RegKey* k = &store.Tree();
    for (const std::string& name : path) {
        k = SubKey(k, name);
        path_.push_back(k->Name);
    }
    open_ = true;
    readOnly_ = !Writable();
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    if (!OpenKey(key, false))
        return false;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey()
{
    open_ = false;
    readOnly_ = false;
    path_.clear();
}

bool TRegistry::KeyExists(const std::string& key)
{
    const std::vector<std::string> path = Resolve(key);
    if (!RootAvailable() || path.size() > kMaxKeyDepth)
        return false;
    std::lock_guard guard(StoreLock());
    return FindKey(&StoreOf(root_).Tree(), path, false) != nullptr;
}

bool TRegistry::CreateKey(const std::string& key)
{
    if (!Writable())
        return false;
    const std::vector<std::string> path = Resolve(key);
    if (path.size() > kMaxKeyDepth)
        FailTooDeep();
    std::lock_guard guard(StoreLock());
    return ChangeStore(root_, lastErrorMsg_, [&](RegKey& root) { return FindKey(&root, path, true) != nullptr; });
}

bool TRegistry::DeleteKey(const std::string& key)
{
    const std::vector<std::string> path = Resolve(key);
    if (!Writable() || path.empty() || path.size() > kMaxKeyDepth)
        return false;
    std::lock_guard guard(StoreLock());
    return ChangeStore(root_, lastErrorMsg_, [&](RegKey& root) {
        RegKey* parent = FindKey(&root, std::vector<std::string>(path.begin(), path.end() - 1), false);
        if (!parent)
            return false;
        auto it = std::find_if(parent->Keys.begin(), parent->Keys.end(),
                               [&](const auto& k) { return SameName(k->Name, path.back()); });
        if (it == parent->Keys.end())
            return false;
        parent->Keys.erase(it);
        return true;
    });
}

namespace {

// The open key in the latest contents of the file, or nullptr.
RegKey* OpenedKey(HKEY root, bool open, const std::vector<std::string>& path)
{
    if (!open)
        return nullptr;
    return FindKey(&StoreOf(root).Tree(), path, false);
}

} // namespace

bool TRegistry::HasSubKeys()
{
    std::lock_guard guard(StoreLock());
    RegKey* key = OpenedKey(root_, open_, path_);
    return key && !key->Keys.empty();
}

std::vector<std::string> TRegistry::GetKeyNames()
{
    std::lock_guard guard(StoreLock());
    std::vector<std::string> names;
    if (RegKey* key = OpenedKey(root_, open_, path_))
        for (const auto& k : key->Keys)
            names.push_back(k->Name);
    return names;
}

std::vector<std::string> TRegistry::GetValueNames()
{
    std::lock_guard guard(StoreLock());
    std::vector<std::string> names;
    if (RegKey* key = OpenedKey(root_, open_, path_))
        for (const RegValue& v : key->Values)
            names.push_back(v.Name);
    return names;
}

bool TRegistry::ValueExists(const std::string& name)
{
    return GetDataType(name) != rdUnknown;
}

TRegDataType TRegistry::GetDataType(const std::string& name)
{
    std::lock_guard guard(StoreLock());
    const RegValue* v = FindValue(OpenedKey(root_, open_, path_), name);
    return v ? v->Type : rdUnknown;
}

bool TRegistry::DeleteValue(const std::string& name)
{
    if (!open_ || readOnly_)
        return false;
    std::lock_guard guard(StoreLock());
    return ChangeStore(root_, lastErrorMsg_, [&](RegKey& root) {
        RegKey* key = FindKey(&root, path_, false);
        if (!key)
            return false;
        auto it = std::find_if(key->Values.begin(), key->Values.end(),
                               [&](const RegValue& v) { return SameName(v.Name, name); });
        if (it == key->Values.end())
            return false;
        key->Values.erase(it);
        return true;
    });
}

namespace {

// A copy of a value of the open key, checked against the wanted types; nothing when missing.
std::optional<RegValue> ReadValue(HKEY root, bool open, const std::vector<std::string>& path,
                                  const std::string& name, std::initializer_list<TRegDataType> types)
{
    std::lock_guard guard(StoreLock());
    const RegValue* v = FindValue(OpenedKey(root, open, path), name);
    if (!v)
        return std::nullopt;
    if (std::find(types.begin(), types.end(), v->Type) == types.end())
        Fail("Invalid data type for", name);
    return *v;
}

} // namespace

std::string TRegistry::ReadString(const std::string& name)
{
    const std::optional<RegValue> v = ReadValue(root_, open_, path_, name, {rdString, rdExpandString});
    return v ? v->Text : std::string();
}

int TRegistry::ReadInteger(const std::string& name)
{
    const std::optional<RegValue> v = ReadValue(root_, open_, path_, name, {rdInteger});
    if (!v)
        Fail("Failed to get data for", name);
    return v->Integer;
}

bool TRegistry::ReadBool(const std::string& name)
{
    return ReadInteger(name) != 0;
}

std::vector<std::uint8_t> TRegistry::ReadBinaryData(const std::string& name)
{
    const std::optional<RegValue> v = ReadValue(root_, open_, path_, name, {rdBinary});
    if (!v)
        Fail("Failed to get data for", name);
    return v->Bytes;
}

namespace {

bool SameData(const RegValue& a, const RegValue& b)
{
    return a.Type == b.Type && a.Text == b.Text && a.Integer == b.Integer && a.Bytes == b.Bytes;
}

void PutValue(HKEY root, bool writable, const std::vector<std::string>& path, RegValue value, std::string& error)
{
    const std::string name = value.Name;
    if (!writable)
        Fail("Failed to set data for", name);
    std::lock_guard guard(StoreLock());
    const bool done = ChangeStore(root, error, [&](RegKey& tree) {
        RegKey* key = FindKey(&tree, path, true);
        if (RegValue* old = FindValue(key, name)) {
            // A value the store already holds leaves the file as it is.
            if (SameData(*old, value))
                return false;
            value.Name = old->Name; // the name keeps its first spelling
            *old = std::move(value);
        } else {
            key->Values.push_back(std::move(value));
        }
        return true;
    });
    if (!done && !error.empty())
        throw ERegistryException("Failed to set data for '" + name + "'. " + error);
}

} // namespace

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    PutValue(root_, open_ && !readOnly_, path_, RegValue{name, rdString, value, 0, {}}, lastErrorMsg_);
}

void TRegistry::WriteExpandString(const std::string& name, const std::string& value)
{
    PutValue(root_, open_ && !readOnly_, path_, RegValue{name, rdExpandString, value, 0, {}}, lastErrorMsg_);
}

void TRegistry::WriteInteger(const std::string& name, int value)
{
    PutValue(root_, open_ && !readOnly_, path_, RegValue{name, rdInteger, {}, value, {}}, lastErrorMsg_);
}

void TRegistry::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value)
{
    PutValue(root_, open_ && !readOnly_, path_, RegValue{name, rdBinary, {}, 0, value}, lastErrorMsg_);
}

} // namespace plat
