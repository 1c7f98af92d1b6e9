// Whole-file reads and crash-safe writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dunel {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path);

// Writes a temporary file beside `path` (named "<name>.dunel-tmp-<process id>-XXXXXX"), flushes it to
// disk and renames it over `path`, so that a reader sees either the old content or the new one, never
// half of it. On failure `error` says why and the old file is untouched.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

// True for a name that WriteFileAtomically gives its temporary files.
bool IsTemporaryFileName(const std::string& name);

// Removes the temporary files of `folder` that no save is writing any more: those whose process has
// ended, and any older than an hour. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace dunel
