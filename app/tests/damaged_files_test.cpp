// Stored files damaged or unwritable, as a user's disk may hold them: a place that cannot be read, a
// settings record that no save produces, temporaries left by interrupted saves and a registry store
// that cannot be written. The program says what is wrong and never computes from what it could not read.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>

#include "app/tests/program_fixture.h"
#include "app/timetable_export.h"
#include "platform/atomic_file.h"
#include "platform/com/object_client.h"
#include "platform/com/server_library.h"
#include "tests/support/child_disks.h"
#include "tools/athan_choice.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ProgramTest;
using testing::WithoutUnnamedFiles;

class DamagedFilesTest : public ProgramTest {
protected:
    bool Announced() const { return !notified.empty(); }
    // What the recorders hold from the case before.
    void Forget() {
        messages.shown.clear();
        notified.clear();
        wizardOwners.clear();
    }
    std::string AllMessages() const {
        std::string all;
        for (const auto& m : messages.shown) all += "[" + m.text + "]\n";
        return all;
    }
    std::size_t MessagesNaming(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& m : messages.shown) n += m.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Runs `save` in a child process whose files may grow to `largestFile` bytes only: the first write past
// that kills it (SIGXFSZ) in the middle of the save, as a kill would. True when the save was cut so.
bool InterruptedInChild(rlim_t largestFile, bool unnamedFiles, const std::function<void()>& save) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const rlimit noCore{0, 0};
        const rlimit size{largestFile, largestFile};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &size);
        if (!unnamedFiles && !WithoutUnnamedFiles()) _exit(1);
        save();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// Every file and folder under `root`.
std::set<std::string> Tree(const std::filesystem::path& root) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.insert(std::filesystem::relative(entry.path(), root).string());
    return names;
}

bool TableForgotten(const EngineState& engine) {
    for (const auto& day : engine.YearTimes)
        for (double t : day)
            if (t != kNoTime) return false;
    return true;
}

