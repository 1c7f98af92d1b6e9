/*
 * Tests the coordinate captions and the values derived from them. It uses either the shipped text
 * table under DUNEL_PROGRAM_DIR or a small table written here. The tests cover formatting latitude
 * and longitude captions and parsing them back into signed degrees and minutes. They also cover
 * CityToDms filling the DMS records and the time-zone guesses, TimeZonesFromLongitude on its own,
 * and the default DST days taken from a year or from the clock.
 */
#include "data/coordinate_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/default_dst_days.h"
#include "data/little_endian.h"
#include "data/scramble.h"
#include "data/time_zones.h"
#include "platform/clock_service.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

// The shipped text table: 1 English, 2 French, 3 German.
DataState ShippedTexts(int workingLanguage = 1, int distanceLanguage = 1) {
    // The working language sets the caption's words. In CityToDms, DistanceSettings.Language sets
    // the hemisphere words, as the cases below show.
    DataState state;
    state.AppFolder = DUNEL_PROGRAM_DIR "/";
    state.WorkingSettings.Language = static_cast<int16_t>(workingLanguage);
    state.DistanceSettings.Language = static_cast<int16_t>(distanceLanguage);
    return state;
}

TEST(CoordinateText, Captions) {
    const struct {
        bool latitude;
        double value;
        int working, hemisphere;
        const char* caption;
    } cases[] = {
        {true, 21.4225, 1, 1, "Latitude: 21 Degrees, 25 Minutes North"},
        {true, -0.5, 1, 1, "Latitude: 0 Degrees, 30 Minutes South"},  // the sign of the double decides
        {true, 0.0, 1, 1, "Latitude: 0 Degrees, 0 Minutes North"},
        {false, -33.86, 1, 1, "Longitude: 33 Degrees, 52 Minutes West"},
        {false, 39.83, 1, 1, "Longitude: 39 Degrees, 50 Minutes East"},
        {true, 48.85, 2, 1, "Latitude: 48 degrés, 51 minutes North"},    // words in the working language
        {false, -3.7, 1, 3, "Longitude: 3 Degrees, 42 Minutes Westen"},  // hemisphere in the caller's
    };
    // Minutes are rounded to the nearest whole minute. 0.4225 of a degree is 25.35 minutes, giving
    // 25, and 0.86 is 51.6, giving 52. For -0.5 the degrees print as 0, yet the negative sign
    // still gives South.
    for (const auto& c : cases) {
        const DataState state = ShippedTexts(c.working);
        EXPECT_EQ(c.latitude ? FormatLatitudeText(state, c.value, c.hemisphere)
                             : FormatLongitudeText(state, c.value, c.hemisphere),
                  c.caption);
    }
}

TEST(CoordinateText, ParsesCaptions) {
    const struct {
        bool latitude;
        const char* caption;
        bool ok;
        int16_t degrees, minutes;
    } cases[] = {
        {true, "Latitude: 21 Degrees, 25 Minutes North", true, 21, 25},
        {true, "Latitude: 33 Degrees, 52 Minutes South", true, -33, -52},
        {true, "latitude: 33 degrees, 52 minutes SOUTH", true, -33, -52},
        {true, "Latitude: 33 Degrees, 52 Minutes West", true, 33, 52},  // west does not turn a latitude
        {false, "Longitude: 3 Degrees, 42 Minutes West", true, -3, -42},
        {false, "Longitude: 3 Degrees, 42 Minutes west extra words", true, -3, -42},
        {true, "Breite: 48 Grad, 51 Minuten Süden", true, 48, 51},  // only the English word turns the sign
        {true, "Latitude: 21 Degrees, 25 Minutes", false, 0, 0},    // five words
        {true, "", false, 0, 0},
        {true, "Latitude:  21 Degrees, 25 Minutes North", false, 0, 0},  // two blanks: an empty word 2
        {true, "Latitude: 21.5 Degrees, 25 Minutes North", false, 0, 0},
        {true, "Latitude: x Degrees, 25 Minutes North", false, 0, 0},
        {true, "Latitude: 40000 Degrees, 25 Minutes North", false, 0, 0},
        {true, "Latitude: -32768 Degrees, 0 Minutes South", false, 0, 0},  // its negation leaves 16 bits
    };
    // Both outputs start at 7, so a failed parse is seen to leave them untouched. South negates
    // both degrees and minutes, and only for a latitude; West does the same for a longitude. A
    // caption needs six blank-separated words, and later words are ignored. 40000 does not fit 16
    // bits, and -32768 fails because its negation would not fit either.
    for (const auto& c : cases) {
        int16_t degrees = 7, minutes = 7;
        const bool ok = c.latitude ? ParseLatitudeText(c.caption, degrees, minutes)
                                   : ParseLongitudeText(c.caption, degrees, minutes);
        EXPECT_EQ(ok, c.ok) << c.caption;
        EXPECT_EQ(degrees, c.ok ? c.degrees : 7) << c.caption;
        EXPECT_EQ(minutes, c.ok ? c.minutes : 7) << c.caption;
    }
}

