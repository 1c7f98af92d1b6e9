#include "platform/registry_tree.h"

#include <algorithm>
#include <cstdio>

namespace dunel {

namespace {

constexpr std::string_view kFormatLine = "Dunel registry 1";

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A byte as its "\xHH" escape.
void AppendHexEscape(std::string& out, unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (IsControl(c)) AppendHexEscape(out, c);
                else out += ch;
        }
    }
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at `pos`, leaving `pos` after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size()) return false;
        const char e = line[pos++];
        switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                if (pos + 2 > line.size()) return false;
                const int hi = HexDigit(line[pos]);
                const int lo = HexDigit(line[pos + 1]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                pos += 2;
                break;
            }
            default: return false;
        }
    }
    return false;
}

// A key's block. Keys that hold values or nothing below them get their own block; a key with only keys
// below it is implied by their paths, so a chain of empty keys costs one line, not one line per level.
void AppendKeyBlock(std::string& out, const RegistryKey& key, const std::string& path) {
    if (!key.DefaultValue() && key.NamedValues().empty() && !key.Subkeys().empty()) return;
    out += "\n[";
    out += path;
    out += "]\n";
    if (key.DefaultValue()) {
        out += "@=";
        AppendQuoted(out, *key.DefaultValue());
        out += '\n';
    }
    for (const auto& [name, value] : key.NamedValues()) {
        AppendQuoted(out, name);
        out += '=';
        AppendQuoted(out, value);
        out += '\n';
    }
}

// Walks the keys below `root` in order with a stack of its own, growing and cutting one path text, so
// the work is linear in the depth and a deep tree cannot exhaust the call stack.
void AppendKeysBelow(std::string& out, const RegistryKey& root) {
    struct Level {
        const RegistryKey* key;
        std::size_t nextChild;
        std::size_t pathLength;  // of the path text up to and including this key
    };
    std::string path = root.Name();
    std::vector<Level> stack{{&root, 0, path.size()}};
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.nextChild == top.key->Subkeys().size()) {
            stack.pop_back();
            continue;
        }
        const RegistryKey& child = top.key->Subkeys()[top.nextChild++];
        path.resize(top.pathLength);
        path += '\\';
        path += child.Name();
        AppendKeyBlock(out, child, path);
        stack.push_back({&child, 0, path.size()});
    }
}

bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

// A line as a message shows it: control characters escaped, and a long line cut in its middle, which
// keeps a value's name and a key's last name in sight.
std::string ShownLine(std::string_view line) {
    constexpr std::size_t kHead = 40, kTail = 36;
    std::string shown;
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c)) AppendHexEscape(shown, c);
        else shown += ch;
    }
    if (shown.size() <= kHead + kTail + 3) return shown;
    // Cut between characters, never inside one.
    std::size_t head = kHead;
    while (head > 0 && !StartsCharacter(static_cast<unsigned char>(shown[head]))) --head;
    std::size_t tail = shown.size() - kTail;
    while (tail < shown.size() && !StartsCharacter(static_cast<unsigned char>(shown[tail]))) ++tail;
    return shown.substr(0, head) + "..." + shown.substr(tail);
}

// A key's name line "[ROOT\Key\...]": the key, created in `tree`, or why the line names none.
std::optional<std::string> ReadKeyLine(std::string_view line, RegistryTree& tree, RegistryKey*& key) {
    if (line.back() != ']' || line.size() < 2) return "unclosed key name";
    const std::string_view fullName = line.substr(1, line.size() - 2);
    // The root's own name is one part more than the depth below it.
    if (std::count(fullName.begin(), fullName.end(), '\\') > static_cast<std::ptrdiff_t>(kMaxKeyDepth))
        return "key deeper than " + std::to_string(kMaxKeyDepth) + " levels";
    const auto parts = SplitKeyPath(fullName);
    if (!parts || parts->size() < 2) return "bad key name";
    RegistryRoot root = 0;
    if (SameName(parts->front(), "HKEY_CLASSES_ROOT")) root = HKEY_CLASSES_ROOT;
    else if (SameName(parts->front(), "HKEY_LOCAL_MACHINE")) root = HKEY_LOCAL_MACHINE;
    else return "unknown root key " + parts->front();
    key = tree.CreateKey(root, std::vector<std::string>(parts->begin() + 1, parts->end()));
    return std::nullopt;
}