TEST_F(DamagedFilesTest, APlaceThatCannotBeReadIsNamedAndNothingIsComputedOrAnnounced) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"city names emptied", "Dat/C.DAt", [](const auto& p) { std::filesystem::resize_file(p, 0); }},
        {"city names cut short", "Dat/C.DAt", [](const auto& p) { std::filesystem::resize_file(p, 1000); }},
        {"city index missing", "Dat/CI.DAT", [](const auto& p) { std::filesystem::remove(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        PrepareSetUpProgram();
        c.damage(ProgramFile(c.file));
        frmMain& main = Start();

        ASSERT_FALSE(ProgramEnded());
        EXPECT_EQ(MessagesNaming(ProgramFile(c.file).string()), 1u);
        EXPECT_EQ(messages.shown.size(), 1u) << AllMessages();
        EXPECT_EQ(engineState().CalcFailed, -1);
        EXPECT_TRUE(TableForgotten(engineState()));
        // The face shows no times rather than those of 0° N 0° E, and no prayer is announced.
        TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
        for (QLabel* time : main.lblTime) EXPECT_TRUE(time->text().isEmpty());
        EXPECT_TRUE(main.lblRemaining->text().isEmpty());
        const std::size_t reported = messages.shown.size();
        for (int minute = 0; minute < 24 * 60; minute += 7)
            TickAt(QDateTime(QDate(2026, 3, 10), QTime(0, 0)).addSecs(minute * 60));
        EXPECT_FALSE(Announced());
        // The clock tries a new year once, not again at every tick.
        EXPECT_EQ(messages.shown.size(), reported) << AllMessages();
        for (int second = 0; second < 5; ++second) TickAt(QDateTime(QDate(2027, 1, 1), QTime(0, 0, second)));
        EXPECT_EQ(messages.shown.size(), reported + 1) << AllMessages();
        TearDown();
        SetUp();
    }
}

TEST_F(DamagedFilesTest, ADamagedAppliedRecordIsReportedKeptAsideAndTheProgramIsSetUpAgain) {
    std::mt19937 random(16);
    std::vector<unsigned char> noise(128);
    for (unsigned char& byte : noise) byte = static_cast<unsigned char>(random());
    const auto packed = [](SettingsRecord record) {
        const PackedSettings p = PackSettings(record);
        std::vector<unsigned char> bytes(p.begin(), p.end());
        bytes.resize(128, 0);
        return bytes;
    };
    SettingsRecord nan = CairoSettings();
    nan.TimeZone = std::numeric_limits<double>::quiet_NaN();
    SettingsRecord infinite = CairoSettings();
    infinite.FajrAngle = std::numeric_limits<double>::infinity();
    SettingsRecord farZone = CairoSettings();
    farZone.TimeZone = 13;
    SettingsRecord noCity = CairoSettings();
    noCity.CityId = 32767;
    const auto changed = [&](const std::function<void(SettingsRecord&)>& change) {
        SettingsRecord record = CairoSettings();
        change(record);
        return packed(record);
    };
    const auto cut = [&](std::size_t length) {
        std::vector<unsigned char> bytes = packed(CairoSettings());
        bytes.resize(length);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"random bytes", noise},
        {"all bytes 0xFF", std::vector<unsigned char>(128, 0xFF)},
        {"zone NaN", packed(nan)},
        {"Fajr angle infinite", packed(infinite)},
        {"zone beyond 12", packed(farZone)},
        {"a city the place files do not hold", packed(noCity)},
        // Shorter than a record: no save writes that, so the user's settings were lost, not never made.
        {"cut to 60 bytes", cut(60)},
        {"cut to 82 bytes", cut(82)},
        {"cut to 1 byte", cut(1)},
        {"cut to 96 bytes", cut(96)},
        {"athan type 252 (byte 77 flipped)", changed([](SettingsRecord& r) { r.AthanType = 252; })},
        {"Qibla method 3", changed([](SettingsRecord& r) { r.QiblaMethod = 3; })},
        {"language 9", changed([](SettingsRecord& r) { r.Language = 9; })},
        {"daylight saving 2", changed([](SettingsRecord& r) { r.DstOn = 2; })},
        {"alarm on -1", changed([](SettingsRecord& r) { r.AlarmOn = -1; })},
        {"Fajr angle between quarter steps", changed([](SettingsRecord& r) { r.FajrAngle = 18.3; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        SetRegistry("Isha Dep Angle", "18");  // set up before: only the damaged file calls for the wizard
        folder.Write("Dunel/Dat/AI.DAT", c.bytes);
        frmMain& main = Start();

        ASSERT_FALSE(ProgramEnded());
        const std::string path = ProgramFile("Dat/AI.DAT").string();
        ASSERT_EQ(messages.shown.size(), 1u) << AllMessages();
        EXPECT_NE(messages.shown[0].text.find(path + " is damaged"), std::string::npos) << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("set up again"), std::string::npos);
        EXPECT_EQ(folder.Read("Dunel/Dat/AI.DAT.damaged.1"), c.bytes);
        EXPECT_EQ(dataState().AppliedSettings.Language, 0);
        ASSERT_EQ(wizardOwners.size(), 1u);
        EXPECT_EQ(wizardOwners[0], &main);
        EXPECT_EQ(engineState().CalcFailed, 0);
        EXPECT_EQ(engineState().YearTimes[68][kZuhr], 0);  // nothing computed from the damaged record
        TearDown();
        SetUp();
    }
}

TEST_F(DamagedFilesTest, ADamagedWorkingRecordIsSetAsideAndTheAppliedOneShown) {
    SettingsRecord asr = CairoSettings();
    asr.AsrShadowFactor = 3;
    SettingsRecord athan = CairoSettings();
    athan.AthanType = 252;
    const PackedSettings whole = PackSettings(CairoSettings());
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"Asr factor 3", [&] { const PackedSettings p = PackSettings(asr); return std::vector<unsigned char>(p.begin(), p.end()); }()},
        {"athan type 252", [&] { const PackedSettings p = PackSettings(athan); return std::vector<unsigned char>(p.begin(), p.end()); }()},
        {"cut to 60 bytes", std::vector<unsigned char>(whole.begin(), whole.begin() + 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        PrepareSetUpProgram();
        folder.Write("Dunel/Dat/Settings.DAT", c.bytes);
        Start();

        ASSERT_EQ(messages.shown.size(), 1u) << AllMessages();
        EXPECT_NE(messages.shown[0].text.find(ProgramFile("Dat/Settings.DAT").string() + " is damaged"),
                  std::string::npos);
        EXPECT_EQ(folder.Read("Dunel/Dat/Settings.DAT.damaged.1"), c.bytes);
        EXPECT_TRUE(dataState().WorkingSettings == CairoSettings());
        EXPECT_TRUE(wizardOwners.empty());  // the applied settings are sound
        EXPECT_EQ(engineState().CalcFailed, 0);
        TearDown();
        SetUp();
    }
}

// A second damage keeps its own copy beside the first, and each message names the copy it made.
TEST_F(DamagedFilesTest, EachDamagedSettingsFileIsKeptAsItsOwnCopy) {
    const PackedSettings whole = PackSettings(CairoSettings());
    const std::vector<std::vector<unsigned char>> damaged = {{whole.begin(), whole.begin() + 60},
                                                             {whole.begin(), whole.begin() + 30}};
    const std::string path = ProgramFile("Dat/Settings.DAT").string();
    PrepareSetUpProgram();
    for (std::size_t n = 1; n <= damaged.size(); ++n) {
        SCOPED_TRACE(n);
        messages.shown.clear();
        folder.Write("Dunel/Dat/Settings.DAT", damaged[n - 1]);
        Start();
        ASSERT_EQ(messages.shown.size(), 1u) << AllMessages();
        const std::string copy = path + ".damaged." + std::to_string(n);
        EXPECT_NE(messages.shown[0].text.find("It has been kept as " + copy + "."), std::string::npos)
            << messages.shown[0].text;
        RestartProgram();
    }
    for (std::size_t n = 1; n <= damaged.size(); ++n)
        EXPECT_EQ(folder.Read("Dunel/Dat/Settings.DAT.damaged." + std::to_string(n)), damaged[n - 1]) << n;
}

// Settings files kept as links into a dotfiles folder: the damaged content is kept aside as a copy, and
// the link stays in place, so the settings given back (or the empty file of a program never set up) reach
// the file it leads to instead of a regular file that leaves the user's own behind.
TEST_F(DamagedFilesTest, ADamagedSettingsFileKeptAsALinkStaysALink) {
    namespace fs = std::filesystem;
    const PackedSettings whole = PackSettings(CairoSettings());
    const std::vector<unsigned char> sound(whole.begin(), whole.end());
    const std::vector<unsigned char> damaged(whole.begin(), whole.begin() + 60);
    const struct {
        const char* damagedFile;
        bool otherSound;  // the other settings file holds the settings
    } cases[] = {{"AI.DAT", true}, {"Settings.DAT", true}, {"AI.DAT", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.damagedFile) + (c.otherSound ? " beside sound settings" : " alone"));
        Forget();
        SetRegistry("Isha Dep Angle", "18");
        const fs::path dotfiles = folder / "dotfiles";
        fs::remove_all(dotfiles);
        fs::create_directories(dotfiles);
        const std::string other = std::string(c.damagedFile) == "AI.DAT" ? "Settings.DAT" : "AI.DAT";
        fs::remove(ProgramFile("Dat/" + other));
        if (c.otherSound) folder.Write("Dunel/Dat/" + other, sound);
        const fs::path link = ProgramFile(std::string("Dat/") + c.damagedFile);
        const fs::path target = dotfiles / c.damagedFile;
        fs::remove(link);
        folder.Write("dotfiles/" + std::string(c.damagedFile), damaged);
        fs::create_symlink(target, link);

        Start();
        ASSERT_FALSE(ProgramEnded());
        EXPECT_NE(AllMessages().find(link.string() + " is damaged"), std::string::npos) << AllMessages();
        EXPECT_EQ(folder.Read("Dunel/Dat/" + std::string(c.damagedFile) + ".damaged.1"), damaged);
        EXPECT_FALSE(fs::is_symlink(link.string() + ".damaged.1"));
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
        const std::vector<unsigned char> now = folder.Read("dotfiles/" + std::string(c.damagedFile));
        if (c.otherSound && std::string(c.damagedFile) == "AI.DAT") {  // given back through the link
            EXPECT_FALSE(now.empty());
            EXPECT_NE(now, damaged);
        } else {
            EXPECT_TRUE(now.empty());  // as a missing file: the next Set writes it
        }

        // The next start finds nothing damaged.
        Forget();
        RestartProgram();
        Start();
        EXPECT_EQ(AllMessages().find("is damaged"), std::string::npos) << AllMessages();
        TearDown();
        SetUp();
    }
}

// An empty AI.DAT is what a start that was never set up leaves (opening a missing file creates it
// empty), and an atomic save never leaves one: it is no damage, and neither is a missing file.
TEST_F(DamagedFilesTest, AnEmptyOrMissingSettingsFileIsAProgramNeverSetUp) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        Forget();
        SetRegistry("Isha Dep Angle", "18");
        if (empty) {
            folder.Write("Dunel/Dat/AI.DAT", {});
            folder.Write("Dunel/Dat/Settings.DAT", {});
        }
        Start();

        EXPECT_TRUE(messages.shown.empty()) << AllMessages();
        EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/AI.DAT.damaged.1")));
        EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/Settings.DAT.damaged.1")));
        EXPECT_EQ(wizardOwners.size(), 1u);
        TearDown();
        SetUp();
    }
}

