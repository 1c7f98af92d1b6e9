/*
 * Builds coordinate captions from text-table words and reads them back in two ways: ParseCaption
 * by fixed word positions, and ReadDms, for CityToDms, by English keywords anywhere in a lowered
 * caption. Both split on single blanks, matching how FormatCaption joins its pieces.
 */
#include "data/coordinate_text.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "data/place_database.h"
#include "data/text_table.h"
#include "data/time_zones.h"
#include "engine/angles.h"

namespace dunel {

namespace {

// Ids of the text table.
enum TextId { kNorth = 12, kEast = 13, kSouth = 14, kWest = 15, kDegrees = 16, kMinutes = 17, kLatitude = 59,
              kLongitude = 60 };

std::string FormatCaption(const DataState& state, double value, int nameId, int hemisphereId, int language) {
    int16_t degrees = 0, minutes = 0;
    SplitDegMin(value, degrees, minutes);
    // The name, degree and minute words follow the working language while the hemisphere word
    // follows `language`, so one caption can mix two languages.
    const int words = state.WorkingSettings.Language;
    const std::string& folder = state.AppFolder;
    return GetText(folder, nameId, words) + ": " + std::to_string(std::abs(degrees)) + " " +
           GetText(folder, kDegrees, words) + ", " + std::to_string(minutes) + " " + GetText(folder, kMinutes, words) +
           " " + GetText(folder, hemisphereId, language);
}

// Split on single blanks, as the captions are built: two blanks in a row give an empty word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while (true) {
        const auto blank = text.find(' ', start);
        // Each blank ends a word, so "a  b" gives "a", "" and "b", and an empty text gives one
        // empty word.
        words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return words;
        start = blank + 1;
    }
}

// English words are all the parsers look for, so lowering ASCII letters is enough.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool ParseWhole(const std::string& word, int& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars accepts a minus sign but not a plus, so a leading plus is skipped here; a lone
    // "+" leaves nothing and fails.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must fill the whole word and fit an int16_t.
    return begin != end && ec == std::errc() && ptr == end && value >= INT16_MIN && value <= INT16_MAX;
}

bool ParseCaption(const std::string& caption, const char* negativeWord, int16_t& degrees, int16_t& minutes) {
    const auto words = Words(caption);
    int d = 0, m = 0;
    // "Latitude: 21 Degrees, 25 Minutes South" splits into six words: 21 is word 1, 25 is word 3
    // and "South" is word 5, giving -21 and -25. Words 0, 2 and 4 are not checked.
    if (words.size() < 6 || !ParseWhole(words[1], d) || !ParseWhole(words[3], m)) return false;
    if (Lower(words[5]) == negativeWord) {
        d = -d;
        m = -m;
        // Negating -32768 gives 32768, which no int16_t holds.
        if (d > INT16_MAX || m > INT16_MAX) return false;
    }
    degrees = static_cast<int16_t>(d);
    minutes = static_cast<int16_t>(m);
    return true;
}

// Takes degrees, minutes and direction from the words of a lowered caption into `dms`.
bool ReadDms(const std::string& caption, const char* direction1, const char* direction2, DmsRecord& dms) {
    const auto words = Words(caption);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        int value = 0;
        // These are substring tests, so "degrees," with its comma matches; a later match
        // overwrites an earlier one.
        if (w.find("degrees") != std::string::npos) {
            if (i == 0 || !ParseWhole(words[i - 1], value)) return false;
            dms.Degrees = value;
        }
        if (w.find("minutes") != std::string::npos) {
            if (i == 0 || !ParseWhole(words[i - 1], value)) return false;
            dms.Minutes = value;
        }
        // The whole lowered word is kept, e.g. "north"; when no word matches, Direction keeps what
        // it held.
        if (w.find(direction1) != std::string::npos || w.find(direction2) != std::string::npos) dms.Direction = w;
    }
    return true;
}

}  // namespace

std::string FormatLatitudeText(const DataState& state, double latitude, int language) {
    return FormatCaption(state, latitude, kLatitude, latitude >= 0 ? kNorth : kSouth, language);
}

std::string FormatLongitudeText(const DataState& state, double longitude, int language) {
    return FormatCaption(state, longitude, kLongitude, longitude >= 0 ? kEast : kWest, language);
}

std::string FormatLatitudeText(double latitude, int language) {
    return FormatLatitudeText(dataState(), latitude, language);
}

std::string FormatLongitudeText(double longitude, int language) {
    return FormatLongitudeText(dataState(), longitude, language);
}

bool ParseLatitudeText(const std::string& caption, int16_t& degrees, int16_t& minutes) {
    return ParseCaption(caption, "south", degrees, minutes);
}

bool ParseLongitudeText(const std::string& caption, int16_t& degrees, int16_t& minutes) {
    return ParseCaption(caption, "west", degrees, minutes);
}

bool CityToDms(DataState& state, const PlaceRecord& place) {
    const double longitude = HundredthsToDeg(place.City.Longitude100);
    // The time zones are set before the captions are read, so they change even when this returns
    // false.
    TimeZonesFromLongitude(state, longitude);
    const int language = state.DistanceSettings.Language;
    const std::string latitudeText =
        Lower(FormatLatitudeText(state, HundredthsToDeg(place.City.Latitude100), language));
    const std::string longitudeText = Lower(FormatLongitudeText(state, longitude, language));
    // ReadDms writes as it scans, so it works on copies, and both records are stored only after
    // both reads succeed.
    DmsRecord latitude = state.LatitudeDms;
    DmsRecord longitudeDms = state.LongitudeDms;
    if (!ReadDms(latitudeText, "north", "south", latitude) || !ReadDms(longitudeText, "east", "west", longitudeDms))
        return false;
    state.LatitudeDms = latitude;
    state.LongitudeDms = longitudeDms;
    return true;
}

bool CityToDms(const PlaceRecord& place) { return CityToDms(dataState(), place); }

}  // namespace dunel
