// Automation strings: texts that cross between a client and a server, allocated and freed only through
// these functions. The layout is the contract, so a string made by one copy of the runtime (inside a
// server library) is freed by another (in the client): a 32-bit byte length, the UTF-8 bytes and a
// terminating zero, from the C heap; the string is the pointer to its first byte. nullptr is the empty
// string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dunel::com {

using AutoString = char*;

// A new string holding `text`; nullptr when memory runs out (or for an empty text whose allocation
// failed, which reads the same).
AutoString AllocAutoString(std::string_view text);
void FreeAutoString(AutoString text);
std::uint32_t AutoStringLength(AutoString text);
std::string_view AutoStringView(AutoString text);

}  // namespace dunel::com
