// A names file under construction: strings are scrambled and appended, and each gets its 1-based
// offset for the index record that points at it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dunel::gen {

class StringPool {
public:
    // Appends the scrambled bytes of `text` (UTF-8) and returns the 1-based offset where they start.
    int64_t Add(std::string_view text);
    int64_t NextOffset() const { return static_cast<int64_t>(bytes_.size()) + 1; }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace dunel::gen
