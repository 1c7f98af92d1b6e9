#include "app/set_up_sides.h"

#include <array>

#include "app/program_text.h"
#include "app/registry_number.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/settings_check.h"
#include "data/settings_files.h"

namespace dunel {

namespace {

constexpr int kStoreLostText = 81;
constexpr int kDefaultsTakenText = 82;
constexpr int kAppliedEmptyText = 88;
constexpr int kTakenFromCopyText = 89;

bool SoundAndSetUp(const SettingsRead& read, const SettingsRecord& record, const StoredSettingsLimits& limits) {
    return read && read.HeldRecord() && record.Language != 0 && !SettingsFileDamage(read, record, limits);
}

int16_t LanguageOfFileName(const std::string& name) {
    for (std::size_t i = 0; i < kTextTableLanguages.size(); ++i)
        if (name == kTextTableLanguages[i]) return static_cast<int16_t>(i + 1);
    return 1;
}

}  // namespace

SetUpSides ReadSetUpSides() {
    const std::string& folder = dataState().AppFolder;
    const StoredSettingsLimits limits = ReadStoredSettingsLimits(folder);
    SetUpSides sides;
    const CRegister registry;
    sides.StoreSetUp =
        RegistryNumber(registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "-1")) != -1;

    SettingsRecord applied;
    const SettingsRead appliedRead = LoadAppliedSettings(folder, applied);
    sides.AppliedSetUp = SoundAndSetUp(appliedRead, applied, limits);
    if (sides.AppliedSetUp) sides.CommittedIshaAngle = appliedRead.CommittedIshaAngle;

    SettingsRecord working;
    sides.WorkingSetUp = SoundAndSetUp(ReadWorkingSettings(folder, working), working, limits);

    if (sides.AppliedSetUp) sides.Language = applied.Language;
    else if (sides.WorkingSetUp) sides.Language = working.Language;
    else
        sides.Language =
            LanguageOfFileName(registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", ""));
    return sides;
}

std::string StoreLostMessage(const SetUpSides& sides, const std::string& storePath,
                             const std::vector<TakenDefault>& taken) {
    const int16_t l = sides.Language;
    std::string text =
        ProgramText(kStoreLostText, l) + "\r\n" + storePath + "\r\n" + ProgramText(kDefaultsTakenText, l);
    for (const TakenDefault& value : taken) text += "\r\n- " + ProgramText(value.NameText, l) + ": " + value.Value;
    return text;
}

std::string AppliedTakenFromWorkingMessage(int16_t language, const std::string& appliedPath,
                                           const std::string& workingPath) {
    return ProgramText(kAppliedEmptyText, language) + "\r\n" + appliedPath + "\r\n" +
           ProgramText(kTakenFromCopyText, language) + "\r\n" + workingPath;
}

std::string LanguageFileName(int16_t language) {
    return language >= 1 && language <= static_cast<int16_t>(kTextTableLanguages.size()) ? kTextTableLanguages[language - 1]
                                                                                      : "English";
}

}  // namespace dunel
