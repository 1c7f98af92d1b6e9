/*
 * Picks the twilight angle a newly chosen place starts with, and finds the largest angle with
 * which the working settings still compute this year.
 */
#include "app/place_angles.h"

#include <optional>

#include "app/engine_binding.h"
#include "data/angle_bands.h"
#include "engine/year_table.h"
#include "platform/clock_service.h"

namespace dunel {

PlaceAngles AnglesForChosenPlace(const DataState& data) {
    const int byDefault = DefaultFajrAngle(data.CurrentAngleBand);
    YearInputs inputs = WorkingYearInputs(data);
    // The place's suggested zone is used because the working zone has not yet been committed.
    inputs.TimeZone = data.TimeZoneSuggested;
    const auto year = static_cast<int16_t>(Clock().Today().year());
    const std::optional<int> works = LargestCommonAngle(inputs, year, byDefault);
    if (!works) return {byDefault, false};
    // Lowered holds only below the default: a default of 18 with 16 working gives {16, true}.
    return {*works, *works < byDefault};
}

std::optional<int> LargestWorkingAngle(const DataState& data, int largest) {
    return LargestCommonAngle(WorkingYearInputs(data), static_cast<int16_t>(Clock().Today().year()), largest);
}

}  // namespace dunel
