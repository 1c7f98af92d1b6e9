// The outcome of a file operation: success, or a message that says what failed.
#pragma once

#include <string>
#include <utility>

namespace dunel {

struct IoResult {
    bool ok = true;
    std::string error;

    static IoResult Success() { return {}; }
    static IoResult Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace dunel
