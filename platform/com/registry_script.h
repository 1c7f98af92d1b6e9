// Registry scripts: the keys and values a server writes when it registers and removes when it
// unregisters, each key with its rule for removal.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry_tree.h"

namespace dunel::com {

enum class RemoveRule {
    Whole,      // removed with everything below it
    Never,      // shared by many servers: kept, only what the script wrote below it is removed
    WhenEmpty,  // kept while other servers' keys remain below it
};

struct ScriptKey {
    std::string name;
    std::optional<std::string> defaultValue;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<ScriptKey> subkeys;
    RemoveRule removal = RemoveRule::Whole;
};

// Creates the key below `parent` (and its subkeys) and sets its values.
void ApplyScript(RegistryKey& parent, const ScriptKey& key);
// Removes what ApplyScript wrote below `parent`, following each key's rule.
void RemoveScript(RegistryKey& parent, const ScriptKey& key);

}  // namespace dunel::com
