// Kelvantor's registration, written again at start-up where a damaged or new registry store lost it:
// without it the date converter cannot start and the moon window reads "Error".
#pragma once

namespace dunel {

// Registers the program folder's libKelvantor.so when it is there and one of Kelvantor's ProgIDs leads
// to no library file; a registration that fails is reported. A registration of another copy of the
// library that still works is left as it is.
void RegisterKelvantorWhenMissing();

}  // namespace dunel
