/*
 * Parses stored number texts leniently. It also checks whether a text is exactly what a save
 * writes, by parsing it and printing the value back with %.15G.
 */
#include "app/registry_number.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dunel {

double RegistryNumber(const std::string& text) {
    std::string number;
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
        else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            number += '.';
        } else break;
    }
    // Text gathered as empty or as a sign alone parses as 0.
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

bool IsSavedNumberText(const std::string& text) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15G", RegistryNumber(text));
    std::string written = digits;
    if (text == written) return true;
    const std::size_t point = written.find('.');
    if (point == std::string::npos) return false;
    // The written point may also appear as a comma, so "17,5" matches the printed "17.5".
    written[point] = ',';
    return text == written;
}

}  // namespace dunel
