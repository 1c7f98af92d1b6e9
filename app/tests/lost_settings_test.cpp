// A set-up program whose registry store or settings file lost its part, and a Set cut short at each of
// its writes: the next start keeps what the sound side holds, never takes the user for a new one, and
// computes its year from one whole set of settings.
#include <QCheckBox>
#include <QLineEdit>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "data/startup_shortcut.h"

namespace {

// Renames end every save of the program (AtomicFileWriter). A test arms this to end the process right
// after the given number of them, as a kill between two saves would.
std::atomic<int> renamesBeforeKill{-1};

int RenameThenMaybeEnd(int fromFolder, const char* from, int toFolder, const char* to) {
    const int result = static_cast<int>(::syscall(SYS_renameat, fromFolder, from, toFolder, to));
    if (result == 0 && renamesBeforeKill > 0 && --renamesBeforeKill == 0) ::_exit(0);
    return result;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) { return RenameThenMaybeEnd(AT_FDCWD, from, AT_FDCWD, to); }
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return RenameThenMaybeEnd(fromFolder, from, toFolder, to);
}

namespace dunel {
namespace {

using testing::CityIdOf;
using testing::ProgramTest;

constexpr int16_t kGerman = 3;
// Where AI.DAT carries the Isha angle applied with its record: the tag "Isha", then the binary64.
constexpr std::size_t kIshaTagAt = kSettingsRecordSize;
constexpr std::size_t kFajrAngleAt = 55;
constexpr std::size_t kIshaAngleAt = kIshaTagAt + 4;

// The user of these tests: Amman, Fajr 19.25, Isha 17.5, Hanafi Asr, German, the alarm at 05:30, not
// started with the session.
SettingsRecord AmmanSettings() {
    SettingsRecord s;
    s.FajrAngle = 19.25;
    s.AsrShadowFactor = 2;
    s.AthanType = 3;
    s.QiblaMethod = 1;
    s.Language = kGerman;
    s.CityId = CityIdOf("Jordan", "Amman");
    s.TimeZone = 3;
    s.AlarmTime = 66;
    s.AlarmOn = 1;
    return s;
}

using Year = std::array<std::array<double, kEventsPerDay>, 366>;

Year YearInUse() {
    Year year{};
    for (std::size_t d = 0; d < year.size(); ++d)
        for (int e = 0; e < kEventsPerDay; ++e) year[d][e] = engineState().YearTimes[d][e];
    return year;
}

class LostSettingsTest : public ProgramTest {
protected:
    // The user's program as Set leaves it: both settings files, the store's values, the language.
    void SetUpAmman() {
        ASSERT_NE(AmmanSettings().CityId, 0);
        PrepareSetUpProgram(AmmanSettings());
        SetRegistry("Language", "German");
        Start();
        TavorinMainForm& settings = Forms::TavorinMainForm();
        settings.txtTimeZone->setText("3");
        settings.SettingsSet_Click();
        ASSERT_EQ(engineState().CalcFailed, 0);
        ASSERT_TRUE(dataState().AppliedSettings == AmmanSettings());
        ASSERT_EQ(dataState().IshaAngle, 17.5);
        ammanYear = YearInUse();
        messages.shown.clear();
        RestartProgram();
    }

    bool StartupEntryExists() const { return std::filesystem::exists(folder / "config/autostart" / kStartupEntryName); }

    std::string StoreText() const {
        const auto bytes = folder.Read("config/dunel/registry");
        return {bytes.begin(), bytes.end()};
    }
    void WriteStore(const std::string& text) { folder.Write("config/dunel/registry", {text.begin(), text.end()}); }