// The values at the ends of every control the settings window saves come back at the next start as
// they were saved, without a word.
TEST_F(DamagedFilesTest, EveryChoiceTheSettingsWindowSavesIsReadBackAsSound) {
    PrepareSetUpProgram(testing::CairoWithDaylightSaving());
    Start();
    TavorinMainForm& s = Forms::TavorinMainForm();
    s.angleBlock->hsDepr->setValue(s.angleBlock->hsDepr->maximum());
    s.angleBlock->hsDepr1->setValue(s.angleBlock->hsDepr1->maximum());
    s.optAthanType[kMuteAthan]->setChecked(true);
    s.optQiblaMethod[2]->setChecked(true);
    s.optAsrRatio[2]->setChecked(true);
    s.hsAlarm->setValue(s.hsAlarm->maximum());
    s.chkAlarm->setChecked(false);
    s.angleBlock->chkDayLT->setChecked(true);
    s.angleBlock->hsBegin->setValue(s.angleBlock->hsBegin->maximum());
    s.angleBlock->hsEnd->setValue(s.angleBlock->hsEnd->minimum());
    s.lstLanguage->setCurrentRow(s.lstLanguage->count() - 1);
    s.SettingsSet_Click();
    ASSERT_EQ(engineState().CalcFailed, 0);
    const SettingsRecord saved = dataState().AppliedSettings;
    ASSERT_EQ(saved.FajrAngle, 20.75);
    ASSERT_EQ(saved.Language, 5);
    messages.shown.clear();

    RestartProgram();
    Start();
    EXPECT_TRUE(messages.shown.empty()) << AllMessages();
    EXPECT_TRUE(dataState().AppliedSettings == saved);
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/AI.DAT.damaged.1")));
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/Settings.DAT.damaged.1")));
}

