// The clock reads a few keys of the language file every second. This keeps the parsed file and parses
// it again only when the path, the size or the modification time changed, so a language file edited
// while the program runs still counts at the next read.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>

#include "platform/ini_file.h"

namespace dunel {

class LanguageFileCache {
public:
    // As ReadIniString: the value, or `fallback` when the file, the section or the key is missing, cut
    // to bufferSize - 1 characters.
    QString Value(const std::string& path, QStringView section, QStringView key, const QString& fallback,
                  int bufferSize);
    // How often the file was parsed (for tests and benchmarks).
    int Parses() const { return parses_; }

private:
    void Refresh(const std::string& path);

    std::string path_;
    bool known_ = false;
    long long size_ = -1;
    long long modified_ = 0;
    std::optional<IniFile> file_;
    int parses_ = 0;
};

}  // namespace dunel
