#include "data/settings_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/data_state.h"
#include "platform/atomic_file.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

SettingsRead ReadRecordFile(const std::string& path, SettingsRecord& record) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Opening a missing settings file creates it empty; the record keeps its value.
        std::ofstream create(path, std::ios::binary);
        if (!create) return {IoResult::Failure("Cannot create " + path + ": " + std::strerror(errno))};
        return {};
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {IoResult::Failure("Cannot read " + path + ": " + std::strerror(errno))};
    SettingsRead read;
    read.RecordBytes = std::min(bytes->size(), kSettingsRecordSize);
    if (!read.HeldRecord()) return read;
    PackedSettings packed{};
    std::copy_n(bytes->begin(), packed.size(), packed.begin());
    record = UnpackSettings(packed);
    return read;
}

// The new file: the record, then whatever the old file held after it, at least `minimumLength` bytes.
IoResult WriteRecordFile(const std::string& path, const SettingsRecord& record, std::size_t minimumLength) {
    const PackedSettings packed = PackSettings(record);
    std::vector<unsigned char> content(packed.begin(), packed.end());
    if (const auto old = ReadWholeFile(path); old && old->size() > packed.size())
        content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(packed.size()), old->end());
    if (content.size() < minimumLength) content.resize(minimumLength, 0);
    std::string error;
    if (!WriteFileAtomically(path, content, error)) return IoResult::Failure(error);
    return IoResult::Success();
}

}  // namespace

SettingsRead LoadAppliedSettings(const std::string& appFolder, SettingsRecord& applied) {
    return ReadRecordFile(ResolveProgramPath(appFolder, kAppliedSettingsFile), applied);
}

IoResult SaveAppliedSettings(const std::string& appFolder, const SettingsRecord& applied) {
    return WriteRecordFile(ResolveProgramPath(appFolder, kAppliedSettingsFile), applied, kAppliedRecordLength);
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
