/*
 * Tests LoadAnglesForLatitude against small A.dat files built here. Each 5-byte record holds an
 * int16 latitude limit followed by three angle codes. The tests check which band is chosen for a
 * latitude, the default Fajr angle, and the min/max ranges sent to the settings and wizard windows
 * through the hooks. They also check that a missing or damaged file leaves the band already
 * chosen.
 */
#include "data/angle_bands.h"

#include <gtest/gtest.h>

#include "data/little_endian.h"
#include "data/scramble.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

struct Band {
    int16_t limit;
    unsigned char largest, fajr, smallest;
};

// Each band becomes 2 bytes of limit plus 3 code bytes. The codes pass through UnscrambleText
// first, in the form the loader reads back as the given largest, Fajr and smallest numbers.
std::vector<unsigned char> AngleFile(const std::vector<Band>& bands) {
    std::vector<unsigned char> bytes;
    for (const auto& b : bands) {
        unsigned char record[5];
        le::WriteInt16(record, b.limit);
        const std::string codes = UnscrambleText(std::string{char(b.largest), char(b.fajr), char(b.smallest)});
        std::copy(codes.begin(), codes.end(), record + 2);
        bytes.insert(bytes.end(), record, record + 5);
    }
    return bytes;
}

// Records the ranges that the two windows would receive.
struct RangeRecorder {
    std::vector<std::pair<int, int>> settings, wizard;
    // Both lambdas capture this, so the recorder must outlive every call that uses the hooks; the
    // fixture holds both for that reason.
    AngleRangeHooks Hooks() {
        return {[this](int min, int max) { settings.emplace_back(min, max); },
                [this](int min, int max) { wizard.emplace_back(min, max); }};
    }
};

class AngleBands : public ::testing::Test {
protected:
    void SetUp() override {
        // Three bands with limits 0, 4800 and 6600, and largest/Fajr/smallest angles of 20/18/10,
        // 19/15/8 and 17/12/6.
        folder.Write("Dat/A.dat", AngleFile({{0, 20, 18, 10}, {4800, 19, 15, 8}, {6600, 17, 12, 6}}));
    }
    TempFolder folder;
    DataState state;
    RangeRecorder ranges;
};

TEST_F(AngleBands, PicksTheBandBelowTheLatitude) {
    const struct {
        int16_t latitude;
        int16_t limit;
        int fajr, min, max;
    } cases[] = {
        {4800, 0, 18, 10, 20},                                   // a limit belongs to the band below it
        {4801, 4800, 15, 8, 19},      {-4801, 4800, 15, 8, 19},  // south counts like north
        {-7000, 6600, 12, 6, 17},                                // above every limit: the last band
        {1, 0, 18, 10, 20},           {0, 0, 18, 10, 20},        // at the first limit: the previous band stays
        {INT16_MIN, 6600, 12, 6, 17},
    };
    // Every case shares one state, so the order matters. The case for 0 keeps the band that the
    // case for 1 chose. For 4801 the absolute value is above 4800, which gives fajr 15 and range
    // 8..19. For 4800 the value is not above its own limit, so the band below it applies.
    // INT16_MIN lies beyond every limit and takes the last band.
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadAnglesForLatitude(state, folder.Path(), c.latitude, ranges.Hooks())) << c.latitude;
        EXPECT_EQ(state.CurrentAngleBand.LatitudeLimit100, c.limit) << c.latitude;
        EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), c.fajr) << c.latitude;
        ASSERT_FALSE(ranges.settings.empty());
        EXPECT_EQ(ranges.settings.back(), std::make_pair(c.min, c.max)) << c.latitude;
        EXPECT_EQ(ranges.wizard.back(), std::make_pair(c.min, c.max)) << c.latitude;
    }
}

TEST_F(AngleBands, RepeatedCallsKeepTheSameCodes) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(LoadAnglesForLatitude(state, folder.Path(), 5000, ranges.Hooks()));
        EXPECT_EQ(LargestAngle(state.CurrentAngleBand), 19);
        EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), 15);
        EXPECT_EQ(SmallestAngle(state.CurrentAngleBand), 8);
    }
    // The previous band and its ranges stay for a latitude at the first limit.
    ASSERT_TRUE(LoadAnglesForLatitude(state, folder.Path(), 0, ranges.Hooks()));
    EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), 15);
    // Three reports: one from each call at 5000, and one at latitude 0, which sends the kept
    // band's range 8..19 again.
    EXPECT_EQ(ranges.settings, (std::vector<std::pair<int, int>>(3, {8, 19})));
}

TEST_F(AngleBands, NoBandYetLeavesTheControlsAlone) {
    // A fresh state has no band, so latitude 0 picks nothing, calls no hook and still succeeds.
    ASSERT_TRUE(LoadAnglesForLatitude(state, folder.Path(), 0, ranges.Hooks()));
    EXPECT_TRUE(ranges.settings.empty());
    EXPECT_TRUE(ranges.wizard.empty());
    // An empty hooks object is accepted. 2000 is above 0 and not above 4800, so the first band
    // applies, with fajr 18.
    EXPECT_TRUE(LoadAnglesForLatitude(state, folder.Path(), 2000, {}));  // hooks not filled in yet
    EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), 18);
}

TEST(AngleBandsDamaged, FailWithoutChangingTheBand) {
    const struct {
        const char* what;
        std::vector<unsigned char> file;
        bool ok;
        int fajr;  // of the band afterwards; 15 is the one chosen before
    } cases[] = {
        {"empty file takes no band", {}, true, 15},
        {"a record and a half",
         [] {
             auto f = AngleFile({{0, 20, 18, 10}});
             f.push_back(1);
             f.push_back(2);
             return f;
         }(),
         true, 18},
        {"smallest above largest", AngleFile({{0, 10, 12, 20}}), false, 15},
        {"zero angles", AngleFile({{0, 0, 0, 0}}), false, 15},
        {"angles beyond 90 degrees", AngleFile({{0, 200, 100, 95}}), false, 15},
        {"limits falling", AngleFile({{0, 20, 18, 10}, {-5, 19, 17, 9}}), true, 17},
    };
    // Each case starts from the band {4800, 19/15/8} at latitude 5000. An empty file succeeds and
    // keeps the band. A trailing half record is ignored, and the whole record gives fajr 18.
    // Angles out of order, zero or above 90 fail and keep the band. Falling limits are accepted,
    // and the later band gives fajr 17.
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("Dat/A.dat", c.file);
        DataState state;
        state.CurrentAngleBand = {4800, {19, 15, 8}};
        EXPECT_EQ(LoadAnglesForLatitude(state, folder.Path(), 5000, {}), c.ok) << c.what;
        EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), c.fajr) << c.what;
    }
    TempFolder missing;
    DataState state;
    RangeRecorder ranges;
    // A missing file fails, and no range is sent to either window.
    EXPECT_FALSE(LoadAnglesForLatitude(state, missing.Path(), 5000, ranges.Hooks()));
    EXPECT_TRUE(ranges.settings.empty());
}

}  // namespace
}  // namespace dunel
