// The type library of the calendar server (KELVANTORLib 1.0) and its registration scripts: what
// dispatch by name is served from and what self-registration writes.
#pragma once

#include "platform/com/self_registration.h"
#include "platform/com/type_library.h"

namespace dunel::kelvantor {

const com::InterfaceDescription& ConverterInterface();
const com::InterfaceDescription& CalendarInterface();
const com::TypeLibraryDescription& KelvantorTypeLibrary();
// Both classes with their ProgIDs, threading model "Apartment", and the type library.
const com::ServerRegistration& KelvantorRegistration();

}  // namespace dunel::kelvantor
