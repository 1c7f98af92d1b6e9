/*
 * Applies and removes registry scripts recursively. Applying creates or reuses each key and
 * overwrites its values; removal walks the same tree and obeys each key's rule.
 */
#include "platform/com/registry_script.h"

namespace dunel::com {

void ApplyScript(RegistryKey& parent, const ScriptKey& key) {
    RegistryKey& created = parent.SubkeyOrCreate(key.name);
    if (key.defaultValue) created.SetValue("", *key.defaultValue);
    for (const auto& [name, value] : key.values) created.SetValue(name, value);
    for (const ScriptKey& sub : key.subkeys) ApplyScript(created, sub);
}

void RemoveScript(RegistryKey& parent, const ScriptKey& key) {
    RegistryKey* existing = parent.FindSubkey(key.name);
    if (!existing) return;
    if (key.removal == RemoveRule::Whole) {
        parent.DeleteSubkey(key.name);
        return;
    }
    // Children go first, so the WhenEmpty test sees only what remains after them. A Never key
    // falls through both tests and stays.
    for (const ScriptKey& sub : key.subkeys) RemoveScript(*existing, sub);
    if (key.removal == RemoveRule::WhenEmpty && existing->Subkeys().empty() && existing->NamedValues().empty() &&
        !existing->DefaultValue())
        parent.DeleteSubkey(key.name);
}

}  // namespace dunel::com