TEST(CoordinateText, CaptionsReadBack) {
    const DataState state = ShippedTexts();
    for (const double value : {21.4225, -33.86, 0.25, -0.5, 89.99, -179.99}) {
        int16_t degrees = 0, minutes = 0;
        ASSERT_TRUE(ParseLatitudeText(FormatLatitudeText(state, value, 1), degrees, minutes));
        // The tolerance is half a minute (1/120 degree) because formatting rounds the minutes. For
        // -33.86 the result is -33 - 52/60 = -33.8667, which is 0.0067 away.
        EXPECT_NEAR(degrees + minutes / 60.0, value, 1 / 120.0 + 1e-9) << value;
        ASSERT_TRUE(ParseLongitudeText(FormatLongitudeText(state, value, 1), degrees, minutes));
        EXPECT_NEAR(degrees + minutes / 60.0, value, 1 / 120.0 + 1e-9) << value;
    }
}

// Coordinates are stored as int16 hundredths, so -3386 stands for -33.86.
PlaceRecord Place(int16_t latitude100, int16_t longitude100) {
    PlaceRecord place;
    place.City.Latitude100 = latitude100;
    place.City.Longitude100 = longitude100;
    return place;
}

TEST(CityToDms, FillsBothRecordsAndTheZones) {
    DataState state = ShippedTexts();
    // 15121 gives 151 degrees and 0.21 × 60 = 12.6, rounded to 13 minutes. The longitude -151.21 /
    // 15 = -10.08 lies between zones -11 and -10, and -10 is the nearer.
    ASSERT_TRUE(CityToDms(state, Place(-3386, -15121)));
    EXPECT_EQ(state.LatitudeDms.Degrees, 33);
    EXPECT_EQ(state.LatitudeDms.Minutes, 52);
    EXPECT_EQ(state.LatitudeDms.Direction, "south");
    EXPECT_EQ(state.LongitudeDms.Degrees, 151);
    EXPECT_EQ(state.LongitudeDms.Minutes, 13);
    EXPECT_EQ(state.LongitudeDms.Direction, "west");
    EXPECT_EQ(state.TimeZoneLower, -11);
    EXPECT_EQ(state.TimeZoneUpper, -10);
    EXPECT_EQ(state.TimeZoneSuggested, -10);
}

TEST(CityToDms, OtherLanguagesKeepWhatTheyCannotFind) {
    // German working words ("Grad", "Minuten") and French hemisphere words ("Nord"): nothing to find.
    DataState state = ShippedTexts(3, 2);
    // The German caption words match nothing, so degrees, minutes and direction stay as set. The
    // time-zone guess is still computed: 39.83 / 15 = 2.66, suggesting 3.
    state.LatitudeDms = {1, 2, 0, "north"};
    ASSERT_TRUE(CityToDms(state, Place(2142, 3983)));
    EXPECT_EQ(state.LatitudeDms.Degrees, 1);
    EXPECT_EQ(state.LatitudeDms.Minutes, 2);
    EXPECT_EQ(state.LatitudeDms.Direction, "north");
    EXPECT_EQ(state.TimeZoneSuggested, 3);

    // French: its word for minutes contains "minutes", so the minutes are taken.
    state = ShippedTexts(2, 1);
    // The state is fresh again. 0.42 of a degree is 25.2 minutes, giving 25.
    ASSERT_TRUE(CityToDms(state, Place(2142, 3983)));
    EXPECT_EQ(state.LatitudeDms.Degrees, 0);
    EXPECT_EQ(state.LatitudeDms.Minutes, 25);
    EXPECT_EQ(state.LatitudeDms.Direction, "north");
}

// A text table with the given texts in every language, the others empty.
void WriteTextTable(const TempFolder& folder, const std::map<int, std::string>& texts) {
    std::vector<unsigned char> index, data;
    for (int id = 1; id <= 60; ++id) {
        for (int language = 1; language <= 6; ++language) {
            unsigned char offset[2];
            le::WriteInt16(offset, static_cast<int16_t>(data.size() + 1));
            index.insert(index.end(), offset, offset + 2);
            const auto found = texts.find(id);
            const std::string s = UnscrambleText(found == texts.end() ? "" : found->second);
            data.insert(data.end(), s.begin(), s.end());
        }
    }
    folder.Write("Dat/TI.DAT", index);
    folder.Write("Dat/T.DAT", data);
}

