/*
 * Tests the 97-byte settings record. PackSettings must put each member at a fixed little-endian
 * offset with no padding, and UnpackSettings must restore it bit for bit. Further tests cover how
 * the applied file AI.DAT and the working file Settings.DAT are loaded and saved when missing,
 * empty, cut short or longer than the record, and how the Isha angle rides in AI.DAT after the
 * record. The fixture gives each case a fresh temporary folder holding a Dat subfolder. The last
 * test changes one sound record per case and checks SettingsDamage against fixed limits.
 */
#include "data/settings_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "data/settings_check.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

// Sets every member away from zero, so a member packed at a wrong offset shows. The spare text
// bytes are i*7+200 wrapped to char, which are distinct over all 55 bytes, and many lie above 127.
SettingsRecord FullRecord() {
    SettingsRecord r;
    for (std::size_t i = 0; i < r.SpareText.size(); ++i) r.SpareText[i] = static_cast<char>(i * 7 + 200);
    r.FajrAngle = 18.25;
    r.AsrShadowFactor = 2;
    r.DstOn = 1;
    r.DstBeginDay = 300;
    r.DstEndDay = 90;
    r.AthanType = 3;
    r.QiblaMethod = 2;
    r.Language = 4;
    r.CityId = -31999;
    r.TimeZone = -5;
    r.AlarmTime = 78;
    r.AlarmOn = 1;
    return r;
}

template <typename T>
T At(const PackedSettings& b, std::size_t offset) {
    // memcpy avoids reading a value through a misaligned pointer at odd offsets such as 55.
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);  // the test machine is little-endian, like the files
    return v;
}

TEST(PackedSettings, ZeroRecordIs97ZeroBytes) {
    const PackedSettings b = PackSettings(SettingsRecord{});
    EXPECT_EQ(b.size(), 97u);
    for (unsigned char c : b) EXPECT_EQ(c, 0);
}

TEST(PackedSettings, MembersSitAtTheirOffsetsWithoutPadding) {
    // Spare text fills bytes 0 to 54, the two doubles start at 55 and 63, seven shorts run from 71
    // to 83, the time zone double starts at 85, the alarm time sits at 93 low byte first, and the
    // alarm flag at 95. That gives 55 + 16 + 14 + 8 + 2 + 2 = 97 bytes.
    const PackedSettings b = PackSettings(FullRecord());
    // Doubles are compared as bits, so equal numbers with different bits would still fail.
    EXPECT_EQ(std::bit_cast<uint64_t>(At<double>(b, 55)), std::bit_cast<uint64_t>(18.25));
    EXPECT_EQ(At<double>(b, 63), 2.0);
    const std::pair<std::size_t, int16_t> shorts[] = {{71, 1}, {73, 300}, {75, 90}, {77, 3}, {79, 2},
                                                      {81, 4}, {83, -31999}, {95, 1}};
    for (const auto& [offset, value] : shorts) EXPECT_EQ(At<int16_t>(b, offset), value) << offset;
    EXPECT_EQ(std::bit_cast<uint64_t>(At<double>(b, 85)), std::bit_cast<uint64_t>(-5.0));
    EXPECT_EQ(b[93], 78);
    EXPECT_EQ(b[94], 0);
}

TEST(PackedSettings, RoundTripIsExactBitForBit) {
    SettingsRecord r = FullRecord();
    // -0.0 equals 0.0 under ==, so only the bit comparison below proves the sign survives. 1e-300
    // checks that a very small value is kept exactly.
    r.FajrAngle = -0.0;
    r.TimeZone = 1e-300;
    const SettingsRecord back = UnpackSettings(PackSettings(r));
    EXPECT_EQ(std::memcmp(&back.SpareText, &r.SpareText, 55), 0);
    EXPECT_EQ(std::bit_cast<uint64_t>(back.FajrAngle), std::bit_cast<uint64_t>(-0.0));
    EXPECT_TRUE(back == r);
}

class SettingsFilesTest : public ::testing::Test {
protected:
    // Each case gets a Dat folder inside a fresh temporary folder, where the loaders look for
    // their files.
    void SetUp() override { std::filesystem::create_directories(folder / "Dat"); }
    TempFolder folder;
};

