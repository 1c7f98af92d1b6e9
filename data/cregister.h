// The registry class: string values under one key of the registry store. It keeps no state and no open
// key between calls; every caller makes one when it needs it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry_store.h"

namespace dunel {

// "\Software\" + title + "\Settings": the key that every caller passes, under HKEY_LOCAL_MACHINE.
std::string SettingsSection(const std::string& applicationTitle);
// The same for the program's own title.
std::string SettingsSection();

class CRegister {
public:
    // On the user's store, located when each call is made.
    CRegister() = default;
    // On a store of the caller's choice (tests).
    explicit CRegister(std::string storePath) : storePath_(std::move(storePath)) {}

    // Deletes value `Key` of key `Section` ("*" = the default value) or, when `Key` is empty, the key
    // itself (only when nothing lies below it). True when the deletion succeeded.
    bool REGDeleteSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key) const;
    // Value `Key` of key `Section` ("*" = the default value), or `Default` when it cannot be read.
    std::string REGGetSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key,
                              const std::string& Default) const;
    // Creates key `Section` when missing and writes `Value` as its string value `Key`. True when both
    // steps succeeded.
    bool REGSaveSetting(std::uint32_t hKey, const std::string& Section, const std::string& Key,
                        const std::string& Value) const;

private:
    static std::string TrimKeyPath(const std::string& Section);
    RegistryStore Store() const;

    std::string storePath_;  // empty: the user's store
};

}  // namespace dunel