// A value line, "name"="text" or @="text", set on `key`; or why it cannot be read.
std::optional<std::string> ReadValueLine(std::string_view line, RegistryKey& key) {
    std::size_t at = 0;
    std::string name;
    if (line.front() == '@') at = 1;
    else if (!ReadQuoted(line, at, name) || name.empty()) return "bad value name";
    if (at >= line.size() || line[at] != '=') return "missing '='";
    ++at;
    std::string value;
    if (!ReadQuoted(line, at, value) || at != line.size()) return "bad value text";
    key.SetValue(name, std::move(value));
    return std::nullopt;
}

// A line that starts as a value line does (a readable quoted name, or @) and holds nothing of a key's
// name line cannot have been one, nor have swallowed one: when it breaks, it breaks alone.
bool BreaksAlone(std::string_view line) {
    std::size_t at = 0;
    std::string name;
    if (line.front() != '@' && !ReadQuoted(line, at, name)) return false;
    constexpr std::string_view kRootStart = "hkey_";
    for (std::size_t i = 0; i + kRootStart.size() <= line.size(); ++i)
        if (SameName(line.substr(i, kRootStart.size()), kRootStart)) return false;
    return true;
}

}  // namespace

std::size_t RegistryNameHash::operator()(std::string_view name) const {
    // FNV-1a over the lowered letters.
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool RegistryNameEqual::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

namespace {

// After the entry at `erased` left its vector, the ones behind it stand one place earlier.
template <typename Index>
void CloseGap(Index& index, std::size_t erased) {
    for (auto& [name, at] : index)
        if (at > erased) --at;
}

}  // namespace

bool RegistryKey::operator==(const RegistryKey& other) const {
    // The indexes follow from the vectors.
    return name_ == other.name_ && default_ == other.default_ && values_ == other.values_ &&
           subkeys_ == other.subkeys_;
}

const std::string* RegistryKey::FindValue(std::string_view valueName) const {
    if (valueName.empty()) return default_ ? &*default_ : nullptr;
    const auto found = valueAt_.find(valueName);
    return found == valueAt_.end() ? nullptr : &values_[found->second].second;
}

void RegistryKey::SetValue(std::string_view valueName, std::string value) {
    if (valueName.empty()) {
        default_ = std::move(value);
        return;
    }
    if (const auto found = valueAt_.find(valueName); found != valueAt_.end()) {
        values_[found->second].second = std::move(value);
        return;
    }
    valueAt_.emplace(std::string(valueName), values_.size());
    values_.emplace_back(std::string(valueName), std::move(value));
}

bool RegistryKey::DeleteValue(std::string_view valueName) {
    if (valueName.empty()) {
        const bool had = default_.has_value();
        default_.reset();
        return had;
    }
    const auto found = valueAt_.find(valueName);
    if (found == valueAt_.end()) return false;
    const std::size_t at = found->second;
    valueAt_.erase(found);
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
    CloseGap(valueAt_, at);
    return true;
}

RegistryKey* RegistryKey::FindSubkey(std::string_view name) {
    const auto found = subkeyAt_.find(name);
    return found == subkeyAt_.end() ? nullptr : &subkeys_[found->second];
}

const RegistryKey* RegistryKey::FindSubkey(std::string_view name) const {
    return const_cast<RegistryKey*>(this)->FindSubkey(name);
}

RegistryKey& RegistryKey::SubkeyOrCreate(std::string_view name) {
    if (RegistryKey* sub = FindSubkey(name)) return *sub;
    subkeyAt_.emplace(std::string(name), subkeys_.size());
    return subkeys_.emplace_back(std::string(name));
}

bool RegistryKey::DeleteSubkey(std::string_view name) {
    const auto found = subkeyAt_.find(name);
    if (found == subkeyAt_.end()) return false;
    const std::size_t at = found->second;
    subkeyAt_.erase(found);
    subkeys_.erase(subkeys_.begin() + static_cast<std::ptrdiff_t>(at));
    CloseGap(subkeyAt_, at);
    return true;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty()) return std::nullopt;
        if (std::any_of(part.begin(), part.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        parts.emplace_back(part);
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

RegistryKey* RegistryTree::Root(RegistryRoot root) {
    if (root == HKEY_CLASSES_ROOT) return &classesRoot_;
    if (root == HKEY_LOCAL_MACHINE) return &localMachine_;
    return nullptr;
}

const RegistryKey* RegistryTree::Root(RegistryRoot root) const { return const_cast<RegistryTree*>(this)->Root(root); }

RegistryKey* RegistryTree::FindKey(RegistryRoot root, const std::vector<std::string>& path) {
    RegistryKey* key = Root(root);
    for (const std::string& part : path) {
        if (!key) return nullptr;
        key = key->FindSubkey(part);
    }
    return key;
}

const RegistryKey* RegistryTree::FindKey(RegistryRoot root, const std::vector<std::string>& path) const {
    return const_cast<RegistryTree*>(this)->FindKey(root, path);
}

RegistryKey* RegistryTree::CreateKey(RegistryRoot root, const std::vector<std::string>& path) {
    RegistryKey* key = Root(root);
    if (!key) return nullptr;
    for (const std::string& part : path) key = &key->SubkeyOrCreate(part);
    return key;
}

std::string FormatRegistryText(const RegistryTree& tree) {
    std::string out(kFormatLine);
    out += '\n';
    for (const RegistryRoot root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE}) AppendKeysBelow(out, *tree.Root(root));
    return out;
}

RegistryTree ParseRegistryText(std::string_view text, RegistryTextDamage& damage) {
    RegistryTree tree;
    damage = RegistryTextDamage{};
    RegistryKey* current = nullptr;
    std::string_view currentLine;  // the name line of `current`
    // After a line that could not be read and may have been (or swallowed) a key's name line, the values
    // up to the next key name line that can be read are left out with it, counted on its detailed line:
    // they may belong to another key than the one above it.
    bool inBreak = false;
    std::optional<std::size_t> breakDetail;
    std::size_t valuesLost = 0;
    const auto endBreak = [&] {
        if (breakDetail) damage.lines[*breakDetail].valuesLost = valuesLost;
        inBreak = false;
        breakDetail.reset();
        valuesLost = 0;
    };
    const auto startBreak = [&](bool detailed) {
        endBreak();
        inBreak = true;
        current = nullptr;
        if (detailed) breakDetail = damage.lines.size() - 1;
    };
    std::size_t lineNumber = 0;
    // Counts a lost line and tells it in detail while the detailed list is not full; `lost` is built
    // only then, so that a long file of other bytes costs no text per line.
    const auto lose = [&](const std::string& why, const auto& lost) {
        ++damage.linesLost;
        if (damage.lines.size() == RegistryTextDamage::kDetailedLines) return false;
        damage.lines.push_back({lineNumber, why, lost(), 0});
        return true;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (lineNumber == 1) {
            if (line == kFormatLine) continue;
            lose("not the first line of a registry store, \"" + std::string(kFormatLine) + "\"",
                 [&] { return ShownLine(line); });
            // Without its first line a store may still hold keys: read on from the first one.
            if (line.empty() || line.front() != '[') continue;
        }
        if (line.empty()) continue;

        if (line.front() == '[') {
            endBreak();
            current = nullptr;
            if (const auto why = ReadKeyLine(line, tree, current))
                startBreak(lose(*why, [&] { return "the key " + ShownLine(line); }));
            else
                currentLine = line;
            continue;
        }
        if (!current) {
            RegistryKey nowhere;
            if (!inBreak) lose("a value outside a key", [&] { return ShownLine(line); });
            else if (const auto why = ReadValueLine(line, nowhere)) startBreak(lose(*why, [&] { return ShownLine(line); }));
            else {
                ++damage.linesLost;
                ++valuesLost;
            }
            continue;
        }
        if (const auto why = ReadValueLine(line, *current)) {
            const bool detailed = lose(*why, [&] { return "in " + ShownLine(currentLine) + ": " + ShownLine(line); });
            if (!BreaksAlone(line)) startBreak(detailed);
        }
    }
    endBreak();
    return tree;
}

}  // namespace dunel
