/*
 * Caches one parsed language file and checks it against its path, size and modification time at
 * each read.
 */
#include "app/language_file_cache.h"

#include <sys/stat.h>

namespace dunel {

void LanguageFileCache::Refresh(const std::string& path) {
    struct stat info {};
    const bool exists = !path.empty() && ::stat(path.c_str(), &info) == 0;
    // A missing file or an empty path is recorded as size -1 and time 0, so later reads of the
    // same missing file do not parse again.
    const long long size = exists ? static_cast<long long>(info.st_size) : -1;
    // Seconds and nanoseconds are combined, so two edits within the same second still differ.
    const long long modified =
        exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec : 0;
    if (known_ && path == path_ && size == size_ && modified == modified_) return;
    path_ = path;
    size_ = size;
    modified_ = modified;
    known_ = true;
    file_ = exists ? IniFile::Load(path) : std::nullopt;
    ++parses_;
}

QString LanguageFileCache::Value(const std::string& path, QStringView section, QStringView key,
                                 const QString& fallback, int bufferSize) {
    Refresh(path);
    QString value = fallback;
    if (file_) {
        if (auto found = file_->Value(section, key)) value = std::move(*found);
    }
    return FitToBuffer(std::move(value), bufferSize);
}

}  // namespace dunel
