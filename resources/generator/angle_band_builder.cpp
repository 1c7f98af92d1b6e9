/*
 * Turns a four-column table of angle bands into fixed-size binary records. Each row is parsed and
 * range-checked, and its limit must exceed the one before. A good row becomes a 16-bit
 * little-endian limit followed by its three angles passed through the text substitution. Errors
 * are collected for every row instead of stopping at the first, and the output replaces bytes only
 * when no new error was added.
 */
#include "resources/generator/angle_band_builder.h"

#include <charconv>

#include "data/dat_format.h"
#include "data/little_endian.h"
#include "data/scramble.h"

namespace dunel::gen {

namespace {

bool ParseWhole(const std::string& text, int low, int high, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed and the range is inclusive: "12a" and " 12" both fail
    // because from_chars skips no blanks and stops before the letter.
    return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

}  // namespace

bool BuildAngleBands(const TsvTable& source, std::vector<unsigned char>& bytes, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged only by whether this call
    // added any.
    const std::size_t before = errors.size();
    if (source.header != std::vector<std::string>{"limit", "max", "default", "min"}) {
        errors.push_back("angle bands: the header must name the columns limit, max, default, min");
        return false;
    }
    // An empty table adds an error and then falls through to the failing return below.
    if (source.rows.empty()) errors.push_back("angle bands: the table holds no band");
    std::vector<unsigned char> out;
    // Starting at -1 lets a first limit of 0 pass, while 0 followed by 0 fails.
    int previousLimit = -1;
    for (std::size_t i = 0; i < source.rows.size(); ++i) {
        const auto& row = source.rows[i];
        const std::string where = "angle bands line " + std::to_string(source.lineNumbers[i]);
        int limit = 0, largest = 0, fajr = 0, smallest = 0;
        if (row.size() != 4 || !ParseWhole(row[0], 0, 9000, limit) || !ParseWhole(row[1], 1, 90, largest) ||
            !ParseWhole(row[2], 1, 90, fajr) || !ParseWhole(row[3], 1, 90, smallest)) {
            errors.push_back(where + ": needs a limit of 0 to 9000 hundredths and three angles of 1 to 90 degrees");
            // A malformed row leaves previousLimit alone, so the next row is compared with the
            // last row that parsed.
            continue;
        }
        if (limit <= previousLimit) errors.push_back(where + ": limits must rise from one band to the next");
        if (!(smallest <= fajr && fajr <= largest))
            errors.push_back(where + ": the default angle must lie between the smallest and the largest");
        // A row with an order or angle error is still encoded, but the whole output is thrown away
        // at the end.
        previousLimit = limit;

        unsigned char record[dat::kAngleBandRecordSize];
        // Bytes 0 and 1 hold the limit in hundredths, and from offset 2 come the largest, default
        // and smallest angles.
        le::WriteInt16(record, static_cast<int16_t>(limit));
        const std::string codes{static_cast<char>(largest), static_cast<char>(fajr), static_cast<char>(smallest)};
        const std::string scrambled = UnscrambleText(codes);  // the substitution is its own inverse
        std::copy(scrambled.begin(), scrambled.end(), record + 2);
        out.insert(out.end(), record, record + dat::kAngleBandRecordSize);
    }
    // On any new error, bytes keeps whatever it held before the call.
    if (errors.size() != before) return false;
    bytes = std::move(out);
    return true;
}

}  // namespace dunel::gen
