// Read-only access to the Dat files: index files of fixed-size records read by 1-based record number,
// and names files of concatenated strings read by 1-based byte position. Every read is checked against
// the file's length, so a damaged file gives an error, never a read outside the file.
//
// Opening takes the whole file into memory: the largest, the city names, is under a megabyte, and a
// list of thousands of cities then reads without a system call. The copy is shared by every open of
// that file and read again only when the file on disk changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dunel {

// No Dat file comes near this; a longer file is refused rather than taken into memory.
inline constexpr int64_t kMaxDatFileLength = 64 * 1024 * 1024;

class DatFile {
public:
    // Opens for reading only. What is read stays as it was at the open: the Dat files never change
    // while open, and a file changed meanwhile is seen at the next open.
    bool Open(const std::string& path);
    void Close() { bytes_.reset(); }
    bool IsOpen() const { return bytes_ != nullptr; }
    int64_t Length() const { return bytes_ ? static_cast<int64_t>(bytes_->size()) : 0; }
    int64_t RecordCount(int recordSize) const { return recordSize > 0 ? Length() / recordSize : 0; }

    // `count` bytes from 1-based `position`; nothing when any of them lies outside the file.
    std::optional<std::string_view> View(int64_t position, int64_t count) const;
    // The same copied into `out`; false when any of them lies outside the file.
    bool Read(int64_t position, int64_t count, std::string& out) const;
    // Record `number` (1-based) of `recordSize` bytes; false (nothing) when it is not wholly in the file.
    bool ReadRecord(int64_t number, int recordSize, unsigned char* out) const;
    std::optional<std::string_view> RecordView(int64_t number, int recordSize) const;

private:
    std::shared_ptr<const std::string> bytes_;
};

enum class OffsetWidth { Bits16, Bits32 };

// The raw (still scrambled) string of index record `record`, by the string extent rule: it runs from
// the record's 1-based offset (the first field of every index record) to just before the next record's
// offset, and the last record of the index runs to the end of the names file. Nothing when the record
// is outside the index, an offset lies outside the names file or the length is negative or above 32767.
std::optional<std::string> ReadStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                            const DatFile& names, int64_t record);
// The same without a copy: a view into the open names file, valid while it stays open.
std::optional<std::string_view> ViewStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                                 const DatFile& names, int64_t record);

// Which file keeps that string from being read: the index (record missing, offsets out of order or
// too far apart) or the names file (the string runs outside it).
enum class StoredStringFault { None, Index, Names };
StoredStringFault FindStoredStringFault(const DatFile& index, int recordSize, OffsetWidth width, const DatFile& names,
                                        int64_t record);

}  // namespace dunel
