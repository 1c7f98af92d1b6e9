// Builds A.dat, the default angle bands, from the committed band table.
#pragma once

#include <string>
#include <vector>

#include "resources/generator/tsv.h"

namespace dunel::gen {

// Rows: latitude limit in hundredths of a degree, then the largest angle of the angle controls, the
// default Fajr angle and the smallest angle, in whole degrees. Fills `bytes` with one 5-byte record per
// row, or lists in `errors` every row that breaks the format: limits must rise from 0 to 9000 at most,
// and every band needs 1 <= smallest <= default <= largest <= 90.
bool BuildAngleBands(const TsvTable& source, std::vector<unsigned char>& bytes, std::vector<std::string>& errors);

}  // namespace dunel::gen
