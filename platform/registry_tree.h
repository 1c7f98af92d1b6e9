// The registry in memory: root keys holding named keys, each with string values and an optional default
// (unnamed) value, and its readable text form. Names of keys and values are matched without regard to
// ASCII letter case and keep the case they were created with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dunel {

// The root keys, with their usual numbers so that callers can pass them as 32-bit handles.
using RegistryRoot = std::uint32_t;
inline constexpr RegistryRoot HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = 0x80000002u;

// Names compared as the registry compares them: ASCII letters without regard to case.
struct RegistryNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct RegistryNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Value `valueName`; the empty name is the default value.
    const std::string* FindValue(std::string_view valueName) const;
    void SetValue(std::string_view valueName, std::string value);
    bool DeleteValue(std::string_view valueName);
    const std::optional<std::string>& DefaultValue() const { return default_; }
    const std::vector<std::pair<std::string, std::string>>& NamedValues() const { return values_; }

    RegistryKey* FindSubkey(std::string_view name);
    const RegistryKey* FindSubkey(std::string_view name) const;
    RegistryKey& SubkeyOrCreate(std::string_view name);
    bool DeleteSubkey(std::string_view name);  // with everything below it
    const std::vector<RegistryKey>& Subkeys() const { return subkeys_; }

    bool operator==(const RegistryKey& other) const;

private:
    // Where each name stands in values_ and subkeys_: a key of many values or keys is read in time
    // linear in them, not in their square.
    using NameIndex = std::unordered_map<std::string, std::size_t, RegistryNameHash, RegistryNameEqual>;

    std::string name_;
    std::optional<std::string> default_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<RegistryKey> subkeys_;
    NameIndex valueAt_;
    NameIndex subkeyAt_;
};

// The deepest key below a root that the store holds: a deeper key in a store file makes it damaged, and
// a deeper path names no key.
inline constexpr std::size_t kMaxKeyDepth = 512;

// A key path split at its backslashes. Empty when the path names no key (empty parts such as "A\\B"
// or a part with a control character); callers strip leading and trailing backslashes first.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

class RegistryTree {
public:
    // The root key, or nullptr for a number that is no root of the store.
    RegistryKey* Root(RegistryRoot root);
    const RegistryKey* Root(RegistryRoot root) const;

    const RegistryKey* FindKey(RegistryRoot root, const std::vector<std::string>& path) const;
    RegistryKey* FindKey(RegistryRoot root, const std::vector<std::string>& path);
    RegistryKey* CreateKey(RegistryRoot root, const std::vector<std::string>& path);

    bool operator==(const RegistryTree&) const = default;

private:
    RegistryKey classesRoot_{"HKEY_CLASSES_ROOT"};
    RegistryKey localMachine_{"HKEY_LOCAL_MACHINE"};
};

// The text form: a first line naming the format, then one block per key:
//   [HKEY_LOCAL_MACHINE\Software\Dunel\Settings]
//   @="default value"
//   "Language"="English"
// Texts are quoted with \\ \" \n \r \t and \xHH escapes for the other control characters.
std::string FormatRegistryText(const RegistryTree& tree);

// A line of a store text that could not be read, and what was lost with it.
struct RegistryLineDamage {
    std::size_t line = 0;        // counted from 1
    std::string why;             // "bad value text"
    std::string lost;            // the key the line belongs to and the line as it stands (shortened), or the
                                 // key whose name line broke
    std::size_t valuesLost = 0;  // the value lines after it left out with it, up to the next key
};

// What a store text lost: the first lines in detail (a file of other bytes would make a list as long as
// itself), and how many lines in all.
struct RegistryTextDamage {
    static constexpr std::size_t kDetailedLines = 8;
    std::vector<RegistryLineDamage> lines;
    std::size_t linesLost = 0;

    bool Any() const { return linesLost > 0; }
};

// Parses the text form, keeping everything that can be read. A broken line that starts as a value line
// ("name" or @) and holds no root key's name is left out alone. Any other broken line is left out with
// the values after it, up to the next key name line that can be read: it may have been (or swallowed) a
// key's name line, and its values must not go to the key above it. `damage` tells what was left out, in
// the order of the lines; none for a sound text. An empty text is an empty tree.
RegistryTree ParseRegistryText(std::string_view text, RegistryTextDamage& damage);

}  // namespace dunel
