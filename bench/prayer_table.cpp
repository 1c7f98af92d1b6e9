// prayer_table: prints the year table of the engine as CSV, for comparison with independent references.
//   prayer_table <year> <latitude100> <longitude100> <zone> <fajr angle> <isha angle> <asr factor>
// Latitude and longitude are in hundredths of a degree (north and east positive), as the place records
// hold them. Output: day of the year, then Fajr, sunrise, Zuhr, Asr, Maghrib and Isha in decimal hours.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/year_table.h"

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: prayer_table <year> <latitude100> <longitude100> <zone> <fajr angle> <isha angle> "
                     "<asr factor>\n");
        return 2;
    }
    dunel::EngineState state;
    state.CalcYear = static_cast<int16_t>(std::atoi(argv[1]));
    dunel::YearInputs inputs;
    inputs.Latitude100 = static_cast<int16_t>(std::atoi(argv[2]));
    inputs.Longitude100 = static_cast<int16_t>(std::atoi(argv[3]));
    inputs.TimeZone = std::atof(argv[4]);
    inputs.FajrAngle = std::atof(argv[5]);
    inputs.IshaAngle = std::atof(argv[6]);
    inputs.AsrShadowFactor = std::atof(argv[7]);

    dunel::EngineHooks hooks;
    hooks.GetText = [](int id, int) { return "[" + std::to_string(id) + "]"; };
    const dunel::YearResult year = dunel::CalculateYear(state, inputs, hooks);
    if (year.Failed) {
        std::fprintf(stderr, "day %d fails a check (message texts by id): %s\n", year.Day,
                     dunel::YearCheckMessage(year, 0, hooks).c_str());
        return 1;
    }
    std::printf("day,fajr,sunrise,zuhr,asr,maghrib,isha\n");
    for (int d = 0; d < 365 + state.LeapYear; ++d) {
        std::printf("%d", d + 1);
        for (double t : state.YearTimes[d]) std::printf(",%.6f", t);
        std::printf("\n");
    }
    return 0;
}
