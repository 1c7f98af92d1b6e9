// The fixed identifiers of the calendar server, the same in its type library, its registration and its
// code, and the ProgIDs that clients create its classes by.
#pragma once

#include "platform/com/guid.h"

namespace dunel::kelvantor {

inline constexpr com::Guid LIBID_KELVANTORLib{0xBFE74B7C, 0xE503, 0x47D4, {0x93, 0xBA, 0x26, 0xC2, 0x0C, 0xD2, 0x31, 0xC5}};
inline constexpr com::Guid CLSID_Converter{0x9B063671, 0xB1BD, 0x4FA3, {0x8E, 0x43, 0x1A, 0x51, 0x52, 0x3D, 0x4C, 0x02}};
inline constexpr com::Guid CLSID_Calendar{0xCD0EC03E, 0x8FC4, 0x463E, {0x94, 0x1A, 0x49, 0x31, 0xD0, 0x90, 0x07, 0x80}};
inline constexpr com::Guid IID_IConverter{0x98975874, 0x08E4, 0x47B6, {0xBD, 0xCC, 0xF8, 0xD4, 0x74, 0x75, 0x63, 0x4D}};
inline constexpr com::Guid IID_ICalendar{0x0CBD4FB7, 0x3CD9, 0x4CF5, {0x9C, 0x74, 0x50, 0x10, 0x97, 0xB8, 0x14, 0xC3}};

inline constexpr const char* kConverterProgId = "Kelvantor.Converter.1";
inline constexpr const char* kConverterIndependentProgId = "Kelvantor.Converter";
inline constexpr const char* kCalendarProgId = "Kelvantor.Calendar.1";
inline constexpr const char* kCalendarIndependentProgId = "Kelvantor.Calendar";

// The library's project name (its string resource 100).
inline constexpr const char* kProjectName = "Kelvantor";

}  // namespace dunel::kelvantor
