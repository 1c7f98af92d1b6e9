/*
 * Gathers the three sources of settings (the registry store's values, the applied settings file
 * and the working settings file) into one SetUpSides. It also builds the messages shown when
 * values are lost, damaged or replaced. ReadSetUpSides reads the limits, the store's Isha angle
 * and both files. It then checks the angles against the place's band and settles the language and
 * its file name. The message builders word their texts in that language from the numbered text
 * table.
 */
#include "app/set_up_sides.h"

#include <QString>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/program_text.h"
#include "app/registry_number.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/settings_check.h"
#include "data/settings_files.h"

namespace dunel {

namespace {

constexpr int kStoreLostText = 81;
constexpr int kDefaultsTakenText = 82;
constexpr int kAppliedEmptyText = 88;
constexpr int kTakenFromCopyText = 89;
constexpr int kStoreValuesDamagedText = 115;
constexpr int kAppliedValueDamagedText = 116;

bool SoundAndSetUp(const std::string& folder, const SettingsRead& read, const SettingsRecord& record,
                   const StoredSettingsLimits& limits) {
    // A side counts as set up only when it was read, held a record, names a language other than 0
    // and shows no damage against the limits.
    return read && read.HeldRecord() && record.Language != 0 && !SettingsFileDamageAt(folder, read, record, limits);
}

// The angles the bars of the record's place allow; every band's when the place or its band cannot be read.
std::optional<AngleRange> AngleRangeOf(const std::string& folder, const SettingsRecord& record,
                                       const StoredSettingsLimits& limits) {
    const std::optional<AngleRange> range = PlaceAngleRange(folder, record.CityId);
    return range ? range : AnyBandRange(limits);
}

// Gives the position in kTextTableLanguages plus one, so "English" gives 1 and "Spanish" 5; an
// unknown name also gives 1.
int16_t LanguageOfFileName(const std::string& name) {
    for (std::size_t i = 0; i < kTextTableLanguages.size(); ++i)
        if (name == kTextTableLanguages[i]) return static_cast<int16_t>(i + 1);
    return 1;
}

// A name the program could have saved: a language file's of the Lang folder (as the language menu lists
// them) or a language of the text table, in UTF-8.
bool NamesALanguage(const std::string& folder, const std::string& name) {
    // Bytes that are not valid UTF-8 do not survive the QString round trip, so such a name is
    // rejected.
    if (QString::fromUtf8(name).toUtf8().toStdString() != name) return false;
    for (const char* language : kTextTableLanguages)
        if (name == language) return true;
    const std::string path = LanguageFilePath(folder, name);
    std::error_code ec;
    // An empty path names no file; a filesystem error goes to ec and reads as false.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SetUpSides ReadSetUpSides() {
    const std::string& folder = dataState().AppFolder;
    const StoredSettingsLimits limits = ReadStoredSettingsLimits(folder);
    SetUpSides sides;
    const CRegister registry;
    sides.StoreIshaText = registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "-1");
    // The default "-1" makes a missing value read -1, so StoreSetUp is false for a store never set
    // up.
    sides.StoreSetUp = RegistryNumber(sides.StoreIshaText) != -1;

    SettingsRecord applied;
    const SettingsRead appliedRead = LoadAppliedSettings(folder, applied);
    sides.AppliedSetUp = SoundAndSetUp(folder, appliedRead, applied, limits);
    SettingsRecord working;
    sides.WorkingSetUp = SoundAndSetUp(folder, ReadWorkingSettings(folder, working), working, limits);

    // Both angles belong to the place of the settings: a save writes one its bars allow.
    const std::optional<AngleRange> range = sides.AppliedSetUp   ? AngleRangeOf(folder, applied, limits)
                                            : sides.WorkingSetUp ? AngleRangeOf(folder, working, limits)
                                                                 : AnyBandRange(limits);
    const double storeAngle = RegistryNumber(sides.StoreIshaText);
    // The store's angle is taken only when its text is exactly what a save writes and lies within
    // the range; otherwise it is not set here.
    if (sides.StoreSetUp && IsSavedNumberText(sides.StoreIshaText) && !AngleDamage(storeAngle, range))
        sides.StoreIshaAngle = storeAngle;
    // An AI.DAT an older build wrote carries none.
    if (const std::optional<double> tagged = appliedRead.TaggedIshaAngle; sides.AppliedSetUp && tagged) {
        // A tagged angle outside the range is kept apart as damaged rather than committed.
        if (AngleDamage(*tagged, range)) sides.DamagedCommittedAngle = tagged;
        else sides.CommittedIshaAngle = tagged;
    }

    sides.StoreLanguageText = registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", "");
    // The language comes from the first side set up, in the order applied, working, store; the
    // store's text is matched by language file name.
    if (sides.AppliedSetUp) sides.Language = applied.Language;
    else if (sides.WorkingSetUp) sides.Language = working.Language;
    else sides.Language = LanguageOfFileName(sides.StoreLanguageText);
    // A name that is lost or damaged gives way to the settings' language; English before any was saved.
    sides.LanguageName = NamesALanguage(folder, sides.StoreLanguageText) ? sides.StoreLanguageText
                         : sides.SettingsSaved()                         ? LanguageFileName(sides.Language)
                                                                         : "English";
    return sides;
}

std::string TakenValuesMessage(const SetUpSides& sides, const std::string& storePath, const std::string& appliedPath,
                               const std::vector<DamagedValue>& damaged, const std::vector<TakenDefault>& taken) {
    const int16_t l = sides.Language;
    std::string text;
    if (sides.StoreLost()) text += ProgramText(kStoreLostText, l) + "\r\n" + storePath + "\r\n";
    // The store's damaged values come first, then the applied file's. Each block has its heading
    // and path, and appears only when it has lines.
    for (const bool inStore : {true, false}) {
        std::string lines;
        for (const DamagedValue& value : damaged)
            if (value.InStore == inStore) lines += "\r\n- " + value.Quoted;
        if (lines.empty()) continue;
        text += ProgramText(inStore ? kStoreValuesDamagedText : kAppliedValueDamagedText, l) + "\r\n" +
                (inStore ? storePath : appliedPath) + lines + "\r\n";
    }
    text += ProgramText(kDefaultsTakenText, l);
    // Each default taken is listed by its translated name and the value used.
    for (const TakenDefault& value : taken) text += "\r\n- " + ProgramText(value.NameText, l) + ": " + value.Value;
    return text;
}

std::string QuotedStoreValue(const std::string& name, const std::string& value) {
    // QString::fromUtf8 turns invalid byte sequences into replacement characters, so the quoted
    // value is valid UTF-8.
    return "\"" + name + "\"=\"" + QString::fromUtf8(value).toUtf8().toStdString() + "\"";
}

std::string ExactNumberText(double value) {
    char text[32];
    // std::to_chars without a format writes the shortest text that reads back as the same double,
    // so 17.75 gives "17.75"; 32 characters hold any double.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string AppliedTakenFromWorkingMessage(int16_t language, const std::string& appliedPath,
                                           const std::string& workingPath) {
    return ProgramText(kAppliedEmptyText, language) + "\r\n" + appliedPath + "\r\n" +
           ProgramText(kTakenFromCopyText, language) + "\r\n" + workingPath;
}

std::string LanguageFileName(int16_t language) {
    // The inverse of LanguageOfFileName for 1..5; any other number names English.
    return language >= 1 && language <= static_cast<int16_t>(kTextTableLanguages.size()) ? kTextTableLanguages[language - 1]
                                                                                      : "English";
}

}  // namespace dunel
