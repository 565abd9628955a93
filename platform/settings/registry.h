#pragma once
// The settings store that stands in for the system registry.
//
// Keys form a tree below two roots; each root is kept in one file:
//   HKEY_CURRENT_USER  -> <dir>/registry-user.ini
//   HKEY_LOCAL_MACHINE -> <dir>/registry-machine.ini (read only from this program's side)
// where <dir> is $VUSKAN_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/vuskan (or
// ~/.config/vuskan). Key paths use "\" between key names; a path that starts with "\" is
// taken from the root, any other path from the open key. Key and value names compare
// case-insensitively and keep the case they were created with.
//
// Values keep their type (string, integer, binary). Reading a value as another type than it
// has raises ERegistryException "Invalid data type for '%s'". Every write goes to disk at once
// (a temporary file renamed over the old one, under a lock file; a value written as the store
// already holds it, same type and data, leaves the file untouched), and a file changed by another
// process is read again before the next access. A write that fails (a full disk, a read-only
// file) leaves the file whole and the store as the file has it; LastErrorMsg says why.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root); // closes the open key
    // The open key's path without a leading "\" (empty when none is open or at the root).
    std::string CurrentPath() const;
    bool HasCurrentKey() const { return open_; }

    // Opens a key; with canCreate the missing keys of the path are created. False when the key
    // is missing (and may not be created) or the root is not available.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();

    bool KeyExists(const std::string& key);
    bool CreateKey(const std::string& key);
    // Deletes a key with all its subkeys and values; false when it does not exist.
    bool DeleteKey(const std::string& key);
    bool HasSubKeys();
    std::vector<std::string> GetKeyNames();

    // Values of the open key.
    bool ValueExists(const std::string& name);
    bool DeleteValue(const std::string& name);
    std::vector<std::string> GetValueNames();
    TRegDataType GetDataType(const std::string& name); // rdUnknown when missing

    // A missing value reads as "". Raises ERegistryException for another type.
    std::string ReadString(const std::string& name);
    // Missing values raise ERegistryException "Failed to get data for '%s'".
    int ReadInteger(const std::string& name);
    bool ReadBool(const std::string& name);
    std::vector<std::uint8_t> ReadBinaryData(const std::string& name);

    // Writing without an open writable key raises ERegistryException
    // "Failed to set data for '%s'"; a value that cannot be written to the file raises it with
    // the reason after it ("Failed to set data for 'Name'. Cannot create file \"file\". No space
    // left on device").
    void WriteString(const std::string& name, const std::string& value);
    void WriteExpandString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);
    void WriteBool(const std::string& name, bool value);
    void WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value);

    // Why the last change made through this object could not be written to the store's file
    // ("Cannot create file \"name\". reason"); empty after one that was written.
    const std::string& LastErrorMsg() const { return lastErrorMsg_; }

    // The folder and file of a root (see the header comment).
    static std::string StoreFolder();
    static std::string StoreFile(HKEY root);

private:
    std::vector<std::string> Resolve(const std::string& key) const;
    bool RootAvailable() const;
    bool Writable() const;

    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    bool readOnly_ = false;
    std::vector<std::string> path_; // key names of the open key below the root
    std::string lastErrorMsg_;
};

} // namespace plat
