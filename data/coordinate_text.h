// Coordinate captions of the settings window, the export and the distance picker, six words separated
// by single blanks, e.g. "Latitude: 21 Degrees, 25 Minutes North", and reading such captions back.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_state.h"

namespace dunel {

// The caption of a latitude (text 59) or longitude (text 60): the words for latitude or longitude,
// degrees and minutes in the language of state.WorkingSettings, the hemisphere word in `language`.
// The hemisphere follows the sign of the value, so -0.5 reads 0 degrees, 30 minutes, south.
std::string FormatLatitudeText(const DataState& state, double latitude, int language);
std::string FormatLongitudeText(const DataState& state, double longitude, int language);
// The same on the program's state.
std::string FormatLatitudeText(double latitude, int language);
std::string FormatLongitudeText(double longitude, int language);

// Degrees (word 2) and minutes (word 4) of a caption, both negated when word 6 is "south" (latitude) or
// "west" (longitude) in any case. False, with the outputs untouched, when the caption has fewer than six
// words or those words are not whole numbers.
bool ParseLatitudeText(const std::string& caption, int16_t& degrees, int16_t& minutes);
bool ParseLongitudeText(const std::string& caption, int16_t& degrees, int16_t& minutes);

// Fills state.LatitudeDms and state.LongitudeDms from the place's captions (hemisphere words in the
// language of state.DistanceSettings) and sets the suggested time zones from its longitude. Only words
// that contain "degrees", "minutes" or a compass direction in English are taken, so in another language
// the records keep what they held. False, with both records untouched, when the word before "degrees"
// or "minutes" is not a whole number.
bool CityToDms(DataState& state, const PlaceRecord& place);
bool CityToDms(const PlaceRecord& place);

}  // namespace dunel
