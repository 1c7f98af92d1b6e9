// Two places tell whether the program was set up: the registry store (its Isha angle, written by the
// first start and by every commit) and the settings files (a record a commit saved). Only when neither
// does is a start a first run; when one of them lost its part, the start keeps what the other holds,
// says what was taken as a default, and writes the lost part back where the program keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dunel {

// A value either side holds that no save writes (an angle outside the place's band or off its quarter
// degrees, a number's text no save writes, a language name that names no language file) is not used:
// the start takes the other side's, and says which value it did not use.
struct SetUpSides {
    bool StoreSetUp = false;        // the store holds the Isha angle
    bool AppliedSetUp = false;      // AI.DAT holds a sound record that a commit saved
    bool WorkingSetUp = false;      // Settings.DAT does (every commit writes it before AI.DAT)
    std::optional<double> StoreIshaAngle;      // the store's Isha angle, when a save could have written it
    std::string StoreIshaText;                 // the store's Isha angle as it stands
    std::optional<double> CommittedIshaAngle;  // the Isha angle AI.DAT carries, when a save could have written it
    std::optional<double> DamagedCommittedAngle;  // what AI.DAT carries for the angle when no save writes it
    std::string StoreLanguageText;  // the store's language file name as it stands, "" when none
    std::string LanguageName;       // the language file name to use: the store's unless it is damaged
    int16_t Language = 1;           // the text table's language as far as the files and the store tell

    bool SettingsSaved() const { return AppliedSetUp || WorkingSetUp; }
    bool FirstRun() const { return !StoreSetUp && !SettingsSaved(); }
    bool StoreLost() const { return !StoreSetUp && SettingsSaved(); }
    bool StoreIshaDamaged() const { return StoreSetUp && !StoreIshaAngle; }
    bool StoreLanguageDamaged() const { return !StoreLanguageText.empty() && StoreLanguageText != LanguageName; }
};

// Reads both sides without changing either (a missing settings file is created empty, as opening does).
SetUpSides ReadSetUpSides();

// What a value of the store that was lost became; `value` is the text shown after its name.
struct TakenDefault {
    int NameText = 0;  // text table id of the value's name
    std::string Value;
};

// A value found damaged, as the message quotes it: in the store ("Isha Dep Angle"="7.5") or in AI.DAT.
struct DamagedValue {
    bool InStore = true;
    std::string Quoted;
};

// The message for a store that lost the program's values beside settings files that hold them, and for
// values that were not used because no save writes them: what is lost or damaged, and which values were
// taken instead.
std::string TakenValuesMessage(const SetUpSides& sides, const std::string& storePath, const std::string& appliedPath,
                               const std::vector<DamagedValue>& damaged, const std::vector<TakenDefault>& taken);

// A store value as the message quotes it: "name"="value", bytes that are no UTF-8 shown as U+FFFD.
std::string QuotedStoreValue(const std::string& name, const std::string& value);

// A number as it stands, all its digits (17.500000000000004, not 17.5).
std::string ExactNumberText(double value);

// The message for an AI.DAT that holds no settings beside a store that was set up, when the working copy
// gives them back.
std::string AppliedTakenFromWorkingMessage(int16_t language, const std::string& appliedPath,
                                           const std::string& workingPath);

// The language file name of a text table language (1 English ... 5 Spanish), "English" for any other.
std::string LanguageFileName(int16_t language);

}  // namespace dunel
