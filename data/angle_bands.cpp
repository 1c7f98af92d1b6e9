#include "data/angle_bands.h"

#include <cstdlib>
#include <optional>

#include "data/dat_file.h"
#include "data/dat_format.h"
#include "data/little_endian.h"
#include "data/scramble.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

// A band the angle controls can take: 1 <= smallest <= default <= largest <= 90 degrees. Before any
// band was chosen the codes are all 0, which is not one.
bool IsValidBand(const AngleBandRecord& band) {
    return SmallestAngle(band) >= 1 && SmallestAngle(band) <= DefaultFajrAngle(band) &&
           DefaultFajrAngle(band) <= LargestAngle(band) && LargestAngle(band) <= 90;
}

// The last band whose limit lies below |latitude100| into `taken` (left empty when the latitude lies at or
// below the first limit); false when A.dat cannot be read.
bool FindAngleBand(const std::string& appFolder, int16_t latitude100, std::optional<AngleBandRecord>& taken) {
    DatFile file;
    if (!file.Open(ResolveProgramPath(appFolder, dat::kAngleBandFile))) return false;
    const int latitude = std::abs(int{latitude100});
    const int64_t n = file.RecordCount(dat::kAngleBandRecordSize);
    for (int64_t i = 1; i <= n; ++i) {
        unsigned char bytes[dat::kAngleBandRecordSize];
        if (!file.ReadRecord(i, dat::kAngleBandRecordSize, bytes)) return false;
        const AngleBandRecord band = DecodeAngleBand(bytes);
        if (latitude <= band.LatitudeLimit100) break;
        taken = band;
    }
    return true;
}

}  // namespace

AngleBandRecord DecodeAngleBand(const unsigned char* bytes) {
    AngleBandRecord band;
    band.LatitudeLimit100 = le::ReadInt16(bytes);
    const std::string codes = UnscrambleText(std::string(bytes + 2, bytes + 5));
    for (int k = 0; k < 3; ++k) band.AngleCodes[k] = static_cast<unsigned char>(codes[k]);
    return band;
}

AngleRangeHooks& angleRangeHooks() {
    static AngleRangeHooks hooks;
    return hooks;
}

bool LoadAnglesForLatitude(DataState& state, const std::string& appFolder, int16_t latitude100,
                           const AngleRangeHooks& hooks) {
    std::optional<AngleBandRecord> taken;
    if (!FindAngleBand(appFolder, latitude100, taken)) return false;
    if (taken) {
        if (!IsValidBand(*taken)) return false;
        state.CurrentAngleBand = *taken;
    }
    const AngleBandRecord& band = state.CurrentAngleBand;
    if (!IsValidBand(band)) return true;  // no band yet: the controls keep their own ranges
    if (hooks.SetSettingsWindowRanges) hooks.SetSettingsWindowRanges(SmallestAngle(band), LargestAngle(band));
    if (hooks.SetWizardRanges) hooks.SetWizardRanges(SmallestAngle(band), LargestAngle(band));
    return true;
}

std::optional<AngleBandRecord> AngleBandOfLatitude(const std::string& appFolder, int16_t latitude100) {
    std::optional<AngleBandRecord> taken;
    if (!FindAngleBand(appFolder, latitude100, taken) || !taken || !IsValidBand(*taken)) return std::nullopt;
    return taken;
}

bool LoadAnglesForLatitude(int16_t latitude100) {
    return LoadAnglesForLatitude(dataState(), dataState().AppFolder, latitude100, angleRangeHooks());
}

}  // namespace dunel
