// Names and record sizes of the Dat files, shared by the readers and by the generator that writes them.
#pragma once

namespace dunel::dat {

// Numbered text table: TI.DAT holds one 16-bit offset per text and language, T.DAT the texts.
inline constexpr const char* kTextIndexFile = "Dat/TI.DAT";
inline constexpr const char* kTextFile = "Dat/T.DAT";
inline constexpr int kTextIndexRecordSize = 2;
inline constexpr int kTextLanguages = 6;

// Places: cities (32-bit name offset, latitude, longitude, province), provinces and countries.
inline constexpr const char* kCityIndexFile = "Dat/CI.DAT";
inline constexpr const char* kCityNamesFile = "Dat/C.DAt";
inline constexpr const char* kProvinceIndexFile = "Dat/PI.DAT";
inline constexpr const char* kProvinceNamesFile = "Dat/P.DAT";
inline constexpr const char* kCountryIndexFile = "Dat/SI.DAt";
inline constexpr const char* kCountryNamesFile = "Dat/S.DAT";
inline constexpr int kCityIndexRecordSize = 10;
inline constexpr int kProvinceIndexRecordSize = 2;
inline constexpr int kCountryIndexRecordSize = 6;
// City id c is record c + kCityRecordBias of the city index.
inline constexpr int kCityRecordBias = 32001;

// Default angle bands: 16-bit latitude limit and three scrambled angle codes.
inline constexpr const char* kAngleBandFile = "Dat/A.dat";
inline constexpr int kAngleBandRecordSize = 5;

// Offsets of 16-bit index records must point into the first 32767 bytes of their data file.
inline constexpr int kMaxShortOffset = 32767;
// Stored strings are at most this long.
inline constexpr int kMaxStoredStringLength = 32767;

}  // namespace dunel::dat
