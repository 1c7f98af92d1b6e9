/*
 * Loads each Dat file whole into a shared string and serves bounds-checked byte, record and
 * stored-string reads from it. ReadOrFindKept opens the file and asks a process-wide cache, keyed
 * by path and stamp, for a copy. On a miss it reads the file with pread and keeps the result only
 * if the stamp held through the read. Read, RecordView and ReadRecord all end in View's bounds
 * check. A stored string runs between two consecutive index offsets, and ViewStoredStringOrFault
 * notes which file stopped the read.
 */
#include "data/dat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "data/little_endian.h"
#include "platform/file_copy_cache.h"

namespace dunel {

namespace {

// The place, text and angle files of one program folder, with room to spare.
FileCopyCache<std::string, 16>& KeptDatFiles() {
    // Built on the first call and shared by every DatFile of the process; the language makes
    // construction of a local static thread-safe.
    static FileCopyCache<std::string, 16> kept;
    return kept;
}

// Up to `length` bytes of the open file; a file cut meanwhile gives what is left.
std::optional<std::string> ReadAll(int fd, int64_t length) {
    // Sized to the stat length up front; a short read trims it at the end instead of failing.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    int64_t done = 0;
    while (done < length) {
        // pread at the running offset needs no seek and leaves the descriptor's position alone; a
        // partial read simply continues from done.
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<std::size_t>(length - done), done);
        if (n < 0) return std::nullopt;
        // End of file before length means the file shrank after fstat, so the loop stops with what
        // it has.
        if (n == 0) break;
        done += n;
    }
    bytes.resize(static_cast<std::size_t>(done));
    return bytes;
}

std::shared_ptr<const std::string> ReadOrFindKept(const std::string& path) {
    // The clock is read before the open and handed to Keep together with the copy.
    const std::int64_t readAt = WallClockNs();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::shared_ptr<const std::string> bytes;
    struct stat st {};
    // Anything but a regular file within kMaxDatFileLength leaves bytes null, the same result as a
    // failed open.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxDatFileLength) {
        const FileStamp stamp = StampOf(st);
        // On a hit the shared copy is returned without reading the file again.
        bytes = KeptDatFiles().Find(path, stamp);
        if (!bytes) {
            if (auto read = ReadAll(fd, st.st_size)) {
                bytes = std::make_shared<const std::string>(std::move(*read));
                // Kept only when nothing wrote to the file during the read.
                struct stat after {};
                // If fstat fails or the stamp changed, this caller still gets the bytes, but they
                // are not kept, so the next open reads again.
                if (::fstat(fd, &after) == 0 && StampOf(after) == stamp) KeptDatFiles().Keep(path, stamp, readAt, bytes);
            }
        }
    }
    ::close(fd);
    // Null when the open, stat, size check or read failed; after a successful open the descriptor
    // is closed on every path.
    return bytes;
}

}  // namespace

// Replaces any earlier contents, so a failed open leaves the DatFile closed rather than holding
// the old file.
bool DatFile::Open(const std::string& path) {
    bytes_ = ReadOrFindKept(path);
    return bytes_ != nullptr;
}

std::optional<std::string_view> DatFile::View(int64_t position, int64_t count) const {
    const int64_t length = Length();
    // Positions are 1-based. In a 10-byte file, position 10 with count 1 passes (9 > 9 is false).
    // Position 11 with count 0 also passes and gives an empty view at the end. Writing the test as
    // position - 1 > length - count avoids adding position and count.
    if (!bytes_ || position < 1 || count < 0 || count > length || position - 1 > length - count) return std::nullopt;
    return std::string_view(*bytes_).substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count));
}

bool DatFile::Read(int64_t position, int64_t count, std::string& out) const {
    const auto bytes = View(position, count);
    if (!bytes) return false;
    out.assign(*bytes);
    return true;
}

