// Whole years of the table against reference times with seconds from an independent solar formula
// (engine/tests/reference/make_year_times.py): north and south, east and west, with and without
// daylight saving, one wrapping over New Year.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/year_table.h"

namespace dunel {
namespace {

// The engine's solar theory and the reference differ by up to about 5.3 s over these years.
constexpr double kToleranceSeconds = 6;

const std::string kReferenceFolder = DUNEL_SOURCE_DIR "/engine/tests/reference/";

struct ReferencePlace {
    std::string name;
    int16_t year = 0;
    YearInputs inputs;
};

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

std::vector<ReferencePlace> ReadPlaces() {
    std::vector<ReferencePlace> places;
    std::ifstream in(kReferenceFolder + "places.csv");
    std::string line;
    std::getline(in, line);  // headings
    while (std::getline(in, line)) {
        const std::vector<std::string> f = CsvFields(line);
        if (f.size() != 11) {
            ADD_FAILURE() << "bad place line: " << line;
            continue;
        }
        ReferencePlace p;
        p.name = f[0];
        p.year = static_cast<int16_t>(std::stoi(f[1]));
        p.inputs.Latitude100 = static_cast<int16_t>(std::stoi(f[2]));
        p.inputs.Longitude100 = static_cast<int16_t>(std::stoi(f[3]));
        YearInputs& s = p.inputs;
        s.TimeZone = std::stod(f[4]);
        s.FajrAngle = std::stod(f[5]);
        p.inputs.IshaAngle = std::stod(f[6]);
        s.AsrShadowFactor = std::stod(f[7]);
        s.DstOn = static_cast<int16_t>(std::stoi(f[8]));
        s.DstBeginDay = static_cast<int16_t>(std::stoi(f[9]));
        s.DstEndDay = static_cast<int16_t>(std::stoi(f[10]));
        s.QiblaMethod = 1;
        places.push_back(p);
    }
    return places;
}

// Clock times in seconds by place, then by day (in order), then by event.
std::map<std::string, std::vector<std::vector<double>>> ReadYearTimes() {
    std::map<std::string, std::vector<std::vector<double>>> times;
    std::ifstream in(kReferenceFolder + "year_times.csv");
    std::string line;
    std::getline(in, line);  // headings
    while (std::getline(in, line)) {
        const std::vector<std::string> f = CsvFields(line);
        if (f.size() != 2 + kEventsPerDay) {
            ADD_FAILURE() << "bad time line: " << line;
            continue;
        }
        std::vector<double> row;
        for (size_t i = 2; i < f.size(); ++i) {
            int h = 0, m = 0;
            double s = 0;
            if (std::sscanf(f[i].c_str(), "%d:%d:%lf", &h, &m, &s) == 3) row.push_back(h * 3600 + m * 60 + s);
        }
        auto& days = times[f[0]];
        if (row.size() != kEventsPerDay || std::stoi(f[1]) != static_cast<int>(days.size()) + 1) {
            ADD_FAILURE() << "bad time line: " << line;
            continue;
        }
        days.push_back(row);
    }
    return times;
}

TEST(YearTableReference, WholeYearsAgreeToAFewSeconds) {
    const std::vector<ReferencePlace> places = ReadPlaces();
    const auto reference = ReadYearTimes();
    ASSERT_EQ(places.size(), 8u);
    for (const ReferencePlace& place : places) {
        SCOPED_TRACE(place.name);
        EngineState s;
        s.CalcYear = place.year;
        const YearResult year = CalculateYear(s, place.inputs, EngineHooks{});
        ASSERT_FALSE(year.Failed) << "day " << year.Day;

        const auto found = reference.find(place.name);
        ASSERT_NE(found, reference.end());
        const auto& days = found->second;
        ASSERT_EQ(static_cast<int>(days.size()), 365 + s.LeapYear);
        // One line per event with its worst day, rather than a line for every day that is off.
        for (int p = 0; p < kEventsPerDay; ++p) {
            double worst = 0;
            int worstDay = 0;
            for (size_t d = 0; d < days.size(); ++d) {
                const double difference = s.YearTimes[d][p] * 3600 - days[d][p];
                if (std::fabs(difference) > std::fabs(worst)) worst = difference, worstDay = static_cast<int>(d) + 1;
            }
            EXPECT_LE(std::fabs(worst), kToleranceSeconds)
                << "event " << p << ": " << worst << " s off the reference on day " << worstDay;
        }
    }
}

}  // namespace
}  // namespace dunel
