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

struct SetUpSides {
    bool StoreSetUp = false;        // the store holds the Isha angle
    bool AppliedSetUp = false;      // AI.DAT holds a sound record that a commit saved
    bool WorkingSetUp = false;      // Settings.DAT does (every commit writes it before AI.DAT)
    std::optional<double> CommittedIshaAngle;  // the Isha angle AI.DAT carries
    int16_t Language = 1;           // the text table's language as far as the files and the store tell

    bool SettingsSaved() const { return AppliedSetUp || WorkingSetUp; }
    bool FirstRun() const { return !StoreSetUp && !SettingsSaved(); }
    bool StoreLost() const { return !StoreSetUp && SettingsSaved(); }
};

// Reads both sides without changing either (a missing settings file is created empty, as opening does).
SetUpSides ReadSetUpSides();

// What a value of the store that was lost became; `value` is the text shown after its name.
struct TakenDefault {
    int NameText = 0;  // text table id of the value's name
    std::string Value;
};

// The message for a store that lost the program's values beside settings files that hold them.
std::string StoreLostMessage(const SetUpSides& sides, const std::string& storePath,
                             const std::vector<TakenDefault>& taken);

// The message for an AI.DAT that holds no settings beside a store that was set up, when the working copy
// gives them back.
std::string AppliedTakenFromWorkingMessage(int16_t language, const std::string& appliedPath,
                                           const std::string& workingPath);

// The language file name of a text table language (1 English ... 5 Spanish), "English" for any other.
std::string LanguageFileName(int16_t language);

}  // namespace dunel
