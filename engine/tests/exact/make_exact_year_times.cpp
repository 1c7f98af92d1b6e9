// Writes exact_year_times.txt: the year tables of ExactCases() as the bit patterns of their doubles, so
// that a faster table can be shown to give the very same times. Run it only to record a deliberate
// change of the times: build/engine/tests/make_exact_year_times > engine/tests/exact/exact_year_times.txt
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/tests/exact/exact_year_cases.h"

int main() {
    using namespace dunel;
    for (const exact::ExactCase& c : exact::ExactCases()) {
        const auto result = exact::ComputeExactCase(c);
        std::printf("case %s %s\n", c.Name.c_str(), result->Failed ? "failed" : "computed");
        for (int d = 0; d < kMaxDaysPerYear; ++d) {
            for (int p = 0; p < kEventsPerDay; ++p) {
                uint64_t bits = 0;
                std::memcpy(&bits, &result->Times[d][p], sizeof bits);
                std::printf(p == 0 ? "%016" PRIx64 : " %016" PRIx64, bits);
            }
            std::printf("\n");
        }
    }
    return 0;
}
