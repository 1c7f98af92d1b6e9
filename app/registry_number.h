// Numbers stored as text in the registry store ("1", "-1", "18", "17.75").
#pragma once

#include <string>

namespace dunel {

// The number a stored text begins with, as the run time's Val reads it: blanks are skipped, a decimal
// point and a comma both count as the decimal separator (a value written under a German number format
// keeps its quarter degrees), anything after the number is ignored, and a text without a number is 0.
double RegistryNumber(const std::string& text);

// True when `text` is the text a save writes for the number it holds: the run time's digits, with a
// decimal point or, under a number format that has one, a decimal comma ("17.5", "17,5", "18"; not
// "17.", " 18" or "18x").
bool IsSavedNumberText(const std::string& text);

}  // namespace dunel
