// Reading the committed tab-separated sources of the Dat files.
#pragma once

#include <string>
#include <vector>

namespace dunel::gen {

struct TsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers;  // source line of each row, for error messages
};

// Lines starting with '#' and blank lines are skipped; the first remaining line is the header.
// Returns false with `error` set when the file cannot be read.
bool ReadTsv(const std::string& path, TsvTable& table, std::string& error);
std::vector<std::string> SplitTabs(const std::string& line);

}  // namespace dunel::gen
