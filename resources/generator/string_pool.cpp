/*
 * Appends scrambled names to a byte buffer, handing out the 1-based offset where each starts, and
 * writes finished buffers to disk.
 */
#include "resources/generator/string_pool.h"

#include <fstream>

#include "data/scramble.h"

namespace dunel::gen {

int64_t StringPool::Add(std::string_view text) {
    const int64_t offset = NextOffset();
    // The substitution is its own inverse: unscrambling a plain text scrambles it.
    const std::string scrambled = UnscrambleText(text);
    bytes_.insert(bytes_.end(), scrambled.begin(), scrambled.end());
    return offset;
}

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so failing to open, write or flush all give the same message.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace dunel::gen
