/*
 * Checks BuildAngleBands on small band tables: one whose two 5-byte records are read back field by
 * field, and a list of tables that each break one rule and must fail with a matching message.
 */
#include "resources/generator/angle_band_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/little_endian.h"

namespace dunel::gen {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TsvTable Bands(std::vector<std::vector<std::string>> rows) {
    TsvTable t;
    t.header = {"limit", "max", "default", "min"};
    for (auto& row : rows) {
        t.rows.push_back(std::move(row));
        t.lineNumbers.push_back(static_cast<int>(t.rows.size()) + 1);
    }
    return t;
}

TEST(BuildAngleBands, WritesLimitsAndScrambledCodes) {
    std::vector<unsigned char> bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildAngleBands(Bands({{"0", "20", "18", "10"}, {"4800", "20", "12", "6"}}), bytes, errors));
    // Two bands make two records: a 16-bit limit, then the largest, default and smallest angle in
    // one byte each.
    ASSERT_EQ(bytes.size(), 10u);
    EXPECT_EQ(le::ReadInt16(bytes.data()), 0);
    EXPECT_EQ(le::ReadInt16(bytes.data() + 5), 4800);
    // Codes 1..127 are stored raised by 127.
    EXPECT_EQ(bytes[2], 20 + 127);
    EXPECT_EQ(bytes[3], 18 + 127);
    EXPECT_EQ(bytes[4], 10 + 127);
    EXPECT_EQ(bytes[8], 12 + 127);
}

TEST(BuildAngleBands, RefusesTablesThatBreakTheFormat) {
    // A non-number and a missing column give the same message as an angle outside 1 to 90.
    const struct {
        const char* what;
        TsvTable table;
        const char* error;
    } cases[] = {
        {"no band", Bands({}), "holds no band"},
        {"limits not rising", Bands({{"0", "20", "18", "10"}, {"0", "20", "12", "6"}}), "must rise"},
        {"default outside the range", Bands({{"0", "20", "21", "10"}}), "between the smallest and the largest"},
        {"smallest above largest", Bands({{"0", "10", "12", "20"}}), "between the smallest and the largest"},
        {"zero angle", Bands({{"0", "20", "18", "0"}}), "three angles of 1 to 90"},
        {"negative limit", Bands({{"-100", "20", "18", "10"}}), "limit of 0 to 9000"},
        {"not a number", Bands({{"0", "20", "18deg", "10"}}), "three angles of 1 to 90"},
        {"missing column", Bands({{"0", "20", "18"}}), "three angles of 1 to 90"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildAngleBands(c.table, bytes, errors)) << c.what;
        EXPECT_THAT(errors, Contains(HasSubstr(c.error))) << c.what;
    }
}

}  // namespace
}  // namespace dunel::gen