TEST_F(SettingsFilesTest, MissingAppliedFileIsCreatedEmptyAndLeavesTheRecordZero) {
    SettingsRecord applied;
    // A missing AI.DAT is no error: it is created empty and the record keeps its zero values.
    ASSERT_TRUE(LoadAppliedSettings(folder.Path(), applied));
    EXPECT_EQ(applied.Language, 0);
    EXPECT_TRUE(applied == SettingsRecord{});
    EXPECT_TRUE(std::filesystem::exists(folder / "Dat/AI.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder / "Dat/AI.DAT"), 0u);
}

TEST_F(SettingsFilesTest, SavedRecordReadsBackExactlyFromEveryFileLength) {
    const SettingsRecord r = FullRecord();
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), r));
    // The applied file is written 128 bytes long, longer than the 97 bytes of the record.
    EXPECT_EQ(std::filesystem::file_size(folder / "Dat/AI.DAT"), 128u);
    SettingsRecord back;
    ASSERT_TRUE(LoadAppliedSettings(folder.Path(), back));
    EXPECT_TRUE(back == r);

    // A file of only the 97 record bytes is accepted.
    auto bytes = folder.Read("Dat/AI.DAT");
    bytes.resize(97);
    folder.Write("Dat/AI.DAT", bytes);
    SettingsRecord fromShort;
    ASSERT_TRUE(LoadAppliedSettings(folder.Path(), fromShort));
    EXPECT_TRUE(fromShort == r);
}

// A save writes the whole record: a shorter file was cut short and fills nothing; an empty one was never
// saved. Both leave the record as it was, and the reader says which it met.
TEST_F(SettingsFilesTest, AFileCutShortIsToldApartFromOneNeverSavedAndFillsNothing) {
    const PackedSettings full = PackSettings(FullRecord());
    for (const std::size_t length : {0, 1, 60, 82, 96, 97, 128}) {
        // Each file holds a real record's first bytes up to its length, with zero bytes past 97.
        // For 60, the reader reports 60 record bytes and cut short, and Language stays at the 9
        // set here. For 97 or 128, the record is filled and Language becomes 4.
        std::vector<unsigned char> bytes(full.begin(), full.begin() + std::min<std::size_t>(length, 97));
        bytes.resize(length, 0);
        folder.Write("Dat/Settings.DAT", bytes);
        SettingsRecord working;
        working.Language = 9;
        const SettingsRead read = ReadWorkingSettings(folder.Path(), working);
        ASSERT_TRUE(read) << length;
        EXPECT_EQ(read.RecordBytes, std::min<std::size_t>(length, 97)) << length;
        EXPECT_EQ(read.CutShort(), length > 0 && length < 97) << length;
        EXPECT_EQ(read.HeldRecord(), length >= 97) << length;
        EXPECT_EQ(working.Language, length >= 97 ? 4 : 9) << length;
        // Damage is reported exactly for the cut-short lengths, 1 to 96, and not for the empty
        // file, which was never saved.
        EXPECT_EQ(SettingsFileDamage(read, working, StoredSettingsLimits{}).has_value(), read.CutShort()) << length;
    }
}

TEST_F(SettingsFilesTest, SavingKeepsBytesAfterTheRecordAndLeavesNoTemporaryFile) {
    std::vector<unsigned char> longer(300);
    // Each byte holds its own index, so any byte after the record that moved or was rewritten
    // shows.
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<unsigned char>(i);
    folder.Write("Dat/Settings.DAT", longer);
    folder.Write("Dat/AI.DAT", longer);
    ASSERT_TRUE(WriteWorkingSettings(folder.Path(), FullRecord()));
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), FullRecord()));
    for (const char* file : {"Dat/Settings.DAT", "Dat/AI.DAT"}) {
        const auto after = folder.Read(file);
        ASSERT_EQ(after.size(), 300u) << file;
        const PackedSettings packed = PackSettings(FullRecord());
        // The first 97 bytes must now be the packed record, and bytes 97 to 299 must be as they
        // were.
        EXPECT_TRUE(std::equal(packed.begin(), packed.end(), after.begin())) << file;
        EXPECT_TRUE(std::equal(longer.begin() + 97, longer.end(), after.begin() + 97)) << file;
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "Dat")) ++entries;
    // The folder holds only Settings.DAT and AI.DAT, so neither save leaves another file behind.
    EXPECT_EQ(entries, 2);
}