// A store text with `from` replaced by `to` once.
std::string WithDamage(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One damaged line of the registry store loses that line, and at most the values after it in its key: the
// other settings stay, the wizard stays shut, and Kelvantor, shipped in the program folder, is registered
// again where its registration broke.
TEST_F(DamagedFilesTest, ADamagedRegistryLineLosesOnlyTheRestOfItsKeyAndKelvantorIsRegisteredAgain) {
    const std::string library = ProgramFile("libKelvantor.so").string();
    const struct {
        const char* name;
        std::string from, to;  // the damage
        const char* named;     // what the message names
        const char* language;  // the language in use after the start
    } cases[] = {
        {"a quote deleted in CurVer", "\"CurVer\"", "\"CurVer", "CurVer", "French"},
        {"the library's key name unclosed", "InprocServer32]", "InprocServer32", "InprocServer32", "French"},
        // A value line that broke alone: "Language", written after it, is still used.
        {"the startup choice cut short", "\"ADD TO STARTUP\"=\"0\"", "\"ADD TO STARTUP\"=\"0", "ADD TO STARTUP",
         "French"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        std::filesystem::copy_file(DUNEL_PROGRAM_DIR "/libKelvantor.so", library);
        std::string error;
        ASSERT_EQ(com::CallRegistrationExport(library, false, &error), com::S_OK) << error;
        PrepareSetUpProgram();
        SetRegistry("Language", "French");
        const std::string store = RegistryStore::UserStorePath();
        const auto sound = folder.Read("config/dunel/registry");
        const std::string damaged = WithDamage({sound.begin(), sound.end()}, c.from, c.to);
        folder.Write("config/dunel/registry", {damaged.begin(), damaged.end()});
        Start();

        ASSERT_FALSE(ProgramEnded());
        ASSERT_EQ(messages.shown.size(), 1u) << AllMessages();
        EXPECT_NE(messages.shown[0].text.find(store), std::string::npos) << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find(c.named), std::string::npos) << messages.shown[0].text;
        EXPECT_EQ(folder.Read("config/dunel/registry.damaged.1"), std::vector<unsigned char>(damaged.begin(), damaged.end()));
        EXPECT_TRUE(wizardOwners.empty());
        EXPECT_EQ(Registry("Isha Dep Angle"), "17.5");
        EXPECT_EQ(dataState().LanguageName, c.language);
        EXPECT_EQ(engineState().CalcFailed, 0);
        // Both ProgIDs of the converter create it again, through its CurVer too.
        for (const char* progId : {"Kelvantor.Converter.1", "Kelvantor.Converter"}) {
            com::HRESULT created = com::S_OK;
            const auto converter = com::LateBoundObject::Create(progId, &created, &error);
            ASSERT_FALSE(converter.IsEmpty()) << progId << ": " << error;
            EXPECT_EQ(converter.Call("CalculateHijri", {com::IntVariant(2000), com::IntVariant(1), com::IntVariant(1)}).text,
                      "Saturday 24 Ramadaan 1420 A.H.");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DamagedFilesTest, TemporariesOfInterruptedSavesAreRemovedAtStartUp) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(getpid());
    const std::vector<std::string> stale = {
        "Dunel/Dat/AI.DAT.dunel-tmp-" + dead + "-a1B2c3",
        "Dunel/Dat/Settings.DAT.dunel-tmp-" + dead + "-zzzzzz",
        "config/dunel/registry.dunel-tmp-" + dead + "-Q9q9Q9",
    };
    const std::vector<std::string> kept = {
        "Dunel/Dat/AI.DAT.dunel-tmp-" + alive + "-x1y2z3",  // a save still running
        "Dunel/Dat/AI.DAT.backup",
        "Dunel/Dat/AI.DAT.dunel-tmp-" + dead + "-short",
    };
    for (const auto& name : stale) folder.Write(name, {1, 2, 3});
    for (const auto& name : kept) folder.Write(name, {1, 2, 3});
    PrepareSetUpProgram();
    Start();

    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // Saves name their temporaries so that the next start recognises them.
    EXPECT_TRUE(IsTemporaryFileName("AI.DAT.dunel-tmp-" + alive + "-Ab12Cd"));
    EXPECT_FALSE(IsTemporaryFileName("AI.DAT.XXXXXX"));
}

TEST_F(DamagedFilesTest, AnAthanChoiceOrAnExportKilledWhileSavingLeavesNothingAfterTheNextStart) {
    // Recordings larger than the child may write, so that each copy is cut in the middle.
    const std::vector<unsigned char> recording(400'000, 0x55);
    const std::vector<unsigned char> chosen(400'000, 0x66);
    for (const char* name : {"athan.mp3", "fagr_athan.mp3"}) folder.Write(std::string("Dunel/Athan/") + name, recording);
    for (const char* name : {"athan1.mp3", "fagr_athan1.mp3"}) folder.Write(std::string("Dunel/Athan/") + name, chosen);
    std::filesystem::create_directories(folder / "exports");
    PrepareSetUpProgram();
    Start();
    const std::set<std::string> before = Tree(folder / "");
    const QString target = QString::fromStdString((folder / "exports/times.txt").string());

    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed temporaries" : "named temporaries only");
        EXPECT_TRUE(InterruptedInChild(100'000, unnamedFiles, [] {
            frmAthan& window = Forms::frmAthan();
            window.Form_Activate();
            window.AthanSettingSet_Click();
        }));
        EXPECT_TRUE(InterruptedInChild(10'000, unnamedFiles, [&target] { ExportTimetableTo(target, 0); }));
        // The export's folder is any the user chose: the next start finds it all the same.
        RestartProgram();
        Start();

        std::vector<std::string> left;
        std::ranges::set_difference(Tree(folder / ""), before, std::back_inserter(left));
        EXPECT_EQ(left, std::vector<std::string>());
        EXPECT_EQ(folder.Read("Dunel/Athan/fagr_athan.mp3"), recording);
    }
}

TEST_F(DamagedFilesTest, AFirstRunThatCannotWriteTheRegistryStoreSaysSo) {
    const std::string emptyStore = "Dunel registry 1\n";
    folder.Write("config/dunel/registry", {emptyStore.begin(), emptyStore.end()});
    // A store without its owner's write permission cannot be written, by root neither.
    std::filesystem::permissions(folder / "config/dunel/registry", std::filesystem::perms::owner_read);
    Start();

    EXPECT_EQ(Registry("Isha Dep Angle"), "<none>");
    EXPECT_EQ(MessagesNaming(RegistryStore::UserStorePath() + " could not be written"), 1u);
    std::filesystem::permissions(folder / "config/dunel/registry", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace dunel
