// The registry store: one text file per user, $XDG_CONFIG_HOME/dunel/registry (else
// ~/.config/dunel/registry), holding the trees of HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT.
//
// Reads take the file as it is: writers replace it in one step, so a reader never sees half a write.
// The parsed trees are kept and read again only when the file changed, by this process or another.
// Every change re-reads the file under an exclusive lock on "<store>.lock", applies itself and writes the
// whole file back atomically, so two processes never lose each other's changes. A damaged file keeps
// every line that can be read: the lines left out are reported once through the message service, and
// the first change after that keeps the damaged file as "<store>.damaged.<n>" (the newest few copies are
// kept) before replacing it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry_tree.h"

namespace dunel {

enum class RegistryStatus {
    Ok,
    NotFound,      // no such key or value
    AccessDenied,  // the store cannot be opened as asked
    HasSubkeys,    // a key to delete still has keys below it
    BadName,       // a key path that names no key, or a root that is none of the store's
    Failed,        // the file could not be written
};

enum class RegistryAccess { Read, Full };

class RegistryStore {
public:
    explicit RegistryStore(std::string path);
    // Copied, never moved: a moved-from store would be left without a path.
    RegistryStore(const RegistryStore&) = default;
    RegistryStore& operator=(const RegistryStore&) = default;

    // The store of the user running the program. The environment is read at each call (tests and
    // callers may change it), but the path is built again only when XDG_CONFIG_HOME or HOME changed.
    static RegistryStore ForUser();
    static std::string UserStorePath();

    const std::string& Path() const { return *path_; }

    // Full access needs a store that can be written: a writable folder and a file that is writable and
    // still has its owner's write permission (a store made read-only with chmod is read-only for
    // everyone, root included). Read access needs a readable file or none.
    RegistryStatus CheckAccess(RegistryAccess access) const;

    // The trees as they are on disk now; a missing or unreadable file gives empty trees, a damaged one
    // what could be read of it.
    RegistryTree Read() const;
    // The same without a copy: the kept trees while the file is unchanged.
    std::shared_ptr<const RegistryTree> ReadShared() const;

    // One change under the lock: `change` edits the current trees and returns Ok to have them written,
    // anything else to leave the file as it was. `error` receives the reason when writing fails.
    RegistryStatus Update(const std::function<RegistryStatus(RegistryTree&)>& change,
                          std::string* error = nullptr) const;

    // Conveniences on one key. `keyPath` is "Software\Dunel\Settings" (no leading or trailing "\");
    // the empty value name is the key's default value.
    RegistryStatus GetValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                            std::string& value) const;
    RegistryStatus KeyExists(RegistryRoot root, std::string_view keyPath) const;
    // Creates the key and the keys above it when missing. A value cannot be set on a root key itself.
    RegistryStatus SetValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                            const std::string& value) const;
    RegistryStatus CreateKey(RegistryRoot root, std::string_view keyPath) const;
    RegistryStatus DeleteValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName) const;
    // Deletes a key that has no keys below it (as the registry does); roots cannot be deleted.
    RegistryStatus DeleteKey(RegistryRoot root, std::string_view keyPath) const;

private:
    // Shared, so that copying a store (ForUser at every creation by ProgID) allocates nothing.
    std::shared_ptr<const std::string> path_;
};

}  // namespace dunel
