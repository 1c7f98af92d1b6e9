// The year table bit for bit against exact_year_times.txt, written by make_exact_year_times: a faster
// computation of the same method must give the very same doubles, not merely close ones.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/tests/exact/exact_year_cases.h"

namespace dunel {
namespace {

const char* const kEventNames[kEventsPerDay] = {"Fajr", "sunrise", "Zuhr", "Asr", "Maghrib", "Isha"};

uint64_t Bits(double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

TEST(ExactYearTimes, EveryTimeOfEveryCaseIsBitIdentical) {
    std::ifstream file(DUNEL_SOURCE_DIR "/engine/tests/exact/exact_year_times.txt");
    ASSERT_TRUE(file) << "exact_year_times.txt is missing";
    for (const exact::ExactCase& c : exact::ExactCases()) {
        SCOPED_TRACE(c.Name);
        std::string word, name, outcome;
        ASSERT_TRUE(file >> word >> name >> outcome);
        ASSERT_EQ(word, "case");
        ASSERT_EQ(name, c.Name);
        const auto result = exact::ComputeExactCase(c);
        EXPECT_EQ(result->Failed ? "failed" : "computed", outcome);
        int differing = 0;
        for (int d = 0; d < kMaxDaysPerYear; ++d) {
            for (int p = 0; p < kEventsPerDay; ++p) {
                std::string hex;
                ASSERT_TRUE(file >> hex) << "file ends at day " << d + 1;
                const uint64_t expected = std::stoull(hex, nullptr, 16);
                // The first few differences say where; the count says how many.
                if (Bits(result->Times[d][p]) != expected && ++differing <= 5) {
                    double wanted = 0;
                    std::memcpy(&wanted, &expected, sizeof wanted);
                    ADD_FAILURE() << "day " << d + 1 << " " << kEventNames[p] << ": " << std::hexfloat
                                  << result->Times[d][p] << " instead of " << wanted;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
    std::string rest;
    EXPECT_FALSE(file >> rest) << "more cases in the file than in ExactCases()";
}

}  // namespace
}  // namespace dunel
