/*
 * Reads a tab-separated file line by line, dropping a trailing carriage return and skipping blank
 * lines and lines that start with '#'. The first line that remains becomes the header. Each later
 * line is split at tabs into a row, and its 1-based file line number is kept alongside it.
 */
#include "resources/generator/tsv.h"

#include <fstream>

namespace dunel::gen {

// Always yields at least one field: "a\t\tb" gives three fields, and a trailing tab adds an empty
// last one.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool ReadTsv(const std::string& path, TsvTable& table, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int lineNumber = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!haveHeader) {
            table.header = SplitTabs(line);
            haveHeader = true;
            continue;
        }
        table.rows.push_back(SplitTabs(line));
        table.lineNumbers.push_back(lineNumber);
    }
    if (!haveHeader) {
        error = path + " has no header line";
        return false;
    }
    return true;
}

}  // namespace dunel::gen
