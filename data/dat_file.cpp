#include "data/dat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "data/little_endian.h"

namespace dunel {

DatFile::~DatFile() { Close(); }

DatFile::DatFile(DatFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(std::exchange(other.length_, 0)) {}

DatFile& DatFile::operator=(DatFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

bool DatFile::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    length_ = st.st_size;
    return true;
}

void DatFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    length_ = 0;
}

bool DatFile::Read(int64_t position, int64_t count, std::string& out) const {
    if (fd_ < 0 || position < 1 || count < 0 || count > length_ || position - 1 > length_ - count) return false;
    out.assign(static_cast<std::size_t>(count), '\0');
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, out.data() + done, static_cast<std::size_t>(count - done), position - 1 + done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

bool DatFile::ReadRecord(int64_t number, int recordSize, unsigned char* out) const {
    if (number < 1 || recordSize <= 0 || number > RecordCount(recordSize)) return false;
    std::string bytes;
    if (!Read((number - 1) * recordSize + 1, recordSize, bytes)) return false;
    std::copy(bytes.begin(), bytes.end(), out);
    return true;
}

namespace {

std::optional<int64_t> ReadOffset(const DatFile& index, int recordSize, OffsetWidth width, int64_t record) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(recordSize));
    if (!index.ReadRecord(record, recordSize, bytes.data())) return std::nullopt;
    return width == OffsetWidth::Bits16 ? int64_t{le::ReadInt16(bytes.data())} : int64_t{le::ReadInt32(bytes.data())};
}

}  // namespace

namespace {

std::optional<std::string> ReadStoredStringOrFault(const DatFile& index, int recordSize, OffsetWidth width,
                                                   const DatFile& names, int64_t record, StoredStringFault& fault) {
    fault = StoredStringFault::Index;
    const auto offset = ReadOffset(index, recordSize, width, record);
    if (!offset) return std::nullopt;
    int64_t length;
    if (record == index.RecordCount(recordSize)) {
        fault = StoredStringFault::Names;  // the names file's length sets this one
        length = names.Length() - *offset + 1;
    } else {
        const auto next = ReadOffset(index, recordSize, width, record + 1);
        if (!next) return std::nullopt;
        length = *next - *offset;
    }
    if (length < 0 || length > 32767) return std::nullopt;
    fault = StoredStringFault::Names;
    std::string raw;
    if (length == 0) {
        // An empty string still needs a sane offset: at most one past the end of the names file.
        if (*offset < 1 || *offset > names.Length() + 1) return std::nullopt;
    } else if (!names.Read(*offset, length, raw)) {
        return std::nullopt;
    }
    fault = StoredStringFault::None;
    return raw;
}

}  // namespace

std::optional<std::string> ReadStoredString(const DatFile& index, int recordSize, OffsetWidth width,
                                            const DatFile& names, int64_t record) {
    StoredStringFault fault;
    return ReadStoredStringOrFault(index, recordSize, width, names, record, fault);
}

StoredStringFault FindStoredStringFault(const DatFile& index, int recordSize, OffsetWidth width, const DatFile& names,
                                        int64_t record) {
    StoredStringFault fault;
    ReadStoredStringOrFault(index, recordSize, width, names, record, fault);
    return fault;
}

}  // namespace dunel
