// Read-only access to the Dat files: index files of fixed-size records read by 1-based record number,
// and names files of concatenated strings read by 1-based byte position. Every read is checked against
// the file's length, so a damaged file gives an error, never a read outside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dunel {

class DatFile {
public:
    DatFile() = default;
    ~DatFile();
    DatFile(const DatFile&) = delete;
    DatFile& operator=(const DatFile&) = delete;
    DatFile(DatFile&& other) noexcept;
    DatFile& operator=(DatFile&& other) noexcept;

    // Opens for reading only. The length is taken once: the Dat files never change while open.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int64_t Length() const { return length_; }
    int64_t RecordCount(int recordSize) const { return recordSize > 0 ? length_ / recordSize : 0; }

    // `count` bytes from 1-based `position`; false when any of them lies outside the file.
    bool Read(int64_t position, int64_t count, std::string& out) const;
    // Record `number` (1-based) of `recordSize` bytes; false when it is not wholly in the file.
    bool ReadRecord(int64_t number, int recordSize, unsigned char* out) const;

private:
    int fd_ = -1;
    int64_t length_ = 0;
};

enum class OffsetWidth { Bits16, Bits32 };

// The raw (still scrambled) string of index record `record`, by the string extent rule: it runs from
// the record's 1-based offset (the first field of every index record) to just before the next record's
// offset, and the last record of the index runs to the end of the names file. Nothing when the record
// is outside the index, an offset lies outside the names file or the length is negative or above 32767.
std::optional<std::string> ReadStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                            const DatFile& names, int64_t record);

// Which file keeps that string from being read: the index (record missing, offsets out of order or
// too far apart) or the names file (the string runs outside it).
enum class StoredStringFault { None, Index, Names };
StoredStringFault FindStoredStringFault(const DatFile& index, int recordSize, OffsetWidth width, const DatFile& names,
                                        int64_t record);

}  // namespace dunel
