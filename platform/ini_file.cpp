/*
 * Reads a file into memory under a size cap, decodes it as UTF-8 and splits it into an ordered
 * list of sections, each holding its entries in file order. Value searches that list without
 * regard to case, stopping at the first matching section and then the first matching key.
 * ReadIniString joins Load, Value and FitToBuffer, so a missing file, section or key all yield the
 * fallback before it is cut to the caller's buffer size.
 */
#include "platform/ini_file.h"

#include <QList>

#include <fstream>
#include <iterator>

namespace dunel {

namespace {

// Larger files are not language files; reading them whole would only waste memory.
constexpr std::streamoff kMaxIniBytes = 8 * 1024 * 1024;

// Only spaces and tabs are trimmed, so " \tab \t" gives "ab". The result is a view into `s` and
// must not outlive it.
QStringView Trimmed(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && (s[begin] == u' ' || s[begin] == u'\t')) ++begin;
    while (end > begin && (s[end - 1] == u' ' || s[end - 1] == u'\t')) --end;
    return s.mid(begin, end - begin);
}

// One pair is removed, and only when both ends hold the same quote: "\"\"x\"\"" gives "\"x\"",
// while "'x\"" and a lone quote stay as they are.
QString WithoutEnclosingQuotes(const QString& value) {
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<IniFile> IniFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives a negative value when the size cannot be learnt.
    if (size < 0 || size > kMaxIniBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A short read fails the whole load rather than parsing part of the file.
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return Parse(bytes);
}

IniFile IniFile::Parse(std::string_view utf8) {
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    IniFile file;
    Section* current = nullptr;
    // Splitting at '\n' and then dropping a trailing '\r' accepts both line-end styles.
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = Trimmed(rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine);
        // Only lines that start with ';' after trimming are comments; a ';' later in a line stays
        // in the value.
        if (line.isEmpty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // Without ']' the rest of the line is the name, so "[Main" gives "Main"; any text
            // after ']' is ignored.
            const QStringView name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
            file.sections_.push_back(Section{Trimmed(name).toString(), {}});
            // `current` is set right after each push, so a reallocation of sections_ never leaves
            // it pointing at a moved element.
            current = &file.sections_.back();
            continue;
        }
        if (!current) continue;  // lines before the first section belong to none
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            // A line without '=' becomes a key with an empty value.
            current->entries.push_back(Entry{line.toString(), QString()});
        } else {
            // The split is at the first '=', so "a = b=c" gives key "a" and value "b=c".
            current->entries.push_back(
                Entry{Trimmed(line.left(equals)).toString(), Trimmed(line.mid(equals + 1)).toString()});
        }
    }
    return file;
}

std::optional<QString> IniFile::Value(QStringView section, QStringView key) const {
    for (const Section& s : sections_) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
        for (const Entry& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) return WithoutEnclosingQuotes(e.value);
        return std::nullopt;  // only the first section of a name is searched
    }
    return std::nullopt;
}

QString ReadIniString(const std::string& path, QStringView section, QStringView key, const QString& fallback,
                      int bufferSize) {
    const auto file = IniFile::Load(path);
    QString value = fallback;
    if (file) {
        if (auto found = file->Value(section, key)) value = std::move(*found);
    }
    return FitToBuffer(std::move(value), bufferSize);
}

QString FitToBuffer(QString value, int bufferSize) {
    // With bufferSize 5 at most 4 characters remain; zero or a negative size gives an empty
    // string.
    const qsizetype room = bufferSize > 0 ? bufferSize - 1 : 0;
    if (value.size() > room) {
        value.truncate(room);
        // When the cut falls inside a surrogate pair, the lone high half is dropped, so the result
        // can be one character shorter than `room`.
        if (!value.isEmpty() && value.back().isHighSurrogate()) value.chop(1);
    }
    return value;
}

}  // namespace dunel
