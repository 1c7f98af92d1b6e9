// Initialization files read by the lookup rules that language files were written for: sections and
// keys match without regard to case, the first of two equal keys wins, values keep commas, semicolons,
// backslashes and inner quotes, and a value wrapped in one pair of matching quotes loses that pair.
// QSettings would unescape backslashes and split values at commas, so this reader is our own.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dunel {

class IniFile {
public:
    // The file as UTF-8 text (a leading byte-order mark is skipped); nothing when it cannot be read.
    static std::optional<IniFile> Load(const std::string& path);
    static IniFile Parse(std::string_view utf8);

    // The value of `key` in the first section named `section`, or nothing when either is missing.
    std::optional<QString> Value(QStringView section, QStringView key) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

// `value` cut to bufferSize - 1 characters, as a caller's fixed buffer would hold it (never half of a
// surrogate pair).
QString FitToBuffer(QString value, int bufferSize);

// The value of a key, or `fallback` when the file, the section or the key is missing, cut to
// bufferSize - 1 characters as a caller's fixed buffer would hold it. The file is read on every call.
QString ReadIniString(const std::string& path, QStringView section, QStringView key, const QString& fallback,
                      int bufferSize);

}  // namespace dunel