    Year ammanYear{};
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in\n" << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One side lost, the other sound: no wizard, nothing of the user's reset, nothing turned on, and a word
// in the user's language where a value had to be taken as a default.
TEST_F(LostSettingsTest, ASetUpProgramKeepsWhatTheSoundSideHolds) {
    enum class Damage {
        KeyPathLosesABackslash,
        StoreEmptied,
        AppliedFileEmptied,
        StartupChoiceCutShort,
        StartupChoiceRenamed,
    };
    const struct {
        const char* name;
        Damage damage;
        int text;  // a text of the message in German, 0 for the store's own report
    } cases[] = {
        {"the key path loses a backslash", Damage::KeyPathLosesABackslash, 81},
        {"the store emptied", Damage::StoreEmptied, 81},
        {"AI.DAT emptied", Damage::AppliedFileEmptied, 88},
        {"the startup choice cut short", Damage::StartupChoiceCutShort, 0},
        {"the startup choice's name changed", Damage::StartupChoiceRenamed, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpAmman();
        switch (c.damage) {
        case Damage::KeyPathLosesABackslash:
            WriteStore(Replaced(StoreText(), "\\Software\\Dunel", "\\SoftwareDunel"));
            break;
        case Damage::StoreEmptied: WriteStore("Dunel registry 1\n"); break;
        case Damage::AppliedFileEmptied: folder.Write("Dunel/Dat/AI.DAT", {}); break;
        case Damage::StartupChoiceCutShort:
            WriteStore(Replaced(StoreText(), "\"ADD TO STARTUP\"=\"0\"", "\"ADD TO STARTUP\"=\"0"));
            break;
        case Damage::StartupChoiceRenamed:
            WriteStore(Replaced(StoreText(), "\"ADD TO STARTUP\"", "\"ADD TO STARTU\""));
            break;
        }
        Start();

        EXPECT_TRUE(wizardOwners.empty());
        EXPECT_FALSE(appState().ShowWizardAtStart);
        EXPECT_FALSE(StartupEntryExists());
        EXPECT_FALSE(Forms::TavorinMainForm().chkAddToStartup->isChecked());
        EXPECT_EQ(Registry("ADD TO STARTUP"), "0");
        EXPECT_TRUE(dataState().AppliedSettings == AmmanSettings());
        EXPECT_TRUE(testing::ReadApplied(ProgramFolder()) == AmmanSettings());
        EXPECT_EQ(dataState().IshaAngle, 17.5);
        EXPECT_EQ(Registry("Isha Dep Angle"), "17.5");
        EXPECT_EQ(dataState().LanguageName, "German");
        EXPECT_EQ(engineState().CalcFailed, 0);
        EXPECT_TRUE(YearInUse() == ammanYear);
        if (c.text >= 0) {
            EXPECT_EQ(messages.shown.size(), 1u);
            const std::string expected = c.text > 0 ? ProgramText(c.text, kGerman) : "ADD TO STARTUP";
            if (!messages.shown.empty()) {
                EXPECT_NE(messages.shown[0].text.find(expected), std::string::npos) << messages.shown[0].text;
            }
        }
        // Quiet from then on: the lost values were written back.
        messages.shown.clear();
        RestartProgram();
        Start();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_TRUE(wizardOwners.empty());
        TearDown();
        SetUp();
    }
}

// The message for a store that lost the program's values names the values it took, in the user's
// language: the Isha angle from AI.DAT, the session start off, the language of the settings.
TEST_F(LostSettingsTest, TheMessageSaysWhichValuesWereTakenAsDefaults) {
    SetUpAmman();
    WriteStore("Dunel registry 1\n");
    Start();
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    for (const std::string& part : {ProgramText(78, kGerman) + ": 17.5 (" + ProgramText(83, kGerman) + ")",
                                    ProgramText(84, kGerman) + ": " + ProgramText(86, kGerman),
                                    ProgramText(87, kGerman) + ": German", RegistryStore::UserStorePath()})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
}

// Values damaged into others that no save writes: the store's Isha angle, the angles AI.DAT carries and
// the store's language name. None is used: the other side's value comes back, the message names the
// damaged one, and the next start is quiet. What a save writes under another number format, and a
// language file's name in other letters' case, are the user's own: used without a word.
TEST_F(LostSettingsTest, ADamagedValueIsNotUsedAndTheUsersOwnComesBack) {
    const auto withTaggedAngle = [this](double angle) {
        auto bytes = folder.Read("Dunel/Dat/AI.DAT");
        ASSERT_GE(bytes.size(), kIshaAngleAt + sizeof angle);
        ASSERT_EQ(std::string(bytes.begin() + kIshaTagAt, bytes.begin() + kIshaAngleAt), "Isha");
        std::memcpy(bytes.data() + kIshaAngleAt, &angle, sizeof angle);
        folder.Write("Dunel/Dat/AI.DAT", bytes);
    };
    const auto withAppliedFajrAngle = [this](double angle) {
        auto bytes = folder.Read("Dunel/Dat/AI.DAT");
        ASSERT_GE(bytes.size(), kSettingsRecordSize);
        std::memcpy(bytes.data() + kFajrAngleAt, &angle, sizeof angle);
        folder.Write("Dunel/Dat/AI.DAT", bytes);
    };
    double flippedByte = 17.5;
    reinterpret_cast<unsigned char*>(&flippedByte)[0] ^= 0x04;
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string named;  // what the message quotes of the damaged value
        const char* file;   // the file the message names
    } cases[] = {
        {"the store's angle outside the place's band", [&] { SetRegistry("Isha Dep Angle", "7.5"); },
         "\"Isha Dep Angle\"=\"7.5\"", "store"},
        {"the store's angle lost its last digit", [&] { SetRegistry("Isha Dep Angle", "17."); },
         "\"Isha Dep Angle\"=\"17.\"", "store"},
        {"the store's angle emptied", [&] { SetRegistry("Isha Dep Angle", ""); }, "\"Isha Dep Angle\"=\"\"", "store"},
        {"AI.DAT's angle off by one byte's bit", [&] { withTaggedAngle(flippedByte); }, "17.500000000000014",
         "AI.DAT"},
        {"AI.DAT's angle off far down its digits", [&] { withTaggedAngle(17.5000000000009); }, "17.5000000000009",
         "AI.DAT"},
        {"AI.DAT's angle near nothing", [&] { withTaggedAngle(0.001); }, "0.001", "AI.DAT"},
        // AI.DAT's record is set aside whole, and Settings.DAT gives it back.
        {"AI.DAT's Fajr angle outside the place's band", [&] { withAppliedFajrAngle(7.5); },
         "the Fajr angle 7.5 lies outside 10..20.75", "AI.DAT"},
        {"the language cut at its end", [&] { SetRegistry("Language", "Germa"); }, "\"Language\"=\"Germa\"", "store"},
        {"the language cut at its start", [&] { SetRegistry("Language", "erman"); }, "\"Language\"=\"erman\"",
         "store"},
        {"the language not UTF-8", [&] { SetRegistry("Language", "Ger\xff" "man"); },
         "\"Language\"=\"Ger\xef\xbf\xbdman\"", "store"},
        {"the angle with a decimal comma (sound)", [&] { SetRegistry("Isha Dep Angle", "17,5"); }, "", ""},
        {"the language in small letters (sound)", [&] { SetRegistry("Language", "german"); }, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpAmman();
        c.damage();
        const std::string storeBefore = StoreText();
        Start();
        if (c.named.empty()) {
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            EXPECT_EQ(StoreText(), storeBefore);
            EXPECT_EQ(dataState().IshaAngle, 17.5);
            EXPECT_TRUE(YearInUse() == ammanYear);
            TearDown();
            SetUp();
            continue;
        }
        EXPECT_EQ(messages.shown.size(), 1u);
        const std::string text = messages.shown.empty() ? std::string() : messages.shown[0].text;
        const std::string path = std::string(c.file) == "store" ? RegistryStore::UserStorePath()
                                                                : ProgramFile("Dat/AI.DAT").string();
        for (const std::string& part : {c.named, path})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
        EXPECT_TRUE(wizardOwners.empty());
        EXPECT_EQ(dataState().IshaAngle, 17.5);
        EXPECT_EQ(dataState().LanguageName, "German");
        EXPECT_TRUE(dataState().AppliedSettings == AmmanSettings());
        EXPECT_EQ(engineState().CalcFailed, 0);
        EXPECT_TRUE(YearInUse() == ammanYear);
        EXPECT_EQ(Registry("Isha Dep Angle"), "17.5");
        EXPECT_EQ(Registry("Language"), "German");
        SettingsRecord applied;
        EXPECT_EQ(LoadAppliedSettings(ProgramFolder(), applied).CommittedIshaAngle, std::optional<double>(17.5));

        // Exit stores the language in use, never the damaged name; the next start is quiet.
        Forms::frmMain().mnuExit_Click();
        EXPECT_EQ(Registry("Language"), "German");
        messages.shown.clear();
        RestartProgram();
        Start();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_EQ(dataState().IshaAngle, 17.5);
        TearDown();
        SetUp();
    }
}

// AI.DAT as an older build wrote it, without the Isha angle: the first start adds the angle in use, so
// that a Set cut short between the store and AI.DAT can never pair the old record with a new angle.
TEST_F(LostSettingsTest, AnOlderBuildsSettingsFileTakesTheAngleAtTheFirstStart) {
    SetUpAmman();
    auto bytes = folder.Read("Dunel/Dat/AI.DAT");
    ASSERT_EQ(bytes.size(), kAppliedRecordLength);
    std::fill(bytes.begin() + kIshaTagAt, bytes.end(), 0);
    folder.Write("Dunel/Dat/AI.DAT", bytes);
    SettingsRecord applied;
    ASSERT_FALSE(LoadAppliedSettings(ProgramFolder(), applied).CommittedIshaAngle);

    Start();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(LoadAppliedSettings(ProgramFolder(), applied).CommittedIshaAngle, std::optional<double>(17.5));
    EXPECT_TRUE(applied == AmmanSettings());
    EXPECT_EQ(folder.Read("Dunel/Dat/AI.DAT").size(), kAppliedRecordLength);

    // The kill a Set may meet between its saves: the store holds the new angle, AI.DAT the old set.
    SetRegistry("Isha Dep Angle", "16");
    RestartProgram();
    Start();
    EXPECT_EQ(dataState().IshaAngle, 17.5);
    EXPECT_TRUE(YearInUse() == ammanYear);

    // An older build's AI.DAT beside a damaged angle in the store: no side holds a sound one, and the
    // default is taken, not the damaged value.
    folder.Write("Dunel/Dat/AI.DAT", bytes);
    SetRegistry("Isha Dep Angle", "7.5");
    RestartProgram();
    messages.shown.clear();
    Start();
    EXPECT_EQ(dataState().IshaAngle, 18);
    EXPECT_EQ(Registry("Isha Dep Angle"), "18");
    EXPECT_EQ(messages.shown.size(), 1u);
    for (const auto& message : messages.shown)
        EXPECT_NE(message.text.find("\"Isha Dep Angle\"=\"7.5\""), std::string::npos) << message.text;
}

// Set is killed after each of its saves in a child process; the next start computes its year from the
// settings before the Set or from the new ones, never from a mix of them.
TEST_F(LostSettingsTest, ASetCutShortAtEachSaveLeavesOneWholeSetForTheNextStart) {
    SettingsRecord changed = AmmanSettings();
    changed.FajrAngle = 15.5;
    changed.AsrShadowFactor = 1;
    constexpr double kChangedIsha = 16;
    const auto setChanged = [&] {
        dataState().WorkingSettings = changed;
        dataState().IshaAngle = kChangedIsha;
        Forms::TavorinMainForm().txtTimeZone->setText("3");
        Forms::TavorinMainForm().SettingsSet_Click();
    };

    // The changed settings' year, as a whole Set leaves it.
    SetUpAmman();
    Start();
    setChanged();
    ASSERT_EQ(engineState().CalcFailed, 0);
    const Year changedYear = YearInUse();
    ASSERT_FALSE(changedYear == ammanYear);
    TearDown();
    SetUp();

    int cutsThatKilled = 0;
    for (int saves = 1; saves <= 3; ++saves) {
        SCOPED_TRACE("killed after save " + std::to_string(saves));
        SetUpAmman();
        Start();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The face's large fills use painting threads that a forked child does not have.
            Forms::frmMain().hide();
            renamesBeforeKill = saves;
            setChanged();
            ::_exit(3);  // Set ended before the kill: fewer saves than counted
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) ++cutsThatKilled;

        RestartProgram();
        messages.shown.clear();
        Start();
        const DataState& data = dataState();
        const bool before = data.AppliedSettings == AmmanSettings() && data.IshaAngle == 17.5;
        const bool after = data.AppliedSettings == changed && data.IshaAngle == kChangedIsha;
        EXPECT_TRUE(before || after) << "Fajr " << data.AppliedSettings.FajrAngle << ", Isha " << data.IshaAngle;
        EXPECT_TRUE(before ? YearInUse() == ammanYear : YearInUse() == changedYear);
        EXPECT_TRUE(wizardOwners.empty());
        EXPECT_EQ(engineState().CalcFailed, 0);
        if (saves == 3) {
            EXPECT_TRUE(after);  // the last save is the commit
        }
        TearDown();
        SetUp();
    }
    EXPECT_EQ(cutsThatKilled, 3);
}

}  // namespace
}  // namespace dunel
