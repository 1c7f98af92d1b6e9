/*
 * Wraps a RegistryStore made afresh on each call, the user's store unless a path was given.
 * Section paths are trimmed and "*" is turned into the default value's name before each call
 * reaches the store. Any status other than Ok becomes Default or false.
 */
#include "data/cregister.h"

#include "platform/qt_message_box.h"

namespace dunel {

namespace {

// "*" names the key's default value, as the empty name does.
std::string ValueName(const std::string& Key) { return Key == "*" ? std::string() : Key; }

}  // namespace

std::string SettingsSection(const std::string& applicationTitle) {
    return "\\Software\\" + applicationTitle + "\\Settings";
}

std::string SettingsSection() { return SettingsSection(kProgramTitle); }

std::string CRegister::TrimKeyPath(const std::string& Section) {
    std::string path = Section;
    if (!path.empty() && path.front() == '\\') path.erase(0, 1);
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

RegistryStore CRegister::Store() const {
    return storePath_.empty() ? RegistryStore::ForUser() : RegistryStore(storePath_);
}

std::string CRegister::REGGetSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key,
                                     const std::string& Default) const {
    const RegistryStore store = Store();
    // Full access first, as the key is opened for writing elsewhere; a store that may only be read
    // still answers.
    RegistryStatus access = store.CheckAccess(RegistryAccess::Full);
    // Only a denial falls back to the read check; any other failing status returns Default at
    // once.
    if (access == RegistryStatus::AccessDenied) access = store.CheckAccess(RegistryAccess::Read);
    if (access != RegistryStatus::Ok) return Default;
    std::string value;
    if (store.GetValue(hKey, TrimKeyPath(Section), ValueName(Key), value) != RegistryStatus::Ok) return Default;
    return value;
}

bool CRegister::REGSaveSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key,
                               const std::string& Value) const {
    // No access check comes before the write; the store's own status decides the result.
    return Store().SetValue(hKey, TrimKeyPath(Section), ValueName(Key), Value) == RegistryStatus::Ok;
}

bool CRegister::REGDeleteSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key) const {
    const RegistryStore store = Store();
    // Here the empty name deletes the key, while "*" deletes the key's default value.
    if (Key.empty()) return store.DeleteKey(hKey, TrimKeyPath(Section)) == RegistryStatus::Ok;
    return store.DeleteValue(hKey, TrimKeyPath(Section), ValueName(Key)) == RegistryStatus::Ok;
}

}  // namespace dunel
