/*
 * Reads and writes the applied and working settings files, each of which holds one packed settings
 * record at its start. Reading creates a missing file empty and unpacks the record only when the
 * file held one. The applied file may also carry a tagged Isha angle after the record. Writing
 * keeps every byte the old file held past the record, pads to a minimum length, and hands the
 * content to an atomic writer. The no-argument versions use the shared data state's folder and
 * records.
 */
#include "data/settings_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/data_state.h"
#include "data/little_endian.h"
#include "platform/atomic_file.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

// Where AI.DAT's record 1 carries the Isha angle after the packed record: a tag, then the binary64.
constexpr std::array<unsigned char, 4> kIshaTag = {'I', 's', 'h', 'a'};
// The tag begins right after the packed record and the angle right after the tag. The
// static_assert keeps both inside the applied file's minimum length, so every applied save has
// room for them.
constexpr std::size_t kIshaTagAt = kSettingsRecordSize;
constexpr std::size_t kIshaAngleAt = kIshaTagAt + kIshaTag.size();
constexpr std::size_t kIshaEnd = kIshaAngleAt + sizeof(double);
static_assert(kIshaEnd <= kAppliedRecordLength);

std::optional<double> TaggedIshaAngle(const std::vector<unsigned char>& bytes) {
    // No angle is returned unless the file reaches past the angle's last byte and all four tag
    // bytes match.
    if (bytes.size() < kIshaEnd || !std::equal(kIshaTag.begin(), kIshaTag.end(), bytes.begin() + kIshaTagAt))
        return std::nullopt;
    return le::ReadDouble(bytes.data() + kIshaAngleAt);
}

std::optional<double> CommittedIshaAngle(std::optional<double> tagged) {
    // The tagged value is used only when it is a finite angle strictly between 0 and 90 degrees;
    // TaggedIshaAngle still reports whatever was stored.
    if (!tagged || !std::isfinite(*tagged) || *tagged <= 0 || *tagged >= 90) return std::nullopt;
    return tagged;
}

SettingsRead ReadRecordFile(const std::string& path, SettingsRecord& record) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Opening a missing settings file creates it empty; the record keeps its value.
        std::ofstream create(path, std::ios::binary);
        if (!create) return {IoResult::Failure("Cannot create " + path + ": " + std::strerror(errno)), 0, std::nullopt, std::nullopt};
        return {};
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {IoResult::Failure("Cannot read " + path + ": " + std::strerror(errno)), 0, std::nullopt, std::nullopt};
    SettingsRead read;
    // Capped at one record, so trailing bytes such as the Isha tag do not count toward
    // RecordBytes.
    read.RecordBytes = std::min(bytes->size(), kSettingsRecordSize);
    if (!read.HeldRecord()) return read;
    PackedSettings packed{};
    std::copy_n(bytes->begin(), packed.size(), packed.begin());
    record = UnpackSettings(packed);
    read.TaggedIshaAngle = TaggedIshaAngle(*bytes);
    read.CommittedIshaAngle = CommittedIshaAngle(read.TaggedIshaAngle);
    return read;
}

// The new file: the record, then whatever the old file held after it, at least `minimumLength` bytes.
IoResult WriteRecordFile(const std::string& path, const SettingsRecord& record, std::size_t minimumLength,
                         std::optional<double> ishaAngle = std::nullopt) {
    const PackedSettings packed = PackSettings(record);
    std::vector<unsigned char> content(packed.begin(), packed.end());
    // Bytes past the record in the old file are carried over, so a write without an Isha angle
    // keeps any tag already stored.
    if (const auto old = ReadWholeFile(path); old && old->size() > packed.size())
        content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(packed.size()), old->end());
    // Pads with zeros up to the minimum. The working file passes 0, so it holds only the record
    // and what it already held.
    if (content.size() < minimumLength) content.resize(minimumLength, 0);
    if (ishaAngle) {
        // Extends the content only when needed, so otherwise the tag and angle overwrite old bytes
        // in place.
        if (content.size() < kIshaEnd) content.resize(kIshaEnd, 0);
        std::copy(kIshaTag.begin(), kIshaTag.end(), content.begin() + kIshaTagAt);
        le::WriteDouble(content.data() + kIshaAngleAt, *ishaAngle);
    }
    std::string error;
    // The writer's error text is passed through as the failure.
    if (!WriteFileAtomically(path, content, error)) return IoResult::Failure(error);
    return IoResult::Success();
}

}  // namespace

SettingsRead LoadAppliedSettings(const std::string& appFolder, SettingsRecord& applied) {
    return ReadRecordFile(ResolveProgramPath(appFolder, kAppliedSettingsFile), applied);
}

IoResult SaveAppliedSettings(const std::string& appFolder, const SettingsRecord& applied,
                             std::optional<double> ishaAngle) {
    return WriteRecordFile(ResolveProgramPath(appFolder, kAppliedSettingsFile), applied, kAppliedRecordLength,
                           ishaAngle);
}

SettingsRead ReadWorkingSettings(const std::string& appFolder, SettingsRecord& working) {
    return ReadRecordFile(ResolveProgramPath(appFolder, kWorkingSettingsFile), working);
}

IoResult WriteWorkingSettings(const std::string& appFolder, const SettingsRecord& working) {
    return WriteRecordFile(ResolveProgramPath(appFolder, kWorkingSettingsFile), working, 0);
}

SettingsRead LoadAppliedSettings() { return LoadAppliedSettings(dataState().AppFolder, dataState().AppliedSettings); }
IoResult SaveAppliedSettings() { return SaveAppliedSettings(dataState().AppFolder, dataState().AppliedSettings); }
SettingsRead ReadWorkingSettings() { return ReadWorkingSettings(dataState().AppFolder, dataState().WorkingSettings); }
IoResult WriteWorkingSettings() { return WriteWorkingSettings(dataState().AppFolder, dataState().WorkingSettings); }

}  // namespace dunel