TEST(CityToDms, FailsWhenTheWordBeforeIsNoNumber) {
    TempFolder folder;
    // "degrees: 21 Degrees, ..." puts a "degrees" word first, with no number before it.
    WriteTextTable(folder,
                   {{12, "North"}, {13, "East"}, {16, "Degrees"}, {17, "Minutes"}, {59, "degrees"}, {60, "Longitude"}});
    DataState state;
    state.AppFolder = folder.Path();
    state.LatitudeDms = {1, 2, 0, "kept"};
    state.LongitudeDms = {3, 4, 0, "kept"};
    // Text 59 makes the caption begin with a "degrees" word, with no number before it. The call
    // fails and leaves both DMS records as they were.
    EXPECT_FALSE(CityToDms(state, Place(2142, 3983)));
    EXPECT_EQ(state.LatitudeDms.Degrees, 1);
    EXPECT_EQ(state.LongitudeDms.Direction, "kept");

    // Without a text table the captions hold numbers and compass words only: directions are not found.
    TempFolder empty;
    state.AppFolder = empty.Path();
    // Without TI.DAT and T.DAT the call still succeeds, but no hemisphere word is found and the
    // direction stays.
    EXPECT_TRUE(CityToDms(state, Place(2142, 3983)));
    EXPECT_EQ(state.LatitudeDms.Direction, "kept");
}

// The bounds are the whole hours either side of longitude / 15. At exactly half-way, the eastern
// zone is suggested: 37.5 / 15 = 2.5 suggests 3, and -7.5 / 15 = -0.5 suggests 0. For -179.99,
// -11.9993 rounds to -12.
TEST(TimeZonesFromLongitude, WholeHoursEitherSide) {
    const struct {
        double longitude;
        int lower, upper, suggested;
    } cases[] = {
        {31.25, 2, 3, 2},  {37.5, 2, 3, 3},  // half-way suggests the eastern zone
        {-30, -3, -2, -2}, {-0.5, -1, 0, 0},     {0, 0, 1, 0},
        {-7.5, -1, 0, 0},  {179.99, 11, 12, 12}, {-179.99, -12, -11, -12},
    };
    for (const auto& c : cases) {
        DataState state;
        TimeZonesFromLongitude(state, c.longitude);
        EXPECT_EQ(state.TimeZoneLower, c.lower) << c.longitude;
        EXPECT_EQ(state.TimeZoneUpper, c.upper) << c.longitude;
        EXPECT_EQ(state.TimeZoneSuggested, c.suggested) << c.longitude;
    }
    DataState state;
    state.TimeZoneSuggested = 5;
    // A NaN, a huge or an infinite longitude leaves the earlier suggestion alone.
    for (const double bad : {std::nan(""), 1e300, -HUGE_VAL}) TimeZonesFromLongitude(state, bad);
    EXPECT_EQ(state.TimeZoneSuggested, 5);
}

TEST(DefaultDstDays, FirstSaturdayOfAprilToTheLastSaturdayOfOctober) {
    const struct {
        int year;
        int16_t begin, end;
    } cases[] = {
        {2023, 91, 301},  // 1 April a Saturday
        {2000, 92, 302},  // the same in a leap year
        {2026, 94, 297},
        {2028, 92, 302},
    };
    // In 2023, 1 April is day 31 + 28 + 31 + 1 = 91, and 28 October is day 273 + 28 = 301. Leap
    // years shift both days by one.
    for (const auto& c : cases) {
        int16_t begin = 0, end = 0;
        DefaultDstDays(c.year, begin, end);
        EXPECT_EQ(begin, c.begin) << c.year;
        EXPECT_EQ(end, c.end) << c.year;
    }
}

TEST(DefaultDstDays, TakesTheYearOfTheClock) {
    FakeClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    int16_t begin = 0, end = 0;
    DefaultDstDays(begin, end);
    EXPECT_EQ(begin, 91);
    EXPECT_EQ(end, 301);
    // One second later the clock is in 2024, where 6 April is day 31 + 29 + 31 + 6 = 97.
    clock.AdvanceMs(1000);  // New Year 2024: 6 April is the first Saturday
    DefaultDstDays(begin, end);
    EXPECT_EQ(begin, 97);
}

}  // namespace
}  // namespace dunel
