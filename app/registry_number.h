// Numbers stored as text in the registry store ("1", "-1", "18", "17.75").
#pragma once

#include <string>

namespace dunel {

// The number a stored text begins with, as the run time's Val reads it: blanks are skipped, a decimal
// point and a comma both count as the decimal separator (a value written under a German number format
// keeps its quarter degrees), anything after the number is ignored, and a text without a number is 0.
double RegistryNumber(const std::string& text);

}  // namespace dunel