std::optional<std::string_view> DatFile::RecordView(int64_t number, int recordSize) const {
    // Checked against RecordCount first, so a trailing partial record is never returned: a 25-byte
    // file of 10-byte records has 2 records, and record 3 is refused.
    if (number < 1 || recordSize <= 0 || number > RecordCount(recordSize)) return std::nullopt;
    // Record n starts at byte (n - 1) * size + 1, so record 3 of size 10 covers bytes 21 to 30.
    return View((number - 1) * recordSize + 1, recordSize);
}

bool DatFile::ReadRecord(int64_t number, int recordSize, unsigned char* out) const {
    const auto bytes = RecordView(number, recordSize);
    if (!bytes) return false;
    // out must hold recordSize bytes; nothing is written when the record is refused.
    std::copy(bytes->begin(), bytes->end(), out);
    return true;
}

namespace {

std::optional<int64_t> ReadOffset(const DatFile& index, int recordSize, OffsetWidth width, int64_t record) {
    const auto bytes = index.RecordView(record, recordSize);
    // The offset is the record's first field; a record shorter than the chosen width gives nothing
    // rather than reading past its end.
    if (!bytes || bytes->size() < (width == OffsetWidth::Bits16 ? 2u : 4u)) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    // Both widths are read signed, so an offset with its top bit set comes out negative, and
    // names.View later refuses any position below 1.
    return width == OffsetWidth::Bits16 ? int64_t{le::ReadInt16(p)} : int64_t{le::ReadInt32(p)};
}

}  // namespace

namespace {

std::optional<std::string_view> ViewStoredStringOrFault(const DatFile& index, int recordSize, OffsetWidth width,
                                                        const DatFile& names, int64_t record, StoredStringFault& fault) {
    // fault is set before each step that can fail, so an early return leaves it naming the file
    // that stopped the read.
    fault = StoredStringFault::Index;
    const auto offset = ReadOffset(index, recordSize, width, record);
    if (!offset) return std::nullopt;
    int64_t length;
    // Worked example: offsets 1, 6 and 9 in a 3-record index over a 12-byte names file. Record 1
    // spans 5 bytes and record 2 spans 3. Record 3 runs 12 - 9 + 1 = 4 bytes, to the end of the
    // names file.
    if (record == index.RecordCount(recordSize)) {
        fault = StoredStringFault::Names;  // the names file's length sets this one
        length = names.Length() - *offset + 1;
    } else {
        const auto next = ReadOffset(index, recordSize, width, record + 1);
        if (!next) return std::nullopt;
        // A next offset below this one gives a negative length, which the range check below
        // refuses.
        length = *next - *offset;
    }
    // For every record but the last the fault is still Index here; the last record's length comes
    // from the names file, so its fault is Names.
    if (length < 0 || length > 32767) return std::nullopt;
    fault = StoredStringFault::Names;
    std::string_view raw;
    if (length == 0) {
        // An empty string still needs a sane offset: at most one past the end of the names file.
        if (*offset < 1 || *offset > names.Length() + 1) return std::nullopt;
    } else if (const auto bytes = names.View(*offset, length)) {
        raw = *bytes;
    } else {
        return std::nullopt;
    }
    fault = StoredStringFault::None;
    return raw;
}

}  // namespace

std::optional<std::string_view> ViewStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                                 const DatFile& names, int64_t record) {
    StoredStringFault fault;
    // The fault is dropped; callers that need it use FindStoredStringFault.
    return ViewStoredStringOrFault(index, recordSize, width, names, record, fault);
}

std::optional<std::string> ReadStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                            const DatFile& names, int64_t record) {
    const auto raw = ViewStoredString(index, recordSize, width, names, record);
    if (!raw) return std::nullopt;
    // Copied, so the result outlives the names file.
    return std::string(*raw);
}

StoredStringFault FindStoredStringFault(const DatFile& index, int recordSize, OffsetWidth width, const DatFile& names,
                                        int64_t record) {
    StoredStringFault fault;
    // The view is discarded; only which file stopped the read matters here.
    ViewStoredStringOrFault(index, recordSize, width, names, record, fault);
    return fault;
}

}  // namespace dunel