// AI.DAT carries the Isha angle applied with its record; a file saved before it was kept carries none,
// and a save of the record alone (a change of language) keeps the one it carries.
TEST_F(SettingsFilesTest, AppliedFileCarriesTheIshaAngleAppliedWithIt) {
    SettingsRecord back;
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), FullRecord()));
    // The first save passes no angle, so the fresh file carries none.
    EXPECT_EQ(LoadAppliedSettings(folder.Path(), back).CommittedIshaAngle, std::nullopt);

    // Saving with an angle keeps the file at 128 bytes, and the load gives that angle back.
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), FullRecord(), 17.25));
    EXPECT_EQ(std::filesystem::file_size(folder / "Dat/AI.DAT"), 128u);
    EXPECT_EQ(LoadAppliedSettings(folder.Path(), back).CommittedIshaAngle, 17.25);
    EXPECT_TRUE(back == FullRecord());

    SettingsRecord changed = FullRecord();
    changed.Language = 3;
    // This save passes no angle, yet the 17.25 saved before stays in the file.
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), changed));
    EXPECT_EQ(LoadAppliedSettings(folder.Path(), back).CommittedIshaAngle, 17.25);
    EXPECT_EQ(back.Language, 3);

    // Bytes that no save wrote there are no angle.
    auto bytes = folder.Read("Dat/AI.DAT");
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), -3.0, 400.0}) {
        // The angle sits at byte 101. NaN, -3 and 400 written there are each refused, and the
        // loader gives no angle.
        std::memcpy(bytes.data() + 101, &bad, sizeof bad);
        folder.Write("Dat/AI.DAT", bytes);
        EXPECT_EQ(LoadAppliedSettings(folder.Path(), back).CommittedIshaAngle, std::nullopt) << bad;
    }
}

TEST_F(SettingsFilesTest, NewWorkingFileHoldsJustTheRecord) {
    ASSERT_TRUE(WriteWorkingSettings(folder.Path(), FullRecord()));
    // Unlike AI.DAT, a new working file is written only as long as the record.
    EXPECT_EQ(std::filesystem::file_size(folder / "Dat/Settings.DAT"), 97u);
}

TEST_F(SettingsFilesTest, SpareTextTravelsUntouchedFromWorkingToApplied) {
    ASSERT_TRUE(WriteWorkingSettings(folder.Path(), FullRecord()));
    SettingsRecord working;
    ASSERT_TRUE(ReadWorkingSettings(folder.Path(), working));
    const SettingsRecord applied = working;
    ASSERT_TRUE(SaveAppliedSettings(folder.Path(), applied));
    const auto bytes = folder.Read("Dat/AI.DAT");
    const auto expected = FullRecord().SpareText;
    // The 55 spare bytes, many of them outside plain text, reach AI.DAT unchanged after a read of
    // the working file and a save.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const char*>(bytes.data())));
}

TEST(SettingsFilesErrors, MissingDatFolderIsReportedNotFatal) {
    TempFolder folder;  // no Dat inside
    SettingsRecord r = FullRecord();
    // Without a Dat folder the load fails, its error names AI.DAT, and the record is left as it
    // was. Both writes report failure too.
    const IoResult load = LoadAppliedSettings(folder.Path(), r);
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("AI.DAT"), std::string::npos);
    EXPECT_TRUE(r == FullRecord());
    EXPECT_FALSE(SaveAppliedSettings(folder.Path(), r));
    EXPECT_FALSE(WriteWorkingSettings(folder.Path(), r));
}

// Every value a save can write passes; one step beyond any limit makes the record damaged.
TEST(SettingsDamage, ValuesNoSaveProducesAreFound) {
    SettingsRecord sound;
    sound.FajrAngle = 18.25;
    sound.AsrShadowFactor = 1;
    sound.AthanType = 2;
    sound.QiblaMethod = 1;
    sound.DstBeginDay = 1;
    sound.DstEndDay = 366;
    sound.Language = 1;
    sound.CityId = 5183;
    sound.TimeZone = -12;
    sound.AlarmTime = 287;
    // The cases accept Fajr angles in quarter degrees from 6 up to 20.75, matching the first two
    // limits. Under the third limit, 64768, city id 32767 still passes.
    const StoredSettingsLimits limits{6, 20, 64768};
    ASSERT_EQ(SettingsDamage(sound, limits), std::nullopt);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::function<void(SettingsRecord&)> change;
        bool damaged;
    } cases[] = {
        {"zone +12", [](SettingsRecord& r) { r.TimeZone = 12; }, false},
        {"zone +12.25", [](SettingsRecord& r) { r.TimeZone = 12.25; }, true},
        {"zone NaN", [&](SettingsRecord& r) { r.TimeZone = nan; }, true},
        {"Fajr angle infinite", [&](SettingsRecord& r) { r.FajrAngle = infinity; }, true},
        {"Fajr angle 6", [](SettingsRecord& r) { r.FajrAngle = 6; }, false},
        {"Fajr angle 5.75", [](SettingsRecord& r) { r.FajrAngle = 5.75; }, true},
        // The largest degree of the bar with the slider's three quarters.
        {"Fajr angle 20.75", [](SettingsRecord& r) { r.FajrAngle = 20.75; }, false},
        {"Fajr angle 21", [](SettingsRecord& r) { r.FajrAngle = 21; }, true},
        {"Fajr angle 18.3", [](SettingsRecord& r) { r.FajrAngle = 18.3; }, true},
        {"Asr factor 2", [](SettingsRecord& r) { r.AsrShadowFactor = 2; }, false},
        {"Asr factor 1.5", [](SettingsRecord& r) { r.AsrShadowFactor = 1.5; }, true},
        {"Asr factor NaN", [&](SettingsRecord& r) { r.AsrShadowFactor = nan; }, true},
        {"first day 0", [](SettingsRecord& r) { r.DstBeginDay = 0; }, true},
        {"no period", [](SettingsRecord& r) { r.DstBeginDay = r.DstEndDay = 0; }, false},
        {"never set up, nothing chosen",
         [](SettingsRecord& r) { r.Language = 0, r.FajrAngle = 0, r.AsrShadowFactor = 0; }, false},
        {"never set up, Fajr angle 3", [](SettingsRecord& r) { r.Language = 0, r.FajrAngle = 3; }, true},
        {"last day 367", [](SettingsRecord& r) { r.DstEndDay = 367; }, true},
        {"first city", [](SettingsRecord& r) { r.CityId = -32000; }, false},
        {"last city", [](SettingsRecord& r) { r.CityId = 32767; }, false},
        {"city before the first", [](SettingsRecord& r) { r.CityId = -32001; }, true},
        {"alarm step 0", [](SettingsRecord& r) { r.AlarmTime = 0; }, false},
        {"alarm step 288", [](SettingsRecord& r) { r.AlarmTime = 288; }, true},
        {"alarm step -1", [](SettingsRecord& r) { r.AlarmTime = -1; }, true},
        {"athan type mute", [](SettingsRecord& r) { r.AthanType = 1; }, false},
        {"athan type sound", [](SettingsRecord& r) { r.AthanType = 3; }, false},
        {"athan type 0", [](SettingsRecord& r) { r.AthanType = 0; }, true},
        {"athan type 4", [](SettingsRecord& r) { r.AthanType = 4; }, true},
        {"athan type 252", [](SettingsRecord& r) { r.AthanType = 252; }, true},
        {"Qibla method 2", [](SettingsRecord& r) { r.QiblaMethod = 2; }, false},
        {"Qibla method 0", [](SettingsRecord& r) { r.QiblaMethod = 0; }, true},
        {"Qibla method 3", [](SettingsRecord& r) { r.QiblaMethod = 3; }, true},
        {"language Spanish", [](SettingsRecord& r) { r.Language = 5; }, false},
        {"language 6", [](SettingsRecord& r) { r.Language = 6; }, true},
        {"language -1", [](SettingsRecord& r) { r.Language = -1; }, true},
        {"daylight saving on", [](SettingsRecord& r) { r.DstOn = 1; }, false},
        {"daylight saving 2", [](SettingsRecord& r) { r.DstOn = 2; }, true},
        {"alarm on", [](SettingsRecord& r) { r.AlarmOn = 1; }, false},
        {"alarm on -1", [](SettingsRecord& r) { r.AlarmOn = -1; }, true},
        {"never set up, athan type and Qibla method 0",
         [](SettingsRecord& r) { r.Language = 0, r.AthanType = 0, r.QiblaMethod = 0; }, false},
        {"never set up, daylight saving 5", [](SettingsRecord& r) { r.Language = 0, r.DstOn = 5; }, true},
    };
    // Each case changes one member of the sound record. A Language of 0 marks a record never set
    // up: there, zero athan type, Qibla method and angles pass, but other out-of-range values
    // still count as damage.
    for (const auto& c : cases) {
        SettingsRecord record = sound;
        c.change(record);
        EXPECT_EQ(SettingsDamage(record, limits).has_value(), c.damaged) << c.name;
    }
    // Fewer cities in the index: the last id it holds moves down.
    SettingsRecord beyond = sound;
    beyond.CityId = 100;
    // With 32100 in place of 64768, id 100 lies past the last city the limit allows.
    EXPECT_TRUE(SettingsDamage(beyond, StoredSettingsLimits{6, 20, 32100}).has_value());
    // A limit that could not be read is not checked.
    EXPECT_EQ(SettingsDamage(beyond, StoredSettingsLimits{}), std::nullopt);
    EXPECT_EQ(SettingsDamage(SettingsRecord{}, StoredSettingsLimits{6, 20, 100}), std::nullopt);  // never set up
}

}  // namespace
}  // namespace dunel
